// The last line of defence for the terminal: when the program dies where it
// cannot unwind (a fault signal such as SIGSEGV or SIGABRT, or
// std::terminate), the terminal gets its shell settings back and leaves the
// program's screen before the process ends with the same signal.
#pragma once

#include <termios.h>

#include <string_view>

namespace vantori {

// From now on a crash writes `leave` (the terminal's codes for leaving the
// full-screen mode) to `fd` and restores `shell_mode` on it.
void ArmCrashRestore(int fd, const termios& shell_mode, std::string_view leave);

// The terminal was restored the ordinary way: crashes no longer touch it.
void DisarmCrashRestore();

}  // namespace vantori
