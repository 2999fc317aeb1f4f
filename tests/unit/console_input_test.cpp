// Keyboard input through the cursor services: line input with its echo and
// Backspace, number input with rounding and "Redo from start", polling with
// the emulated Caps Lock, and pauses that a key ends without being taken.
#include <stdlib.h>

#include <chrono>
#include <clocale>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <cstdint>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "console/screen/clock.h"
#include "console/screen/console.h"
#include "tests/support/headless_terminal.h"
#include "console/screen/keys.h"
#include "console/screen/program_errors.h"
#include "console/screen/terminal.h"

namespace vantori {
namespace {

using namespace std::chrono_literals;
using Keys = std::vector<std::string>;

const std::string kEnter = "\r";
const std::string kBackspace = "\b";

// One key per character of `text`, then Enter.
Keys Typed(const std::string& text) {
  Keys keys;
  for (char c : text) keys.emplace_back(1, c);
  keys.push_back(kEnter);
  return keys;
}

Keys Repeat(const std::string& key, int count) { return Keys(static_cast<std::size_t>(count), key); }

Keys Join(Keys a, const Keys& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

// The character bytes of columns from..to of a row.
std::string Chars(const TextScreen& screen, int row, int from, int to) {
  std::string text;
  for (int col = from; col <= to; ++col) text += static_cast<char>(screen.At(row, col).ch);
  return text;
}

struct ScriptedConsole {
  explicit ScriptedConsole(Keys keys = {}) : term(clock, std::move(keys)) {}
  FakeClock clock;
  HeadlessTerminal term;
  Console con{term, clock};
};

// A keyboard nobody types on: every wait passes its time and finds nothing.
// (The headless terminal ends a run instead when the program waits for a key.)
class IdleTerminal : public Terminal {
 public:
  explicit IdleTerminal(FakeClock& clock) : clock_(clock) {}
  void Present(const TextScreen&) override { ++presents; }
  std::vector<std::string> Wait(Clock::Duration timeout, WaitPurpose) override {
    clock_.Advance(timeout);
    return {};
  }
  bool WaitForInput(Clock::Duration timeout) override {
    clock_.Advance(timeout);
    return false;
  }
  void Sleep(Clock::Duration duration) override { clock_.Advance(duration); }
  void DiscardPending() override {}
  void Bell() override {}

  int presents = 0;

 private:
  FakeClock& clock_;
};

// --- ReadLine ---------------------------------------------------------------

struct ReadLineCase {
  const char* what;
  Keys keys;
  std::string line;    // what ReadLine returns
  std::string shown;   // row 5 from column 10 (the prompt) to column 14
  std::string offered = "";  // the line's text before any key
};
void PrintTo(const ReadLineCase& c, std::ostream* os) { *os << c.what; }

class ConsoleReadLineTest : public testing::TestWithParam<ReadLineCase> {};

TEST_P(ConsoleReadLineTest, PromptsWithABlankAndEchoesInTheCurrentColour) {
  const ReadLineCase& c = GetParam();
  ScriptedConsole s(c.keys);
  s.con.SetColor(14, 1);  // attr 30
  s.con.Locate(5, 10);
  EXPECT_EQ(s.con.ReadLine(c.offered), c.line) << c.what;

  const TextScreen& screen = s.con.screen();
  EXPECT_EQ(Chars(screen, 5, 10, 14), c.shown) << c.what;
  for (int col = 10; col <= 10 + static_cast<int>(c.line.size()); ++col) {
    EXPECT_EQ(screen.At(5, col).attr, 30) << c.what << ", column " << col;
  }
  EXPECT_EQ(screen.cursor_row, 6) << c.what;
  EXPECT_EQ(screen.cursor_col, 1) << c.what;
}

const std::string kLeft = ExtendedKey(kScanLeft);  // "\0K": must not echo a K
const std::string kF1 = ExtendedKey(kScanF1);

INSTANTIATE_TEST_SUITE_P(
    Typing, ConsoleReadLineTest,
    testing::Values(
        ReadLineCase{"plain text", Typed("hi"), "hi", " hi  "},
        ReadLineCase{"empty line", Typed(""), "", "     "},
        ReadLineCase{"Backspace erases the last echoed characters",
                     Join({"a", "b", "c", kBackspace, kBackspace}, Typed("x")), "ax", " ax  "},
        ReadLineCase{"Backspace on an empty line keeps the prompt", Join({kBackspace}, Typed("x")), "x",
                     " x   "},
        ReadLineCase{"extended keys are ignored",
                     {kLeft, "a", kF1, ExtendedKey(kScanHome), kEnter}, "a", " a   "},
        ReadLineCase{"CP437 characters are taken", Typed("\x82t\x82"), "\x82t\x82", " \x82t\x82 "},
        ReadLineCase{"an offered text is kept by Enter", Typed(""), "abc", " abc ", "abc"},
        ReadLineCase{"Backspace takes back offered characters", Join(Repeat(kBackspace, 2), Typed("z")), "az",
                     " az  ", "abc"},
        ReadLineCase{"typing goes on after the offered text", Typed("d"), "abcd", " abcd", "abc"},
        ReadLineCase{"Backspace can empty an offered line", Join(Repeat(kBackspace, 4), Typed("")), "",
                     "     ", "abc"}));

TEST(ConsoleInputTest, ReadLineBackspaceStepsBackAcrossTheRowStart) {
  // The prompt in column 78, "a" in 79, "b" in 80, "c" wrapped to row 6.
  ScriptedConsole s(Join({"a", "b", "c", kBackspace, kBackspace}, Typed("y")));
  s.con.Locate(5, 78);
  EXPECT_EQ(s.con.ReadLine(), "ay");
  EXPECT_EQ(Chars(s.con.screen(), 5, 78, 80), " ay");
  EXPECT_EQ(s.con.screen().At(6, 1).ch, ' ');
  EXPECT_EQ(s.con.screen().cursor_row, 6);
  EXPECT_EQ(s.con.screen().cursor_col, 1);
}

// Typing past column 80 of row 25 scrolls rows 1-24 and goes on at row 24,
// while row 25 keeps what was typed there. Backspace erases the characters
// where they are, wherever the scroll moved them.
TEST(ConsoleInputTest, ReadLineBackspaceAfterAScrollErasesWhatWasTyped) {
  struct Case {
    int row;                  // the prompt at (row, 78), "a" in 79, "b" in 80
    int prompt_row_after;     // where the prompt's row is once Enter was taken
    std::vector<int> blank_rows;
  };
  const std::vector<Case> cases = {
      // "c" wraps to row 24 and scrolls; row 25 stays; Enter scrolls once more.
      {25, 25, {23, 24}},
      // "c" wraps to row 24 and scrolls "ab" up to row 23.
      {24, 23, {24}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "prompt on row " << c.row);
    ScriptedConsole s(Join({"a", "b", "c", kBackspace, kBackspace}, Typed("y")));
    s.con.Locate(c.row, 78);
    EXPECT_EQ(s.con.ReadLine(), "ay");
    const TextScreen& screen = s.con.screen();
    EXPECT_EQ(Chars(screen, c.prompt_row_after, 78, 80), " ay");
    for (int row : c.blank_rows) EXPECT_EQ(screen.RowText(row), std::string(80, ' ')) << "row " << row;
  }
}

TEST(ConsoleInputTest, ReadLineShowsTheCursorWhileTypingAndHidesItAgain) {
  ScriptedConsole s({"a"});
  s.con.Locate(3, 1, false);
  EXPECT_THROW(s.con.ReadLine(), ScriptEnded);  // stops while waiting for Enter
  EXPECT_TRUE(s.term.presented().cursor_visible) << "the typing place was not shown";

  ScriptedConsole t(Typed("a"));
  t.con.Locate(3, 1, false);
  t.con.ReadLine();
  EXPECT_FALSE(t.con.screen().cursor_visible);
}

TEST(ConsoleInputTest, ReadLineTakesLettersWithCapsLock) {
  ScriptedConsole s(Typed("path/B1"));
  s.con.SetCapsLock(true);
  EXPECT_EQ(s.con.ReadLine(), "PATH/b1");
}

// --- ReadInteger ------------------------------------------------------------

struct ReadIntegerCase {
  const char* typed;
  int value;
};
void PrintTo(const ReadIntegerCase& c, std::ostream* os) { *os << '"' << c.typed << '"'; }

class ConsoleReadIntegerTest : public testing::TestWithParam<ReadIntegerCase> {};

TEST_P(ConsoleReadIntegerTest, RoundsHalfToEven) {
  ScriptedConsole s(Typed(GetParam().typed));
  s.con.Locate(3, 1);
  EXPECT_EQ(s.con.ReadInteger(), GetParam().value) << "typed \"" << GetParam().typed << "\"";
  EXPECT_EQ(s.con.screen().RowText(4), std::string(80, ' ')) << "typed \"" << GetParam().typed << "\"";
}

INSTANTIATE_TEST_SUITE_P(
    Numbers, ConsoleReadIntegerTest,
    testing::Values(ReadIntegerCase{"12", 12}, ReadIntegerCase{" -7 ", -7}, ReadIntegerCase{"+5", 5},
                    ReadIntegerCase{"2.5", 2}, ReadIntegerCase{"3.5", 4}, ReadIntegerCase{"-2.5", -2},
                    ReadIntegerCase{"0.5", 0}, ReadIntegerCase{"2.51", 3}, ReadIntegerCase{"1e2", 100},
                    ReadIntegerCase{"1D1", 10}, ReadIntegerCase{"", 0}, ReadIntegerCase{"32767", 32767},
                    ReadIntegerCase{"-32768", -32768}));

// A locale whose decimal separator is a comma, as a German or French user
// runs the programs in: an installed one, or else one made for the test.
class CommaDecimalLocale {
 public:
  CommaDecimalLocale() {
    saved_ = setlocale(LC_NUMERIC, nullptr);
    for (const char* name : {"de_DE.UTF-8", "de_DE.utf8", "fr_FR.UTF-8", "fr_FR.utf8"}) {
      if (Use(name)) return;
    }
    // None installed: build one that has only the numeric category.
    std::string dir = (std::filesystem::temp_directory_path() / "vantori-locale-XXXXXX").string();
    if (mkdtemp(dir.data()) == nullptr) return;
    made_dir_ = dir;
    const std::string source = dir + "/comma.def";
    std::ofstream(source) << "LC_NUMERIC\ndecimal_point \",\"\nthousands_sep \".\"\n"
                             "grouping 3;3\nEND LC_NUMERIC\n";
    const std::string command = "localedef -c -i " + source + " -f ANSI_X3.4-1968 " + dir +
                                "/xx_XX >/dev/null 2>&1";
    if (std::system(command.c_str()) == -1) return;
    setenv("LOCPATH", dir.c_str(), 1);
    Use("xx_XX");
  }
  ~CommaDecimalLocale() {
    setlocale(LC_NUMERIC, saved_.c_str());
    if (!made_dir_.empty()) {
      unsetenv("LOCPATH");
      std::filesystem::remove_all(made_dir_);
    }
  }
  bool active() const { return active_; }

 private:
  bool Use(const char* name) {
    active_ = setlocale(LC_NUMERIC, name) != nullptr &&
              std::string(localeconv()->decimal_point) == ",";
    return active_;
  }

  std::string saved_;
  std::string made_dir_;
  bool active_ = false;
};

TEST(ConsoleInputTest, ReadIntegerReadsTheSameInEveryLocale) {
  CommaDecimalLocale comma;
  if (!comma.active()) GTEST_SKIP() << "no comma-decimal locale installed and localedef failed";
  ASSERT_EQ(std::strtod("3.5", nullptr), 3.0) << "the C library now reads \"3.5\" as 3";
  const std::vector<ReadIntegerCase> cases = {{"3.5", 4}, {"2.6", 3}, {"2.5", 2}, {"-1.5", -2},
                                              {"1.5e1", 15}, {"12", 12}};
  for (const ReadIntegerCase& c : cases) {
    ScriptedConsole s(Typed(c.typed));
    s.con.Locate(3, 1);
    EXPECT_EQ(s.con.ReadInteger(), c.value) << "typed \"" << c.typed << "\"";
    EXPECT_EQ(s.con.screen().RowText(4), std::string(80, ' ')) << "typed \"" << c.typed << "\"";
  }
  // The locale's own decimal comma is no number to BASIC.
  ScriptedConsole s(Join(Typed("3,5"), Typed("7")));
  s.con.Locate(3, 1);
  EXPECT_EQ(s.con.ReadInteger(), 7);
  EXPECT_EQ(s.con.screen().RowText(4, 1, 15), "Redo from start");
}

class ConsoleReadIntegerRedoTest : public testing::TestWithParam<const char*> {};

TEST_P(ConsoleReadIntegerRedoTest, ABadNumberAsksAgainAfterRedoFromStart) {
  ScriptedConsole s(Join(Typed(GetParam()), Typed("5")));
  s.con.Locate(3, 1);
  EXPECT_EQ(s.con.ReadInteger(), 5) << "typed \"" << GetParam() << "\"";
  const TextScreen& screen = s.con.screen();
  EXPECT_EQ(screen.RowText(3, 1, 1 + static_cast<int>(std::string(GetParam()).size())),
            std::string(" ") + GetParam());
  EXPECT_EQ(screen.RowText(4), "Redo from start" + std::string(65, ' '));
  EXPECT_EQ(screen.RowText(5, 1, 3), " 5 ");
  EXPECT_EQ(screen.cursor_row, 6);
}

INSTANTIATE_TEST_SUITE_P(BadNumbers, ConsoleReadIntegerRedoTest,
                         testing::Values("abc", "12abc", "40000", "-32769", "32767.5", "1,2"));

// An offered answer stands in the first line only: once refused, the
// question starts empty again.
TEST(ConsoleInputTest, ReadIntegerOffersTheTextOnlyOnce) {
  ScriptedConsole kept(Typed(""));
  kept.con.Locate(3, 1);
  EXPECT_EQ(kept.con.ReadInteger(1, 9, "7"), 7);
  EXPECT_EQ(kept.con.screen().RowText(3, 1, 3), " 7 ");

  ScriptedConsole refused(Join(Typed(""), Typed("5")));
  refused.con.Locate(3, 1);
  EXPECT_EQ(refused.con.ReadInteger(1, 9, "12"), 5);
  EXPECT_EQ(refused.con.screen().RowText(4, 1, 15), "Redo from start");
  EXPECT_EQ(refused.con.screen().RowText(5, 1, 3), " 5 ");
}

// --- PollKey and Caps Lock ---------------------------------------------------

TEST(ConsoleInputTest, PollKeyGivesTheEmptyTextWhenNoKeyIsWaiting) {
  FakeClock clock;
  IdleTerminal idle(clock);
  Console con(idle, clock);
  const auto start = clock.Now();
  EXPECT_EQ(con.PollKey(), "");
  EXPECT_LT(clock.Now() - start, 100ms) << "a poll must not wait";
  EXPECT_GE(idle.presents, 1) << "the screen is shown before a poll finds nothing";
}

TEST(ConsoleInputTest, PollKeyGivesKeysInTheOrderTyped) {
  ScriptedConsole s({"a", ExtendedKey(kScanUp), "\r"});
  EXPECT_EQ(s.con.PollKey(), "a");
  EXPECT_EQ(s.con.PollKey(), std::string("\0H", 2));
  EXPECT_EQ(s.con.PollKey(), "\r");
}

struct CapsCase {
  std::string typed;
  std::string with_caps_lock;
};
void PrintTo(const CapsCase& c, std::ostream* os) { *os << testing::PrintToString(c.typed); }

class ConsoleCapsLockTest : public testing::TestWithParam<CapsCase> {};

TEST_P(ConsoleCapsLockTest, SwapsTheCaseOfLettersOnly) {
  const CapsCase& c = GetParam();
  ScriptedConsole on({c.typed});
  on.con.SetCapsLock(true);
  EXPECT_EQ(on.con.PollKey(), c.with_caps_lock);

  ScriptedConsole off({c.typed});
  EXPECT_EQ(off.con.PollKey(), c.typed) << "without Caps Lock a key arrives as typed";
}

INSTANTIATE_TEST_SUITE_P(
    Keys, ConsoleCapsLockTest,
    testing::Values(CapsCase{"a", "A"}, CapsCase{"z", "Z"}, CapsCase{"Q", "q"}, CapsCase{"1", "1"},
                    CapsCase{"[", "["}, CapsCase{"\x82", "\x82"},
                    // An extended key whose scan code is a letter's code stays as it is.
                    CapsCase{ExtendedKey(kScanLeft), ExtendedKey(kScanLeft)},
                    CapsCase{ExtendedKey(kScanF1), ExtendedKey(kScanF1)}));

TEST(ConsoleInputTest, KeyWaitingLeavesTheKeyForThePoll) {
  ScriptedConsole none;
  EXPECT_FALSE(none.con.KeyWaiting());

  ScriptedConsole s({"k"});
  EXPECT_TRUE(s.con.KeyWaiting());
  EXPECT_TRUE(s.con.KeyWaiting());
  EXPECT_EQ(s.con.PollKey(), "k");
}

// A terminal that records the time limit of every wait for keys; no key
// ever comes.
class RecordingTerminal : public Terminal {
 public:
  void Present(const TextScreen&) override {}
  std::vector<std::string> Wait(Clock::Duration timeout, WaitPurpose) override {
    timeouts.push_back(timeout);
    return {};
  }
  bool WaitForInput(Clock::Duration) override { return false; }
  void Sleep(Clock::Duration) override {}
  void DiscardPending() override {}
  void Bell() override {}
  std::vector<Clock::Duration> timeouts;
};

// A menu polls in a loop and prints its highlight again before each poll. The
// first poll after a visible change returns "" soon, so a loop that changes
// the screen still shows every change; the polls after it, with nothing
// visible changed, wait for a key without a time limit.
TEST(ConsoleInputTest, PollWaitsWithoutLimitOnlyWhenNothingVisibleChanged) {
  FakeClock clock;
  RecordingTerminal term;
  Console con(term, clock);
  auto print = [&](const char* text) {
    con.Locate(5, 10, false);
    con.PrintItem(text);
  };
  struct Step {
    std::string what;
    std::function<void()> before_poll;
    bool without_limit;
  };
  const std::vector<Step> kSteps = {
      {"first poll", [&] { print("MENUS"); }, false},
      {"the same highlight again", [&] { print("MENUS"); }, true},
      {"only the print colour changed", [&] { con.SetColor(14, 1); }, true},
      {"nothing at all", [] {}, true},
      {"a new highlight", [&] { print("TOOLS"); }, false},
      {"the new highlight again", [&] { print("TOOLS"); }, true},
      {"the cursor is shown", [&] { con.Locate(5, 10, true); }, false},
      {"again", [] {}, true},
      {"a look at the clock", [&] { con.clock().Now(); }, false},
      {"after the clock", [] {}, true},
  };
  for (const Step& step : kSteps) {
    SCOPED_TRACE(step.what);
    step.before_poll();
    EXPECT_EQ(con.PollKey(), "");
    ASSERT_FALSE(term.timeouts.empty());
    if (step.without_limit) {
      EXPECT_EQ(term.timeouts.back(), Clock::Duration::max());
    } else {
      EXPECT_LT(term.timeouts.back(), 1s);
    }
  }
}

// A paste during a tune: keys are taken only until a few hundred wait; the
// rest stays with the terminal.
TEST(ConsoleInputTest, TimedWaitTakesOnlyAFewHundredKeys) {
  ScriptedConsole s(Keys(5000, "a"));
  const auto start = s.clock.Now();
  s.con.WaitUntil(start + 1s);
  EXPECT_GE(s.clock.Now() - start, 1s);
  EXPECT_GE(s.term.keys_left(), 5000u - 512u);
  EXPECT_EQ(s.con.PollKey(), "a");
}

// --- Pause --------------------------------------------------------------------

TEST(ConsoleInputTest, PauseEndsAtTheDeadlineWithoutAKey) {
  ScriptedConsole s;
  s.con.Locate(2, 2);
  s.con.PrintItem("shown");
  const auto start = s.clock.Now();
  s.con.Pause(2);
  EXPECT_GE(s.clock.Now() - start, 2s);
  EXPECT_LT(s.clock.Now() - start, 2s + 100ms);
  EXPECT_EQ(s.term.presented().RowText(2, 2, 6), "shown") << "the screen was not shown during the pause";
}

TEST(ConsoleInputTest, PauseEndsAtOnceWhenAKeyIsWaitingAndLeavesIt) {
  ScriptedConsole s({"x"});
  const auto start = s.clock.Now();
  s.con.Pause(15);
  EXPECT_LT(s.clock.Now() - start, 100ms);
  EXPECT_EQ(s.con.PollKey(), "x");

  // A key the console already holds ends it as well.
  ScriptedConsole held({"y"});
  ASSERT_TRUE(held.con.KeyWaiting());
  const auto held_start = held.clock.Now();
  held.con.Pause(15);
  EXPECT_LT(held.clock.Now() - held_start, 100ms);
  EXPECT_EQ(held.con.PollKey(), "y");
}

}  // namespace
}  // namespace vantori
