// What the terminal type (TERM) says the terminal can do, read from its
// terminfo entry.
#pragma once

#include <string>

#include "console/terminal/screen_painter.h"

namespace vantori {

// Throws std::runtime_error, with a one-line reason, when the terminal type
// is unknown or cannot show the screen: without cursor addressing (TERM=dumb)
// nothing lands where it belongs, and without colours (vt100, xterm-mono)
// every highlight is invisible. Sends nothing to the terminal, so a refusal
// leaves it untouched.
void CheckTerminalType();

// The codes that take the terminal out of full-screen mode: attributes off,
// the cursor shown, the alternate screen left. Valid once the terminal is
// set up.
std::string LeaveFullScreenCodes();

// The codes the program draws its screen with on this terminal. Valid once
// the terminal is set up.
DrawCodes TerminalDrawCodes(bool utf8, bool sixteen_colors);

}  // namespace vantori
