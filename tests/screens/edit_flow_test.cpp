// vantgen --edit on the headless terminal: the entry prompts of the menu's
// kind and count holding the old entries, on the screen the choosers leave;
// Enter at every question writes the file again byte for byte; a changed
// entry is written back to where the file came from.
#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "console/screen/utf8_text.h"

#include "emitters/generated_file.h"
#include "emitters/generated_line.h"
#include "menu_files/menu_file_form.h"
#include "menu_files/menu_in_program.h"
#include "tests/screens/screen_fixture.h"
#include "tests/support/sample_menus.h"
#include "vantgen/edit_save_target.h"
#include "vantgen/edit_start.h"

namespace vantori {
namespace {

namespace fs = std::filesystem;
using namespace test_keys;
using RunEnd = ScreenFixture::RunEnd;

struct KindOnScreen {
  MenuKind kind;
  int first_typing;  // the longest entry taken without a retype
  int row, typing_col;  // where entry 1 is typed
};
const std::vector<KindOnScreen> kKinds = {
    {MenuKind::kVertical, 14, 16, 35},   {MenuKind::kNumbers, 14, 14, 38}, {MenuKind::kFkey, 14, 19, 41},
    {MenuKind::kHorizontal, 10, 17, 38}, {MenuKind::kAltKey, 9, 20, 46},
};

// Keys that keep every old answer: Enter at each entry prompt (once more
// on the retype of an entry longer than the first typing takes), at each
// hot-letter question, and on SAVE.
KeyScript KeepEverything(const KindOnScreen& k, const MenuContent& c) {
  KeyScript keys;
  for (int i = 1; i <= c.count; ++i) {
    keys.push_back(kEnter);
    if (static_cast<int>(c.entries[i].size()) > k.first_typing) keys.push_back(kEnter);
  }
  const int more = k.kind == MenuKind::kAltKey ? 2 * c.count : 1;
  AppendKeys(keys, Repeat(kEnter, more));
  return keys;
}

// The keys that reach entry 1 of this kind and count from the main menu.
KeyScript ToFirstEntry(MenuKind kind, int n) {
  switch (kind) {
    case MenuKind::kVertical: return Script(kEnter, Repeat(kDown, 4), kEnter, Repeat(kDown, n - 2), kEnter);
    case MenuKind::kNumbers: return Script(kEnter, Repeat(kDown, 3), kEnter, std::to_string(n));
    case MenuKind::kFkey: return Script(kEnter, kDown, kEnter, F(n));
    case MenuKind::kHorizontal: return Script(kEnter, Repeat(kDown, 2), kEnter, Repeat(kRight, n - 2), kEnter);
    case MenuKind::kAltKey: return Script(kEnter, kEnter, Line(std::to_string(n)));
  }
  return {};
}

// What to type for `text` to arrive with Caps Lock on.
std::string TypedWithCapsLock(std::string text) {
  for (char& c : text) {
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    else if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return text;
}

TEST(EditFlow, EnterAtEveryQuestionWritesTheSameBytesForEveryKindAndCount) {
  for (const KindOnScreen& k : kKinds) {
    for (int n = FactsOf(k.kind).fewest; n <= FactsOf(k.kind).most; ++n) {
      SCOPED_TRACE(std::string(FactsOf(k.kind).name) + " " + std::to_string(n));
      const MenuContent content = SampleMenu(k.kind, n);
      const std::string bytes = FileBytes(MenuLines(content));
      TempWorkingDirectory dir;
      WriteFileBytes(dir.path() / "KORBELIN.BAS", bytes);

      ScreenFixture edit;
      edit.Press(KeepEverything(k, content));
      ASSERT_EQ(edit.RunFrom(EditStart(content, SaveTarget{"KORBELIN.BAS", {}})), RunEnd::kScriptEnded);
      edit.ExpectMainMenuShown();
      EXPECT_EQ(dir.FileNames(), std::vector<std::string>{"KORBELIN.BAS"});
      EXPECT_TRUE(ReadFileBytes(dir.path() / "KORBELIN.BAS") == bytes);
    }
  }
}

// The first prompt of an edit is the screen a person reaches through the
// menus, the chooser and the old entry typed: every cell, and the cursor.
TEST(EditFlow, StartsOnTheScreenThePromptAlwaysHasWithTheOldEntryTyped) {
  for (const KindOnScreen& k : kKinds) {
    for (int n = FactsOf(k.kind).fewest; n <= FactsOf(k.kind).most; ++n) {
      SCOPED_TRACE(std::string(FactsOf(k.kind).name) + " " + std::to_string(n));
      const MenuContent content = SampleMenu(k.kind, n);
      TempWorkingDirectory dir;

      ScreenFixture edit;
      ASSERT_EQ(edit.RunFrom(EditStart(content, SaveTarget{"KORBELIN.BAS", {}})), RunEnd::kScriptEnded);
      edit.ExpectText(k.row, k.typing_col, Utf8FromCp437(content.entries[1]), kAnyAttr);

      ScreenFixture typed;
      typed.Press(Script(ToFirstEntry(k.kind, n), Text(TypedWithCapsLock(content.entries[1]))));
      ASSERT_EQ(typed.RunFrom(MainMenu), RunEnd::kScriptEnded);
      for (int row = 1; row <= kScreenRows; ++row) {
        EXPECT_EQ(Utf8FromCp437(edit.screen().RowText(row)), Utf8FromCp437(typed.screen().RowText(row)))
            << "row " << row;
      }
      EXPECT_TRUE(edit.screen() == typed.screen()) << "characters, colours or cursor differ";
    }
  }
}

// Backspace takes back the old text, typing replaces it; SAVE writes where
// the file was read, not KORBELIN.BAS here.
TEST(EditFlow, AChangedEntryIsWrittenBackWhereTheFileCameFrom) {
  MenuContent content = SampleMenu(MenuKind::kVertical, 3);
  TempWorkingDirectory dir;
  fs::create_directory(dir.path() / "menus");
  const fs::path file = dir.path() / "menus" / "MAIN.BAS";
  WriteFileBytes(file, FileBytes(MenuLines(content)));

  ScreenFixture edit;
  edit.Press(Script(kEnter, Repeat("\b", 18), Line("tools"), kEnter, kEnter));
  ASSERT_EQ(edit.RunFrom(EditStart(content, SaveTarget{"menus/MAIN.BAS", {}})), RunEnd::kScriptEnded);
  edit.ExpectMainMenuShown();

  content.entries[2] = "TOOLS";
  EXPECT_TRUE(ReadFileBytes(file) == FileBytes(MenuLines(content)));
  EXPECT_EQ(dir.FileNames(), std::vector<std::string>{"menus"});
}

// Inside a program, SAVE replaces the menu's SUB block alone. Where another
// editor changed the program while the screens ran, SAVE puts the menu into
// the program as it is now, keeping those changes; where the menu is gone
// from it, nothing is written.
TEST(EditFlow, SaveKeepsWhatAnotherEditorChangedMeanwhile) {
  const MenuContent content = SampleMenu(MenuKind::kVertical, 3);
  MenuContent changed = content;
  changed.entries[2] = "TOOLS";
  const std::vector<std::string> old_menu = MenuLines(content);
  const std::vector<std::string> new_menu = MenuLines(changed);
  auto program = [](const std::vector<std::string>& menu, const std::string& main, const std::string& other) {
    std::vector<std::string> lines = {"' LEDGER", menu[0], main, menu[2]};
    lines.insert(lines.end(), menu.begin() + 3, menu.end());
    lines.insert(lines.end(), {"SUB Other", other, "END SUB"});
    return FileBytes(lines);
  };
  const std::string read = program(old_menu, "CLS", "PRINT 1");

  struct Case {
    std::string name;
    std::string meanwhile;  // the file when SAVE is chosen
    std::string written;    // the file afterwards
    bool refused;
  };
  const std::vector<Case> cases = {
      {"unchanged", read, program(new_menu, "CLS", "PRINT 1"), false},
      {"lines changed around the menu", program(old_menu, "CLS : PRINT \"LEDGER\"", "PRINT 2"),
       program(new_menu, "CLS : PRINT \"LEDGER\"", "PRINT 2"), false},
      {"the menu taken out", "' LEDGER\r\nSUB Other\r\nEND SUB\r\n", "' LEDGER\r\nSUB Other\r\nEND SUB\r\n", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TempWorkingDirectory dir;
    const FoundMenu found = FindMenu(SplitProgram(read), std::nullopt);
    ASSERT_EQ(found.outcome, FoundMenu::Outcome::kFound);
    const SaveTarget target = SaveBackInto("LEDGER.BAS", read, found.place, false);
    WriteFileBytes(dir.path() / "LEDGER.BAS", c.meanwhile);

    {
      ScreenFixture edit;  // its console gives up an unfinished file #1 when it goes
      edit.Press(Script(kEnter, Repeat("\b", 18), Line("tools"), kEnter, kEnter));
      if (c.refused) {
        EXPECT_THROW(edit.RunFrom(EditStart(*found.content, target)), RuntimeError);
      } else {
        ASSERT_EQ(edit.RunFrom(EditStart(*found.content, target)), RunEnd::kScriptEnded);
      }
    }
    EXPECT_TRUE(ReadFileBytes(dir.path() / "LEDGER.BAS") == c.written);
    EXPECT_EQ(dir.FileNames(), std::vector<std::string>{"LEDGER.BAS"}) << "no temporary file stays";
  }
}

// The save chooser names the file SAVE writes, and the main menu it returns
// to says on the hint line what was written.
TEST(EditFlow, TheSaveChooserNamesTheFileAndTheHintLineSaysWhatWasWritten) {
  const MenuContent content = SampleMenu(MenuKind::kVertical, 3);
  std::vector<std::string> lines = {"' LEDGER", MenuLines(content)[0], "CLS", "VerticalMenu"};
  const std::vector<std::string> menu = MenuLines(content);
  lines.insert(lines.end(), menu.begin() + 3, menu.end());
  const std::string bytes = FileBytes(lines);
  const FoundMenu found = FindMenu(SplitProgram(bytes), std::nullopt);
  ASSERT_EQ(found.outcome, FoundMenu::Outcome::kFound);
  KeyScript keep = KeepEverything(kKinds[0], content);
  keep.pop_back();  // the entries kept, up to the chooser

  struct Case {
    std::string name;
    std::string file;
    KeyScript keys;      // to the chooser
    std::string shown;   // its first option
    std::string told;    // the hint line after SAVE
  };
  const std::vector<Case> cases = {
      {"unchanged", "L1E.BAS", keep, "SAVE TO L1E.BAS", "Nothing changed: L1E.BAS is as it was"},
      {"an entry changed", "L1E.BAS", Script(kEnter, Repeat("\b", 18), Line("tools"), kEnter), "SAVE TO L1E.BAS",
       "SUB VerticalMenu written back into L1E.BAS"},
      {"a name longer than the box has room for", "menus/GENERAL-LEDGER.BAS", keep, "SAVE TO ...LEDGER.BAS",
       "Nothing changed: menus/GENERAL-LEDGER.BAS is as it was"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TempWorkingDirectory dir;
    fs::create_directory(dir.path() / "menus");
    WriteFileBytes(dir.path() / c.file, bytes);
    {
      ScreenFixture edit;
      edit.Press(c.keys);
      ASSERT_EQ(edit.RunFrom(EditStart(content, SaveBackInto(c.file, bytes, found.place, false))),
                RunEnd::kScriptEnded);
      // Highlighted, as the chooser opens.
      edit.ExpectText(19, 28, "  " + c.shown + std::string(22 - c.shown.size(), ' '), 31);
    }
    ScreenFixture edit;
    edit.Press(Script(c.keys, kEnter));
    ASSERT_EQ(edit.RunFrom(EditStart(content, SaveBackInto(c.file, bytes, found.place, false))),
              RunEnd::kScriptEnded);
    const std::string hint = edit.screen().RowText(23, 2, 79);
    EXPECT_NE(hint.find(" " + c.told + " "), std::string::npos) << hint;
  }
}

// The lines as an editor may save them again: LF alone, UTF-8 look-alikes,
// a byte-order mark.
std::string InForm(const std::vector<std::string>& lines, const SavedForm& form) {
  std::string bytes = FileBytes(lines);
  if (form.lf_alone) std::erase(bytes, '\r');  // generated lines hold no other CR
  if (form.utf8) bytes = Utf8FileFromCp437(bytes);
  if (form.byte_order_mark) bytes.insert(0, "\xEF\xBB\xBF");
  return bytes;
}

// A menu an editor saved again (in UTF-8, with or without a byte-order
// mark, or with LF alone ending its lines) is read as the menu it holds and,
// with Enter at every question, written back byte for byte as it was found;
// a new menu made afterwards is vantgen's own CP437 with CR LF.
TEST(EditFlow, WritesAFileBackInTheFormItWasRead) {
  struct Form {
    std::string name;
    SavedForm form;
  };
  const std::vector<Form> forms = {
      {"utf8", {.utf8 = true}},
      {"utf8 with its mark", {.utf8 = true, .byte_order_mark = true}},
      {"LF alone", {.lf_alone = true}},
      {"utf8 with LF alone", {.utf8 = true, .lf_alone = true}},
  };
  for (const KindOnScreen& k : kKinds) {
    for (const Form& f : forms) {
      SCOPED_TRACE(std::string(FactsOf(k.kind).name) + ", " + f.name);
      const MenuContent content = SampleMenu(k.kind, FactsOf(k.kind).most);
      const std::string saved = InForm(MenuLines(content), f.form);
      ASSERT_NE(saved, FileBytes(MenuLines(content)));
      const MenuFileBytes as_written = MenuFileAsWritten(saved);
      ASSERT_FALSE(as_written.problem) << as_written.problem->message;
      EXPECT_EQ(as_written.form, f.form);
      const FoundMenu read = FindMenu(SplitProgram(saved), std::nullopt);
      ASSERT_TRUE(read.content) << read.problem.line << ": " << read.problem.message;
      EXPECT_EQ(*read.content, content);

      TempWorkingDirectory dir;
      WriteFileBytes(dir.path() / "MENU.BAS", saved);
      ScreenFixture edit;
      // Then a new vertical menu of two entries into KORBELIN.BAS.
      edit.Press(Script(KeepEverything(k, content), ToFirstEntry(MenuKind::kVertical, 2), Line("a"), Line("b"),
                        kEnter));
      ASSERT_EQ(edit.RunFrom(EditStart(*read.content, SaveBackInto("MENU.BAS", saved, read.place, false))),
                RunEnd::kScriptEnded);
      EXPECT_TRUE(ReadFileBytes(dir.path() / "MENU.BAS") == saved) << "written back as it was read";
      const std::string made = ReadFileBytes(dir.path() / "KORBELIN.BAS");
      EXPECT_NE(made.find("\xB3\r\n"), std::string::npos) << "a new menu in CP437 with CR LF";
    }
  }
}

}  // namespace
}  // namespace vantori
