// A signal that ends a program while file #1 is open and partly written
// (as when a generation asks its questions with the file open) leaves the
// old KORBELIN.BAS exactly as it was and no temporary file. The program runs
// with the real terminal and its signal path on a pseudo-terminal of its
// own; the body opens the file, writes part of it, says so through a pipe
// and waits for a key, which never comes.
#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <set>
#include <string>

#include <gtest/gtest.h>

#include "console/screen/console.h"
#include "console/terminal/program_runner.h"
#include "tests/support/file_bytes.h"

namespace vantori {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

constexpr auto kDeadline = 10s;

std::set<std::string> FileNames(const fs::path& dir) {
  std::set<std::string> names;
  for (const auto& entry : fs::directory_iterator(dir)) names.insert(entry.path().filename().string());
  return names;
}

// The child: the program, with the terminal on the pseudo-terminal.
[[noreturn]] void RunChild(const fs::path& file, int ready_fd) {
  setenv("TERM", "xterm", 1);
  const int status = RunProgram("vantgen", [&](Console& con) {
    con.OpenOutput(file.string());
    con.File().PrintItem("DECLARE SUB AltKeyMenu ()");
    con.File().EndLine();
    con.File().PrintItem("CLS");
    con.File().EndLine();
    if (write(ready_fd, "r", 1) != 1) _exit(90);
    con.WaitForKey();  // a question asked with the file open
    con.CloseFile();
  });
  _exit(status);
}

struct Child {
  pid_t pid = -1;
  int master = -1;
  ~Child() {
    if (pid > 0) {
      kill(pid, SIGKILL);
      waitpid(pid, nullptr, 0);
    }
    if (master >= 0) close(master);
  }
};

// Reads and drops what the program shows, so it never blocks on a full
// terminal, until `fd` is readable or the deadline passes.
bool DrainUntilReadable(int master, int fd) {
  const auto deadline = std::chrono::steady_clock::now() + kDeadline;
  while (std::chrono::steady_clock::now() < deadline) {
    pollfd fds[2] = {{fd, POLLIN, 0}, {master, POLLIN, 0}};
    if (poll(fds, 2, 100) < 0) continue;
    if (fds[0].revents & (POLLIN | POLLHUP)) return true;
    if (fds[1].revents & POLLIN) {
      char buffer[4096];
      if (read(master, buffer, sizeof buffer) < 0) return false;
    }
  }
  return false;
}

// The exit status once the child has ended, draining its terminal meanwhile.
std::optional<int> WaitForEnd(Child& child) {
  const auto deadline = std::chrono::steady_clock::now() + kDeadline;
  while (std::chrono::steady_clock::now() < deadline) {
    int status = 0;
    const pid_t done = waitpid(child.pid, &status, WNOHANG);
    if (done == child.pid) {
      child.pid = -1;
      return status;
    }
    pollfd fd{child.master, POLLIN, 0};
    if (poll(&fd, 1, 20) > 0 && (fd.revents & POLLIN)) {
      char buffer[4096];
      if (read(child.master, buffer, sizeof buffer) < 0) poll(nullptr, 0, 20);  // the terminal is gone
    }
  }
  return std::nullopt;
}

struct OldFile {
  const char* what;
  bool exists;
  bool hard_linked;  // written in place at Close: must not be emptied at open
};

TEST(FileOpenSignal, ASignalWhileTheFileIsOpenLeavesTheOldFileAndNoTemporary) {
  const OldFile cases[] = {
      {"old file", true, false}, {"old file with a hard link", true, true}, {"no old file", false, false}};
  const std::string old_bytes = "PRINT \"OLD\"\r\n";
  for (const OldFile& c : cases) {
    for (const int sig : {SIGINT, SIGHUP, SIGTERM}) {
      SCOPED_TRACE(testing::Message() << c.what << ", " << strsignal(sig));
      std::string pattern = (fs::temp_directory_path() / "vantori-signal-XXXXXX").string();
      ASSERT_NE(mkdtemp(pattern.data()), nullptr);
      const fs::path dir = pattern;
      const fs::path file = dir / "KORBELIN.BAS";
      if (c.exists) std::ofstream(file, std::ios::binary) << old_bytes;
      if (c.hard_linked) fs::create_hard_link(file, dir / "COPY.BAS");
      const std::set<std::string> names_before = FileNames(dir);

      int ready[2];
      ASSERT_EQ(pipe2(ready, O_CLOEXEC), 0);
      Child child;
      winsize size{};
      size.ws_row = 25;
      size.ws_col = 80;
      child.pid = forkpty(&child.master, nullptr, nullptr, &size);
      ASSERT_GE(child.pid, 0);
      if (child.pid == 0) {
        close(ready[0]);
        RunChild(file, ready[1]);
      }
      close(ready[1]);
      const bool opened = DrainUntilReadable(child.master, ready[0]);
      char byte = 0;
      const bool said_ready = opened && read(ready[0], &byte, 1) == 1;
      close(ready[0]);
      ASSERT_TRUE(said_ready) << "the program did not open and write the file";

      ASSERT_EQ(kill(child.pid, sig), 0);
      const auto status = WaitForEnd(child);
      ASSERT_TRUE(status) << "the program did not end on the signal";
      EXPECT_TRUE(WIFSIGNALED(*status) && WTERMSIG(*status) == sig) << "status " << *status;

      if (c.exists) {
        EXPECT_EQ(ReadBytes(file), old_bytes);
      }
      if (c.hard_linked) {
        EXPECT_EQ(ReadBytes(dir / "COPY.BAS"), old_bytes);
      }
      EXPECT_EQ(FileNames(dir), names_before) << "a temporary was left, or a file made";
      fs::remove_all(dir);
    }
  }
}

}  // namespace
}  // namespace vantori
