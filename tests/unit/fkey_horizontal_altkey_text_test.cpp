// The generated BASIC text of the function-key, horizontal bar and
// alternate-key menus: each against the expected files in tests/golden, the
// values that change with the count, and the hot-letter rules.
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>

#include "console/cp437.h"
#include "emitters/alt_key_menu_text.h"
#include "emitters/entry_list.h"
#include "emitters/fkey_menu_text.h"
#include "emitters/generated_line.h"
#include "emitters/horizontal_menu_text.h"

namespace vantori {
namespace {

namespace fs = std::filesystem;

// ---------------------------------------------------------------- helpers

EntryList Entries(std::initializer_list<std::string_view> texts) {
  EntryList entries;
  // Texts go in from index 1 upward, so the first text lands at entries[1]. Each is converted from
  // UTF-8 to CP437, so "CAFÉ" reaches the generators as four bytes.
  int i = 1;
  for (std::string_view text : texts) entries[i++] = Cp437FromUtf8(text);
  return entries;
}

HotPositions Positions(std::initializer_list<int> ks) {
  // Value-initialised, so index 0 and every index past the list stay 0. Positions({9, 2}) sets
  // only [1] = 9 and [2] = 2.
  HotPositions positions{};
  int i = 1;
  for (int k : ks) positions[i++] = k;
  return positions;
}

// Generated lines are CP437 bytes; turning them back into UTF-8 lets the expectations be written
// with readable box characters such as "└───┘".
std::string Looks(const std::string& line) { return Utf8FromCp437(line); }

// Line `number` (from 1), as it looks.
std::string LineAt(const std::vector<std::string>& lines, int number) {
  // at() throws for a number past the end. Number 0 becomes a huge index and throws too.
  return Looks(lines.at(static_cast<std::size_t>(number - 1)));
}

// Consecutive lines expected from line `first` on.
void ExpectLinesFrom(const std::vector<std::string>& lines, int first, const std::vector<std::string>& expected) {
  for (std::size_t j = 0; j < expected.size(); ++j) {
    const int number = first + static_cast<int>(j);
    SCOPED_TRACE("line " + std::to_string(number));
    // Stops the comparison before LineAt could throw when the output is shorter than expected.
    // ASSERT returns only from this helper, so the test goes on.
    ASSERT_LE(number, static_cast<int>(lines.size()));
    EXPECT_EQ(LineAt(lines, number), expected[j]);
  }
}

// ---------------------------------------------------------------- golden files

std::string ReadFileBytes(const fs::path& file) {
  // Binary mode keeps every byte, line endings included, so golden files are compared exactly as
  // stored.
  std::ifstream in(file, std::ios::binary);
  if (!in) throw std::runtime_error("cannot read " + file.string());
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Caps Lock is on while vantgen runs, so typed letters arrive in the other case.
std::string WithCapsLock(std::string text) {
  // Only ASCII letters swap case; digits, punctuation and CP437 letters such as é pass unchanged.
  // "Cubs 1" becomes "cUBS 1".
  for (char& c : text) {
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    else if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return text;
}

// What a .keys file asks for: the kind (by its row in the MENUS pull-down),
// the count, the entries and, for the alternate-key kind, both passes of
// hot-letter positions.
struct TypedMenu {
  // 4 is the alternate-key menu, 5 the function-key menu and 6 the horizontal bar, counted the way
  // ReadTypedMenu counts Down presses from 4.
  int kind_row = 0;
  int n = 0;
  EntryList entries;
  // Only the alternate-key kind fills these two; for the other kinds they stay all zero.
  HotPositions shown_at{};
  HotPositions key_at{};
};

// Turns a .keys file into a list of steps and walks it with one cursor. Every successful Take or
// Expect moves the cursor forward, and any mismatch throws std::runtime_error, so a malformed file
// fails the test loudly.
class KeyReader {
 public:
  explicit KeyReader(const fs::path& file) {
    std::istringstream in(ReadFileBytes(file));
    std::string line;
    while (std::getline(in, line)) {
      if (line.empty()) continue;
      // The word before the first blank names the step; everything after it, further blanks
      // included, is the value. "text CUBS 1" is a typed step with value "CUBS 1", and a lone
      // "key" gives an empty value.
      const std::size_t blank = line.find(' ');
      const std::string word = line.substr(0, blank);
      if (word != "key" && word != "text") throw std::runtime_error("bad step: " + line);
      steps_.push_back({word == "text", blank == std::string::npos ? "" : line.substr(blank + 1)});
    }
  }

  // Only peeks, never advances. A typed step never matches a key name, even if its text reads
  // "Enter".
  bool AtKey(std::string_view name) const { return at_ < steps_.size() && !steps_[at_].typed && steps_[at_].value == name; }
  bool AtEnd() const { return at_ == steps_.size(); }
  std::string TakeKey() {
    // Throws at the end of the steps or when the next step is typed text rather than a key.
    if (at_ >= steps_.size() || steps_[at_].typed) throw std::runtime_error("expected a key");
    return steps_[at_++].value;
  }
  void Expect(std::string_view name) {
    if (TakeKey() != name) throw std::runtime_error("expected key " + std::string(name));
  }
  // Typed text up to and including Enter, as it arrives.
  std::string TakeLine() {
    std::string text;
    // Consecutive text steps are joined, each converted to CP437 and case-swapped. Running out of
    // steps before Enter throws.
    while (!AtKey("Enter")) {
      if (at_ >= steps_.size() || !steps_[at_].typed) throw std::runtime_error("expected typed text");
      text += WithCapsLock(Cp437FromUtf8(steps_[at_++].value));
    }
    // Steps past Enter so the next read starts after it; the Enter itself is not part of the
    // returned text.
    ++at_;
    return text;
  }

 private:
  struct Step {
    // True for a "text" line, false for a "key" line.
    bool typed;
    std::string value;
  };
  std::vector<Step> steps_;
  std::size_t at_ = 0;
};

// Replays the keystrokes in a fixed order: open MENUS, pick the kind, give the count, type the
// entries, then either the two position passes or the save. A file that strays from this order
// throws.
TypedMenu ReadTypedMenu(const fs::path& keys_file) {
  KeyReader keys(keys_file);
  TypedMenu menu;
  keys.Expect("Enter");  // MENUS
  // With no Down presses the chosen row is 4; two Downs make it 6, the horizontal bar.
  menu.kind_row = 4;
  while (keys.AtKey("Down")) {
    keys.TakeKey();
    ++menu.kind_row;
  }
  keys.Expect("Enter");
  switch (menu.kind_row) {
    case 4: menu.n = std::stoi(keys.TakeLine()); break;
    // The function key names the count: "F7" loses its first character and gives n = 7. stoi
    // throws if what follows is not a number.
    case 5: menu.n = std::stoi(keys.TakeKey().substr(1)) ; break;  // F2-F9
    case 6:
      // The horizontal count starts at 2 and each Right adds one, so three Rights give n = 5.
      menu.n = 2;
      while (keys.AtKey("Right")) {
        keys.TakeKey();
        ++menu.n;
      }
      keys.Expect("Enter");
      break;
    default: throw std::runtime_error("not a kind this test reads");
  }
  for (int i = 1; i <= menu.n; ++i) menu.entries[i] = keys.TakeLine();
  if (menu.kind_row == 4) {
    // Digits are untouched by the case swap, so stoi reads the typed positions as typed. The first
    // pass fills shown_at, the second key_at.
    for (int i = 1; i <= menu.n; ++i) menu.shown_at[i] = std::stoi(keys.TakeLine());
    for (int i = 1; i <= menu.n; ++i) menu.key_at[i] = std::stoi(keys.TakeLine());
  } else {
    keys.Expect("Enter");  // SAVE TO KORBELIN.BAS
  }
  // Leftover steps mean the file asks for more than this reader models, so it is refused rather
  // than half-read.
  if (!keys.AtEnd()) throw std::runtime_error("keys left after the generation");
  return menu;
}

TEST(MenuTextGolden, FunctionKeyHorizontalAndAltKeyMenusMatchTheExpectedFiles) {
  // Indexed by kind_row - 4: alternate-key, function-key, horizontal.
  int seen[3] = {0, 0, 0};
  for (const auto& item : fs::directory_iterator(GOLDEN_DIR)) {
    const fs::path bas = item.path();
    const std::string stem = bas.stem().string();
    if (bas.extension() != ".bas") continue;
    // The kind prefix may appear anywhere in the stem. Other .bas files in the folder are skipped.
    if (stem.find("altkey-") == std::string::npos && stem.find("fkey-") == std::string::npos &&
        stem.find("horizontal-") == std::string::npos) {
      continue;
    }
    SCOPED_TRACE(stem);
    fs::path keys = bas;
    // replace_extension changes the copy in place, so bas still names the .bas file read below.
    const TypedMenu menu = ReadTypedMenu(keys.replace_extension(".keys"));
    std::vector<std::string> lines;
    switch (menu.kind_row) {
      case 4: lines = AltKeyMenuText(menu.entries, menu.n, menu.shown_at, menu.key_at); break;
      case 5: lines = FkeyMenuText(menu.entries, menu.n); break;
      case 6: lines = HorizontalMenuText(menu.entries, menu.n); break;
    }
    // ReadTypedMenu throws for any other row, so kind_row is 4 to 6 here and the index stays in
    // range.
    ++seen[menu.kind_row - 4];
    const std::string actual = FileBytes(lines);
    const std::string expected = ReadFileBytes(bas);
    // The first check shows any difference as readable text; the second insists on identical
    // bytes.
    EXPECT_EQ(Utf8FromCp437(actual), Utf8FromCp437(expected));
    EXPECT_TRUE(actual == expected) << "bytes differ from " << bas;
  }
  // Each kind must be covered by exactly two golden files, so a missing or extra file fails here.
  for (int count : seen) EXPECT_EQ(count, 2) << "expected files missing in " << GOLDEN_DIR;
}

// ---------------------------------------------------------------- function-key menu

TEST(FkeyMenuText, NineEntries) {
  const auto lines = FkeyMenuText(Entries({"ITEM 1", "B", "C", "D", "E", "F", "G", "H", "I"}), 9);
  // Line count is 39 + 2n; nine entries give 57.
  EXPECT_EQ(lines.size(), 57u);
  // The DIM bound is n + 2: 11 for nine entries.
  ExpectLinesFrom(lines, 5, {"DIM menu$(0 to 11 )"});
  ExpectLinesFrom(lines, 11, {"menu$( 11 ) =\"└───────────────────────┘"});
  ExpectLinesFrom(lines, 25, {R"(menu$( 1 ) = side$ + "  F 1  = ITEM 1        "+ side$)"});
  ExpectLinesFrom(lines, 33, {
      R"(menu$( 9 ) = side$ + "  F 9  = I             "+ side$)",
      R"(menu$( 10 ) = side$ +"  F 10 = EXIT PROGRAM  "+ side$)",
      "FOR set = 0 to  11 ",
  });
  // Cases 59 to 67 are F1 to F9; F10's case 68 is written with a different spacing.
  ExpectLinesFrom(lines, 43, {
      "SELECT CASE keymove", "CASE 59 :END", "CASE 60 :END", "CASE 61 :END", "CASE 62 :END", "CASE 63 :END",
      "CASE 64 :END",        "CASE 65 :END", "CASE 66 :END", "CASE 67 :END", "CASE 68: END", "END SELECT",
      "LOOP",                "END",          "END SUB",
  });
}

// The values that change with n: the DIM bounds, the F10 line's index, the
// loop's end and the last function-key case before F10's.
TEST(FkeyMenuText, ValuesThatDependOnTheCount) {
  for (int n = 2; n <= 9; ++n) {
    SCOPED_TRACE("n = " + std::to_string(n));
    EntryList entries;
    for (int i = 1; i <= n; ++i) entries[i] = "E" + std::to_string(i);
    const auto lines = FkeyMenuText(entries, n);
    // Two entries give 43 lines, nine give 57.
    ASSERT_EQ(static_cast<int>(lines.size()), 39 + 2 * n);
    const std::string bound = std::to_string(n + 2);
    EXPECT_EQ(LineAt(lines, 5), "DIM menu$(0 to " + bound + " )");
    EXPECT_EQ(LineAt(lines, 25 + n), "menu$( " + std::to_string(n + 1) + " ) = side$ +\"  F 10 = EXIT PROGRAM  \"+ side$");
    EXPECT_EQ(LineAt(lines, 26 + n), "FOR set = 0 to  " + bound + " ");
    // The last function-key case is 58 + n, the scan code of F(n). n = 9 gives 67, F9.
    EXPECT_EQ(LineAt(lines, 34 + 2 * n), "CASE " + std::to_string(58 + n) + " :END");
    EXPECT_EQ(LineAt(lines, 35 + 2 * n), "CASE 68: END");
  }
}

// The quoted part is 23 characters for every entry of up to 14 characters,
// written exactly as typed.
TEST(FkeyMenuText, EntriesAreFilledToTheMenuWidth) {
  struct Case {
    std::string_view entry;
    std::string_view line;
  };
  // "  F 1  = " is 9 characters and the entry is padded to 14, making 23. The empty and all-blank
  // entries give the same line, quotes are not escaped, and É counts as one character because it
  // is one CP437 byte.
  const Case cases[] = {
      {"", R"(menu$( 1 ) = side$ + "  F 1  =               "+ side$)"},
      {"   ", R"(menu$( 1 ) = side$ + "  F 1  =               "+ side$)"},
      {"x", R"(menu$( 1 ) = side$ + "  F 1  = x             "+ side$)"},
      {"ABCDEFGHIJKLMN", R"(menu$( 1 ) = side$ + "  F 1  = ABCDEFGHIJKLMN"+ side$)"},
      {R"(a "b")", R"(menu$( 1 ) = side$ + "  F 1  = a "b"         "+ side$)"},
      {"CAFÉ", R"(menu$( 1 ) = side$ + "  F 1  = CAFÉ          "+ side$)"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.entry);
    EXPECT_EQ(LineAt(FkeyMenuText(Entries({c.entry, "B"}), 2), 25), c.line);
  }
}

// ---------------------------------------------------------------- horizontal bar menu

TEST(HorizontalMenuText, SevenEntriesOfTenCharactersTouchEachOther) {
  const auto lines = HorizontalMenuText(
      Entries({"AAAAAAAAAA", "BBBBBBBBBB", "CCCCCCCCCC", "DDDDDDDDDD", "EEEEEEEEEE", "FFFFFFFFFF", "GGGGGGGGGG"}), 7);
  // 30 + 2n lines: 44 for seven entries.
  ASSERT_EQ(lines.size(), 44u);
  ExpectLinesFrom(lines, 7, {
      R"(LOCATE tr, 1: PRINT space$(3) +"AAAAAAAAAA" + space$( 0 )  +"BBBBBBBBBB" + space$( 0 ) +"CCCCCCCCCC")"
      R"( + space$( 0 ) + "DDDDDDDDDD" + space$( 0 ) + "EEEEEEEEEE" + space$( 0 ) + "FFFFFFFFFF")"
      R"( + space$( 0 ) + "GGGGGGGGGG" + space$( 0 ) + "EXIT)",
      "col% =  4 ",
  });
  // Entry i sits at column 4 + 10(i - 1), and EXIT at 4 + 7 * 10 = 74.
  ExpectLinesFrom(lines, 12, {
      R"(CASE 4 : opt$ = "AAAAAAAAAA)",  R"(CASE 14 : opt$ = "BBBBBBBBBB)", R"(CASE 24 : opt$ = "CCCCCCCCCC)",
      R"(CASE 34 : opt$ = "DDDDDDDDDD)", R"(CASE 44 : opt$ = "EEEEEEEEEE)", R"(CASE 54 : opt$ = "FFFFFFFFFF)",
      R"(CASE 64 : opt$ = "GGGGGGGGGG)", R"(CASE 74 : opt$ ="EXIT)",
  });
  // 75 and 77 step by the width (the PC Left and Right arrow scan codes); 71 and 79 jump to EXIT's
  // column. The IF line wraps past either end.
  ExpectLinesFrom(lines, 28, {
      "IF col% = 4 THEN END",      "IF col% = 14 THEN END",      "IF col% = 24 THEN END",
      "IF col% = 34 THEN END",     "IF col% = 44 THEN END",      "IF col% = 54 THEN END",
      "IF col% = 64 THEN END",     "IF col% = 74 THEN END",      "CASE 75: col% = col% - 10 ",
      "cASE 77: col% = col% + 10 ", "CASE 71: col% =  74 ",      "CASE 79: col% =  74 ",
      "END SELECT",
      "IF col% < 4  THEN col% = 74 ELSE IF col% > 74 THEN col% = 4 ",
      "LOOP", "END", "END SUB",
  });
}

TEST(HorizontalMenuText, TwoEntriesOfTenCharacters) {
  const auto lines = HorizontalMenuText(Entries({"ABCDEFGHIJ", "KLMNOPQRST"}), 2);
  // Two entries give 34 lines. Width 22: columns 14 and 36, then EXIT at 14 + 2 * 22 = 58.
  ASSERT_EQ(lines.size(), 34u);
  ExpectLinesFrom(lines, 7, {
      R"(LOCATE tr, 1: PRINT space$(13) +"ABCDEFGHIJ" + space$( 12 ) +"KLMNOPQRST" + space$( 12 ) + "EXIT)",
      "col% =  14 ", "DO", "DO", "SELECT CASE col%",
      R"(CASE 14 : opt$ = "ABCDEFGHIJ)", R"(CASE 36 : opt$ = "KLMNOPQRST)", R"(CASE 58 : opt$ ="EXIT)",
  });
  ExpectLinesFrom(lines, 26, {"CASE 75: col% = col% - 22 ", "cASE 77: col% = col% + 22 ", "CASE 71: col% =  58 ",
                              "CASE 79: col% =  58 "});
}

// The layout for every count: the opening blanks, the first column (where
// the highlight starts), the step of the arrows and EXIT's column.
TEST(HorizontalMenuText, LayoutForEachCount) {
  struct Case {
    int n, lead, width, first, exit;
  };
  // first is always lead + 1 and exit = first + n * width. For n = 3: 12 + 3 * 18 = 66.
  const Case cases[] = {
      {2, 13, 22, 14, 58}, {3, 11, 18, 12, 66}, {4, 11, 12, 12, 60},
      {5, 9, 10, 10, 60},  {6, 7, 10, 8, 68},   {7, 3, 10, 4, 74},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("n = " + std::to_string(c.n));
    EntryList entries;
    for (int i = 1; i <= c.n; ++i) entries[i] = "E";
    const auto lines = HorizontalMenuText(entries, c.n);
    ASSERT_EQ(static_cast<int>(lines.size()), 30 + 2 * c.n);
    // Numbers are written with one blank on each side, as the generator writes them.
    const auto p = [](int x) { return " " + std::to_string(x) + " "; };
    // With one-character entries the gap after the first is width - 1: 21 for n = 2.
    EXPECT_TRUE(LineAt(lines, 7).starts_with("LOCATE tr, 1: PRINT space$(" + std::to_string(c.lead) + ") +\"E\" + space$(" +
                                             p(c.width - 1) + ")"));
    EXPECT_TRUE(LineAt(lines, 7).ends_with(" + \"EXIT"));
    EXPECT_EQ(LineAt(lines, 8), "col% = " + p(c.first));
    for (int i = 1; i <= c.n; ++i) {
      // Entry i's case uses column first + (i - 1) * width.
      EXPECT_EQ(LineAt(lines, 11 + i), "CASE" + p(c.first + (i - 1) * c.width) + ": opt$ = \"E");
    }
    EXPECT_EQ(LineAt(lines, 12 + c.n), "CASE" + p(c.exit) + ": opt$ =\"EXIT");
    // The Left-arrow line sits at 22 + 2n, and the wrap line five lines later.
    EXPECT_EQ(LineAt(lines, 22 + 2 * c.n), "CASE 75: col% = col% -" + p(c.width));
    EXPECT_EQ(LineAt(lines, 27 + 2 * c.n), "IF col% <" + p(c.first) + " THEN col% =" + p(c.exit) + "ELSE IF col% >" +
                                     p(c.exit) + "THEN col% =" + p(c.first));
    const HorizontalLayout layout = HorizontalLayoutFor(c.n);
    // Checks the same relation directly on the layout the generator uses.
    EXPECT_EQ(layout.exit, layout.first + c.n * layout.width);
  }
}

// The pieces between the entries differ by count and position.
TEST(HorizontalMenuText, BarLinePiecesForThreeEntries) {
  // For n = 3 (width 18) each gap is the width minus the entry's length: "A" leaves 17, "BB" 16
  // and "" 18.
  EXPECT_EQ(LineAt(HorizontalMenuText(Entries({"A", "BB", ""}), 3), 7),
            R"(LOCATE tr, 1: PRINT space$(11) +"A" + space$( 17 )  +"BB" + space$( 16 ) +"" + space$( 18 ) + "EXIT)");
}

// ---------------------------------------------------------------- alternate-key menu

TEST(AltKeyMenuText, ColumnsForEachCount) {
  struct Case {
    int n;
    std::vector<int> cols;
  };
  // n + 1 columns, the last for Quit. For n = 2 the step is 22: 15, 37, 59.
  const Case cases[] = {
      {2, {15, 37, 59}},
      {3, {15, 30, 45, 60}},
      {4, {12, 24, 36, 48, 60}},
      {5, {10, 20, 30, 40, 50, 60}},
      {6, {10, 20, 30, 40, 50, 60, 70}},
      {7, {2, 12, 22, 32, 42, 52, 62, 72}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("n = " + std::to_string(c.n));
    EntryList entries;
    HotPositions at{};
    for (int i = 1; i <= c.n; ++i) {
      // Position 1 in both passes makes A the hot letter, so "AB" is shown as "Ab".
      entries[i] = "AB";
      at[i] = 1;
    }
    const auto lines = AltKeyMenuText(entries, c.n, at, at);
    // 19 + 3n lines.
    ASSERT_EQ(static_cast<int>(lines.size()), 19 + 3 * c.n);
    for (int j = 1; j <= c.n + 1; ++j) {
      EXPECT_EQ(LineAt(lines, 4 + j), "col" + std::to_string(j) + " = " + std::to_string(c.cols[j - 1]) + " ");
    }
    const std::string quit = "col" + std::to_string(c.n + 1);
    ExpectLinesFrom(lines, 6 + c.n, {"color fc, bc", "LOCATE row, 1: PRINT STRING$(80, 0)",
                                     "LOCATE row," + quit + ": PRINT\"Quit", "LOCATE row, col1: PRINT\"Ab"});
  }
}

// The first pass's positions recase the shown entries; the second pass's
// choose the keys. A small letter takes its capital's code and is named as
// typed; two entries may share a letter.
TEST(AltKeyMenuText, HotLettersShownAndKeyed) {
  // Shown positions 9, 2, 1, 3 give "abcdefghI", "xY", "Papa" and "paPa". The same key positions
  // pick i, y, P and P, with codes 23, 21, 25 and 25.
  const auto lines = AltKeyMenuText(Entries({"abcdefghi", "Xy", "PAPA", "PAPA"}), 4, Positions({9, 2, 1, 3}),
                                    Positions({9, 2, 1, 3}));
  ASSERT_EQ(lines.size(), 31u);
  ExpectLinesFrom(lines, 12, {
      "LOCATE row,col5: PRINT\"Quit",
      "LOCATE row, col1: PRINT\"abcdefghI",
      "LOCATE row, col2: PRINT\"xY",
      "LOCATE row, col3: PRINT\"Papa",
      "LOCATE row, col4: PRINT\"paPa",
  });
  ExpectLinesFrom(lines, 22, {
      "SELECT CASE keymove",
      "CASE 16: END   'ALT Q",
      "CASE 23 : END  'ALT i",
      "CASE 21 : END  'ALT y",
      "CASE 25 : END  'ALT P",
      "CASE 25 : END  'ALT P",
      "end select",
      "LOOP",
      "END",
      "END SUB",
  });
}

TEST(AltKeyMenuText, SecondPassPositionsChooseTheKeys) {
  // Shown positions of 1 only recase ("Cubs"); key positions 4 and 3 pick S (31) and T (20).
  const auto lines = AltKeyMenuText(Entries({"CUBS", "METS"}), 2, Positions({1, 1}), Positions({4, 3}));
  EXPECT_EQ(LineAt(lines, 11), "LOCATE row, col1: PRINT\"Cubs");
  ExpectLinesFrom(lines, 19, {"CASE 16: END   'ALT Q", "CASE 31 : END  'ALT S", "CASE 20 : END  'ALT T"});
}

TEST(AltKeyMenuText, HotLetterCodes) {
  struct Case {
    char letter;
    std::optional<int> code;
  };
  // Either case of an ASCII letter gives the same Alt scan code. Q, non-letters, the characters
  // next to A-Z and a-z, and CP437 letters give none.
  const Case cases[] = {
      {'A', 30}, {'a', 30}, {'B', 48}, {'M', 50}, {'N', 49}, {'O', 24}, {'P', 25}, {'p', 25}, {'R', 19},
      {'W', 17}, {'Z', 44}, {'z', 44}, {'Q', std::nullopt}, {'q', std::nullopt}, {'1', std::nullopt},
      {' ', std::nullopt}, {'@', std::nullopt}, {'[', std::nullopt}, {'`', std::nullopt}, {'{', std::nullopt},
      {'\x82', std::nullopt},  // é
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(1, c.letter));
    EXPECT_EQ(HotLetterCode(c.letter), c.code);
  }
}

TEST(AltKeyMenuText, WhichPositionsNameAHotLetter) {
  struct Case {
    std::string_view entry;
    int k;
    bool usable;
  };
  // A position counts only if it is 1 to 9, inside the entry, and names an ASCII letter other than
  // Q in either case.
  const Case cases[] = {
      {"PHILLIES", 1, true},   {"PHILLIES", 8, true},   {"PHILLIES", 9, false},  // past the end
      {"ABCDEFGHIJ", 9, true}, {"ABCDEFGHIJ", 10, false},                         // only the first nine
      {"ABC", 0, false},       {"ABC", -1, false},                                // not a position
      {"AQB", 2, false},       {"AqB", 2, false},                                 // Q quits every menu
      {"A1B", 2, false},       {"A B", 2, false},       {"A)B", 2, false},
      {"AbC", 2, true},                                                           // a small letter
      {"", 1, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.entry) + " at " + std::to_string(c.k));
    EXPECT_EQ(IsHotLetterPosition(c.entry, c.k), c.usable);
  }
}

TEST(AltKeyMenuText, WhichEntriesHaveAHotLetter) {
  struct Case {
    std::string_view entry;
    bool has;
  };
  // Any usable letter among the first nine characters is enough: "é b" qualifies through b at
  // position 3, and "QZ" through Z.
  const Case cases[] = {
      {"", false},         {"123", false},    {"Q", false},  {"q-Q 1", false},
      {"123456789A", false},  // only the first nine count
      {"12345678a", true}, {"QZ", true},      {"é b", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.entry);
    EXPECT_EQ(HasHotLetter(Cp437FromUtf8(c.entry)), c.has);
  }
}

TEST(AltKeyMenuText, Recasing) {
  struct Case {
    std::string_view entry;
    int k;
    std::string_view shown;
  };
  // The letter at position k becomes a capital and every other ASCII letter becomes small; É and
  // digits keep their form.
  const Case cases[] = {
      {"PHILLIES", 1, "Phillies"}, {"EXPOS", 2, "eXpos"},     {"UL)PSVBFX", 4, "ul)Psvbfx"},
      {"ul)pSvbfx", 4, "ul)Psvbfx"}, {"ABCDEFGHI", 9, "abcdefghI"},
      {"CAFÉ 1", 1, "CafÉ 1"},  // only A-Z and a-z change case
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.entry);
    EXPECT_EQ(Utf8FromCp437(Recased(Cp437FromUtf8(c.entry), c.k)), c.shown);
  }
}

// ---------------------------------------------------------------- refusals

// Counts the choosers never offer, texts too long for the menu and positions
// without a hot letter are refused rather than written as a broken menu.
TEST(MenuText, RefusesWhatWouldBreakTheMenu) {
  // The function-key menu takes at most 14 characters per entry (15 is refused) and the horizontal
  // bar 10 (11 is refused).
  EXPECT_THROW(FkeyMenuText(Entries({"ABCDEFGHIJKLMNO", "B"}), 2), std::invalid_argument);
  EXPECT_THROW(HorizontalMenuText(Entries({"ABCDEFGHIJK", "B"}), 2), std::invalid_argument);
  // The function-key menu takes counts 2 to 9; the horizontal and alternate-key menus take 2 to 7.
  for (int n : {1, 10}) EXPECT_THROW(FkeyMenuText(Entries({"A", "B"}), n), std::invalid_argument);
  for (int n : {1, 8}) {
    EXPECT_THROW(HorizontalMenuText(Entries({"A", "B"}), n), std::invalid_argument);
    EXPECT_THROW(AltKeyMenuText(Entries({"A", "B"}), n, Positions({1, 1}), Positions({1, 1})),
                 std::invalid_argument);
  }
  // A key position naming Q is refused.
  EXPECT_THROW(AltKeyMenuText(Entries({"AB", "QB"}), 2, Positions({1, 1}), Positions({1, 2})),
               std::invalid_argument);
  // A shown position naming Q is refused as well.
  EXPECT_THROW(AltKeyMenuText(Entries({"AB", "QB"}), 2, Positions({1, 2}), Positions({1, 1})),
               std::invalid_argument);
  // Position 3 lies past the end of "CD", so it names no letter.
  EXPECT_THROW(AltKeyMenuText(Entries({"AB", "CD"}), 2, Positions({1, 3}), Positions({1, 1})),
               std::invalid_argument);
}

}  // namespace
}  // namespace vantori
