// Runs a program on the real terminal (ncursesw) for vantrun.
#pragma once

#include "runner/vantrun.h"

namespace vantori {

MenuRunResult RunOnTerminal(const basic::Program& program, const basic::SubArguments& arguments);

}  // namespace vantori
