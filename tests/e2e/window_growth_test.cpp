// A terminal smaller than the 80x25 screen is asked to grow (xterm's
// window-size request) and, where it grew to the size asked for, to take its
// old size back when the program ends. The pseudo-terminal plays a terminal
// that honours the request, ignores it, or is resized by hand instead.
#include <signal.h>
#include <sys/wait.h>

#include <chrono>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tests/e2e/pty_program.h"
#include "tests/e2e/vantgen_run.h"

namespace vantori::e2e {
namespace {

using namespace std::chrono_literals;

// Every window-size request (Esc [ 8 ; rows ; columns t) in what the
// program wrote, one after another.
std::string SizeRequests(const std::string& written) {
  std::string requests;
  for (std::size_t at = written.find("\033[8;"); at != std::string::npos; at = written.find("\033[8;", at + 1)) {
    const std::size_t end = written.find_first_not_of("0123456789;", at + 4);
    if (end != std::string::npos && written[end] == 't') requests += written.substr(at, end + 1 - at);
  }
  return requests;
}

TEST(WindowGrowth, SmallTerminalIsAskedToGrowAndGetsItsSizeBackOnlyWhereItGrew) {
  struct Size {
    int cols;
    int rows;
  };
  struct Case {
    std::string name;
    Size start;
    std::optional<Size> resized_to;  // the terminal's answer, if any
    std::string at_start;            // the requests sent at start
    std::string at_end;              // ... and at the end
  };
  const std::vector<Case> kCases = {
      {"fits", {80, 25}, std::nullopt, "", ""},
      {"larger", {120, 40}, std::nullopt, "", ""},
      {"one_row_short_grows", {80, 24}, Size{80, 25}, "\033[8;25;80t", "\033[8;24;80t"},
      {"wide_and_short_keeps_its_width", {100, 20}, Size{100, 25}, "\033[8;25;100t", "\033[8;20;100t"},
      {"request_ignored", {80, 24}, std::nullopt, "\033[8;25;80t", ""},
      {"resized_by_hand_instead", {80, 24}, Size{90, 30}, "\033[8;25;80t", ""},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    PtyProgram vantgen(VantgenPath().string(), {{"TERM", "xterm-256color"}, {"LANG", "C.UTF-8"}},
                       c.start.cols, c.start.rows);
    const bool fits = c.start.cols >= 80 && c.start.rows >= 25;
    const std::string first = fits ? "QBASIC" : "Needs a terminal";
    std::string start = vantgen.ReadFor(10s, first);
    ASSERT_NE(start.find(first), std::string::npos) << "the first screen never came";
    if (c.resized_to) {
      vantgen.Resize(c.resized_to->cols, c.resized_to->rows);
      start += vantgen.ReadFor(10s, "QBASIC");
      ASSERT_NE(start.find("QBASIC"), std::string::npos) << "the screen never came after the resize";
    }
    ASSERT_EQ(kill(vantgen.pid(), SIGTERM), 0);
    const std::string end = vantgen.ReadFor(10s);  // to the program's end
    const auto status = vantgen.WaitForExit(5s);
    ASSERT_TRUE(status) << "vantgen did not end on SIGTERM";
    EXPECT_TRUE(WIFSIGNALED(*status) && WTERMSIG(*status) == SIGTERM);
    EXPECT_EQ(SizeRequests(start), c.at_start);
    EXPECT_EQ(SizeRequests(end), c.at_end);
  }
}

}  // namespace
}  // namespace vantori::e2e
