// vantgen --edit: a menu file read back, then changed on the screens.
#pragma once

#include <cstdio>

#include "vantgen/command_line.h"

namespace vantori {

// Reads the file before the terminal is touched: a file that cannot be read
// (status 66) or does not read back as a menu vantgen wrote (status 65) is
// refused in one line on `err`. Otherwise runs vantgen on the terminal from
// the entry prompts on, and returns its exit status.
int EditMenuFile(const EditRequest& request, std::FILE* err);

}  // namespace vantori
