// The emitters: each asks for a menu's entries and writes its SUB to
// KORBELIN.BAS, then returns the main menu.
#pragma once

#include "generator/vantgen.h"

namespace vantori {

Next EmitAltKeyMenu(Vantgen& v);
Next EmitFkeyMenu(Vantgen& v, int n);
Next EmitHorizontalMenu(Vantgen& v, int n);
Next EmitNumbersMenu(Vantgen& v, int n);
Next EmitVerticalMenu(Vantgen& v, int n);

}  // namespace vantori
