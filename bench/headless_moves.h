// The screens a highlight passes through, computed headless from the same
// code the programs run: what each move on the title bar, in the MENUS
// pull-down and in kelvor's menu has to change.
#pragma once

#include <vector>

#include "console/screen/text_screen.h"

namespace vantori::bench {

enum class MovePlace { kTitleBar, kPullDown, kKelvor };

// The screen presented before the first move and after each of `moves`
// moves (moves + 1 screens).
std::vector<TextScreen> ScreensAfterMoves(MovePlace place, int moves);

}  // namespace vantori::bench
