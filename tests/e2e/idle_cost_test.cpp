// A menu waiting for a key costs nothing: no CPU to speak of and no bytes
// sent to the terminal. The menus poll for keys in a loop; each poll that
// finds nothing waits a little for input, and presenting an unchanged screen
// sends nothing.
#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

#include <gtest/gtest.h>

namespace {

using Clock = std::chrono::steady_clock;

// Reads what the program writes for `span`, or until `until` appears.
std::string ReadFor(int fd, Clock::duration span, const std::string& until = "") {
  std::string out;
  const auto deadline = Clock::now() + span;
  while (Clock::now() < deadline) {
    pollfd pfd{fd, POLLIN, 0};
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
    if (poll(&pfd, 1, static_cast<int>(left.count())) <= 0) continue;
    char buf[4096];
    const ssize_t n = read(fd, buf, sizeof buf);
    if (n <= 0) break;
    out.append(buf, static_cast<std::size_t>(n));
    if (!until.empty() && out.find(until) != std::string::npos) break;
  }
  return out;
}

// User plus system CPU time of a process, in clock ticks.
long CpuTicks(pid_t pid) {
  std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
  std::string line;
  std::getline(stat, line);
  std::istringstream fields(line.substr(line.rfind(')') + 2));
  std::string field;
  long utime = 0, stime = 0;
  for (int i = 3; fields >> field; ++i) {
    if (i == 14) utime = std::stol(field);
    if (i == 15) {
      stime = std::stol(field);
      break;
    }
  }
  return utime + stime;
}

TEST(IdleCost, WaitingMenuUsesNoCpuAndSendsNothing) {
  int master = -1;
  winsize size{};
  size.ws_row = 25;
  size.ws_col = 80;
  const pid_t pid = forkpty(&master, nullptr, nullptr, &size);
  ASSERT_GE(pid, 0);
  if (pid == 0) {
    setenv("TERM", "xterm-256color", 1);
    setenv("LANG", "C.UTF-8", 1);
    execl(BUILD_DIR "/vantgen", "vantgen", static_cast<char*>(nullptr));
    _exit(127);
  }
  const std::string start = ReadFor(master, std::chrono::seconds(10), "QBASIC");
  ASSERT_NE(start.find("QBASIC"), std::string::npos) << "the title screen never came";
  ReadFor(master, std::chrono::milliseconds(300));  // let the first screen settle

  const long before = CpuTicks(pid);
  const std::string idle = ReadFor(master, std::chrono::seconds(2));
  const long used = CpuTicks(pid) - before;

  EXPECT_EQ(idle.size(), 0u) << "bytes sent while waiting: " << idle.size();
  // Two seconds are 2 * sysconf(_SC_CLK_TCK) ticks (200 at 100 Hz); a busy
  // loop would use them all. Allow 5%.
  EXPECT_LE(used, sysconf(_SC_CLK_TCK) / 10) << "CPU ticks used in 2 s of waiting: " << used;

  kill(pid, SIGTERM);
  int status = 0;
  ReadFor(master, std::chrono::milliseconds(500));
  waitpid(pid, &status, 0);
  close(master);
  EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGTERM);
}

}  // namespace
