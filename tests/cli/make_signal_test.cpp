// A signal that arrives while vantgen --make writes KORBELIN.BAS ends the
// program by that signal and leaves either the old file or the whole new one,
// never a temporary file beside it. strace holds the sync of the temporary
// file back, so the signal lands while the new text is half in place.
#include <fcntl.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <thread>
#include <vector>
#include "tests/support/file_bytes.h"

namespace vantori::cli {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

constexpr auto kDeadline = 20s;
const std::string kOldText = "OLD TEXT\r\n";

std::set<std::string> Names(const fs::path& dir) {
  std::set<std::string> names;
  for (const auto& entry : fs::directory_iterator(dir)) names.insert(entry.path().filename().string());
  return names;
}

// strace's first child: the program it traces.
pid_t TracedChild(pid_t tracer) {
  std::ifstream children("/proc/" + std::to_string(tracer) + "/task/" + std::to_string(tracer) + "/children");
  pid_t child = 0;
  children >> child;
  return child;
}

pid_t Spawn(const std::vector<std::string>& argv, const fs::path& dir) {
  const pid_t pid = fork();
  if (pid == 0) {
    if (chdir(dir.c_str()) != 0) _exit(91);
    const int null = open("/dev/null", O_RDWR);
    dup2(null, 0);
    dup2(null, 1);
    dup2(null, 2);
    std::vector<char*> args;
    for (const std::string& arg : argv) args.push_back(const_cast<char*>(arg.c_str()));
    args.push_back(nullptr);
    execvp(args[0], args.data());
    _exit(92);
  }
  return pid;
}

bool StraceWorks() {
  const pid_t pid = Spawn({"strace", "-o", "/dev/null", "true"}, fs::temp_directory_path());
  int status = 0;
  waitpid(pid, &status, 0);
  return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

TEST(MakeSignal, EndsByTheSignalWithTheOldOrTheWholeNewFileAndNoTemporary) {
  if (!StraceWorks()) GTEST_SKIP() << "strace cannot trace here (not installed, or tracing is not allowed)";
  for (const int sig : {SIGINT, SIGTERM, SIGHUP}) {
    SCOPED_TRACE(strsignal(sig));
    std::string pattern = (fs::temp_directory_path() / "vantori-make-signal-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    const fs::path dir = pattern;
    std::ofstream(dir / "KORBELIN.BAS", std::ios::binary) << kOldText;

    // Every fsync waits two seconds before it runs.
    const pid_t tracer = Spawn({"strace", "-f", "-o", "/dev/null", "-e", "trace=fsync", "-e",
                                "inject=fsync:delay_enter=2000000", std::string(BUILD_DIR) + "/vantgen",
                                "--make", "vertical", "OPEN", "SAVE", "QUIT"},
                               dir);
    const auto deadline = std::chrono::steady_clock::now() + kDeadline;
    while (Names(dir).size() < 2 && std::chrono::steady_clock::now() < deadline) std::this_thread::sleep_for(5ms);
    ASSERT_EQ(Names(dir).size(), 2u) << "the temporary file never appeared";
    const pid_t program = TracedChild(tracer);
    ASSERT_GT(program, 0);
    ASSERT_EQ(kill(program, sig), 0);

    int status = 0;
    ASSERT_EQ(waitpid(tracer, &status, 0), tracer);
    EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == sig) << "wait status " << status;
    EXPECT_EQ(Names(dir), std::set<std::string>{"KORBELIN.BAS"});
    const std::string text = ReadBytes(dir / "KORBELIN.BAS");
    EXPECT_TRUE(text == kOldText || text.starts_with("DECLARE SUB VerticalMenu") && text.ends_with("END SUB\r\n"))
        << text.substr(0, 40);
    fs::remove_all(dir);
  }
}

}  // namespace
}  // namespace vantori::cli
