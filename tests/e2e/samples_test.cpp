// The five sample programs in a real terminal: each starts in 80x25, shows its
// menu, ends on one of its keys with status 0 and leaves its last screen on
// the terminal with the shell's output below it; Ctrl+C ends it with the
// terminal restored; started without a terminal it says so; waiting for a
// key costs nothing.
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tests/e2e/proc_figures.h"
#include "tests/e2e/pty_program.h"
#include "tests/e2e/tmux_session.h"

namespace vantori::e2e {
namespace {

using namespace std::chrono_literals;

std::string SamplePath(const std::string& name) { return std::string(BUILD_DIR) + "/" + name; }

std::string Repeat(const std::string& piece, int count) {
  std::string text;
  for (int i = 0; i < count; ++i) text += piece;
  return text;
}

// ANSI colours as the terminal reports them (CGA blue 1 is ANSI 4, CGA red 4
// is ANSI 1, CGA brown 6 is ANSI 3; bright ones add 8).
constexpr int kRed = 1, kBrown = 3, kBlue = 4, kGrey = 7, kLightBlue = 12, kBrightWhite = 15;

struct Span {
  int row = 0, col = 0, length = 0;
  bool Contains(int r, int c) const { return r == row && c >= col && c < col + length; }
};

struct Colours {
  int fg, bg;
};

struct SampleCase {
  std::string program;
  int menu_row;           // a row that shows the menu is up ...
  std::string menu_text;  // ... and its whole text
  Colours menu_colours;   // the colours at the start of menu_text's menu part
  int menu_col;
  Span highlight;         // the highlight at start (length 0: none)
  std::string move_key;   // a key that moves it (empty: none) ...
  Span moved;             // ... to here
  Colours highlight_colours;
  std::string end_key;
  int last_row;  // the last row of the screen left behind
};

std::string KorbelinRow() {
  std::string row(80, ' ');
  const struct {
    int col;
    std::string text;
  } kTexts[] = {{2, "Phillies"}, {12, "Cubs"},    {22, "Mets"},  {32, "eXpos"},
                {42, "marLins"}, {52, "piraTes"}, {62, "cArds"}, {72, "Quit"}};
  for (const auto& t : kTexts) row.replace(static_cast<std::size_t>(t.col - 1), t.text.size(), t.text);
  return row;
}

const std::vector<SampleCase>& Cases() {
  static const std::vector<SampleCase> cases = {
      {"kelvor", 8, Repeat("█", 21) + "│     ASHGROVE          │" + Repeat("█", 34),
       {kBrightWhite, kBlue}, 22, {8, 23, 23}, "Up", {17, 23, 23}, {kLightBlue, kGrey},
       "C-m", 23},
      {"fistral", 6, Repeat("█", 39) + "█   1   QUICKBASIC      █" + Repeat("█", 16),
       {kBlue, kBrown}, 40, {}, "", {}, {}, "0", 23},
      {"morvane", 6, Repeat("█", 43) + "║  F 1  = ITEM 1        ║" + Repeat("█", 12),
       {kBrightWhite, kRed}, 44, {}, "", {}, {}, "F10", 23},
      {"tebrisk", 1,
       "   FILES     TOOLS     SCAN      KILL      NAME      LOOKUP    WRITE     EXIT   ",
       {kGrey, kBlue}, 1, {1, 4, 5}, "Left", {1, 74, 4}, {kBlue, kGrey}, "Enter", 1},
      {"korbelin", 1, KorbelinRow(), {kBrightWhite, kBlue}, 1, {}, "", {}, {}, "M-c", 1},
  };
  return cases;
}

bool HasColours(const Cell& cell, Colours colours) {
  return cell.fg == colours.fg && cell.bg == colours.bg;
}

// tmux clears the screen's rows to nothing before the program writes every
// cell, a row at a time, so a row is as wide as the screen only once it has
// been drawn to its end. The first screen can take tmux more than one read
// from the terminal, so its menu may show before its last rows do.
bool EveryRowDrawn(const Screen& s) {
  if (s.rows() != 25) return false;
  for (int row = 1; row <= 25; ++row) {
    if (s.cols(row) != 80) return false;
  }
  return true;
}

bool HighlightShown(const Screen& s, Span span, Colours colours) {
  for (int col = span.col; col < span.col + span.length; ++col) {
    if (!HasColours(s.At(span.row, col), colours)) return false;
  }
  return true;
}

TEST(Samples, StartShowTheirMenuEndOnTheirKeyAndLeaveTheLastScreen) {
  for (const SampleCase& c : Cases()) {
    SCOPED_TRACE(c.program);
    // The shell's line after the program stands for the prompt that comes
    // next. The shell then stays, because tmux scrolls a dead pane's screen
    // by a line to say that it is dead.
    TmuxSession tmux(
        {"sh", "-c", "\"$0\"; echo \"[exit $?]\"; exec sleep 60", SamplePath(c.program)});
    ASSERT_TRUE(tmux.WaitFor(
        [&](const Screen& s) {
          return s.Row(c.menu_row) == c.menu_text && EveryRowDrawn(s) &&
                 (c.highlight.length == 0 || HighlightShown(s, c.highlight, c.highlight_colours));
        },
        "the menu on a whole screen of 25 rows of 80 columns"));
    Screen before = tmux.Capture();
    ASSERT_EQ(before.rows(), 25);
    for (int row = 1; row <= 25; ++row) EXPECT_EQ(before.cols(row), 80) << "row " << row;
    EXPECT_TRUE(HasColours(before.At(c.menu_row, c.menu_col), c.menu_colours)) << before.ToString();

    Span highlight = c.highlight;
    if (!c.move_key.empty()) {
      tmux.SendKeys(c.move_key);
      ASSERT_TRUE(tmux.WaitFor(
          [&](const Screen& s) { return HighlightShown(s, c.moved, c.highlight_colours); },
          "the highlight moved by " + c.move_key));
      before = tmux.Capture();
      highlight = c.moved;
    }

    tmux.SendKeys(c.end_key);
    ASSERT_TRUE(tmux.WaitForText("[exit 0]"));
    const Screen after = tmux.Capture();

    // The last screen is the menu as it was, the highlight (if any) back in
    // the menu's colours; the shell's line comes right below it.
    for (int row = 1; row <= c.last_row; ++row) {
      EXPECT_EQ(after.Row(row), before.Row(row)) << "row " << row << "\n" << after.ToString();
      for (int col = 1; col <= 80; ++col) {
        const Cell& was = before.At(row, col);
        const Cell& is = after.At(row, col);
        const bool cleared = highlight.Contains(row, col);
        const Colours want = cleared ? Colours{before.At(row, highlight.col - 1).fg,
                                               before.At(row, highlight.col - 1).bg}
                                     : Colours{was.fg, was.bg};
        if (!HasColours(is, want) || is.bold != was.bold) {
          ADD_FAILURE() << "row " << row << ", col " << col << ": colours " << is.fg << " on "
                        << is.bg << ", expected " << want.fg << " on " << want.bg << "\n"
                        << after.ToString();
          break;
        }
      }
    }
    EXPECT_EQ(after.Row(c.last_row + 1).substr(0, 8), "[exit 0]") << after.ToString();
  }
}

// Only the code of a key text's last character counts, so in a real
// terminal these keys end the programs too: Alt+N (scan code 49, "1") in
// fistral, "=" (61, F3) in morvane, Ctrl+M (13, Enter) in tebrisk, "." (46,
// Alt+C) in korbelin. (kelvor ends on Ctrl+M above.)
TEST(Samples, KeysWithTheSameLastCodeActTheSame) {
  const struct {
    std::string program;
    std::vector<std::string> keys;
  } kCases[] = {{"fistral", {"M-n"}},
                {"morvane", {"="}},
                {"tebrisk", {"C-m"}},
                {"korbelin", {"."}}};
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.program);
    const SampleCase& sample = *std::find_if(Cases().begin(), Cases().end(),
                                             [&](const SampleCase& s) { return s.program == c.program; });
    TmuxSession tmux(
        {"sh", "-c", "\"$0\"; echo \"[exit $?]\"; exec sleep 60", SamplePath(c.program)});
    ASSERT_TRUE(tmux.WaitFor(
        [&](const Screen& s) { return s.Row(sample.menu_row) == sample.menu_text; }, "the menu"));
    tmux.SendKeyList(c.keys);
    EXPECT_TRUE(tmux.WaitForText("[exit 0]"));
  }
}

// On a terminal without an alternate screen (the Linux console) the program's screen
// stays where ncurses drew it: it is not written a second time.
TEST(Samples, WithoutAnAlternateScreenTheLastScreenIsNotRepeated) {
  SessionOptions options;
  options.term = "linux";
  TmuxSession tmux({"sh", "-c", "\"$0\"; echo \"[exit $?]\"; exec sleep 60", SamplePath("kelvor")},
                   options);
  const SampleCase& kelvor = Cases().front();
  ASSERT_TRUE(tmux.WaitFor(
      [&](const Screen& s) {
        return s.Row(kelvor.menu_row) == kelvor.menu_text && s.Row(23) == Repeat("█", 80);
      },
      "the whole menu"));
  tmux.SendKeys("Enter");
  ASSERT_TRUE(tmux.WaitForText("[exit 0]"));
  const std::string text = tmux.CaptureWithHistory();
  EXPECT_NE(text.find("EXIT PROGRAM"), std::string::npos) << text;
  EXPECT_EQ(text.find("EXIT PROGRAM"), text.rfind("EXIT PROGRAM")) << text;
  EXPECT_GT(text.find("[exit 0]"), text.find("EXIT PROGRAM")) << text;
}

// Ctrl+C ends each program with the interrupt signal and the terminal's
// settings as they were before it started.
TEST(Samples, CtrlCEndsThemWithTheTerminalRestored) {
  const std::string script =
      "trap : INT; before=$(stty -g); \"$0\"; status=$?; after=$(stty -g); "
      "echo \"STATUS=$status\"; "
      "if [ \"$before\" = \"$after\" ]; then echo TERMINAL=RESTORED; "
      "else echo TERMINAL=CHANGED; fi";
  for (const SampleCase& c : Cases()) {
    SCOPED_TRACE(c.program);
    TmuxSession tmux({"bash", "-c", script, SamplePath(c.program)});
    ASSERT_TRUE(tmux.WaitFor([&](const Screen& s) { return s.Row(c.menu_row) == c.menu_text; },
                             "the menu"));
    tmux.SendKeys("C-c");
    ASSERT_TRUE(tmux.WaitForExit()) << "the shell did not end; the screen is:\n"
                                    << tmux.Capture().ToString();
    const std::string text = tmux.CaptureWithHistory();
    EXPECT_NE(text.find("STATUS=130"), std::string::npos) << text;
    EXPECT_NE(text.find("TERMINAL=RESTORED"), std::string::npos) << text;
  }
}

// Without a terminal on standard input and output, each program says so in
// one line on standard error and ends with status 2.
TEST(Samples, WithoutATerminalTheySaySoAndEndWithStatus2) {
  const std::filesystem::path err_file =
      std::filesystem::temp_directory_path() / ("vantori-samples-" + std::to_string(getpid()));
  for (const SampleCase& c : Cases()) {
    SCOPED_TRACE(c.program);
    const std::string command =
        "'" + SamplePath(c.program) + "' </dev/null >/dev/null 2>'" + err_file.string() + "'";
    const int status = std::system(command.c_str());
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 2);
    std::ifstream in(err_file);
    std::stringstream err;
    err << in.rdbuf();
    const std::string text = err.str();
    EXPECT_TRUE(text.starts_with(c.program + ": ")) << text;
    EXPECT_EQ(text.find('\n'), text.size() - 1) << "one line: " << text;
  }
  std::filesystem::remove(err_file);
}

// --- waiting costs nothing -------------------------------------------------

// kelvor and tebrisk print their highlight again on every poll; none of the
// five may turn waiting into a busy loop or a stream of bytes.
TEST(Samples, WaitingForAKeyUsesNoCpuAndSendsNothing) {
  const struct {
    std::string program;
    std::string shown;  // text that the first screen sends
  } kPrograms[] = {{"kelvor", "IVERSLEY"},
                   {"fistral", "LIBERTY"},
                   {"morvane", "PROGRAM"},
                   {"tebrisk", "LOOKUP"},
                   {"korbelin", "Phillies"}};
  for (const auto& p : kPrograms) {
    SCOPED_TRACE(p.program);
    PtyProgram program(SamplePath(p.program), {{"TERM", "xterm-256color"}, {"LANG", "C.UTF-8"}});
    const std::string start = program.ReadFor(10s, p.shown);
    EXPECT_NE(start.find(p.shown), std::string::npos) << "the menu never came";
    program.ReadUntilQuiet(300ms, 5s);  // let the first screen settle

    const double before = ReadProcFigures(program.pid()).cpu_seconds;
    const std::string idle = program.ReadFor(2s);
    const double used = ReadProcFigures(program.pid()).cpu_seconds - before;
    EXPECT_EQ(idle.size(), 0u) << "bytes sent while waiting: " << idle.size();
    // A busy loop would use the whole two seconds. Allow 5%.
    EXPECT_LE(used, 0.1) << "CPU seconds used in 2 s of waiting: " << used;

    kill(program.pid(), SIGTERM);
    const auto status = program.WaitForExit(5s);
    ASSERT_TRUE(status) << "the program did not end on SIGTERM";
    EXPECT_TRUE(WIFSIGNALED(*status) && WTERMSIG(*status) == SIGTERM);
  }
}

}  // namespace
}  // namespace vantori::e2e
