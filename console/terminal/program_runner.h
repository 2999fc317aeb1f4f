// The one owner of a program's time on the terminal: it checks there is a
// terminal, takes it, runs the program's body, sorts out how the body ended
// (END, a run-time error, a signal, an internal error), gives the terminal
// back, and ends the process itself for a signal. The programs only turn
// the ending into their message and exit status.
#pragma once

#include <functional>
#include <optional>
#include <string>

#include "console/screen/console.h"
#include "console/screen/program_errors.h"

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

// Exit statuses every program shares.
inline constexpr int kStatusNoTerminal = 2;
inline constexpr int kStatusInternalError = 70;  // EX_SOFTWARE

// How a program's time on the terminal ended, once the terminal is back.
struct ProgramEnding {
  enum class Kind {
    kEnded,          // the body returned or END ran
    kRuntimeError,   // a run-time error, reported on the screen
    kNoTerminal,     // no terminal to run on, or one that cannot be used
    kInternalError,  // the program could not go on (out of memory, a failed wait ...)
  };
  Kind kind = Kind::kEnded;
  int status = 0;           // kEnded: the status END gave
  std::string last_screen;  // kEnded: the screen to write again (LastScreen::kLeaveOnTerminal)
  std::optional<RuntimeError> error;  // kRuntimeError
  std::string message;      // kNoTerminal, kInternalError: why, in one line
};

// Runs `body` on the terminal. A run-time error that escapes it is reported
// on the screen, as `module`'s, before the terminal is given back. A signal
// that ends programs by default, wherever it arrives, ends the process with
// that signal once the terminal is restored: this never returns then, and
// neither a report nor the body's own ending counts.
ProgramEnding RunOnTerminal(const std::string& module, const std::function<void(Console&)>& body,
                            LastScreen last_screen);

// The ending as vantgen and the sample programs give it: the last screen on
// standard output, a run-time error repeated on standard error (status 1),
// "name: why" on standard error for no terminal (2) and an internal error
// (70); otherwise END's status.
int ProgramStatus(const std::string& name, const ProgramEnding& ending);

// RunOnTerminal, then ProgramStatus.
int RunProgram(const std::string& name, const std::function<void(Console&)>& body,
               LastScreen last_screen = LastScreen::kRestoreTerminal);

}  // namespace vantori
