// Reading a menu file back: every expected file and every kind and count
// give back entries that write the same bytes again, and menus that do not
// read back are refused at their first line that does not fit.
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "emitters/closed_strings.h"
#include "emitters/generated_line.h"
#include "menu_files/menu_file_form.h"
#include "menu_files/menu_in_program.h"
#include "tests/support/sample_menus.h"
#include "tests/support/file_bytes.h"

namespace vantori {
namespace {

namespace fs = std::filesystem;

FoundMenu Read(const std::string& bytes) { return FindMenu(SplitProgram(bytes), std::nullopt); }

std::vector<fs::path> GoldenFiles() {
  std::vector<fs::path> files;
  for (const auto& item : fs::directory_iterator(GOLDEN_DIR)) {
    if (item.path().extension() == ".bas") files.push_back(item.path());
  }
  return files;
}

TEST(MenuFileReader, EveryExpectedFileReadsBackToItsKindCountAndBytes) {
  const std::vector<fs::path> files = GoldenFiles();
  ASSERT_EQ(files.size(), 10u);
  for (const fs::path& file : files) {
    SCOPED_TRACE(file.filename().string());
    const std::string bytes = ReadBytes(file);
    const FoundMenu read = Read(bytes);
    ASSERT_TRUE(read.content) << read.problem.line << ": " << read.problem.message;
    // The names say the kind and count: "mixed-001-fkey-7", "altkey-7-baseball".
    const std::string name = file.stem().string();
    const std::string kind_and_count =
        std::string(FactsOf(read.content->kind).name) + "-" + std::to_string(read.content->count);
    EXPECT_NE(name.find(kind_and_count), std::string::npos) << kind_and_count;
    EXPECT_TRUE(FileBytes(MenuLines(*read.content)) == bytes);
    EXPECT_FALSE(read.closed_strings);
  }
}

TEST(MenuFileReader, AltKeyEntriesComeBackAsTypedWithBothPositions) {
  const FoundMenu read = Read(ReadBytes(fs::path(GOLDEN_DIR) / "altkey-7-baseball.bas"));
  ASSERT_TRUE(read.content);
  const EntryList entries = {"", "PHILLIES", "CUBS", "METS", "EXPOS", "MARLINS", "PIRATES", "CARDS"};
  const HotPositions positions = {0, 1, 1, 1, 2, 4, 5, 2};
  EXPECT_EQ(read.content->entries, entries);
  EXPECT_EQ(read.content->shown_at, positions);
  EXPECT_EQ(read.content->key_at, positions);
}

TEST(MenuFileReader, EveryKindAndCountReadsBackToTheSameEntries) {
  for (MenuKind kind : {MenuKind::kVertical, MenuKind::kNumbers, MenuKind::kFkey, MenuKind::kHorizontal,
                        MenuKind::kAltKey}) {
    for (int n = FactsOf(kind).fewest; n <= FactsOf(kind).most; ++n) {
      SCOPED_TRACE(std::string(FactsOf(kind).name) + " " + std::to_string(n));
      const MenuContent content = SampleMenu(kind, n);
      const FoundMenu read = Read(FileBytes(MenuLines(content)));
      ASSERT_TRUE(read.content) << read.problem.line << ": " << read.problem.message;
      EXPECT_EQ(*read.content, content);
    }
  }
}

std::vector<std::string> WithoutTrailingBlanks(std::vector<std::string> lines) {
  for (std::string& line : lines) line.erase(line.find_last_not_of(' ') + 1);
  return lines;
}

// The closed form, and both forms with the blanks at the ends of their lines
// trimmed as editors trim them, read back to the same entries and tell the
// form. Only an alternate-key entry loses the blanks at its end, which no
// other line of its menu keeps.
TEST(MenuFileReader, ClosedAndTrimmedFormsReadBackToTheSameEntries) {
  for (MenuKind kind : {MenuKind::kVertical, MenuKind::kNumbers, MenuKind::kFkey, MenuKind::kHorizontal,
                        MenuKind::kAltKey}) {
    for (int n = FactsOf(kind).fewest; n <= FactsOf(kind).most; ++n) {
      const MenuContent content = SampleMenu(kind, n);
      MenuContent trimmed_content = content;
      if (kind == MenuKind::kAltKey) {
        for (std::string& entry : trimmed_content.entries) entry.erase(entry.find_last_not_of(' ') + 1);
      }
      const std::vector<std::string> open = MenuLines(content);
      const std::vector<std::string> closed = WithClosedStrings(open);
      struct Form {
        std::string name;
        std::vector<std::string> lines;
        bool closed;
        const MenuContent* content;
      };
      for (const Form& form : {Form{"closed", closed, true, &content},
                               Form{"open, trimmed", WithoutTrailingBlanks(open), false, &trimmed_content},
                               Form{"closed, trimmed", WithoutTrailingBlanks(closed), true, &content}}) {
        SCOPED_TRACE(std::string(FactsOf(kind).name) + " " + std::to_string(n) + " " + form.name);
        const FoundMenu read = Read(FileBytes(form.lines));
        ASSERT_TRUE(read.content) << read.problem.line << ": " << read.problem.message;
        EXPECT_EQ(*read.content, *form.content);
        EXPECT_EQ(read.closed_strings, form.closed);
      }
    }
  }
}

// A menu changed by hand is refused at the first line that does not fit; a
// file without a SUB that could be vantgen's holds no menu (line 0).
struct RefusedFile {
  std::string name;
  std::string golden;
  // Changes the file's lines (counted from 0); `tail` replaces what follows
  // the last line's CR LF.
  void (*change)(std::vector<std::string>& lines, std::string& tail);
  int line;
  std::string message;
};

const std::vector<RefusedFile> kRefusedFiles = {
    {"empty", "vertical-5-open", [](auto& lines, auto&) { lines.clear(); }, 0, ""},
    {"not a menu", "vertical-5-open", [](auto& lines, auto&) { lines = {"PRINT \"HELLO\""}; }, 0, ""},
    {"a SUB of the programmer's own under a name vantgen gives", "vertical-5-open",
     [](auto& lines, auto&) { lines = {"SUB VerticalMenu", "PRINT \"HELLO\"", "END SUB"}; }, 1,
     "not the SUB line of a menu that vantgen writes"},
    {"its parameters changed", "mixed-001-fkey-7",
     [](auto& lines, auto&) { lines[3] = "SUB FkeyMenu(boxstyle, fc, bc, tr, lc, extra)"; }, 4,
     "not the SUB line of a menu that vantgen writes"},
    {"its DECLARE line changed", "numbers-9-dialects",
     [](auto& lines, auto&) { lines[0] = "DECLARE SUB NumbersMenu (boxstyle, lc, tr, fc, bc)"; }, 1,
     "not the DECLARE line vantgen writes for a number choice menu SUB NumbersMenu"},
    {"a box-style line changed", "vertical-5-open", [](auto& lines, auto&) { lines[9] += " "; }, 10,
     "not as vantgen writes a vertical bar menu of 5 entries"},
    {"an entry's padding one short", "vertical-5-open",
     [](auto& lines, auto&) { lines[24].erase(lines[24].find("  \"+"), 1); }, 25,
     "not as vantgen writes a vertical bar menu of 5 entries"},
    {"an entry's two lines disagree", "vertical-5-open",
     [](auto& lines, auto&) { lines[37].replace(lines[37].find("OPEN"), 4, "OPEM"); }, 38,
     "not as vantgen writes a vertical bar menu of 5 entries"},
    // The DIM line now says 6 entries, and so does the file up to the box's
    // bottom line, which is for 7.
    {"the count in the DIM line", "mixed-001-fkey-7", [](auto& lines, auto&) { lines[4] = "DIM menu$(0 to 8 )"; },
     11, "not as vantgen writes a function key menu of 6 entries"},
    // A line added by hand inside the SUB shifts the rest: the count is the
    // one the lines after it were written for.
    {"a comment after the SUB line, vertical", "vertical-5-open",
     [](auto& lines, auto&) { lines.insert(lines.begin() + 4, "' my comment"); }, 5,
     "not as vantgen writes a vertical bar menu of 5 entries"},
    {"a comment after the DIM line, function keys", "mixed-001-fkey-7",
     [](auto& lines, auto&) { lines.insert(lines.begin() + 5, "' my comment"); }, 6,
     "not as vantgen writes a function key menu of 7 entries"},
    {"a comment in a horizontal bar", "mixed-002-horizontal-5",
     [](auto& lines, auto&) { lines.insert(lines.begin() + 4, "' my comment"); }, 5,
     "not as vantgen writes a horizontal bar menu of 5 entries"},
    {"a comment in an alternate key menu", "altkey-7-baseball",
     [](auto& lines, auto&) { lines.insert(lines.begin() + 4, "' my comment"); }, 5,
     "not as vantgen writes an alternate key menu of 7 entries"},
    {"a last line missing", "horizontal-2-files-tools", [](auto& lines, auto&) { lines.pop_back(); }, 34,
     "the file ends before a horizontal bar menu of 2 entries does"},
    {"an Alt key that is no letter of its entry", "altkey-7-baseball",
     [](auto& lines, auto&) { lines[32] = "CASE 44 : END  'ALT Z"; }, 33,
     "not as vantgen writes an alternate key menu of 7 entries"},
    {"an entry no one could type", "mixed-002-horizontal-5", [](auto& lines, auto&) {
       // Entry 1 ("X") becomes "\tX" in all three places it stands.
       for (std::string& line : lines) {
         const std::size_t at = line.find("\"X\" + space$( 9 )");
         if (at != std::string::npos) line.replace(at, 17, "\"\tX\" + space$( 8 )");
         if (line == "CASE 10 : opt$ = \"X") line = "CASE 10 : opt$ = \"\tX";
       }
     },
     12, "entry 1 holds a character that cannot be typed"},
};

std::vector<std::string> SplitLines(const std::string& bytes) {
  std::vector<std::string> lines;
  for (std::size_t start = 0, end; (end = bytes.find("\r\n", start)) != std::string::npos; start = end + 2) {
    lines.push_back(bytes.substr(start, end - start));
  }
  return lines;
}

TEST(MenuFileReader, RefusesAFileAtItsFirstLineThatDoesNotFit) {
  for (const RefusedFile& c : kRefusedFiles) {
    SCOPED_TRACE(c.name);
    std::vector<std::string> lines = SplitLines(ReadBytes(fs::path(GOLDEN_DIR) / (c.golden + ".bas")));
    std::string tail;
    c.change(lines, tail);
    const FoundMenu read = Read(FileBytes(lines) + tail);
    EXPECT_FALSE(read.content);
    EXPECT_EQ(read.outcome, c.line == 0 ? FoundMenu::Outcome::kNoMenu : FoundMenu::Outcome::kNotAMenu);
    EXPECT_EQ(read.problem.line, c.line);
    EXPECT_EQ(read.problem.message, c.message);
  }
}

// Files as an editor may have saved them, turned back into vantgen's bytes
// with their form noted; a character CP437 lacks is named by its line.
TEST(MenuFileAsWritten, ReadsTheFormAnEditorLeft) {
  struct Case {
    std::string name;
    std::string bytes;
    std::string cp437;
    SavedForm form;
    int problem_line;  // 0: none
  };
  const std::vector<Case> cases = {
      {"CP437 with CR LF", "A\xB3\r\nB\r\n", "A\xB3\r\nB\r\n", {}, 0},
      {"UTF-8", "A\u2502\r\nB\r\n", "A\xB3\r\nB\r\n", {.utf8 = true}, 0},
      {"UTF-8 with its mark", "\xEF\xBB\xBF" "A\r\n", "A\r\n", {.utf8 = true, .byte_order_mark = true}, 0},
      {"LF alone", "A\nB\n", "A\r\nB\r\n", {.lf_alone = true}, 0},
      {"mixed line ends left to the reader", "A\nB\r\n", "A\nB\r\n", {}, 0},
      {"a character CP437 lacks", "A\r\nB\u2019\r\nC\u65e5\r\n", "A\r\nB?\r\nC?\r\n", {.utf8 = true}, 2},
      {"the look-alike of LF", "A\u25d9\r\n", "A?\r\n", {.utf8 = true}, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const MenuFileBytes file = MenuFileAsWritten(c.bytes);
    EXPECT_EQ(file.cp437, c.cp437);
    EXPECT_EQ(file.form, c.form);
    EXPECT_EQ(file.problem ? file.problem->line : 0, c.problem_line);
  }
}

}  // namespace
}  // namespace vantori
