// The alternate-key emitter on its hot-letter grid: the file opened before
// the first question, the count, the entries, both passes of hot-letter
// positions with their marks, and the answers it refuses (tune 7, the answer
// blanked, the same question again).
#include <chrono>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "emitters/alt_key_menu_text.h"
#include "emitters/emitters.h"
#include "emitters/generated_line.h"
#include "tests/screens/screen_fixture.h"
#include "tests/support/unnamed_files.h"

namespace vantori {
namespace {

using namespace test_keys;
using RunEnd = ScreenFixture::RunEnd;
using Seconds = std::chrono::duration<double>;

constexpr double kTick = 1 / 18.2065;
constexpr double kTuneSevenShortest = 10 * kTick;
constexpr double kTuneSevenLongest = 11 * kTick + 1e-6;
constexpr int kGrid = 79;  // bright white on red, also the typing's colour
constexpr int kMark = 31;  // bright white on blue

const std::vector<Segment> kGridRows = {
    {8, 17, "╔═══╦═══╦═══╦═══╦═══╦═══╦═══╦═══╦═══╦═══╦═══╦═══╦═══╗", kGrid},
    {9, 17, "║ A ║ B ║ C ║ D ║ E ║ F ║ G ║ H ║ I ║ J ║ K ║ L ║ M ║", kGrid},
    {10, 17, "╠═══╬═══╬═══╬═══╬═══╬═══╬═══╬═══╬═══╬═══╬═══╬═══╬═══╣", kGrid},
    {11, 17, "║ N ║ O ║ P ║", kGrid},
    {11, 30, " Q ", kMark},
    {11, 33, "║ R ║ S ║ T ║ U ║ V ║ W ║ X ║ Y ║ Z ║", kGrid},
    {12, 17, "╠═══╩═══╬═══╩═══╩═══╩═══╩═══╩═══╩═══╩═══╩═══╩═══╩═══╣", kGrid},
    {13, 17, "║ E   H ║            Letter Q locked out            ║", kGrid},
    {14, 17, "║ 1 =   ║   ┌───┬───┬───┬───┬───┬───┬───┬───┬───┐   ║", kGrid},
    {15, 17, "║ 2 =   ║   │ 1 │ 2 │ 3 │ 4 │ 5 │ 6 │ 7 │ 8 │ 9 │   ║", kGrid},
    {16, 17, "║ 3 =   ║   ├───┼───┼───┼───┼───┼───┼───┼───┼───┤   ║", kGrid},
    {17, 17, "║ 4 =   ║   │   │   │   │   │   │   │   │   │   │   ║", kGrid},
    {18, 17, "║ 5 =   ║   └───┴───┴───┴───┴───┴───┴───┴───┴───┘   ║", kGrid},
    {19, 17, "║ 6 =   ╠═══════════════════════════════════════════╣", kGrid},
    {20, 17, "║ 7 =   ║         ALT KEY ENTRIES (2-7)            ", kGrid},
    {20, 69, "║", kGrid},
    {21, 17, "╚═══════╩═══════════════════════════════════════════╝", kGrid},
};

class AltKeyEmitterTest : public ScreenTest {
 protected:
  RunEnd Emit(const KeyScript& keys) {
    Press(keys);
    return RunFrom(Go(EmitAltKeyMenu));
  }
  double ElapsedSeconds() const { return Seconds(Elapsed()).count(); }
  void ExpectCursorAt(int row, int col, std::source_location where = std::source_location::current()) {
    EXPECT_EQ(screen().cursor_row, row) << "from line " << where.line();
    EXPECT_EQ(screen().cursor_col, col) << "from line " << where.line();
  }
  void ExpectQuestion(int row, int col, std::string_view text, int answer_col,
                      std::source_location where = std::source_location::current()) {
    ExpectText(row, col, text, kGrid, where);
    ExpectCursorAt(row, answer_col, where);
  }

  TempWorkingDirectory dir;
};

// The two entries CUBS and METS, typed.
KeyScript TwoEntries() { return Script(Line("2"), Line("cubs"), Line("mets")); }

TEST_F(AltKeyEmitterTest, DrawsTheGridAndAsksForTheCount) {
  ASSERT_EQ(Emit({}), RunEnd::kScriptEnded);
  ExpectSegments(kGridRows);
  ExpectHint(5, 17);
  ExpectText(20, 56, " ", kGrid);
  ExpectCursorAt(20, 57);
}

// The file is opened before anything is asked: one that cannot be replaced
// stops the program before the grid is drawn.
TEST_F(AltKeyEmitterTest, UnwritableFileStopsTheProgramBeforeAnyQuestion) {
  const auto file = dir.path() / "KORBELIN.BAS";
  WriteFileBytes(file, "OLD\r\n");
  std::filesystem::permissions(file, std::filesystem::perms::owner_read | std::filesystem::perms::group_read |
                                         std::filesystem::perms::others_read);
  EXPECT_THROW(Emit(TwoEntries()), RuntimeError);
  ExpectText(8, 17, " ", kAnyAttr);
  EXPECT_EQ(ReadFileBytes(file), "OLD\r\n");
}

// Until the last answer the old file stays as it was; the new text goes to a
// temporary file beside it, which has no name yet where the file system
// allows.
TEST_F(AltKeyEmitterTest, OldFileStaysUntilTheLastAnswer) {
  const auto file = dir.path() / "KORBELIN.BAS";
  WriteFileBytes(file, "OLD\r\n");
  ASSERT_EQ(Emit(Script(TwoEntries(), Line("1"), Line("1"), Line("1"))), RunEnd::kScriptEnded);
  ExpectQuestion(20, 28, "RE-TYPE HOT LETTER NUMBER FOR ENTRY 2:", 67);
  EXPECT_EQ(ReadFileBytes(file), "OLD\r\n");
  EXPECT_EQ(dir.FileNames().size(), HasUnnamedFiles(dir.path()) ? 1u : 2u)
      << "KORBELIN.BAS and the file being written";
}

TEST_F(AltKeyEmitterTest, CountOutsideTwoToSevenIsRefusedAndAskedAgain) {
  for (const char* answer : {"1", "8", "0", "-2", "10", "100"}) {
    SCOPED_TRACE(answer);
    TempWorkingDirectory own_dir;
    ScreenFixture f;
    f.Press(Line(answer));
    ASSERT_EQ(f.RunFrom(Go(EmitAltKeyMenu)), RunEnd::kScriptEnded);
    EXPECT_EQ(f.term.bells(), 1);
    const double elapsed = Seconds(f.Elapsed()).count();
    EXPECT_GE(elapsed, kTuneSevenShortest);
    EXPECT_LE(elapsed, kTuneSevenLongest);
    f.ExpectText(20, 35, "ALT KEY ENTRIES (2-7)" + std::string(13, ' ') + "║", kGrid);
    EXPECT_EQ(f.screen().cursor_row, 20);
    EXPECT_EQ(f.screen().cursor_col, 57);
  }
  // Asked again as often as needed; then the entries.
  ASSERT_EQ(Emit(Script(Line("9"), Line("1"), Line("7"))), RunEnd::kScriptEnded);
  EXPECT_EQ(term.bells(), 2);
  ExpectQuestion(20, 38, "ENTRY 1 .........", 46);
}

TEST_F(AltKeyEmitterTest, EntriesAreAskedOnTheQuestionLine) {
  ASSERT_EQ(Emit(Script(Line("3"), Line("cubs"), Text("mets"))), RunEnd::kScriptEnded);
  EXPECT_EQ(v.entries[1], "CUBS");
  ExpectText(20, 30, std::string(8, ' '), kGrid);  // the count's line was cleared
  ExpectText(20, 38, "ENTRY 2 METS.....", kGrid);
  ExpectCursorAt(20, 50);
  EXPECT_EQ(term.bells(), 0);
}

// An entry longer than nine characters is refused once, without a message;
// the retyped text is taken whatever its length.
TEST_F(AltKeyEmitterTest, TooLongEntryIsRefusedOnceThenTaken) {
  ASSERT_EQ(Emit(Script(Line("2"), Line("abcdefghij"))), RunEnd::kScriptEnded);
  EXPECT_EQ(term.bells(), 1);
  ExpectHint(5, 17);
  ExpectQuestion(20, 30, "        ENTRY 1 .........         ", 46);

  ScreenFixture f;
  f.Press(Script(Line("2"), Line("abcdefghij"), Line("abcdefghijkl")));
  ASSERT_EQ(f.RunFrom(Go(EmitAltKeyMenu)), RunEnd::kScriptEnded);
  EXPECT_EQ(f.v.entries[1], "ABCDEFGHIJKL");
  EXPECT_EQ(f.term.bells(), 1);
  EXPECT_GE(Seconds(f.Elapsed()).count(), 1.0 + kTuneSevenShortest);  // the pause after the retype
  f.ExpectText(20, 38, "ENTRY 2", kGrid);
}

// Without a letter that could be its hot letter in its first nine
// characters, no position could be answered: such an entry is refused with
// tune 7 and asked again, also after the retype of a too-long entry.
TEST_F(AltKeyEmitterTest, EntryWithoutAHotLetterIsRefusedUntilItHasOne) {
  ASSERT_EQ(Emit(Script(Line("2"), Line(""), Line("q 1-q"))), RunEnd::kScriptEnded);
  EXPECT_EQ(term.bells(), 2);
  ExpectQuestion(20, 30, "        ENTRY 1 .........         ", 46);

  ScreenFixture f;
  f.Press(Script(Line("2"), Line("1234567890"), Line("123456789abc"), Line("1a")));
  ASSERT_EQ(f.RunFrom(Go(EmitAltKeyMenu)), RunEnd::kScriptEnded);
  EXPECT_EQ(f.term.bells(), 2);
  EXPECT_EQ(f.v.entries[1], "1A");
  f.ExpectText(20, 38, "ENTRY 2", kGrid);
}

TEST_F(AltKeyEmitterTest, FirstPassShowsTheEntryAndMarksItsHotLetter) {
  ASSERT_EQ(Emit(Script(Line("2"), Line("phillies"), Line("mets"))), RunEnd::kScriptEnded);
  ExpectText(17, 29, "│ P │ H │ I │ L │ L │ I │ E │ S │", kAnyAttr);
  for (int p = 0; p < 8; ++p) ExpectText(17, 30 + 4 * p, " " + std::string(1, "PHILLIES"[p]) + " ", kMark);
  ExpectText(17, 62, "  ", kMark);  // the ninth cell has no character
  ExpectQuestion(20, 30, "PICK A NUMBER TO SET HOT KEY   ", 60);
}

TEST_F(AltKeyEmitterTest, MarksPanelAndSecondPass) {
  ASSERT_EQ(Emit(Script(Line("2"), Line("phillies"), Line("Mets"), Line("2"), Line("1"))), RunEnd::kScriptEnded);
  // H and m marked (a small letter marks its capital), Q still taken.
  ExpectText(9, 46, " H ", kMark);
  ExpectText(9, 65, "║ M ║", kAnyAttr);
  ExpectText(9, 66, " M ", kMark);
  ExpectText(9, 18, " A ", kGrid);
  ExpectText(11, 30, " Q ", kMark);
  // The positions in the left panel, in the typing's colours.
  ExpectText(14, 17, "║ 1 = 2 ║", kAnyAttr);
  ExpectText(14, 22, " 2 ", kGrid);
  ExpectText(15, 17, "║ 2 = 1 ║", kAnyAttr);
  // The number grid's character row and the question line emptied.
  ExpectText(17, 29, "│   │   │   │   │   │   │   │   │   │", kGrid);
  ExpectQuestion(20, 28, "RE-TYPE HOT LETTER NUMBER FOR ENTRY 1:", 67);
}

TEST_F(AltKeyEmitterTest, WholeRunWritesTheMenuAndReturnsToTheMainMenu) {
  ASSERT_EQ(Emit(Script(Line("2"), Line("phillies"), Line("Mets"), Line("2"), Line("1"), Line("2"), Line("4"))),
            RunEnd::kScriptEnded);
  EntryList entries;
  entries[1] = "PHILLIES";
  entries[2] = "mETS";
  HotPositions shown{0, 2, 1};
  HotPositions keyed{0, 2, 4};
  EXPECT_EQ(dir.FileNames(), std::vector<std::string>{"KORBELIN.BAS"});
  EXPECT_EQ(ReadFileBytes(dir.path() / "KORBELIN.BAS"), FileBytes(AltKeyMenuText(entries, 2, shown, keyed)));
  ExpectMainMenuShown();
}

// Positions that name no usable letter of the entry "cuBQ1": outside 1-9,
// past its end, a Q, a digit. Refused in either pass with tune 7; the answer
// is blanked and the same question asked again.
struct PositionCase {
  std::string name;
  std::string answer;
  friend void PrintTo(const PositionCase& c, std::ostream* os) { *os << c.name; }
};
const PositionCase kRefusedPositions[] = {
    {"zero", "0"}, {"negative", "-1"}, {"ten", "10"}, {"past_the_end", "6"}, {"Q", "4"}, {"digit", "5"},
};

class RefusedPositionTest : public ScreenTestWithParam<PositionCase> {
 protected:
  TempWorkingDirectory dir;
};

TEST_P(RefusedPositionTest, FirstPass) {
  Press(Script(Line("2"), Line("CUbq1"), Line("mets"), Line(GetParam().answer)));
  ASSERT_EQ(RunFrom(Go(EmitAltKeyMenu)), RunEnd::kScriptEnded);
  EXPECT_EQ(term.bells(), 1);
  ExpectText(20, 30, "PICK A NUMBER TO SET HOT KEY " + std::string(10, ' ') + "║", kGrid);
  EXPECT_EQ(screen().cursor_row, 20);
  EXPECT_EQ(screen().cursor_col, 60);
  ExpectText(14, 22, "   ", kGrid);  // nothing in the panel yet
  ExpectText(9, 17, "║ A ║ B ║ C ║ D ║ E ║ F ║ G ║ H ║ I ║ J ║ K ║ L ║ M ║", kGrid);  // nothing marked

  // A usable answer after the refusal is taken: B marked, entry 2 asked.
  ScreenFixture f;
  f.Press(Script(Line("2"), Line("CUbq1"), Line("mets"), Line(GetParam().answer), Line("3")));
  ASSERT_EQ(f.RunFrom(Go(EmitAltKeyMenu)), RunEnd::kScriptEnded);
  EXPECT_EQ(f.term.bells(), 1);
  f.ExpectText(9, 22, " B ", kMark);
  f.ExpectText(14, 17, "║ 1 = 3 ║", kAnyAttr);
  f.ExpectText(17, 29, "│ M │ E │ T │ S │", kAnyAttr);
}

TEST_P(RefusedPositionTest, SecondPass) {
  Press(Script(Line("2"), Line("CUbq1"), Line("mets"), Line("1"), Line("1"), Line(GetParam().answer)));
  ASSERT_EQ(RunFrom(Go(EmitAltKeyMenu)), RunEnd::kScriptEnded);
  EXPECT_EQ(term.bells(), 1);
  ExpectText(20, 28, "RE-TYPE HOT LETTER NUMBER FOR ENTRY 1:   ║", kGrid);
  EXPECT_EQ(screen().cursor_row, 20);
  EXPECT_EQ(screen().cursor_col, 67);
}

INSTANTIATE_TEST_SUITE_P(Answers, RefusedPositionTest, testing::ValuesIn(kRefusedPositions), CaseName{});

// A second pass answer whose letter an earlier entry's Alt key has already
// is taken, as it always was, with a warning on the hint line that names
// both entries and the key.
TEST_F(AltKeyEmitterTest, AKeyAnEarlierEntryHasIsTakenWithAWarning) {
  ASSERT_EQ(Emit(Script(Line("3"), Line("gold"), Line("grey"), Line("blue"), Line("1"), Line("1"), Line("1"),
                        Line("1"), Line("1"))),
            RunEnd::kScriptEnded);
  const std::string hint = screen().RowText(23, 2, 79);
  EXPECT_NE(hint.find(" ENTRY 1 (GOLD) AND ENTRY 2 (GREY) BOTH USE ALT+G "), std::string::npos) << hint;
  ExpectText(20, 28, "RE-TYPE HOT LETTER NUMBER FOR ENTRY 3:", kGrid);
}

}  // namespace
}  // namespace vantori
