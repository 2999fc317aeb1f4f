// The final screen written again as plain text with ANSI colour codes, after
// the terminal library has left: ncurses draws on the alternate screen,
// which the terminal drops when the program ends, so a menu that must stay
// visible is written once more onto the normal screen.
#pragma once

#include <string>

#include "console/text_screen.h"

namespace vantori {

// The 25 rows, each ended by a colour reset and CR LF. Light grey on black,
// the screen's normal colours, is left to the terminal's own colours, as
// the program's drawing did. `utf8`: characters as their Unicode
// look-alikes, else as ASCII look-alikes.
std::string AnsiScreen(const TextScreen& screen, bool utf8);

}  // namespace vantori
