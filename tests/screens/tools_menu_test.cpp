// The Tools menu: its red double box with the green inner box and the title
// band, drawn over the title screen; F1-F4 open the tools or go back, every
// other key is ignored, and the hint line keeps the title screen's message.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "generator/tools_screens.h"
#include "tests/screens/screen_fixture.h"

namespace vantori {
namespace {

using namespace test_keys;

constexpr int kFrameAttr = 78;  // yellow on red
constexpr int kInnerAttr = 47;  // bright white on green
constexpr int kBandAttr = 31;   // bright white on blue

class ToolsMenuTest : public ScreenTest {
 protected:
  // From the title screen: Right to TOOLS, Enter.
  RunEnd OpenToolsThen(const KeyScript& keys) {
    Press(Script(kRight, kEnter, keys));
    return RunFrom(MainMenu);
  }

  void ExpectToolsMenu(std::source_location where = std::source_location::current()) {
    const std::string blank39(39, ' ');
    ExpectSegments(
        {
            {1, 20, "╔" + RepeatText("═", 39) + "╗", kFrameAttr},
            {2, 20, "║", kFrameAttr},
            {2, 21, "              TOOLS MENU               ", kBandAttr},
            {2, 60, "║", kFrameAttr},
            {3, 20, "║" + blank39 + "║", kFrameAttr},
            {4, 20, "║     ", kFrameAttr},
            {4, 26, "┌" + RepeatText("─", 28) + "┐", kInnerAttr},
            {4, 56, "    ║", kFrameAttr},
            {5, 26, "│  F 1 = SELECT COLORS       │", kInnerAttr},
            {6, 26, "│  F 2 = STYLES OF BOXES     │", kInnerAttr},
            {7, 26, "│  F 3 = CHANGE DRIVE/DIR    │", kInnerAttr},
            {8, 26, "│  F 4 = BACK TO MAIN MENU   │", kInnerAttr},
            {9, 26, "└" + RepeatText("─", 28) + "┘", kInnerAttr},
            {10, 20, "║" + blank39 + "║", kFrameAttr},
            {11, 20, "║" + blank39 + "║", kFrameAttr},
            {12, 20, "╚" + RepeatText("═", 39) + "╝", kFrameAttr},
        },
        where);
    for (int row = 5; row <= 8; ++row) {
      ExpectText(row, 20, "║     ", kFrameAttr, where);
      ExpectText(row, 56, "    ║", kFrameAttr, where);
    }
  }
};

TEST_F(ToolsMenuTest, DrawsItsBoxesOverTheTitleScreenAndKeepsTheHint) {
  EXPECT_EQ(OpenToolsThen({}), RunEnd::kScriptEnded);
  ExpectToolsMenu();
  ExpectHint(1, 6);
  // The title screen around it stays, with TOOLS no longer highlighted.
  ExpectText(2, 1, "║        ", 31);
  ExpectText(2, 10, "  MENUS   ", 31);
  ExpectText(2, 61, "Vantori            ║", 31);
  ExpectText(13, 1, "║", 31);
  ExpectText(1, 19, "═", 31);
  ExpectText(1, 61, "═", 31);
}

struct ToolsKeyCase {
  std::string name;
  KeyScript keys;
  // Where the keys lead: a text that only that screen shows.
  int row, col;
  std::string text;
  int attr;
};

class ToolsMenuKeyTest : public ScreenTestWithParam<ToolsKeyCase> {};

TEST_P(ToolsMenuKeyTest, LeadsToItsScreen) {
  const ToolsKeyCase& c = GetParam();
  Press(Script(kRight, kEnter, c.keys));
  EXPECT_EQ(RunFrom(MainMenu), RunEnd::kScriptEnded);
  ExpectText(c.row, c.col, c.text, c.attr);
}

const std::vector<ToolsKeyCase> kToolsKeyCases = {
    {"F1", {F(1)}, 21, 27, "│TYPE color NUMBER", 15},
    {"F2", {F(2)}, 24, 25, "  PRESS ANY KEY FOR NEXT BOX  ", 79},
    {"F3", {F(3)}, 14, 23, "Current directory:", 112},
    // A menu sees one number per key: ";" is 59, as F1.
    {"Semicolon", {";"}, 21, 27, "│TYPE color NUMBER", 15},
};
INSTANTIATE_TEST_SUITE_P(Keys, ToolsMenuKeyTest, testing::ValuesIn(kToolsKeyCases), CaseName{});

TEST_F(ToolsMenuTest, IgnoredKeysLeaveTheMenuAsItWas) {
  EXPECT_EQ(OpenToolsThen({kEnter, "\x1B", "1", "2", kUp, kDown, kLeft, kRight, kHome, kEnd, F(5), F(10)}),
            RunEnd::kScriptEnded);
  ExpectToolsMenu();
  ExpectHint(1, 6);
}

TEST_F(ToolsMenuTest, F4EntersTheMainMenuAfresh) {
  EXPECT_EQ(OpenToolsThen({F(4)}), RunEnd::kScriptEnded);
  ExpectMainMenuShown();
  ExpectText(1, 20, "═", 31);
  ExpectText(5, 26, " ", 31);
}

}  // namespace
}  // namespace vantori
