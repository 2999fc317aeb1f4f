// The runner on a real terminal: a signal that arrives after the program's
// last wait still ends the program with that signal, not with the status of
// an ordinary end.
#include <fcntl.h>
#include <pty.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <thread>

#include <gtest/gtest.h>

#include "console/program_runner.h"

namespace vantori {
namespace {

using namespace std::chrono_literals;

// Runs `body` through RunProgram in a child whose standard input and output
// are a pseudo-terminal; returns the child's wait status.
int RunOnPseudoTerminal(void (*body)(Console&)) {
  int master = -1;
  winsize size{};
  size.ws_row = 25;
  size.ws_col = 80;
  const pid_t pid = forkpty(&master, nullptr, nullptr, &size);
  if (pid == 0) {
    setenv("TERM", "xterm-256color", 1);
    _exit(RunProgram("runner", body));
  }
  int status = -1;
  char buffer[4096];
  const auto deadline = std::chrono::steady_clock::now() + 10s;
  while (waitpid(pid, &status, WNOHANG) == 0) {
    if (std::chrono::steady_clock::now() > deadline) {
      kill(pid, SIGKILL);
      waitpid(pid, &status, 0);
      break;
    }
    // Keeps the terminal from filling up.
    fcntl(master, F_SETFL, O_NONBLOCK);
    while (read(master, buffer, sizeof buffer) > 0) {
    }
    std::this_thread::sleep_for(10ms);
  }
  close(master);
  return status;
}

TEST(ProgramRunner, SignalAfterTheLastWaitStillEndsTheProgramWithIt) {
  const int status = RunOnPseudoTerminal([](Console& con) {
    con.PrintItem("working");
    kill(getpid(), SIGTERM);  // arrives while the program is busy, after its last wait
  });
  ASSERT_TRUE(WIFSIGNALED(status)) << "ended normally, status " << WEXITSTATUS(status);
  EXPECT_EQ(WTERMSIG(status), SIGTERM);
}

}  // namespace
}  // namespace vantori
