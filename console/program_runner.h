// Runs a program's body on the real terminal and ends it the way a BASIC
// program ends: END, a run-time error report, or a signal.
#pragma once

#include <functional>
#include <string>

#include "console/console.h"
#include "console/program_errors.h"

namespace vantori {

// "Permission denied in module VANTGEN, opening KORBELIN.BAS"
std::string RuntimeErrorText(const RuntimeError& error, const std::string& module);

// Shows the run-time error report at the cursor ("Permission denied in
// module VANTGEN, opening KORBELIN.BAS", "Hit any key to return to system")
// and waits for a key.
void ShowRuntimeError(Console& console, const RuntimeError& error, const std::string& module);

// What the terminal shows once the program has ended through END.
enum class LastScreen {
  kRestoreTerminal,  // the terminal as it was before the program started
  kLeaveOnTerminal,  // the program's last screen, with the shell prompt below
};

// Runs `body` on the terminal and returns the exit status: 0 after END, 1
// after a run-time error (also repeated on standard error once the terminal
// is restored), 2 when standard input or output is not a terminal. A signal
// restores the terminal and is raised again, so the program ends with it.
int RunProgram(const std::string& name, const std::function<void(Console&)>& body,
               LastScreen last_screen = LastScreen::kRestoreTerminal);

}  // namespace vantori
