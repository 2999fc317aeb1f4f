/*
 * Runs a program body on a curses terminal and turns how it ends into an exit status. That status
 * is 1 after a runtime error, the status carried by ProgramEnd, or 0 otherwise. An interrupting
 * signal is re-raised instead of returned. The terminal lives in an inner block, so it is given
 * back before the error text goes to stderr.
 */
#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <optional>

#include "console/curses_terminal.h"
#include "console/program_runner.h"

namespace vantori {

int RunProgram(const std::string& name, const std::function<void(Console&)>& body) {
  if (!isatty(STDIN_FILENO) || !isatty(STDOUT_FILENO)) {
    std::fprintf(stderr, "%s: needs a terminal; standard input and output must be one\n",
                 name.c_str());
    return 2;
  }
  SteadyClock clock;
  std::optional<RuntimeError> error;
  int status = 0;
  int signal_number = 0;
  {
    CursesTerminal terminal;
    Console console(terminal, clock);
    try {
      try {
        body(console);
        console.StopProgram();
      } catch (const RuntimeError& e) {
        error = e;
        status = 1;
        ShowRuntimeError(console, e, name);
      }
    } catch (const ProgramEnd& end) {
      status = end.status;
    } catch (const Interrupted& interrupted) {
      signal_number = interrupted.signal;
    }
  }  // the terminal is given back here
  if (error) {
    std::fprintf(stderr, "%s: %s\n", name.c_str(), RuntimeErrorText(*error, name).c_str());
  }
  if (signal_number != 0) {
    // Resetting to the default action before raising makes the process end by that signal rather
    // than returning a status.
    std::signal(signal_number, SIG_DFL);
    std::raise(signal_number);
  }
  return status;
}

}  // namespace vantori
