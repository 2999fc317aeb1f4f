// vantgen --edit in a real terminal: a menu file read back, one entry
// changed on its prompt, SAVE, and the file written where it came from.
#include <stdlib.h>

#include <algorithm>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>

#include "tests/e2e/vantgen_run.h"
#include "tests/support/file_bytes.h"
#include "tests/support/temp_dir.h"

namespace vantori::e2e {
namespace {

namespace fs = std::filesystem;

// Entry `i`'s prompt on row 16 showing `line` from column 35, where the
// typing starts over the label's full stops (up to column 47).
::testing::AssertionResult WaitForEntry(TmuxSession& tmux, int i, const std::string& line) {
  const std::string label = "ENTRY " + std::to_string(i);
  return tmux.WaitFor([&](const Screen& s) { return s.Text(16, 27, 7) == label && s.Text(16, 35, 13) == line; },
                      label + " showing \"" + line + "\"");
}

// `text` typed (or offered) over the full stops.
std::string Typed(const std::string& text) { return text + std::string(13 - text.size(), '.'); }

// Leaves vantgen from its main menu (the bar's last choice, then the key
// that ends the closing screen) and gives how it ended; none when it did
// not end.
auto QuitFromMainMenu(TmuxSession& tmux) -> decltype(tmux.WaitForExit()) {
  tmux.SendKeys("Left");
  tmux.SendKeys("Enter");
  if (!tmux.WaitForText("****")) return std::nullopt;
  tmux.SendKeys("Enter");
  return tmux.WaitForExit();
}

TEST(VantgenEdit, ChangesOneEntryAndWritesTheFileBack) {
  TempDir dir("vantori-edit");
  const fs::path file = dir.path / "MENU.BAS";
  const std::string old_bytes = ReadBytes(GoldenPath("vertical-5-open.bas"));
  std::ofstream(file, std::ios::binary) << old_bytes;

  TmuxSession tmux({VantgenPath().string(), "--edit", file.string()});
  ASSERT_TRUE(WaitForEntry(tmux, 1, Typed("OPEN")));
  tmux.SendKeys("Enter");
  ASSERT_TRUE(WaitForEntry(tmux, 2, Typed("SAVE")));
  tmux.SendKeys("BSpace", "BSpace", "BSpace", "BSpace");
  ASSERT_TRUE(WaitForEntry(tmux, 2, "    ........."));
  tmux.SendText("edit");  // Caps Lock is on: EDIT
  ASSERT_TRUE(WaitForEntry(tmux, 2, Typed("EDIT")));
  tmux.SendKeys("Enter");
  ASSERT_TRUE(WaitForEntry(tmux, 3, Typed("LOAD")));
  tmux.SendKeys("Enter");
  ASSERT_TRUE(WaitForEntry(tmux, 4, Typed("PRINT")));
  tmux.SendKeys("Enter");
  ASSERT_TRUE(WaitForEntry(tmux, 5, Typed("QUIT")));
  tmux.SendKeys("Enter");
  // The chooser names the file it writes, and the hint line what it wrote.
  ASSERT_TRUE(tmux.WaitForText("SAVE TO MENU.BAS"));
  tmux.SendKeys("Enter");
  ASSERT_TRUE(tmux.WaitForText("KESTRAVEN SOFTWARE"));
  ASSERT_TRUE(tmux.WaitForText("SUB VerticalMenu written back into"));

  // SAVE was the second entry's text in two lines; EDIT has its length.
  std::string expected = old_bytes;
  for (std::size_t at; (at = expected.find("     SAVE   ")) != std::string::npos;) {
    expected.replace(at, 12, "     EDIT   ");
  }
  EXPECT_TRUE(ReadBytes(file) == expected);
  EXPECT_FALSE(fs::exists(tmux.dir() / "KORBELIN.BAS")) << "the file went back where it came from";

  const auto status = QuitFromMainMenu(tmux);
  ASSERT_TRUE(status);
  EXPECT_EQ(status->ShellStatus(), 0);
}

// The golden vertical menu inside a program as `end` ends its lines, its
// SUB renamed MainMenu and, where `closed`, its open constants closed.
std::string MenuInProgram(const std::string& end, bool closed) {
  const std::string golden = ReadBytes(GoldenPath("vertical-5-open.bas"));
  std::string menu;
  std::size_t start = 0;
  for (std::size_t at; (at = golden.find("\r\n", start)) != std::string::npos; start = at + 2) {
    std::string line = golden.substr(start, at - start);
    if (const std::size_t name = line.find("VerticalMenu"); name != std::string::npos) line.replace(name, 12, "MainMenu");
    if (closed && std::count(line.begin(), line.end(), '"') % 2 == 1) line += '"';
    menu += line + end;
  }
  // A DEFtype line that leaves the menu's names single: those that do not
  // are the unit tests' (a DEFSNG A-Z line is then put before the SUB).
  return "' LEDGER.BAS" + end + "DEFSNG A-Z" + end + menu + "SUB Totals" + end + "PRINT \"SAVE\"" + end +
         "END SUB" + end;
}

// Inside a program, only the menu's SUB block changes: the renamed SUB is
// named on the command line, the line ends and the rest of the program stay
// as they were, and the form found is kept unless --closed-strings asks for
// closed constants.
TEST(VantgenEdit, ChangesTheMenuInsideAProgramAndNothingElse) {
  struct Form {
    std::string end;
    bool closed_before;
    bool option;
  };
  for (const Form& form : {Form{"\n", true, false}, Form{"\r\n", false, true}}) {
    SCOPED_TRACE(form.option ? "open, CR LF, --closed-strings" : "closed, LF");
    TempDir dir("vantori-edit");
    const fs::path file = dir.path / "LEDGER.BAS";
    std::ofstream(file, std::ios::binary) << MenuInProgram(form.end, form.closed_before);

    std::vector<std::string> command = {VantgenPath().string(), "--edit", file.string(), "mainmenu"};
    if (form.option) command.push_back("--closed-strings");
    TmuxSession tmux(command);
    ASSERT_TRUE(WaitForEntry(tmux, 1, Typed("OPEN")));
    tmux.SendKeys("Enter");
    ASSERT_TRUE(WaitForEntry(tmux, 2, Typed("SAVE")));
    tmux.SendKeys("BSpace", "BSpace", "BSpace", "BSpace");
    ASSERT_TRUE(WaitForEntry(tmux, 2, "    ........."));
    tmux.SendText("edit");
    ASSERT_TRUE(WaitForEntry(tmux, 2, Typed("EDIT")));
    tmux.SendKeys("Enter", "Enter", "Enter", "Enter");
    ASSERT_TRUE(tmux.WaitForText("SAVE TO LEDGER.BAS"));
    tmux.SendKeys("Enter");
    ASSERT_TRUE(tmux.WaitForText("KESTRAVEN SOFTWARE"));

    std::string expected = MenuInProgram(form.end, form.closed_before || form.option);
    for (std::size_t at; (at = expected.find("     SAVE   ")) != std::string::npos;) {
      expected.replace(at, 12, "     EDIT   ");
    }
    EXPECT_TRUE(ReadBytes(file) == expected) << ReadBytes(file);

    ASSERT_TRUE(QuitFromMainMenu(tmux));
  }
}

// A menu that a DEFINT line broke (row and row% one variable) is mended by
// SAVE; an edit that ends without SAVE leaves it broken, and says so with
// status 65 rather than 0.
TEST(VantgenEdit, AMenuADefTypeLineBrokeLeftUnsavedEndsWithStatus65) {
  TempDir dir("vantori-edit");
  const fs::path file = dir.path / "LEDGER.BAS";
  const std::string golden = ReadBytes(GoldenPath("vertical-5-open.bas"));
  const std::string program = "DEFINT A-Z\r\n" + golden;
  std::ofstream(file, std::ios::binary) << program;

  TmuxSession tmux({VantgenPath().string(), "--edit", file.string()});
  ASSERT_TRUE(WaitForEntry(tmux, 1, Typed("OPEN")));
  tmux.SendKeys("Enter", "Enter", "Enter", "Enter", "Enter");
  ASSERT_TRUE(tmux.WaitForText("SAVE TO LEDGER.BAS"));
  tmux.SendKeys("Down");
  tmux.SendKeys("Enter");
  ASSERT_TRUE(tmux.WaitForText("KESTRAVEN SOFTWARE"));
  const auto status = QuitFromMainMenu(tmux);
  ASSERT_TRUE(status);
  EXPECT_EQ(status->ShellStatus(), 65);
  // The message may wrap in the pane, and scroll: all its lines are read as
  // one text.
  std::string shown = tmux.CaptureWithHistory();
  std::erase(shown, '\n');
  EXPECT_NE(shown.find("LEDGER.BAS:1:"), std::string::npos) << shown;
  EXPECT_NE(shown.find("DEFtype"), std::string::npos) << shown;
  EXPECT_TRUE(ReadBytes(file) == program) << "nothing written";
}

}  // namespace
}  // namespace vantori::e2e
