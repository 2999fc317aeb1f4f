#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <memory>
#include <optional>

#include "console/terminal/ansi_screen.h"
#include "console/terminal/curses_terminal.h"
#include "console/terminal/program_runner.h"
#include "console/terminal/terminal_signals.h"

namespace vantori {

int RunProgram(const std::string& name, const std::function<void(Console&)>& body,
               LastScreen last_screen) {
  if (!isatty(STDIN_FILENO) || !isatty(STDOUT_FILENO)) {
    std::fprintf(stderr, "%s: needs a terminal; standard input and output must be one\n",
                 name.c_str());
    return 2;
  }
  SteadyClock clock;
  std::optional<RuntimeError> error;
  std::string internal_error;
  int status = 0;
  int signal_number = 0;
  std::string screen_to_leave;
  std::unique_ptr<CursesTerminal> terminal;
  try {
    terminal = std::make_unique<CursesTerminal>();
  } catch (const std::exception& e) {
    std::fprintf(stderr, "%s: %s\n", name.c_str(), e.what());
    return 2;
  }
  try {
    Console console(*terminal, clock);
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
      if (last_screen == LastScreen::kLeaveOnTerminal && terminal->HasAlternateScreen()) {
        screen_to_leave = AnsiScreen(console.screen(), terminal->PlainTextStyle());
      }
    } catch (const Interrupted& interrupted) {
      signal_number = interrupted.signal;
    }
  } catch (const std::exception& e) {
    internal_error = e.what();
  }
  terminal.reset();  // the terminal is given back before anything is said
  if (!screen_to_leave.empty()) {
    // The program drew on the alternate screen, which is gone now: the last
    // screen goes once more onto the normal one, where it stays.
    std::fwrite(screen_to_leave.data(), 1, screen_to_leave.size(), stdout);
    std::fflush(stdout);
  }
  // A signal that came after the last wait still ends the program with it,
  // whatever the body's own ending was.
  if (signal_number == 0) signal_number = TakeEndSignal();
  if (!internal_error.empty()) {
    std::fprintf(stderr, "%s: %s\n", name.c_str(), internal_error.c_str());
    return 70;
  }
  if (error) {
    std::fprintf(stderr, "%s: %s\n", name.c_str(), RuntimeErrorText(*error, name).c_str());
  }
  if (signal_number != 0) {
    std::signal(signal_number, SIG_DFL);
    std::raise(signal_number);
  }
  return status;
}

}  // namespace vantori
