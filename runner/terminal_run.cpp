#include "runner/terminal_run.h"

#include <unistd.h>

#include <csignal>
#include <memory>

#include "console/terminal/ansi_screen.h"
#include "console/screen/clock.h"
#include "console/screen/console.h"
#include "console/terminal/curses_terminal.h"
#include "console/screen/program_errors.h"
#include "console/terminal/terminal_signals.h"

namespace vantori {

MenuRunResult RunOnTerminal(const basic::Program& program, const basic::SubArguments& arguments) {
  MenuRunResult result;
  if (!isatty(STDIN_FILENO) || !isatty(STDOUT_FILENO)) {
    result.kind = MenuRunResult::Kind::kNotRun;
    result.message = "needs a terminal; standard input and output must be one";
    return result;
  }
  std::unique_ptr<CursesTerminal> terminal;
  try {
    terminal = std::make_unique<CursesTerminal>();
  } catch (const std::exception& e) {
    result.kind = MenuRunResult::Kind::kNotRun;
    result.message = e.what();
    return result;
  }
  SteadyClock clock;
  int signal_number = 0;
  try {
    Console console(*terminal, clock);
    try {
      result.line = basic::RunBasicProgram(program, console, arguments);
      result.kind = MenuRunResult::Kind::kEnded;
      // The program drew on the alternate screen, which goes when the terminal
      // is given back: the last screen is written again onto the normal one.
      if (terminal->HasAlternateScreen()) {
        result.final_screen = AnsiScreen(console.screen(), terminal->PlainTextStyle());
      }
    } catch (const basic::BasicError& error) {
      result.kind = MenuRunResult::Kind::kBasicError;
      result.message = error.message;
      result.line = error.line;
    } catch (const Interrupted& interrupted) {
      signal_number = interrupted.signal;
    }
  } catch (const std::exception& e) {
    result.kind = MenuRunResult::Kind::kNotRun;
    result.message = e.what();
  }
  terminal.reset();  // the terminal is given back before anything is said
  // A signal that came after the last wait still ends the run with it.
  if (signal_number == 0) signal_number = TakeEndSignal();
  if (signal_number != 0) {
    std::signal(signal_number, SIG_DFL);
    std::raise(signal_number);
  }
  return result;
}

}  // namespace vantori
