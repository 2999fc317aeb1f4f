// Row 23: a one-line hint naming the keys the current screen expects.
#pragma once

#include <string_view>

#include "console/screen/text_screen.h"

namespace vantori {

// Replaces the hint with message 1-7 starting at `col`; any other number
// leaves the line blank. Only the characters of columns 2-79 are cleared:
// the colours stay, so cells a longer earlier message covered stay red.
// Neither moves the cursor nor changes the print colour.
void ShowHint(TextScreen& screen, int message, int col);

// A text of the program's own on the hint line, in the messages' colour,
// centred between columns 2 and 79 (cut to fit there).
void ShowHintText(TextScreen& screen, std::string_view text);

// Message 7, shown where a typed entry holds a double quote, and its column.
inline constexpr int kQuoteHint = 7;
inline constexpr int kQuoteHintCol = 7;

}  // namespace vantori
