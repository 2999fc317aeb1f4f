// The save chooser every emitter but the alternate-key one shows once the
// entries are typed: SAVE TO KORBELIN.BAS or RETURN TO MAIN MENU.
#pragma once

#include "generator/vantgen.h"

namespace vantori {

// True once the user chose SAVE: KORBELIN.BAS is then open as file #1. False
// when the user chose RETURN TO MAIN MENU: nothing was opened, and the caller
// goes to the main menu.
bool ChooseSaveOrReturn(Vantgen& v);

}  // namespace vantori
