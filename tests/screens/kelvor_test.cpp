// kelvor, the vertical bar sample, run headless: its screen after start, the
// keys that move the highlight and the keys that end it.
#include <ostream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "console/keys.h"
#include "tests/screens/sample_fixture.h"

namespace vantori {
namespace {

using namespace test_keys;

constexpr int kNormal = 31;     // bright white on blue (15 on 9)
constexpr int kHighlight = 121; // light blue on light grey (9 on 15)

const std::string kOptions[10] = {
    "     ASHGROVE          ", "     BELLAMIRE         ", "     CORVETH           ",
    "     DRAYMOOR          ", "     ELLINGHAM         ", "     FENWARD           ",
    "     GARROWAY          ", "     HOLLISTAN         ", "     IVERSLEY          ",
    "     EXIT PROGRAM      ",
};

// The box on rows 7-18, columns 22-46, with the highlight on `highlighted`
// (0 for none).
void ExpectMenu(const SampleRun& run, int highlighted) {
  run.ExpectText(7, 22, "┌───────────────────────┐", kNormal);
  for (int i = 0; i < 10; ++i) {
    const int row = 8 + i;
    run.ExpectText(row, 22, "│", kNormal);
    run.ExpectText(row, 23, kOptions[i], row == highlighted ? kHighlight : kNormal);
    run.ExpectText(row, 46, "│", kNormal);
  }
  run.ExpectText(18, 22, "└───────────────────────┘", kNormal);
}

TEST(Kelvor, StartShowsTheBoxOverTheBackdropWithTheFirstEntryHighlighted) {
  SampleRun run(kelvor::RunKelvor, {});
  EXPECT_EQ(run.end, SampleRun::End::kWaiting);
  ExpectBackdropOutside(run, Rect{7, 22, 18, 46});
  ExpectMenu(run, 8);
  EXPECT_FALSE(run.screen().cursor_visible);
  // What the terminal was shown is what the program drew.
  EXPECT_EQ(run.term.presented(), run.screen());
}

struct MoveCase {
  std::string name;
  KeyScript keys;
  int highlighted;  // row
  friend void PrintTo(const MoveCase& c, std::ostream* os) { *os << c.name; }
};

class KelvorMoves : public testing::TestWithParam<MoveCase> {};

TEST_P(KelvorMoves, KeysMoveTheHighlightOrAreIgnored) {
  SampleRun run(kelvor::RunKelvor, GetParam().keys);
  EXPECT_EQ(run.end, SampleRun::End::kWaiting);
  ExpectMenu(run, GetParam().highlighted);
  ExpectBackdropOutside(run, Rect{7, 22, 18, 46});
}

const MoveCase kMoves[] = {
    {"Down", {kDown}, 9},
    {"DownTwice", {kDown, kDown}, 10},
    {"UpWrapsToExit", {kUp}, 17},
    {"DownOnExitWrapsToTheFirstEntry", Repeat(kDown, 10), 8},
    {"UpAfterWrapping", {kUp, kUp}, 16},
    {"Home", {kHome}, 17},
    {"End", {kEnd}, 17},
    {"HomeFromTheMiddle", {kDown, kDown, kHome}, 17},
    // Only the last character's code counts: H 72, P 80, G 71, O 79.
    {"CapitalHActsAsUp", {"H"}, 17},
    {"CapitalPActsAsDown", {"P"}, 9},
    {"CapitalGActsAsHome", {kDown, "G"}, 17},
    {"CapitalOActsAsEnd", {kDown, "O"}, 17},
    {"SmallLettersAreIgnored", {"h", "p", "g", "o", kDown}, 9},
    {"OtherKeysAreIgnored", {kLeft, kRight, "\x1b", " ", "x", F(1), kDown}, 9},
};
INSTANTIATE_TEST_SUITE_P(Keys, KelvorMoves, testing::ValuesIn(kMoves), CaseName{});

// Enter on every line ends the program, with the chosen line back in the
// normal colours and everything else as it was. (Ctrl+M is the same
// character 13, so it ends the program the same way.)
TEST(Kelvor, EnterEndsTheProgramOnEveryLine) {
  for (int downs = 0; downs <= 9; ++downs) {
    SCOPED_TRACE("line " + std::to_string(downs + 1));
    KeyScript keys = Repeat(kDown, downs);
    keys.push_back(kEnter);
    SampleRun run(kelvor::RunKelvor, keys);
    EXPECT_EQ(run.end, SampleRun::End::kStopped);
    EXPECT_EQ(run.status, 0);
    ExpectMenu(run, 0);
    ExpectBackdropOutside(run, Rect{7, 22, 18, 46});
    EXPECT_EQ(run.term.presented(), run.screen()) << "the last screen was shown before the end";
  }
}

}  // namespace
}  // namespace vantori
