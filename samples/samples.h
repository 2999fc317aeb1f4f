// The five sample programs' main programs and menu routines, so that tests
// can run them on a headless terminal. Each program's own source file holds
// its main(), which runs the main program on the real terminal.
#pragma once

#include "console/console.h"

namespace vantori {

namespace kelvor {
// Box style, foreground, background, top row, left column, first entry's row.
[[noreturn]] void VerticalMenu(Console& con, int boxstyle, int fc, int bc, int tr, int lc,
                               int first_row);
void RunKelvor(Console& con);
}  // namespace kelvor

namespace fistral {
// Box style, top row, left column, foreground, background.
[[noreturn]] void NumbersMenu(Console& con, int boxstyle, int tr, int lc, int fc, int bc);
void RunFistral(Console& con);
}  // namespace fistral

namespace morvane {
// Box style, foreground, background, top row, left column.
[[noreturn]] void FkeyMenu(Console& con, int boxstyle, int fc, int bc, int tr, int lc);
void RunMorvane(Console& con);
}  // namespace morvane

namespace tebrisk {
// Row, background, foreground.
[[noreturn]] void HorizontalMenu(Console& con, int r, int b, int f);
void RunTebrisk(Console& con);
}  // namespace tebrisk

namespace korbelin {
// Row, foreground, background.
[[noreturn]] void AltKeyMenu(Console& con, int row, int fc, int bc);
void RunKorbelin(Console& con);
}  // namespace korbelin

}  // namespace vantori
