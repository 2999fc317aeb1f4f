// The MENUS pull-down and the entry-count choosers in a real terminal.
#include <string>
#include <vector>

#include "tests/e2e/vantgen_run.h"

namespace vantori::e2e {
namespace {

TEST(VantgenMenus, EnterOnMenusOpensThePullDown) {
  VantgenRun run;
  ASSERT_TRUE(run.WaitForStart());
  ASSERT_TRUE(run.Press("Enter"));
  const Screen s = run.tmux().Capture();
  EXPECT_EQ(s.Text(3, 2, 27), "┌─────────────────────────┐");
  EXPECT_EQ(s.Text(10, 2, 27), "└─────────────────────────┘");
  EXPECT_EQ(s.Text(4, 3, 25), "  ALTERNATE KEY MENUS    ");
  EXPECT_TRUE(SpanIsBrightWhiteOn(s, 4, 3, 25, kAnsiMagenta));
  EXPECT_EQ(s.Text(23, 8, 68), kHintUpDown);
  // The bar shows no highlight while the pull-down is up.
  EXPECT_EQ(HighlightedBarItem(s), BarItem::kNone);
}

TEST(VantgenMenus, VerticalBarMenusOpensTheVerticalChooser) {
  VantgenRun run;
  ASSERT_TRUE(run.WaitForStart());
  for (const char* key : {"Enter", "Down", "Down", "Down", "Down", "Enter"}) {
    ASSERT_TRUE(run.Press(key));
  }
  const Screen s = run.tmux().Capture();
  EXPECT_EQ(s.Text(5, 21, 34), " Vertical bar ══  2 menu entries  ");
  EXPECT_TRUE(SpanIsBrightWhiteOn(s, 5, 21, 34, kAnsiBlue));
  EXPECT_EQ(s.Text(12, 22, 31), "Vertical bar ══  9 menu entries");
  EXPECT_EQ(s.Text(13, 22, 31), "Return to Vantori main menu    ");
  EXPECT_EQ(s.Text(15, 20, 36), "├──────────────────────────────────┤");
  // The pull-down stays visible left of the chooser, its last entry
  // un-highlighted.
  EXPECT_EQ(s.Text(8, 3, 17), "  VERTICAL BAR ME");
  EXPECT_EQ(s.At(8, 5).fg, kAnsiBlack);
  EXPECT_EQ(s.At(8, 5).bg, kAnsiWhite);
}

// Every way back to the main menu draws the title screen exactly as at
// start-up: same characters, same colours, highlight on MENUS.
TEST(VantgenMenus, MainMenuChoicesBringBackTheStartUpScreen) {
  struct Case {
    std::string name;
    std::vector<std::string> keys;
  };
  const std::vector<Case> kCases = {
      {"F10 in the function-key chooser", {"Enter", "Down", "Enter", "F10"}},
      {"0 in the number chooser", {"Enter", "Down", "Down", "Down", "Enter", "0"}},
      {"Alt+B (scan code 48) in the number chooser",
       {"Enter", "Down", "Down", "Down", "Enter", "M-b"}},
      {"End then Enter in the pull-down", {"Enter", "End", "Enter"}},
      {"Up from the first pull-down entry, then Enter", {"Enter", "Up", "Enter"}},
      {"Home then Enter in the vertical chooser",
       {"Enter", "Down", "Down", "Down", "Down", "Enter", "Home", "Enter"}},
      {"Up from the first vertical entry, then Enter",
       {"Enter", "Down", "Down", "Down", "Down", "Enter", "Up", "Enter"}},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    VantgenRun run;
    ASSERT_TRUE(run.WaitForStart());
    const Screen start = run.tmux().Capture();
    for (const auto& key : c.keys) ASSERT_TRUE(run.Press(key));
    EXPECT_TRUE(run.tmux().WaitFor([&](const Screen& s) { return s == start; },
                                   "the start-up screen, cell for cell"))
        << "start-up screen:\n"
        << start.ToString();
  }
}

// Keys that a chooser does not list change nothing: the next listed key
// still acts from the same place.
TEST(VantgenMenus, ChoosersIgnoreKeysTheyDoNotList) {
  struct Case {
    std::string name;
    std::vector<std::string> keys;
  };
  const std::vector<Case> kCases = {
      {"F1 in the function-key chooser", {"Enter", "Down", "Enter", "F1", "F10"}},
      {"1 in the number chooser", {"Enter", "Down", "Down", "Down", "Enter", "1", "0"}},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    VantgenRun run;
    ASSERT_TRUE(run.WaitForStart());
    // Had the ignored key opened anything, the last key would not lead
    // back to the title screen.
    for (const auto& key : c.keys) ASSERT_TRUE(run.Press(key));
  }
}

}  // namespace
}  // namespace vantori::e2e
