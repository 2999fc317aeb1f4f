// vantgen in a real terminal: start-up, the menu bar, the way out, signals
// and terminal sizes.
#include <signal.h>

#include <chrono>
#include <string>
#include <vector>

#include "tests/e2e/vantgen_run.h"

namespace vantori::e2e {
namespace {

TEST(VantgenStartUp, ShowsTheTitleScreen) {
  VantgenRun run;
  ASSERT_TRUE(run.WaitForStart());
  const Screen s = run.tmux().Capture();

  ASSERT_EQ(s.rows(), 25);
  for (int row = 1; row <= 25; ++row) EXPECT_EQ(s.cols(row), 80) << "row " << row;
  EXPECT_EQ(s.Row(2),
            "║          MENUS               TOOLS                   EXIT Vantori            ║");
  for (int row = 7; row <= 13; ++row) {
    EXPECT_NE(s.Text(row, 3, 76).find("█"), std::string::npos) << "banner row " << row;
    EXPECT_EQ(s.At(row, 2).glyph, " ") << "the banner starts at column 3, row " << row;
    EXPECT_EQ(s.At(row, 79).glyph, " ") << "the banner ends at column 78, row " << row;
  }
  EXPECT_EQ(s.Text(23, 6, 71), kHintLeftRight);
  EXPECT_TRUE(SpanIsBrightWhiteOn(s, 23, 6, 71, kAnsiRed));
  EXPECT_EQ(s.Text(18, 40, 38), " VERSION 1.6 FOR QUICKBASIC AND QBASIC");
  EXPECT_EQ(s.Text(19, 48, 18), "KESTRAVEN SOFTWARE");
  EXPECT_TRUE(IsBrightWhiteOn(s.At(12, 40), kAnsiBlue));
  EXPECT_EQ(HighlightedBarItem(s), BarItem::kMenus);
}

// Caps Lock is on from start-up, so the letter keys k and m arrive as K
// (75) and M (77) and act as Left and Right; a shifted M arrives as m and is
// ignored. A key that must be ignored is followed by one that leads to an
// item the walk would never reach had the ignored key moved the highlight.
TEST(VantgenMenuBar, KeysMoveTheHighlight) {
  struct Case {
    std::vector<std::string> keys;
    BarItem highlighted;
  };
  const std::vector<Case> kCases = {
      {{"Right"}, BarItem::kTools},
      {{"Right", "Right"}, BarItem::kExit},
      {{"Right", "Right", "Right"}, BarItem::kMenus},
      {{"Left"}, BarItem::kExit},
      {{"Left", "Left"}, BarItem::kTools},
      {{"m"}, BarItem::kTools},
      {{"m", "m", "m", "m"}, BarItem::kTools},
      {{"k"}, BarItem::kExit},
      {{"k", "k"}, BarItem::kTools},
      {{"Home"}, BarItem::kExit},
      {{"Right", "End"}, BarItem::kExit},
      {{"M", "Left"}, BarItem::kExit},
      {{"Escape", "Left"}, BarItem::kExit},
  };
  for (const Case& c : kCases) {
    std::string name;
    for (const auto& key : c.keys) name += key + " ";
    SCOPED_TRACE("keys: " + name);
    VantgenRun run;
    ASSERT_TRUE(run.WaitForStart());
    for (const auto& key : c.keys) ASSERT_TRUE(run.Press(key));
    // The walk waited for each step's highlight; check the last one once more.
    const Screen s = run.tmux().Capture();
    EXPECT_EQ(ToString(HighlightedBarItem(s)), ToString(c.highlighted)) << s.ToString();
  }
}

TEST(VantgenExit, ShowsTheClosingScreenAndAKeyEndsItAtOnce) {
  VantgenRun run;
  ASSERT_TRUE(run.WaitForStart());
  ASSERT_TRUE(run.Press("Left"));
  ASSERT_TRUE(run.Press("Enter"));
  const Screen s = run.tmux().Capture();
  EXPECT_EQ(s.Text(20, 29, 18), "KESTRAVEN SOFTWARE");
  EXPECT_EQ(s.Row(10), std::string(80, '*'));
  EXPECT_EQ(s.Row(16), std::string(80, '*'));
  EXPECT_TRUE(IsBrightWhiteOn(s.At(1, 1), kAnsiBlack)) << "solid bright white around the text";

  const auto key_sent = std::chrono::steady_clock::now();
  run.tmux().SendKeys("Space");
  const auto status = run.tmux().WaitForExit(std::chrono::seconds(5));
  const auto waited = std::chrono::steady_clock::now() - key_sent;
  ASSERT_TRUE(status) << "still running 5 s after the key; the pause is 15 s";
  EXPECT_EQ(status->code, 0);
  EXPECT_EQ(status->signal, 0);
  EXPECT_LT(waited, std::chrono::seconds(3));
}

TEST(VantgenSignals, CtrlCEndsTheProgramWithTheInterruptSignal) {
  VantgenRun run;
  ASSERT_TRUE(run.WaitForStart());
  run.tmux().SendKeys("C-c");
  const auto status = run.tmux().WaitForExit();
  ASSERT_TRUE(status) << "Ctrl+C did not end the program";
  EXPECT_EQ(status->signal, SIGINT);
  EXPECT_EQ(status->ShellStatus(), 130);
}

// The program runs under a shell that compares the terminal settings from
// before and after it and reports its exit status.
TEST(VantgenSignals, TerminalIsRestoredWhenTheProgramEnds) {
  struct Case {
    std::string name;
    std::vector<std::string> walk;  // keys with their screens, from the title screen
    std::string last_key;           // sent without a screen to wait for
    int shell_status;
  };
  const std::vector<Case> kCases = {
      {"Ctrl+C on the title screen", {}, "C-c", 130},
      {"Ctrl+C while an entry is typed",
       {"Enter", "Down", "Down", "Down", "Down", "Enter", "Enter"}, "C-c", 130},
      {"EXIT", {"Left", "Enter"}, "Space", 0},
  };
  const std::string script =
      "trap : INT; before=$(stty -g); \"$0\"; status=$?; after=$(stty -g); "
      "echo \"STATUS=$status\"; "
      "if [ \"$before\" = \"$after\" ]; then echo TERMINAL=RESTORED; "
      "else echo TERMINAL=CHANGED; fi";
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    TmuxSession tmux({"bash", "-c", script, VantgenPath().string()});
    ASSERT_TRUE(tmux.WaitFor(
        [](const Screen& s) { return ShowsTitleScreen(s) && HighlightedBarItem(s) == BarItem::kMenus; },
        "the title screen"));
    // The walk's screens are checked elsewhere; here they only pace the keys.
    for (const auto& key : c.walk) {
      const Screen before = tmux.Capture();
      tmux.SendKeys(key);
      ASSERT_TRUE(tmux.WaitFor([&](const Screen& s) { return !(s == before); },
                               "a change after key " + key));
    }
    tmux.SendKeys(c.last_key);
    const auto status = tmux.WaitForExit();
    ASSERT_TRUE(status) << "the shell did not end; the screen is:\n" << tmux.Capture().ToString();
    const std::string text = tmux.CaptureWithHistory();
    EXPECT_NE(text.find("STATUS=" + std::to_string(c.shell_status)), std::string::npos) << text;
    EXPECT_NE(text.find("TERMINAL=RESTORED"), std::string::npos) << text;
    EXPECT_FALSE(std::filesystem::exists(tmux.dir() / "KORBELIN.BAS"));
  }
}

TEST(VantgenTerminalSize, SmallTerminalShowsTheSizeItNeedsUntilResized) {
  struct Case {
    int width;
    int height;
  };
  for (const Case c : {Case{70, 20}, Case{80, 24}, Case{79, 25}}) {
    const std::string size = std::to_string(c.width) + "x" + std::to_string(c.height);
    SCOPED_TRACE(size);
    SessionOptions options;
    options.width = c.width;
    options.height = c.height;
    VantgenRun run(options);
    const std::string message =
        "Needs a terminal of 80x25 or more; this one is " + size + ".";
    ASSERT_TRUE(run.tmux().WaitFor(
        [&](const Screen& s) { return s.Row(1).starts_with(message); }, message));
    const Screen small = run.tmux().Capture();
    for (int row = 2; row <= small.rows(); ++row) {
      EXPECT_EQ(small.Row(row).find_first_not_of(' '), std::string::npos)
          << "only the message is shown; row " << row << ": " << small.Row(row);
    }
    run.tmux().Resize(80, 25);
    EXPECT_TRUE(run.WaitForStart());
  }
}

TEST(VantgenTerminalSize, GrowingBackRedrawsTheScreenAsItWas) {
  VantgenRun run;
  ASSERT_TRUE(run.WaitForStart());
  ASSERT_TRUE(run.Press("Enter"));
  ASSERT_TRUE(run.Press("Down"));
  const Screen before = run.tmux().Capture();

  run.tmux().Resize(60, 25);
  ASSERT_TRUE(run.tmux().WaitForText("Needs a terminal of 80x25 or more; this one is 60x25."));
  run.tmux().Resize(80, 25);
  EXPECT_TRUE(run.tmux().WaitFor([&](const Screen& s) { return s == before; },
                                 "the pull-down screen as before the resize"));
  // The pull-down still takes keys where it was.
  EXPECT_TRUE(run.Press("Down"));
}

// Keys typed while only the size message shows act on nothing: after the
// resize, the title screen is as it was and takes keys from there.
TEST(VantgenTerminalSize, KeysTypedWhileTooSmallAreDropped) {
  SessionOptions options;
  options.height = 24;
  VantgenRun run(options);
  ASSERT_TRUE(run.tmux().WaitForText("Needs a terminal of 80x25"));
  run.tmux().SendKeys("Enter", "Enter", "Down");
  run.tmux().Resize(80, 25);
  ASSERT_TRUE(run.WaitForStart());
  // Right moves the bar only if the screen is still the title screen.
  EXPECT_TRUE(run.Press("Right"));
}

// The message is wrapped to the terminal's width, never cut inside a size,
// on a terminal cleared of the screen it replaces.
TEST(VantgenTerminalSize, SizeMessageFitsTheWidthOnAClearedTerminal) {
  struct Case {
    int width;
    std::vector<std::string> rows;
  };
  const std::vector<Case> kCases = {
      {60, {"Needs a terminal of 80x25 or more; this one is 60x25."}},
      {30, {"Needs a terminal of 80x25 or", "more; this one is 30x25."}},
      {12, {"Needs a", "terminal of", "80x25 or", "more; this", "one is", "12x25."}},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.width);
    VantgenRun run;
    ASSERT_TRUE(run.WaitForStart());
    run.tmux().Resize(c.width, 25);
    ASSERT_TRUE(run.tmux().WaitFor(
        [&](const Screen& s) {
          for (int row = 1; row <= s.rows(); ++row) {
            std::string text = s.Row(row);
            text.erase(text.find_last_not_of(' ') + 1);
            const std::string wanted = row <= static_cast<int>(c.rows.size()) ? c.rows[row - 1] : "";
            if (text != wanted) return false;
          }
          return true;
        },
        "the message alone, wrapped"));
  }
}

}  // namespace
}  // namespace vantori::e2e
