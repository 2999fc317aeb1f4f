// The screen as plain text with ANSI colour codes, for a program that leaves
// its last screen on the terminal when it ends. ncurses always switches to the
// alternate screen, which the terminal takes away at the end; this text is
// written to the normal screen afterwards, so the shell prompt comes below it.
#pragma once

#include <string>

#include "console/screen/text_screen.h"

namespace vantori {

// How the terminal shows the screen: the same choices the screen painter
// makes, so that the text looks as the program's last screen did.
struct AnsiStyle {
  bool utf8 = true;            // else ASCII look-alikes for the line characters
  bool sixteen_colors = true;  // else bright foregrounds are bold
  int width = kScreenCols;     // the terminal's width: longer rows are cut
};

// Rows 1 to the last row that shows anything, each ended by "\r\n" with the
// attributes reset first. Blanks on black look like the empty screen: they
// are left out at the end of a row, and rows of them at the end of the screen.
std::string AnsiScreen(const TextScreen& screen, const AnsiStyle& style);

}  // namespace vantori
