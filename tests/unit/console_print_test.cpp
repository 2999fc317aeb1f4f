// Printing at the cursor: the integer print form, where an item starts, the
// pending wrap after column 80, scrolling of rows 1-24 with row 25 fixed,
// clearing, colours and the cursor.
#include <climits>
#include <cstdint>
#include <functional>
#include <ostream>
#include <string>
#include <utility>
#include <variant>
#include <vector>

#include <gtest/gtest.h>

#include "console/screen/clock.h"
#include "console/screen/console.h"
#include "tests/support/headless_terminal.h"
#include "console/screen/program_errors.h"

namespace vantori {
namespace {

class ConsolePrintTest : public testing::Test {
 protected:
  // Gives every row its own character and attribute ('A' in 1 on row 1, 'B'
  // in 2 on row 2, ...), so a scroll shows where each row went.
  void MarkRows() {
    for (int row = 1; row <= kScreenRows; ++row) {
      for (int col = 1; col <= kScreenCols; ++col) screen().Put(row, col, MarkOf(row));
    }
  }
  static Cell MarkOf(int row) {
    return Cell{static_cast<std::uint8_t>('A' + row - 1), static_cast<std::uint8_t>(row)};
  }
  TextScreen& screen() { return con.screen(); }

  FakeClock clock;
  HeadlessTerminal term{clock};
  Console con{term, clock};
};

// --- the integer print form ---------------------------------------------

struct PrintFormCase {
  long long value;
  const char* text;
};
void PrintTo(const PrintFormCase& c, std::ostream* os) { *os << c.value; }

class PrintFormTest : public testing::TestWithParam<PrintFormCase> {};

TEST_P(PrintFormTest, IsSignPositionDigitsAndOneBlank) {
  EXPECT_EQ(PrintForm(GetParam().value), GetParam().text);
}

INSTANTIATE_TEST_SUITE_P(Values, PrintFormTest,
                         testing::Values(PrintFormCase{0, " 0 "}, PrintFormCase{2, " 2 "},
                                         PrintFormCase{-3, "-3 "}, PrintFormCase{10, " 10 "},
                                         PrintFormCase{32767, " 32767 "},
                                         PrintFormCase{-32768, "-32768 "},
                                         PrintFormCase{2147483647, " 2147483647 "},
                                         PrintFormCase{-2147483648LL, "-2147483648 "},
                                         PrintFormCase{LLONG_MIN, "-9223372036854775808 "}));

TEST_F(ConsolePrintTest, IntegerItemsArePrintedInPrintForm) {
  con.Locate(3, 1);
  con.PrintItem(-3);
  con.PrintItem(2);
  con.PrintItem("|");
  EXPECT_EQ(screen().RowText(3, 1, 7), "-3  2 |");
}

// --- where an item starts -----------------------------------------------

struct ItemStartCase {
  int start_col;
  std::variant<std::string, long long> item;
  int row;  // where the item's first character lands (printed from row 5)
  int col;
};
void PrintTo(const ItemStartCase& c, std::ostream* os) {
  *os << "column " << c.start_col << ", ";
  if (const auto* text = std::get_if<std::string>(&c.item)) {
    *os << "text of " << text->size();
  } else {
    *os << "integer " << std::get<long long>(c.item);
  }
}

class PrintItemStartTest : public ConsolePrintTest, public testing::WithParamInterface<ItemStartCase> {};

TEST_P(PrintItemStartTest, AnItemThatDoesNotFitStartsTheNextRow) {
  const ItemStartCase& c = GetParam();
  const std::string text = std::holds_alternative<std::string>(c.item)
                               ? std::get<std::string>(c.item)
                               : PrintForm(std::get<long long>(c.item));
  con.Locate(5, c.start_col);
  std::visit([this](const auto& item) { con.PrintItem(item); }, c.item);

  EXPECT_EQ(screen().RowText(c.row, c.col, c.col + static_cast<int>(text.size()) - 1), text);
  if (c.row != 5) {
    EXPECT_EQ(screen().RowText(5, c.start_col), std::string(kScreenCols + 1 - c.start_col, ' '))
        << "nothing of the item stays on the row it did not fit";
  }
}

INSTANTIATE_TEST_SUITE_P(
    Items, PrintItemStartTest,
    testing::Values(
        // start column, item, where it lands
        ItemStartCase{75, std::string("ABCDEF"), 5, 75},  // exactly the room left
        ItemStartCase{76, std::string("ABCDEF"), 6, 1},   // one too many
        ItemStartCase{80, std::string("A"), 5, 80},
        ItemStartCase{80, std::string("AB"), 6, 1},
        ItemStartCase{1, std::string(80, 'x'), 5, 1},     // a whole row from column 1
        ItemStartCase{77, 12LL, 5, 77},                   // " 12 " fits in 4 cells
        ItemStartCase{78, 12LL, 6, 1},                    // its trailing blank counts
        ItemStartCase{76, -100LL, 5, 76},                 // "-100 " in 5 cells
        ItemStartCase{77, -100LL, 6, 1}));

TEST_F(ConsolePrintTest, AnItemLongerThanARowWrapsAfterColumn80) {
  std::string text;
  for (int i = 0; i < 100; ++i) text += static_cast<char>('0' + i % 10);

  con.Locate(3, 1);
  con.PrintItem(text);
  EXPECT_EQ(screen().RowText(3), text.substr(0, 80));
  EXPECT_EQ(screen().RowText(4, 1, 20), text.substr(80));
  EXPECT_EQ(screen().cursor_row, 4);
  EXPECT_EQ(screen().cursor_col, 21);

  // Not from column 1: it starts the next row first, then wraps again.
  con.Locate(10, 10);
  con.PrintItem(text);
  EXPECT_EQ(screen().RowText(10), std::string(80, ' '));
  EXPECT_EQ(screen().RowText(11), text.substr(0, 80));
  EXPECT_EQ(screen().RowText(12, 1, 20), text.substr(80));
}

// --- the pending wrap after column 80 -----------------------------------

TEST_F(ConsolePrintTest, TextEndingInColumn80ScrollsNothing) {
  MarkRows();
  con.Locate(24, 71);
  con.PrintItem("0123456789");
  EXPECT_EQ(screen().At(1, 1), MarkOf(1)) << "the screen scrolled";
  EXPECT_EQ(screen().RowText(24, 71), "0123456789");
  EXPECT_EQ(screen().cursor_row, 24);

  // The last cell of the screen takes a character without a scroll too.
  con.Locate(25, 80);
  con.PrintItem("Z");
  EXPECT_EQ(screen().At(25, 80).ch, 'Z');
  EXPECT_EQ(screen().At(1, 1), MarkOf(1)) << "the screen scrolled";
}

TEST_F(ConsolePrintTest, TheCharacterAfterColumn80GoesToTheNextRow) {
  con.Locate(10, 79);
  con.PrintItem("ab");
  con.PrintItem("c");
  EXPECT_EQ(screen().RowText(10, 79), "ab");
  EXPECT_EQ(screen().At(11, 1).ch, 'c');
  EXPECT_EQ(screen().cursor_row, 11);
  EXPECT_EQ(screen().cursor_col, 2);
}

TEST_F(ConsolePrintTest, EndLineAfterThePendingWrapMovesOneRow) {
  con.Locate(10, 1);
  con.PrintItem(std::string(80, '='));
  con.EndLine();
  con.PrintItem("next");
  EXPECT_EQ(screen().RowText(11, 1, 4), "next");
  EXPECT_EQ(screen().RowText(12), std::string(80, ' '));

  // On row 24 the same scrolls once, not twice.
  MarkRows();
  con.Locate(24, 1);
  con.PrintItem(std::string(80, '='));
  con.EndLine();
  EXPECT_EQ(screen().At(1, 1), MarkOf(2));
  EXPECT_EQ(screen().RowText(23), std::string(80, '='));
  EXPECT_EQ(screen().cursor_row, 24);
  EXPECT_EQ(screen().cursor_col, 1);
}

// --- scrolling ------------------------------------------------------------

struct LineEndCase {
  int row;
  bool scrolls;
};
void PrintTo(const LineEndCase& c, std::ostream* os) { *os << "row " << c.row; }

class PrintLineEndTest : public ConsolePrintTest, public testing::WithParamInterface<LineEndCase> {};

TEST_P(PrintLineEndTest, ScrollsRows1To24AndKeepsRow25) {
  const LineEndCase& c = GetParam();
  MarkRows();
  con.SetColor(14, 1);  // attr 30
  con.Locate(c.row, 5);
  con.EndLine();

  EXPECT_EQ(screen().cursor_col, 1);
  if (!c.scrolls) {
    EXPECT_EQ(screen().cursor_row, c.row + 1);
    for (int row = 1; row <= kScreenRows; ++row) EXPECT_EQ(screen().At(row, 1), MarkOf(row)) << "row " << row;
    return;
  }
  EXPECT_EQ(screen().cursor_row, 24);
  for (int row = 1; row <= 23; ++row) {
    for (int col = 1; col <= kScreenCols; ++col) {
      ASSERT_EQ(screen().At(row, col), MarkOf(row + 1)) << "row " << row << " col " << col;
    }
  }
  for (int col = 1; col <= kScreenCols; ++col) {
    ASSERT_EQ(screen().At(24, col), (Cell{' ', 30})) << "row 24 col " << col;
    ASSERT_EQ(screen().At(25, col), MarkOf(25)) << "row 25 col " << col;
  }
}

INSTANTIATE_TEST_SUITE_P(Rows, PrintLineEndTest,
                         testing::Values(LineEndCase{23, false}, LineEndCase{24, true},
                                         LineEndCase{25, true}));

// --- clearing and colours -----------------------------------------------

TEST_F(ConsolePrintTest, ClearScreenBlanksAllRowsInTheCurrentColour) {
  MarkRows();
  con.SetColor(15, 4);
  con.Locate(10, 10);
  con.ClearScreen();
  for (int row = 1; row <= kScreenRows; ++row) {
    for (int col = 1; col <= kScreenCols; ++col) {
      ASSERT_EQ(screen().At(row, col), (Cell{' ', 79})) << "row " << row << " col " << col;
    }
  }
  EXPECT_EQ(screen().cursor_row, 1);
  EXPECT_EQ(screen().cursor_col, 1);
}

struct ColorCase {
  int fg;
  int bg;
  int attr;
};
void PrintTo(const ColorCase& c, std::ostream* os) { *os << "COLOR " << c.fg << ", " << c.bg; }

class ConsoleSetColorTest : public ConsolePrintTest, public testing::WithParamInterface<ColorCase> {};

TEST_P(ConsoleSetColorTest, PrintsInTheAttributeOfForegroundAndBackground) {
  const ColorCase& c = GetParam();
  con.SetColor(c.fg, c.bg);
  con.Locate(1, 1);
  con.PrintItem("X");
  EXPECT_EQ(screen().At(1, 1).attr, c.attr) << "COLOR " << c.fg << ", " << c.bg;
  EXPECT_EQ(ColorAttr(c.fg, c.bg), c.attr) << "COLOR " << c.fg << ", " << c.bg;
}

INSTANTIATE_TEST_SUITE_P(
    Colors, ConsoleSetColorTest,
    testing::Values(
        // fg, bg, attr
        ColorCase{7, 0, 7}, ColorCase{0, 0, 0}, ColorCase{15, 0, 15},
        ColorCase{15, 1, 31}, ColorCase{15, 2, 47}, ColorCase{14, 4, 78}, ColorCase{15, 4, 79},
        ColorCase{15, 5, 95}, ColorCase{0, 7, 112},
        ColorCase{15, 9, 31},    // backgrounds 8-15 show as 0-7
        ColorCase{0, 15, 112},
        ColorCase{16, 0, 128},   // 16-31: blinking colour fg-16
        ColorCase{31, 1, 159}, ColorCase{20, 7, 244}, ColorCase{31, 15, 255}));

TEST_F(ConsolePrintTest, OutOfRangeArgumentsAreAnIllegalFunctionCall) {
  const std::vector<std::pair<const char*, std::function<void()>>> calls = {
      {"COLOR 32, 0", [&] { con.SetColor(32, 0); }},  {"COLOR -1, 0", [&] { con.SetColor(-1, 0); }},
      {"COLOR 0, 16", [&] { con.SetColor(0, 16); }},  {"COLOR 0, -1", [&] { con.SetColor(0, -1); }},
      {"LOCATE 0, 1", [&] { con.Locate(0, 1); }},     {"LOCATE 26, 1", [&] { con.Locate(26, 1); }},
      {"LOCATE 1, 0", [&] { con.Locate(1, 0); }},     {"LOCATE 1, 81", [&] { con.Locate(1, 81); }},
      {"LOCATE 26, 1, 1", [&] { con.Locate(26, 1, true); }},
  };
  con.SetColor(14, 1);
  con.Locate(7, 9, false);
  for (const auto& [statement, call] : calls) {
    try {
      call();
      ADD_FAILURE() << statement << " did not stop the program";
    } catch (const RuntimeError& error) {
      EXPECT_EQ(error.message(), "Illegal function call") << statement;
    }
    EXPECT_EQ(screen().attr, 30) << statement << " changed the colour";
    EXPECT_EQ(screen().cursor_row, 7) << statement << " moved the cursor";
    EXPECT_EQ(screen().cursor_col, 9) << statement << " moved the cursor";
    EXPECT_FALSE(screen().cursor_visible) << statement << " showed the cursor";
  }
}

TEST_F(ConsolePrintTest, LocateShowsOrHidesTheCursorOnlyWhenAsked) {
  EXPECT_FALSE(screen().cursor_visible) << "the cursor is hidden at start";
  con.Locate(5, 6, true);
  EXPECT_TRUE(screen().cursor_visible);
  EXPECT_EQ(screen().cursor_row, 5);
  EXPECT_EQ(screen().cursor_col, 6);
  con.Locate(25, 80);
  EXPECT_TRUE(screen().cursor_visible) << "LOCATE without the third argument keeps it";
  EXPECT_EQ(screen().cursor_row, 25);
  EXPECT_EQ(screen().cursor_col, 80);
  con.Locate(1, 1, false);
  EXPECT_FALSE(screen().cursor_visible);
}

}  // namespace
}  // namespace vantori
