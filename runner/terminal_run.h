// Runs a program on the real terminal for vantrun.
#pragma once

#include "runner/vantrun.h"

namespace vantori {

// A WAV file that cannot be written is told before the terminal is taken
// (MenuRunResult::Kind::kNotRun).
MenuRunResult RunMenuOnTerminal(const basic::Program& program, const basic::SubArguments& arguments,
                                const SoundOptions& sound);

}  // namespace vantori
