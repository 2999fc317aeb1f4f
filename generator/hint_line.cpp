#include "generator/hint_line.h"

#include <array>
#include <string_view>

#include "console/pc/direct_screen.h"

namespace vantori {
namespace {

constexpr int kHintRow = 23;
constexpr int kHintAttr = 79;  // bright white on red

constexpr std::array<std::string_view, 8> kMessages = {
    "",
    " Move LEFT ARROW OR RIGHT ARROW over selection choice then press ENTER ",
    " PRESS A NUMBER FROM 2 TO 9 TO SELECT MENU ENTRIES ",
    " PRESS FUNCTION KEYS FROM 2 TO 9 TO SELECT MENU ENTRIES ",
    " Move UP ARROW OR DOWN ARROW over selection choice then press ENTER ",
    " TYPE IN ENTRY AND THEN PRESS ENTER FOR NEXT ENTRY ",
    "  Entry too long; retype entry then press ENTER  ",
    "  An entry cannot hold a quote (\"); retype entry then press ENTER  ",
};

}  // namespace

void ShowHint(TextScreen& screen, int message, int col) {
  const std::string_view text = (message >= 1 && message <= 7) ? kMessages[message] : "";
  ClearRect(screen, kHintRow, 2, kHintRow, 79, kKeepAttr);
  PrintAt(screen, text, kHintRow, col, kHintAttr);
}

void ShowHintText(TextScreen& screen, std::string_view text) {
  constexpr int kWidth = 78;  // columns 2-79
  if (text.size() > kWidth) text = text.substr(0, kWidth);
  ClearRect(screen, kHintRow, 2, kHintRow, 79, kKeepAttr);
  PrintAt(screen, text, kHintRow, 2 + (kWidth - static_cast<int>(text.size())) / 2, kHintAttr);
}

}  // namespace vantori
