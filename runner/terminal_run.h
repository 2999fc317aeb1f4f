// Runs a program on the real terminal for vantrun.
#pragma once

#include "runner/vantrun.h"

namespace vantori {

MenuRunResult RunMenuOnTerminal(const basic::Program& program, const basic::SubArguments& arguments);

}  // namespace vantori
