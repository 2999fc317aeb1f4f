// The box-style preview: the cleared middle of the screen, the four nested
// boxes one per key, the prompts, and waits that each end only on a key
// pressed during them (keys typed ahead are thrown away).
#include <array>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "generator/tools_screens.h"
#include "tests/screens/screen_fixture.h"

namespace vantori {
namespace {

using namespace test_keys;

struct ExpectedBox {
  int top, left, bottom, right;
  std::string horizontal, vertical, top_left, top_right, bottom_left, bottom_right;
  int attr;
  std::string label;
};
const std::array<ExpectedBox, 4> kBoxes = {{
    {2, 12, 22, 68, "─", "│", "┌", "┐", "└", "┘", 31, " Box Style 1 "},
    {4, 16, 20, 64, "═", "║", "╔", "╗", "╚", "╝", 79, " Box Style 2 "},
    {6, 20, 18, 60, "═", "│", "╒", "╕", "╘", "╛", 63, " Box Style 3 "},
    {8, 24, 16, 56, "─", "║", "╓", "╖", "╙", "╜", 95, " Box Style 4 "},
}};

const std::string kNextBoxPrompt = "  PRESS ANY KEY FOR NEXT BOX  ";
const std::string kMainMenuPrompt = "  PRESS ANY KEY FOR MAIN MENU  ";

void ExpectBox(const ScreenFixture& f, const ExpectedBox& b,
               std::source_location where = std::source_location::current()) {
  const int inner = b.right - b.left - 1;
  const int label_end = b.left + 4 + static_cast<int>(b.label.size());
  f.ExpectText(b.top, b.left, b.top_left + RepeatText(b.horizontal, 3), b.attr, where);
  f.ExpectText(b.top, b.left + 4, b.label, b.attr, where);
  f.ExpectText(b.top, label_end, RepeatText(b.horizontal, b.right - label_end) + b.top_right, b.attr, where);
  for (int row = b.top + 1; row < b.bottom; ++row) {
    f.ExpectText(row, b.left, b.vertical, b.attr, where);
    f.ExpectText(row, b.right, b.vertical, b.attr, where);
  }
  f.ExpectText(b.bottom, b.left, b.bottom_left + RepeatText(b.horizontal, inner) + b.bottom_right, b.attr, where);
}

// The frame cells of a box not drawn yet: blank, bright white on black.
void ExpectNoBox(const ScreenFixture& f, const ExpectedBox& b,
                 std::source_location where = std::source_location::current()) {
  const std::string blank(static_cast<std::size_t>(b.right - b.left + 1), ' ');
  f.ExpectText(b.top, b.left, blank, 15, where);
  f.ExpectText(b.bottom, b.left, blank, 15, where);
  for (int row = b.top + 1; row < b.bottom; ++row) {
    f.ExpectText(row, b.left, " ", 15, where);
    f.ExpectText(row, b.right, " ", 15, where);
  }
}

// Boxes 1 to `drawn` are on the screen, the others not yet.
void ExpectBoxesDrawn(const ScreenFixture& f, int drawn,
                      std::source_location where = std::source_location::current()) {
  for (int i = 0; i < 4; ++i) {
    if (i < drawn) {
      ExpectBox(f, kBoxes[i], where);
    } else {
      ExpectNoBox(f, kBoxes[i], where);
    }
  }
}

class BoxStylePreviewTest : public ScreenTest {
 protected:
  // From the title screen: TOOLS, then F2, then `keys` one per wait.
  RunEnd OpenPreviewThen(const KeyScript& keys) {
    Press(Script(kRight, kEnter, F(2), keys));
    return RunFrom(MainMenu);
  }
};

TEST_F(BoxStylePreviewTest, ClearsTheMiddleAndDrawsTheFirstBox) {
  EXPECT_EQ(OpenPreviewThen({}), RunEnd::kScriptEnded);
  ExpectBoxesDrawn(*this, 1);
  ExpectText(24, 25, kNextBoxPrompt, 79);
  // Columns 10-70 of every row are blank on black but for the box and the
  // prompt: the title frame's middle and the hint are gone.
  ExpectText(1, 10, std::string(61, ' '), 15);
  ExpectText(23, 10, std::string(61, ' '), 15);
  ExpectText(25, 10, std::string(61, ' '), 15);
  ExpectText(24, 10, std::string(15, ' '), 15);
  ExpectText(24, 55, std::string(16, ' '), 15);
  ExpectAttr({3, 13, 21, 67}, 15);
  // Outside, the title screen stays: its frame, the ends of the hint.
  ExpectText(1, 1, "╔════════", 31);
  ExpectText(1, 71, "═════════╗", 31);
  ExpectText(23, 1, "║    ", 31);
  ExpectText(23, 6, " Mov", 79);
  ExpectText(23, 71, "ENTER ", 79);
  ExpectText(25, 80, "╝", 31);
}

struct StepCase {
  std::string name;
  int keys;   // keys pressed after F2, one per wait
  int boxes;  // boxes on the screen then
};

class BoxStylePreviewStepTest : public ScreenTestWithParam<StepCase> {};

TEST_P(BoxStylePreviewStepTest, EachKeyDrawsTheNextBox) {
  const StepCase& c = GetParam();
  Press(Script(kRight, kEnter, F(2), Repeat("x", c.keys)));
  EXPECT_EQ(RunFrom(MainMenu), RunEnd::kScriptEnded);
  ExpectBoxesDrawn(*this, c.boxes);
  if (c.boxes < 4) {
    ExpectText(24, 25, kNextBoxPrompt, 79);
    ExpectText(24, 55, " ", 15);
  } else {
    ExpectText(24, 25, kMainMenuPrompt, 79);
  }
}

const std::vector<StepCase> kStepCases = {
    {"OneKeyDrawsBoxTwo", 1, 2},
    {"TwoKeysDrawBoxThree", 2, 3},
    {"ThreeKeysDrawBoxFourAndTheLastPrompt", 3, 4},
};
INSTANTIATE_TEST_SUITE_P(Keys, BoxStylePreviewStepTest, testing::ValuesIn(kStepCases), CaseName{});

TEST_F(BoxStylePreviewTest, TheFourthKeyEntersTheMainMenu) {
  EXPECT_EQ(OpenPreviewThen({"x", kEnter, F(2), "\x1B"}), RunEnd::kScriptEnded);
  ExpectMainMenuShown();
}

// A key typed ahead does not answer a wait: each wait ends only on a key
// pressed during it. Keys pressed in one go arrive together, so all but the
// first are typed ahead of whatever reads next.
struct TypeAheadCase {
  std::string name;
  std::vector<KeyScript> bursts;  // after TOOLS; each burst's keys in one go
  int boxes;                      // boxes on the screen when the keys are spent
};

class BoxStylePreviewTypeAheadTest : public ScreenTestWithParam<TypeAheadCase> {};

TEST_P(BoxStylePreviewTypeAheadTest, WaitsForANewKeyEachTime) {
  const TypeAheadCase& c = GetParam();
  Press(Script(kRight, kEnter));
  for (const KeyScript& burst : c.bursts) term.AddKeysTogether(burst);
  EXPECT_EQ(RunFrom(MainMenu), RunEnd::kScriptEnded);
  ExpectBoxesDrawn(*this, c.boxes);
  // Still in the preview: the last wait was not answered by a key typed ahead.
  ExpectText(24, 25, c.boxes == 4 ? kMainMenuPrompt : kNextBoxPrompt, 79);
}

const std::vector<TypeAheadCase> kTypeAheadCases = {
    // A second F2 pressed before the first box is drawn.
    {"SecondF2BeforeTheFirstBox", {{F(2), F(2)}}, 1},
    {"ThreeKeysInOneGo", {{F(2)}, {"a", "b", "c"}}, 2},
    {"KeysInOneGoAtEveryWait", {{F(2), kEnter}, {"a", "b"}, {"c", "d"}, {"e", "f"}}, 4},
};
INSTANTIATE_TEST_SUITE_P(Keys, BoxStylePreviewTypeAheadTest, testing::ValuesIn(kTypeAheadCases), CaseName{});

}  // namespace
}  // namespace vantori
