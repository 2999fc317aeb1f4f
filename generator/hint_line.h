// Row 23: a one-line hint naming the keys the current screen expects.
#pragma once

#include "console/screen/text_screen.h"

namespace vantori {

// Replaces the hint with message 1-6 starting at `col`; any other number
// leaves the line blank. Only the characters of columns 2-79 are cleared:
// the colours stay, so cells a longer earlier message covered stay red.
// Neither moves the cursor nor changes the print colour.
void ShowHint(TextScreen& screen, int message, int col);

}  // namespace vantori
