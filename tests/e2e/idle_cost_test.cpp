// Waiting costs nothing: at every screen that waits for a person, vantgen
// sleeps in the kernel until a key, a signal or a resize comes. Measured
// without timing noise: while it waits it writes no byte to the terminal and
// is not woken at all (its count of voluntary context switches stays put).
#include <signal.h>
#include <sys/wait.h>

#include <chrono>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tests/e2e/proc_figures.h"
#include "tests/e2e/pty_program.h"

namespace vantori::e2e {
namespace {

using namespace std::chrono_literals;

const std::string kEnter = "\r";
const std::string kDown = "\033[B";
const std::string kLeft = "\033[D";

struct WaitingScreen {
  std::string name;
  int cols = 80;
  int rows = 25;
  // Keys, each followed by a text that shows the screen it leads to.
  std::vector<std::pair<std::string, std::string>> walk;
  std::string shown;  // a text of the waiting screen itself
};

TEST(IdleCost, WaitingScreensSleepAndSendNothing) {
  const std::vector<WaitingScreen> kScreens = {
      {"title screen (menu bar)", 80, 25, {}, "QBASIC"},
      {"MENUS pull-down", 80, 25, {{kEnter, "VERTICAL BAR MENUS"}}, "VERTICAL BAR MENUS"},
      {"vertical chooser",
       80,
       25,
       {{kEnter, "VERTICAL BAR MENUS"}, {kDown + kDown + kDown + kDown + kEnter, "Return to Vantori"}},
       "Return to Vantori"},
      {"line input of an entry",
       80,
       25,
       {{kEnter, "VERTICAL BAR MENUS"},
        {kDown + kDown + kDown + kDown + kEnter, "Return to Vantori"},
        {kEnter, "ENTRY 1"}},
       "ENTRY 1"},
      {"closing screen's pause", 80, 25, {{kLeft + kEnter, "FENWICK HOLLOW"}}, "FENWICK HOLLOW"},
      {"terminal too small", 70, 20, {}, "Needs a terminal of 80x25"},
  };
  for (const WaitingScreen& screen : kScreens) {
    SCOPED_TRACE(screen.name);
    PtyProgram vantgen(BUILD_DIR "/vantgen", {{"TERM", "xterm-256color"}, {"LANG", "C.UTF-8"}},
                       screen.cols, screen.rows);
    const std::string start = screen.cols == 80 ? "QBASIC" : screen.shown;
    ASSERT_NE(vantgen.ReadFor(10s, start).find(start), std::string::npos) << "vantgen never started";
    for (const auto& [key, leads_to] : screen.walk) {
      vantgen.Type(key);
      ASSERT_NE(vantgen.ReadFor(10s, leads_to).find(leads_to), std::string::npos)
          << "no " << leads_to << " after the keys";
    }
    vantgen.ReadUntilQuiet(300ms, 5s);  // the screen is complete

    const long wake_ups_before = ReadProcFigures(vantgen.pid()).wake_ups;
    const std::string sent = vantgen.ReadFor(2s);
    const long wake_ups = ReadProcFigures(vantgen.pid()).wake_ups - wake_ups_before;

    EXPECT_EQ(sent.size(), 0u) << "bytes sent while waiting";
    // A periodic wake-up, even a slow one, shows here; the allowance is for a
    // stray kernel event, not for a timer.
    EXPECT_LE(wake_ups, 2) << "times woken in 2 s of waiting";

    kill(vantgen.pid(), SIGTERM);
    const auto status = vantgen.WaitForExit(5s);
    ASSERT_TRUE(status) << "vantgen did not end on SIGTERM";
    EXPECT_TRUE(WIFSIGNALED(*status) && WTERMSIG(*status) == SIGTERM);
  }
}

}  // namespace
}  // namespace vantori::e2e
