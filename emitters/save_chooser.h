// The save chooser every emitter but the alternate-key one shows once the
// entries are typed: SAVE TO KORBELIN.BAS (or to the file an edit writes,
// named without its directory) or RETURN TO MAIN MENU.
#pragma once

#include <string>

#include "emitters/generated_file.h"
#include "generator/vantgen.h"

namespace vantori {

// True once the user chose SAVE: `file` (KORBELIN.BAS, or the file an edit
// came from) is then open as file #1. False when the user chose RETURN TO
// MAIN MENU: nothing was opened, and the caller goes to the main menu.
bool ChooseSaveOrReturn(Vantgen& v, const std::string& file = kGeneratedFileName);

}  // namespace vantori
