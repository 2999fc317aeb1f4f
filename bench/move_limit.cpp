/*
 * Counts the fewest bytes that turn one screen into another: each changed cell's code page 437
 * character as UTF-8, plus a cursor move where each run of changed cells starts.
 */
#include "bench/move_limit.h"

#include <string>

#include "console/screen/cp437.h"

namespace vantori::bench {
namespace {

std::size_t EncodedSize(std::uint8_t code) {
  std::string utf8;
  AppendUtf8(utf8, Cp437ToUnicode(code));
  return utf8.size();
}

std::size_t CursorMoveSize(int row, int col) {
  return ("\x1b[" + std::to_string(row) + ";" + std::to_string(col) + "H").size();
}

}  // namespace

std::size_t MoveLimitBytes(const TextScreen& before, const TextScreen& after) {
  std::size_t bytes = 0;
  for (int row = 1; row <= kScreenRows; ++row) {
    bool in_run = false;
    for (int col = 1; col <= kScreenCols; ++col) {
      const Cell cell = after.At(row, col);
      const bool changed = !(before.At(row, col) == cell);
      // `in_run` resets on each row, so runs never span rows; a run at row 3, column 12 adds 7
      // bytes for ESC [ 3 ; 1 2 H.
      if (changed && !in_run) bytes += CursorMoveSize(row, col);
      if (changed) bytes += EncodedSize(cell.ch);
      in_run = changed;
    }
  }
  return bytes;
}

}  // namespace vantori::bench
