// The colour chart: the black panel with its fourteen rows and fifteen
// swatches, the two colour questions, the sample box in the chosen colours,
// and the keys that repeat the chart or go back to the main menu. Numbers the
// colour service would not take are refused like a non-number.
#include <algorithm>
#include <array>
#include <string>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>

#include "generator/tools_screens.h"
#include "tests/screens/screen_fixture.h"

namespace vantori {
namespace {

using namespace test_keys;

constexpr int kChartAttr = 15;  // bright white on black

const std::string kEmptyCells = "│         │         │         │         │         │";
const std::string kMiddle = "├─────────┼─────────┼─────────┼─────────┼─────────┤";
const std::string kSwatches = "│█████████│█████████│█████████│█████████│█████████│";

// The chart's rows 11-24 from column 27, as they read once the swatches are
// in (the swatch rows are checked for colour separately).
const std::array<std::string, 14> kChart = {
    "┌─────────┬─────────┬─────────┬─────────┬─────────┐",
    "│    1    │    2    │    3    │    4    │    5    │",
    kSwatches,
    kMiddle,
    "│    6    │    7    │    8    │    9    │   10    │",
    kSwatches,
    kMiddle,
    "│   11    │   12    │   13    │   14    │   15    │",
    kSwatches,
    "├─────────┴─────────┴─────────┴─────────┴─────────┤",
    "│TYPE color NUMBER                                │",
    "│FOREGROUND color                                 │",
    "│BACKGROUND color                                 │",
    "└─────────────────────────────────────────────────┘",
};

const std::array<std::string, 3> kSampleBox = {
    "┌──────────────────────────┐",
    "│ {1} REPEAT {2} MAIN MENU │",
    "└──────────────────────────┘",
};

class ColorChartTest : public ScreenTest {
 protected:
  // From the title screen: TOOLS, then F1.
  RunEnd OpenChartThen(const KeyScript& keys) {
    Press(Script(kRight, kEnter, F(1), keys));
    return RunFrom(MainMenu);
  }

  void ExpectSampleBox(int attr, std::source_location where = std::source_location::current()) {
    for (int i = 0; i < 3; ++i) ExpectText(21 + i, 48, kSampleBox[i], attr, where);
  }
};

TEST_F(ColorChartTest, DrawsThePanelTheChartAndTheSwatchesThenAsksTheForeground) {
  EXPECT_EQ(OpenChartThen({}), RunEnd::kScriptEnded);

  for (int i = 0; i < 14; ++i) {
    const int row = 11 + i;
    SCOPED_TRACE("row " + std::to_string(row));

    ExpectText(row, 25, "  ", 0);
    ExpectText(row, 27, kChart[i], kAnyAttr);
    ExpectText(row, 78, "  ", 0);
    // Everything but the swatches is bright white on black.
    for (int col = 27; col <= 77; ++col) {
      const bool swatch = (row == 13 || row == 16 || row == 19) && (col - 27) % 10 != 0;
      if (!swatch) {
        EXPECT_EQ(screen().At(row, col).attr, kChartAttr) << "col " << col;
      }
    }
  }
  // Colour n's swatch is nine blocks in attribute n, under its number.
  for (int colour = 1; colour <= 15; ++colour) {
    const int row = 13 + 3 * ((colour - 1) / 5);
    const int col = 28 + 10 * ((colour - 1) % 5);
    ExpectText(row, col, RepeatText("█", 9), colour);
  }
  // The title screen outside the panel stays.
  ExpectAttr({13, 1, 22, 19}, 31);
  ExpectAttr({24, 1, 24, 24}, 31);
  ExpectAttr({11, 80, 24, 80}, 31);
  ExpectText(23, 6, " Move LEFT ARROW OR", 79);
  // The foreground question: the prompt's blank at column 44, typing from 45.
  ExpectText(22, 44, " ", kChartAttr);
  EXPECT_EQ(screen().cursor_row, 22);
  EXPECT_EQ(screen().cursor_col, 45);
  EXPECT_TRUE(screen().cursor_visible);
}

TEST_F(ColorChartTest, AsksTheBackgroundOnTheNextLabelRow) {
  EXPECT_EQ(OpenChartThen(Line("14")), RunEnd::kScriptEnded);
  ExpectText(22, 27, "│FOREGROUND color 14", kChartAttr);
  ExpectText(23, 44, " ", kChartAttr);
  EXPECT_EQ(screen().cursor_row, 23);
  EXPECT_EQ(screen().cursor_col, 45);
}

struct SampleCase {
  std::string name;
  std::string foreground, background;  // as typed
  int attr;                            // the sample box's attribute
};

class ColorChartSampleTest : public ScreenTestWithParam<SampleCase> {};

TEST_P(ColorChartSampleTest, PrintsTheSampleBoxInTheChosenColours) {
  const SampleCase& c = GetParam();
  Press(Script(kRight, kEnter, F(1), Line(c.foreground), Line(c.background)));
  EXPECT_EQ(RunFrom(MainMenu), RunEnd::kScriptEnded);
  for (int i = 0; i < 3; ++i) ExpectText(21 + i, 48, kSampleBox[i], c.attr);
  // The answers stay beside their labels; the chart around the box stays.
  ExpectText(22, 44, " " + c.foreground, kChartAttr);
  ExpectText(23, 44, " " + c.background, kChartAttr);
  for (int row = 21; row <= 23; ++row) ExpectText(row, 76, " │", kChartAttr);
  ExpectText(24, 27, kChart[13], kChartAttr);
}

const std::vector<SampleCase> kSampleCases = {
    {"YellowOnBlue", "14", "1", 30},
    // Halves go to the even neighbour: 2.5 is 2, 3.5 is 4.
    {"HalvesRoundToEven", "2.5", "3.5", 66},
    {"FractionsRoundToNearest", "6.7", "0.2", 7},
    {"PlusSign", "+12", "4", 76},
    // Foregrounds 16-31 blink; backgrounds 8-15 show as their low three bits.
    {"BlinkingForeground", "20", "2", 164},
    {"BrightBackgroundShowsDark", "14", "9", 30},
    {"HighestNumbers", "31", "15", 255},
    {"NumbersThatRoundToZero", ".5", "-.4", 0},
};
INSTANTIATE_TEST_SUITE_P(Answers, ColorChartSampleTest, testing::ValuesIn(kSampleCases), CaseName{});

// A number the colour service does not take, after rounding (foreground
// 0-31, background 0-15), gets "Redo from start" and the question again,
// as a non-number does; the next good answer is used.
struct RefusedCase {
  std::string name;
  KeyScript keys;  // both answers, the refused one included
};

class ColorChartRefusedTest : public ScreenTestWithParam<RefusedCase> {};

TEST_P(ColorChartRefusedTest, AsksAgainAndUsesTheNextAnswer) {
  const RefusedCase& c = GetParam();
  Press(Script(kRight, kEnter, F(1), c.keys));
  EXPECT_EQ(RunFrom(MainMenu), RunEnd::kScriptEnded);
  // The message goes below the refused answer and the question below the
  // message; on the last rows the screen scrolls to make room, so both end
  // up on rows 23 and 24 whichever question was refused.
  const auto& frames = term.frames();
  EXPECT_TRUE(std::any_of(frames.begin(), frames.end(), [&](const TextScreen& frame) {
    return CellsHold(frame, 23, 1, "Redo from start", kChartAttr) && CellsHold(frame, 24, 1, " ", kChartAttr) &&
           frame.cursor_row == 24 && frame.cursor_col == 2;
  })) << "no screen showed \"Redo from start\" with the question below it";
  // Yellow on blue, from the answers that were taken.
  for (int i = 0; i < 3; ++i) ExpectText(21 + i, 48, kSampleBox[i], 30);
}

const std::vector<RefusedCase> kRefusedCases = {
    {"ForegroundNotANumber", Script(Line("X"), Line("14"), Line("1"))},
    {"Foreground32", Script(Line("32"), Line("14"), Line("1"))},
    {"ForegroundRoundingTo32", Script(Line("31.5"), Line("14"), Line("1"))},
    {"ForegroundNegative", Script(Line("-1"), Line("14"), Line("1"))},
    {"ForegroundRoundingToMinusOne", Script(Line("-0.6"), Line("14"), Line("1"))},
    {"Foreground1000", Script(Line("1000"), Line("14"), Line("1"))},
    {"BackgroundNotANumber", Script(Line("14"), Line("X"), Line("1"))},
    {"Background16", Script(Line("14"), Line("16"), Line("1"))},
    {"BackgroundRoundingTo16", Script(Line("14"), Line("15.5"), Line("1"))},
    {"BackgroundNegative", Script(Line("14"), Line("-1"), Line("1"))},
    {"BackgroundRefusedTwice", Script(Line("14"), Line("99"), Line("-3"), Line("1"))},
};
INSTANTIATE_TEST_SUITE_P(Numbers, ColorChartRefusedTest, testing::ValuesIn(kRefusedCases), CaseName{});

TEST_F(ColorChartTest, DigitOneRedrawsTheChartAndAsksBothNumbersAgain) {
  EXPECT_EQ(OpenChartThen(Script(Line("14"), Line("1"), "1")), RunEnd::kScriptEnded);
  // The sample box and the answers are gone; the foreground is asked again.
  for (int i = 0; i < 14; ++i) ExpectText(11 + i, 27, kChart[i], kAnyAttr);
  ExpectAttr({21, 28, 23, 76}, kChartAttr);
  EXPECT_EQ(screen().cursor_row, 22);
  EXPECT_EQ(screen().cursor_col, 45);

  Press(Script(Line("3"), Line("5")));
  EXPECT_EQ(RunFrom(ColorChart), RunEnd::kScriptEnded);
  ExpectSampleBox(83);  // cyan on magenta
}

TEST_F(ColorChartTest, DigitTwoEntersTheMainMenu) {
  EXPECT_EQ(OpenChartThen(Script(Line("14"), Line("1"), "2")), RunEnd::kScriptEnded);
  ExpectMainMenuShown();
  ExpectText(22, 48, " ", 31);
}

TEST_F(ColorChartTest, OtherKeysLeaveTheSampleUp) {
  EXPECT_EQ(OpenChartThen(Script(Line("14"), Line("1"), "3", "0", kEnter, "\x1B", F(1), F(4), kDown)),
            RunEnd::kScriptEnded);
  ExpectSampleBox(30);
  ExpectText(22, 44, " 14", kChartAttr);
}

}  // namespace
}  // namespace vantori
