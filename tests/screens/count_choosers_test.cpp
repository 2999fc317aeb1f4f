// The four entry-count choosers: what each draws over the title screen and
// the pull-down (and what it leaves alone), how the horizontal and vertical
// highlights move, and which count every key hands to which emitter.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>

#include "tests/screens/screen_fixture.h"

namespace vantori {
namespace {

using namespace test_keys;
using EmitterCall = ScreenFixture::EmitterCall;
using RunEnd = ScreenFixture::RunEnd;

// --- what each chooser draws ------------------------------------------------

constexpr int kGridAttr = 33;       // function keys: blue on green
constexpr int kBarAttr = 47;        // horizontal: bright white on green
constexpr int kBarHighlight = 79;   // 15 on 4
constexpr int kNumbersBox = 127;    // bright white on light grey
constexpr int kNumbersText = 112;
constexpr int kNumbersReturn = 31;  // bright white on blue
constexpr int kListAttr = 95;       // vertical: bright white on magenta
constexpr int kListHighlight = 31;  // 15 on 9, shown as 15 on 1

std::vector<Segment> FkeyGrid() {
  const std::vector<std::string> rows = {
      "┌─────┬─────┬─────┬─────┬─────┬─────┬─────┬─────┬─────┐",
      "│ F 2 │ F 3 │ F 4 │ F 5 │ F 6 │ F 7 │ F 8 │ F 9 │ F10 │",
      "│ key │ key │ key │ key │ key │ key │ key │ key │ key │",
      "├─────┼─────┼─────┼─────┼─────┼─────┼─────┼─────┼─────┤",
      "│  2  │  3  │  4  │  5  │  6  │  7  │  8  │  9  │MAIN │",
      "│items│items│items│items│items│items│items│items│ MENU│",
      "├─────┴─────┴─────┴─────┴─────┴─────┴─────┴─────┴─────┤",
      "│" + std::string(53, ' ') + "│",
      "└" + RepeatText("─", 53) + "┘",
  };
  std::vector<Segment> cells;
  for (int i = 0; i < 9; ++i) cells.push_back({12 + i, 17, rows[static_cast<std::size_t>(i)], kGridAttr});
  return cells;
}

// The item line's words from column 14 on; the first highlight covers 3-13.
constexpr std::string_view kItemsAfterTheFirst =
    "  3 ENTRIES  4 ENTRIES  5 ENTRIES  6 ENTRIES  7 ENTRIES MAIN MENU";

std::vector<Segment> HorizontalBar() {
  return {
      {14, 1, "┌" + RepeatText("─", 78) + "┐", kBarAttr},
      {15, 1, "│ ", kBarAttr},
      {15, 3, " 2 ENTRIES ", kBarHighlight},
      {15, 14, std::string(kItemsAfterTheFirst), kBarAttr},
      {15, 79, " │", kBarAttr},
      {16, 1, "├" + RepeatText("─", 78) + "┤", kBarAttr},
      {17, 1, "│" + std::string(78, ' ') + "│", kBarAttr},
      {18, 1, "└" + RepeatText("─", 78) + "┘", kBarAttr},
  };
}

std::vector<Segment> NumbersBox() {
  const std::vector<std::string> counts = {
      "  2 = two numbers entries", "  3 = three numbers entries", "  4 = four numbers entries",
      "  5 = five numbers entries", "  6 = six numbers entries",  "  7 = seven numbers entries",
      "  8 = eight numbers entries", "  9 = nine numbers entries",
  };
  std::vector<Segment> cells = {{3, 25, "┌" + RepeatText("─", 30) + "┐", kNumbersBox}};
  for (int i = 0; i < 8; ++i) {
    const std::string& text = counts[static_cast<std::size_t>(i)];
    const int row = 4 + i;
    const int blanks = 30 - static_cast<int>(text.size());
    cells.push_back({row, 25, "│", kNumbersBox});
    cells.push_back({row, 26, text, kNumbersText});
    cells.push_back({row, 26 + static_cast<int>(text.size()), std::string(static_cast<std::size_t>(blanks), ' '), kNumbersBox});
    cells.push_back({row, 56, "│", kNumbersBox});
  }
  cells.push_back({12, 25, "│", kNumbersBox});
  cells.push_back({12, 26, "  0 = return to Vantori menu  ", kNumbersReturn});
  cells.push_back({12, 56, "│", kNumbersBox});
  cells.push_back({13, 25, "├" + RepeatText("─", 30) + "┤", kNumbersBox});
  cells.push_back({14, 25, "│" + std::string(30, ' ') + "│", kNumbersBox});
  cells.push_back({15, 25, "└" + RepeatText("─", 30) + "┘", kNumbersBox});
  return cells;
}

// Rows 5-13 of the vertical chooser, columns 21-54 (the highlight's cells).
std::string VerticalLine(int row) {
  if (row == 13) return " Return to Vantori main menu      ";
  return " Vertical bar ══  " + std::to_string(row - 3) + " menu entries  ";
}

std::vector<Segment> VerticalList() {
  const std::string blank_row = "│" + std::string(34, ' ') + "│";
  std::vector<Segment> cells = {
      {3, 20, "┌" + RepeatText("─", 34) + "┐", kListAttr},
      {4, 20, blank_row, kListAttr},
      {5, 20, "│", kListAttr},
      {5, 21, VerticalLine(5), kListHighlight},
      {5, 55, "│", kListAttr},
  };
  for (int row = 6; row <= 13; ++row) cells.push_back({row, 20, "│" + VerticalLine(row) + "│", kListAttr});
  cells.push_back({14, 20, blank_row, kListAttr});
  cells.push_back({15, 20, "├" + RepeatText("─", 34) + "┤", kListAttr});
  cells.push_back({16, 20, blank_row, kListAttr});
  cells.push_back({17, 20, "└" + RepeatText("─", 34) + "┘", kListAttr});
  return cells;
}

struct OpeningCase {
  std::string name;
  int pull_down_row;           // the pull-down entry that opens the chooser
  std::vector<Rect> drawn;     // the chooser's rectangles, every cell given by `cells`
  std::vector<Segment> cells;
  std::optional<Rect> recoloured = std::nullopt;  // characters kept, attr changed
  int recolour_attr = 0;
  int hint = 0;
  int hint_col = 0;
};

class ChooserOpeningTest : public ScreenTestWithParam<OpeningCase> {};

// The chooser is opened the way a user opens it: Enter on MENUS, Down to its
// entry, Enter. A second scene, stopped in the pull-down, is what was there.
TEST_P(ChooserOpeningTest, DrawsItsCellsOverTheScreenAndLeavesTheRest) {
  const OpeningCase& c = GetParam();
  ScreenFixture scene;
  scene.Press(Script(kEnter));
  ASSERT_EQ(scene.RunFrom(MainMenu), RunEnd::kScriptEnded);
  TextScreen before = scene.screen();
  // The pull-down's entries as the chooser finds them: all un-highlighted.
  for (int row = 4; row <= 9; ++row) {
    for (int col = 3; col <= 27; ++col) before.Put(row, col, Cell{before.At(row, col).ch, 112});
  }

  Press(Script(kEnter, Repeat(kDown, c.pull_down_row - 4), kEnter));
  ASSERT_EQ(RunFrom(MainMenu), RunEnd::kScriptEnded);

  ExpectSegments(c.cells);
  ExpectHint(c.hint, c.hint_col);
  for (int row = 1; row <= kScreenRows; ++row) {
    for (int col = 1; col <= kScreenCols; ++col) {
      bool drawn = false;
      for (const Rect& r : c.drawn) drawn = drawn || r.Contains(row, col);
      if (drawn) continue;
      Cell want = before.At(row, col);
      if (c.recoloured && c.recoloured->Contains(row, col)) want.attr = static_cast<std::uint8_t>(c.recolour_attr);
      // The hint line keeps its colours; ExpectHint checked its characters.
      if (row == kHintRow) want.ch = screen().At(row, col).ch;
      ASSERT_EQ(screen().At(row, col), want)
          << "row " << row << ", col " << col << ": " << DescribeCell(screen().At(row, col))
          << " where the chooser should have left " << DescribeCell(want);
    }
  }
}

INSTANTIATE_TEST_SUITE_P(
    EachChooser, ChooserOpeningTest,
    testing::Values(
        // The grid's paint also recolours columns 13-16 left of it, keeping
        // the title screen's characters there.
        OpeningCase{"function_key", 5, {{12, 17, 20, 71}}, FkeyGrid(), Rect{13, 13, 17, 70}, kGridAttr, 3, 14},
        OpeningCase{"horizontal", 6, {{14, 1, 18, 80}}, HorizontalBar(), std::nullopt, 0, 1, 6},
        // Its box covers the pull-down's columns 25-28.
        OpeningCase{"number", 7, {{3, 25, 15, 56}}, NumbersBox(), std::nullopt, 0, 2, 17},
        OpeningCase{"vertical", 8, {{3, 20, 17, 55}}, VerticalList(), std::nullopt, 0, 4, 8}),
    CaseName{});

// --- moving the highlights --------------------------------------------------

std::string HorizontalHighlight(int position) {
  if (position == 69) return " MAIN MENU ";
  return " " + std::to_string((position - 3) / 11 + 2) + " ENTRIES ";
}

struct MoveCase {
  std::string name;
  KeyScript keys;
  int position;  // horizontal: the highlight's column; vertical: its row
};

class HorizontalMoveTest : public ScreenTestWithParam<MoveCase> {};

TEST_P(HorizontalMoveTest, HighlightEndsOnItsItemAndNowhereElse) {
  const int position = GetParam().position;
  Press(GetParam().keys);
  ASSERT_EQ(RunFrom(HorizontalCountChooser), RunEnd::kScriptEnded);
  ExpectText(15, position, HorizontalHighlight(position), kBarHighlight);
  if (position > 2) ExpectAttr({15, 2, 15, position - 1}, kBarAttr);
  if (position + 11 <= 79) ExpectAttr({15, position + 11, 15, 79}, kBarAttr);
  EXPECT_FALSE(screen().cursor_visible);
}

INSTANTIATE_TEST_SUITE_P(
    Keys, HorizontalMoveTest,
    testing::Values(MoveCase{"opens_on_two_entries", {}, 3},
                    MoveCase{"right", Script(kRight), 14},
                    MoveCase{"right_to_main_menu", Repeat(kRight, 6), 69},
                    MoveCase{"right_from_main_menu_wraps", Repeat(kRight, 7), 3},
                    MoveCase{"left_from_the_first_wraps", Script(kLeft), 69},
                    MoveCase{"left_twice", Script(kLeft, kLeft), 58},
                    MoveCase{"home_goes_to_main_menu", Script(kRight, kHome), 69},
                    MoveCase{"end_goes_to_main_menu", Script(kRight, kEnd), 69},
                    MoveCase{"other_keys_are_ignored", Script(kUp, kDown, F(2), "x", kRight), 14},
                    // Caps Lock turns the m key into M (77), Right's code.
                    MoveCase{"letter_m_acts_as_right", Script("m"), 14}),
    CaseName{});

class HorizontalWordsTest : public ScreenTest {};

// Each count's highlight starts one column left of its words in the item
// line, so once highlighted its words stay one column further left; MAIN
// MENU's highlight lines up with the line.
TEST_F(HorizontalWordsTest, HighlightedWordsStayWhereTheHighlightPutThem) {
  Press(Script(kRight));
  ASSERT_EQ(RunFrom(HorizontalCountChooser), RunEnd::kScriptEnded);
  ExpectText(15, 3, " 2 ENTRIES ", kBarAttr);   // digit at column 4, was 5
  ExpectText(15, 14, " 3 ENTRIES ", kBarHighlight);
  ExpectText(15, 25, "  4 ENTRIES", kBarAttr);  // never highlighted: digit at 27
  ExpectText(15, 69, " MAIN MENU ", kBarAttr);
}

class VerticalMoveTest : public ScreenTestWithParam<MoveCase> {};

TEST_P(VerticalMoveTest, HighlightEndsOnItsRowAndTheOthersArePlain) {
  Press(GetParam().keys);
  ASSERT_EQ(RunFrom(VerticalCountChooser), RunEnd::kScriptEnded);
  for (int row = 5; row <= 13; ++row) {
    ExpectText(row, 21, VerticalLine(row), row == GetParam().position ? kListHighlight : kListAttr);
  }
  EXPECT_FALSE(screen().cursor_visible);
}

INSTANTIATE_TEST_SUITE_P(
    Keys, VerticalMoveTest,
    testing::Values(MoveCase{"opens_on_two_entries", {}, 5},
                    MoveCase{"down", Script(kDown), 6},
                    MoveCase{"down_to_return", Repeat(kDown, 8), 13},
                    MoveCase{"down_from_return_wraps", Repeat(kDown, 9), 5},
                    MoveCase{"up_from_the_first_wraps", Script(kUp), 13},
                    MoveCase{"up_twice", Script(kUp, kUp), 12},
                    MoveCase{"home_goes_to_return", Script(kDown, kHome), 13},
                    MoveCase{"end_goes_to_return", Script(kDown, kEnd), 13},
                    MoveCase{"other_keys_are_ignored", Script(kLeft, kRight, F(1), "x", kDown), 6},
                    // Caps Lock turns the p key into P (80), Down's code.
                    MoveCase{"letter_p_acts_as_down", Script("p"), 6}),
    CaseName{});

// --- which count reaches which emitter ---------------------------------------

const EmitterCall kMainMenu{"main menu", 0};  // no emitter: the main menu afresh

struct RouteCase {
  std::string name;
  Next (*chooser)(Vantgen&);
  KeyScript keys;
  EmitterCall expected;
  bool caps_lock = true;
};

std::vector<RouteCase> Routes() {
  std::vector<RouteCase> cases;
  // Function keys: F2-F9 give 2-9; the grid has no highlight.
  for (int n = 2; n <= 9; ++n) cases.push_back({"fkey_F" + std::to_string(n), FkeyCountChooser, {F(n)}, {"fkey", n}});
  // Horizontal: Enter where Right has taken the highlight.
  for (int n = 2; n <= 7; ++n) {
    cases.push_back({"horizontal_enter_on_" + std::to_string(n), HorizontalCountChooser,
                     Script(Repeat(kRight, n - 2), kEnter), {"horizontal", n}});
  }
  // Number keys 2-9.
  for (int n = 2; n <= 9; ++n) {
    cases.push_back({"numbers_digit_" + std::to_string(n), NumbersCountChooser, {std::to_string(n)}, {"numbers", n}});
  }
  // Vertical: Enter on rows 5-12.
  for (int n = 2; n <= 9; ++n) {
    cases.push_back({"vertical_enter_on_" + std::to_string(n), VerticalCountChooser,
                     Script(Repeat(kDown, n - 2), kEnter), {"vertical", n}});
  }
  const std::vector<RouteCase> special = {
      {"fkey_F10_main_menu", FkeyCountChooser, {F(10)}, kMainMenu},
      {"fkey_F1_and_others_ignored", FkeyCountChooser, Script(F(1), kEnter, kUp, ExtendedKey(kScanF11), "1", F(3)), {"fkey", 3}},
      // Only the key's last character counts: "<" is 60 like F2, "A" 65 like F7.
      {"fkey_less_than_sign_is_F2", FkeyCountChooser, {"<"}, {"fkey", 2}},
      {"fkey_capital_A_is_F7", FkeyCountChooser, {"A"}, {"fkey", 7}, false},
      {"fkey_a_key_with_caps_lock_is_F7", FkeyCountChooser, {"a"}, {"fkey", 7}},
      {"fkey_shifted_a_with_caps_lock_ignored", FkeyCountChooser, Script("A", F(4)), {"fkey", 4}},
      {"horizontal_enter_on_main_menu", HorizontalCountChooser, Script(Repeat(kRight, 6), kEnter), kMainMenu},
      {"horizontal_left_wraps_to_main_menu", HorizontalCountChooser, Script(kLeft, kEnter), kMainMenu},
      {"horizontal_left_twice_is_7", HorizontalCountChooser, Script(kLeft, kLeft, kEnter), {"horizontal", 7}},
      {"horizontal_right_wraps_to_2", HorizontalCountChooser, Script(Repeat(kRight, 7), kEnter), {"horizontal", 2}},
      {"horizontal_home_main_menu", HorizontalCountChooser, Script(kRight, kHome, kEnter), kMainMenu},
      {"horizontal_end_main_menu", HorizontalCountChooser, Script(kRight, kEnd, kEnter), kMainMenu},
      {"horizontal_ignored_keys", HorizontalCountChooser, Script(kUp, kDown, "2", F(2), kEnter), {"horizontal", 2}},
      {"numbers_0_main_menu", NumbersCountChooser, {"0"}, kMainMenu},
      {"numbers_1_and_others_ignored", NumbersCountChooser, Script("1", kEnter, kDown, F(2), "5"), {"numbers", 5}},
      // Alt+B's scan code is 48, the code of "0"; Alt+M's is 50, that of "2".
      {"numbers_alt_b_main_menu", NumbersCountChooser, {ExtendedKey(48)}, kMainMenu},
      {"numbers_alt_m_is_2", NumbersCountChooser, {ExtendedKey(50)}, {"numbers", 2}},
      {"vertical_enter_on_return", VerticalCountChooser, Script(Repeat(kDown, 8), kEnter), kMainMenu},
      {"vertical_up_wraps_to_return", VerticalCountChooser, Script(kUp, kEnter), kMainMenu},
      {"vertical_up_twice_is_9", VerticalCountChooser, Script(kUp, kUp, kEnter), {"vertical", 9}},
      {"vertical_down_wraps_to_2", VerticalCountChooser, Script(Repeat(kDown, 9), kEnter), {"vertical", 2}},
      {"vertical_home_main_menu", VerticalCountChooser, Script(kDown, kHome, kEnter), kMainMenu},
      {"vertical_end_main_menu", VerticalCountChooser, Script(kDown, kEnd, kEnter), kMainMenu},
      {"vertical_ignored_keys", VerticalCountChooser, Script(kLeft, kRight, "3", F(3), kEnter), {"vertical", 2}},
  };
  cases.insert(cases.end(), special.begin(), special.end());
  return cases;
}

class CountRouteTest : public ScreenTestWithParam<RouteCase> {};

TEST_P(CountRouteTest, KeysHandTheirCountToTheEmitterOrReturnToTheMainMenu) {
  const RouteCase& c = GetParam();
  con.SetCapsLock(c.caps_lock);
  WatchEmitters();
  Press(c.keys);
  const RunEnd end = RunFrom(c.chooser);
  if (c.expected == kMainMenu) {
    EXPECT_EQ(end, RunEnd::kScriptEnded);
    EXPECT_EQ(emitter_calls, std::vector<EmitterCall>{});
    ExpectMainMenuShown();
  } else {
    EXPECT_EQ(end, RunEnd::kNoNextScreen);
    EXPECT_EQ(emitter_calls, std::vector<EmitterCall>{c.expected});
  }
}

INSTANTIATE_TEST_SUITE_P(EveryKey, CountRouteTest, testing::ValuesIn(Routes()), CaseName{});

}  // namespace
}  // namespace vantori
