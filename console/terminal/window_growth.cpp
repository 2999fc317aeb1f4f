#include "console/terminal/window_growth.h"

#include <algorithm>

#include "console/screen/text_screen.h"

namespace vantori {
namespace {

std::string SizeRequest(TerminalSize size) {
  return "\033[8;" + std::to_string(size.rows) + ";" + std::to_string(size.cols) + "t";
}

}  // namespace

std::string WindowGrowth::Start(TerminalSize size) {
  if (size.cols >= kScreenCols && size.rows >= kScreenRows) return "";
  old_ = size;
  asked_ = TerminalSize{std::max(size.cols, kScreenCols), std::max(size.rows, kScreenRows)};
  return SizeRequest(*asked_);
}

std::string WindowGrowth::Finish(TerminalSize size) const {
  if (!asked_ || size != *asked_) return "";
  return SizeRequest(*old_);
}

}  // namespace vantori
