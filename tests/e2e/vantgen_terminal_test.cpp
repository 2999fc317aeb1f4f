// vantgen and the terminal under it: terminals that cannot show the screen,
// every signal that ends the program, a stop from outside, Ctrl+Z in a shell
// and the late signal during the closing screen.
#include <signal.h>
#include <sys/wait.h>
#include <termios.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "tests/e2e/proc_figures.h"
#include "tests/e2e/pty_program.h"
#include "tests/e2e/tmux_session.h"
#include "tests/e2e/vantgen_run.h"
#include "tests/e2e/vantgen_screens.h"

namespace vantori::e2e {
namespace {

using namespace std::chrono_literals;

// Refused in one line on standard error, exit status 2, nothing else sent
// to the terminal.
TEST(VantgenTerminalType, TerminalsThatCannotShowTheScreenAreRefused) {
  struct Case {
    std::string term;
    std::string message;
  };
  const std::vector<Case> kCases = {
      {"dumb", "cannot use the terminal type \"dumb\": it cannot place the cursor"},
      {"vt100", "cannot use the terminal type \"vt100\": it shows no colours"},
      {"xterm-mono", "cannot use the terminal type \"xterm-mono\": it shows no colours"},
      {"no-such-terminal", "cannot use the terminal type \"no-such-terminal\""},
      {"", "TERM is not set: it must name the terminal type, such as xterm-256color"},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.term);
    PtyProgram vantgen(VantgenPath().string(), {{"TERM", c.term}, {"LANG", "C.UTF-8"}});
    const std::string out = vantgen.ReadFor(5s, "\n");
    const auto status = vantgen.WaitForExit(5s);
    ASSERT_TRUE(status) << "vantgen did not end";
    EXPECT_TRUE(WIFEXITED(*status) && WEXITSTATUS(*status) == 2);
    EXPECT_EQ(out, "vantgen: " + c.message + "\r\n");
  }
}

// Each signal whose default ends the process ends vantgen with that signal,
// after the terminal got its settings back. The program runs under a shell
// that compares the settings from before and after and reports the status.
TEST(VantgenSignals, EverySignalThatEndsTheProgramRestoresTheTerminalFirst) {
  const std::string script =
      "ulimit -c 0; before=$(stty -g); "
      "sh -c 'echo $$ > vantgen.pid; exec \"$0\"' \"$0\"; status=$?; after=$(stty -g); "
      "echo \"STATUS=$status\"; "
      "if [ \"$before\" = \"$after\" ]; then echo TERMINAL=RESTORED; "
      "else echo TERMINAL=CHANGED; fi";
  const std::vector<int> kSignals = {SIGQUIT, SIGPIPE,   SIGALRM, SIGUSR1,       SIGUSR2,
                                     SIGXFSZ, SIGVTALRM, SIGPROF, SIGRTMIN + 2,  SIGHUP,
                                     SIGSEGV, SIGABRT};
  for (int sig : kSignals) {
    SCOPED_TRACE(std::string("signal ") + std::to_string(sig) + " " + strsignal(sig));
    TmuxSession tmux({"bash", "-c", script, VantgenPath().string()});
    ASSERT_TRUE(tmux.WaitFor([](const Screen& s) { return ShowsTitleScreen(s); }, "the title screen"));
    pid_t pid = 0;
    std::ifstream(tmux.dir() / "vantgen.pid") >> pid;
    ASSERT_GT(pid, 0);
    ASSERT_EQ(kill(pid, sig), 0);
    ASSERT_TRUE(tmux.WaitForText("TERMINAL=")) << "the shell did not go on after vantgen";
    const std::string text = tmux.CaptureWithHistory();
    EXPECT_NE(text.find("STATUS=" + std::to_string(128 + sig)), std::string::npos) << text;
    EXPECT_NE(text.find("TERMINAL=RESTORED"), std::string::npos) << text;
  }
}

// A signal during the closing screen's 15-second pause ends the program at
// once, with the signal.
TEST(VantgenSignals, SignalDuringTheClosingPauseEndsTheProgramAtOnce) {
  VantgenRun run;
  ASSERT_TRUE(run.WaitForStart());
  run.tmux().SendKeys("Left");
  ASSERT_TRUE(run.tmux().WaitFor([](const Screen& s) { return HighlightedBarItem(s) == BarItem::kExit; },
                                 "EXIT highlighted"));
  run.tmux().SendKeys("Enter");
  ASSERT_TRUE(run.tmux().WaitForText("FENWICK HOLLOW"));
  ASSERT_EQ(kill(run.tmux().ProgramPid(), SIGTERM), 0);
  const auto status = run.tmux().WaitForExit(std::chrono::milliseconds(5000));
  ASSERT_TRUE(status) << "vantgen waited out the pause";
  EXPECT_EQ(status->signal, SIGTERM);
}

// kill -STOP, then fg: while the program was stopped the shell put the
// terminal back in line mode with echo and wrote its own lines. Continued
// (SIGCONT without a SIGTSTP first), the program takes its own mode back and
// repaints the whole screen. (Not in tmux, which continues a stopped pane
// program at once by itself.)
TEST(VantgenSignals, ContinuingAfterAStopFromOutsideRestoresModeAndScreen) {
  PtyProgram vantgen(VantgenPath().string(), {{"TERM", "xterm-256color"}, {"LANG", "C.UTF-8"}});
  ASSERT_NE(vantgen.ReadFor(10s, "QBASIC").find("QBASIC"), std::string::npos);
  vantgen.ReadUntilQuiet(300ms, 5s);

  ASSERT_EQ(kill(vantgen.pid(), SIGSTOP), 0);
  for (auto deadline = std::chrono::steady_clock::now() + 5s;
       ReadProcFigures(vantgen.pid()).state != 'T' && std::chrono::steady_clock::now() < deadline;) {
    std::this_thread::sleep_for(10ms);
  }
  ASSERT_EQ(ReadProcFigures(vantgen.pid()).state, 'T');
  termios shell_mode{};
  ASSERT_EQ(tcgetattr(vantgen.master(), &shell_mode), 0);
  shell_mode.c_lflag |= ICANON | ECHO;
  ASSERT_EQ(tcsetattr(vantgen.master(), TCSANOW, &shell_mode), 0);

  ASSERT_EQ(kill(vantgen.pid(), SIGCONT), 0);
  const std::string repaint = vantgen.ReadFor(5s, "QBASIC");
  EXPECT_NE(repaint.find("QBASIC"), std::string::npos) << "the screen was not repainted";
  vantgen.ReadUntilQuiet(300ms, 5s);
  termios mode{};
  ASSERT_EQ(tcgetattr(vantgen.master(), &mode), 0);
  EXPECT_EQ(mode.c_lflag & (ICANON | ECHO), 0u) << "the terminal stayed in line mode";
  // A key works at once, without Enter: Right moves the bar's highlight.
  vantgen.Type("\033[C");
  EXPECT_FALSE(vantgen.ReadFor(5s, "\033").empty()) << "the key did not arrive";
}

// Ctrl+Z in a shell with job control: the shell comes back with its own
// screen, and after fg vantgen shows its whole screen again, highlight
// included, and takes keys at once.
TEST(VantgenSignals, CtrlZThenFgGivesTheShellItsScreenAndBringsVantgenBack) {
  TmuxSession tmux({"env", "PS1=READY> ", "bash", "--norc", "--noprofile", "-i"});
  ASSERT_TRUE(tmux.WaitForText("READY>"));
  tmux.SendText(VantgenPath().string());
  tmux.SendKeys("Enter");
  ASSERT_TRUE(tmux.WaitFor([](const Screen& s) { return ShowsTitleScreen(s); }, "the title screen"));
  tmux.SendKeys("Right");
  ASSERT_TRUE(tmux.WaitFor([](const Screen& s) { return HighlightedBarItem(s) == BarItem::kTools; },
                           "TOOLS highlighted"));

  tmux.SendKeys("C-z");
  ASSERT_TRUE(tmux.WaitForText("Stopped")) << "the shell did not get the terminal back";
  EXPECT_FALSE(ShowsTitleScreen(tmux.Capture())) << tmux.Capture().ToString();

  tmux.SendText("fg");
  tmux.SendKeys("Enter");
  ASSERT_TRUE(tmux.WaitFor(
      [](const Screen& s) { return ShowsTitleScreen(s) && HighlightedBarItem(s) == BarItem::kTools; },
      "the whole title screen again, TOOLS highlighted"));
  tmux.SendKeys("Left");
  ASSERT_TRUE(tmux.WaitFor([](const Screen& s) { return HighlightedBarItem(s) == BarItem::kMenus; },
                           "MENUS highlighted after Left"));
  tmux.SendKeys("C-c");
  ASSERT_TRUE(tmux.WaitFor([](const Screen& s) { return !ShowsTitleScreen(s); }, "the shell after Ctrl+C"));
}

// Keys typed at the closing screen: the first ends the pause, and neither
// it nor the ones after it are taken from the terminal, so the program run
// next (here the shell's read, which waits for a line end) gets them all,
// Enter included. The line and its Enter go in one send-keys call, so they
// arrive back to back while vantgen still has the terminal.
TEST(VantgenExit, KeysTypedAtTheClosingScreenStayForWhatRunsNext) {
  const std::string script =
      "\"$0\"; read -r -t 10 line; echo \"NEXT=[$line]\"";
  TmuxSession tmux({"bash", "-c", script, VantgenPath().string()});
  ASSERT_TRUE(tmux.WaitFor([](const Screen& s) { return ShowsTitleScreen(s); }, "the title screen"));
  tmux.SendKeys("Left");
  ASSERT_TRUE(tmux.WaitFor([](const Screen& s) { return HighlightedBarItem(s) == BarItem::kExit; },
                           "EXIT highlighted"));
  tmux.SendKeys("Enter");
  ASSERT_TRUE(tmux.WaitForText("FENWICK HOLLOW"));
  tmux.SendKeys("echo typed ahead", "Enter");  // a name tmux does not know goes as text
  // The shell's line is read once the shell has ended, from the history as
  // well: tmux scrolls a dead pane's screen by a line, which takes the top
  // row, where the shell writes, off the screen.
  ASSERT_TRUE(tmux.WaitForExit()) << "the shell did not go on after vantgen; the screen is:\n"
                                  << tmux.Capture().ToString();
  const std::string text = tmux.CaptureWithHistory();
  EXPECT_NE(text.find("NEXT=[echo typed ahead]"), std::string::npos) << text;
}

// Characters that look like CP437's glyphs for control codes (♪ is 13, Enter;
// ◘ is 8, Backspace) are typed text, not control keys: on the menu bar they
// do nothing, where Enter would open the MENUS pull-down.
TEST(VantgenKeys, LookAlikesOfControlCodesAreNoControlKeys) {
  VantgenRun run;
  ASSERT_TRUE(run.WaitForStart());
  run.tmux().SendText("\u266a\u25d8\u2190");  // ♪ ◘ ←, the look-alikes of 13, 8 and 27
  run.tmux().SendKeys("Right");
  ASSERT_TRUE(run.tmux().WaitFor(
      [](const Screen& s) { return HighlightedBarItem(s) == BarItem::kTools; }, "TOOLS highlighted"));
  EXPECT_FALSE(run.tmux().Capture().Contains("VERTICAL BAR MENUS")) << "the pull-down opened";
}

}  // namespace
}  // namespace vantori::e2e
