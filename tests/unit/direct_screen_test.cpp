// The routines that paint straight into the cells: PrintAt, DrawBox,
// ClearRect, FillRect and PaintRect, with the keep value 255, the box styles
// and the edge cases the screens rely on. None of them touches the cursor or
// the colour the cursor services print with.
#include <array>
#include <cstdint>
#include <functional>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "console/pc/direct_screen.h"
#include "console/screen/text_screen.h"

namespace vantori {
namespace {

// A screen where every cell differs: character and attribute both follow the
// cell's place, so any write shows and any attribute kept can be told apart.
TextScreen PatternedScreen() {
  TextScreen screen;
  for (int row = 1; row <= kScreenRows; ++row) {
    for (int col = 1; col <= kScreenCols; ++col) {
      screen.Put(row, col, Cell{static_cast<std::uint8_t>('a' + (row + col) % 26),
                                static_cast<std::uint8_t>((row * 7 + col) % 254)});
    }
  }
  screen.cursor_row = 12;
  screen.cursor_col = 34;
  screen.attr = 30;
  return screen;
}

// Every cell outside `changed` (a set of (row, col)) is as in `before`.
void ExpectOnlyChanged(const TextScreen& after, const TextScreen& before,
                       const std::function<bool(int, int)>& changed, const std::string& what) {
  for (int row = 1; row <= kScreenRows; ++row) {
    for (int col = 1; col <= kScreenCols; ++col) {
      if (changed(row, col)) continue;
      ASSERT_EQ(after.At(row, col), before.At(row, col)) << what << ": row " << row << " col " << col;
    }
  }
}

bool Inside(int row, int col, int top, int left, int bottom, int right) {
  return row >= top && row <= bottom && col >= left && col <= right;
}

// --- PrintAt ------------------------------------------------------------------

TEST(DirectScreenTest, PrintAtWritesCharactersAndAttribute) {
  TextScreen screen = PatternedScreen();
  const TextScreen before = screen;
  PrintAt(screen, "Hello", 8, 17, 79);
  for (int i = 0; i < 5; ++i) EXPECT_EQ(screen.At(8, 17 + i), (Cell{static_cast<std::uint8_t>("Hello"[i]), 79}));
  ExpectOnlyChanged(screen, before, [](int r, int c) { return r == 8 && c >= 17 && c <= 21; }, "PrintAt");
}

TEST(DirectScreenTest, PrintAtWithAnEmptyTextChangesNothing) {
  TextScreen screen = PatternedScreen();
  const TextScreen before = screen;
  PrintAt(screen, "", 8, 17, 79);
  EXPECT_EQ(screen, before);
}

TEST(DirectScreenTest, PrintAtWithKeepValueKeepsEveryAttribute) {
  for (int keep : {255, -1}) {
    TextScreen screen = PatternedScreen();
    const TextScreen before = screen;
    PrintAt(screen, "KEEP", 3, 5, keep);
    for (int i = 0; i < 4; ++i) {
      EXPECT_EQ(screen.At(3, 5 + i).ch, "KEEP"[i]) << "attr " << keep;
      EXPECT_EQ(screen.At(3, 5 + i).attr, before.At(3, 5 + i).attr) << "attr " << keep;
    }
  }
}

TEST(DirectScreenTest, PrintAtContinuesPastTheRowEndInColumn1OfTheNextRow) {
  TextScreen screen = PatternedScreen();
  const TextScreen before = screen;
  PrintAt(screen, "ABCDE", 10, 78, 47);
  EXPECT_EQ(screen.RowText(10, 78, 80), "ABC");
  EXPECT_EQ(screen.RowText(11, 1, 2), "DE");
  EXPECT_EQ(screen.At(11, 2).attr, 47);
  ExpectOnlyChanged(screen, before,
                    [](int r, int c) { return (r == 10 && c >= 78) || (r == 11 && c <= 2); }, "PrintAt");
}

TEST(DirectScreenTest, PrintAtWritesControlCodesAsCharacters) {
  TextScreen screen = PatternedScreen();
  PrintAt(screen, std::string("\r\n\a\0", 4), 4, 4, 15);
  EXPECT_EQ(screen.At(4, 4).ch, 13);
  EXPECT_EQ(screen.At(4, 5).ch, 10);
  EXPECT_EQ(screen.At(4, 6).ch, 7);
  EXPECT_EQ(screen.At(4, 7).ch, 0);
}

// --- DrawBox ------------------------------------------------------------------

struct BoxCase {
  int style;
  // Horizontal, vertical, top-left, top-right, bottom-left, bottom-right.
  std::array<std::uint8_t, 6> chars;
};
void PrintTo(const BoxCase& c, std::ostream* os) { *os << "style " << c.style; }

class DirectScreenBoxTest : public testing::TestWithParam<BoxCase> {};

TEST_P(DirectScreenBoxTest, DrawsTheFrameInTheStyleAndLeavesTheInside) {
  const BoxCase& c = GetParam();
  const auto [horizontal, vertical, top_left, top_right, bottom_left, bottom_right] = c.chars;
  const int top = 18, left = 25, bottom = 22, right = 53;
  TextScreen screen = PatternedScreen();
  const TextScreen before = screen;
  DrawBox(screen, top, left, bottom, right, c.style, 78);

  auto expect = [&](int row, int col, std::uint8_t ch) {
    EXPECT_EQ(screen.At(row, col), (Cell{ch, 78})) << "style " << c.style << ", row " << row << " col " << col;
  };
  expect(top, left, top_left);
  expect(top, right, top_right);
  expect(bottom, left, bottom_left);
  expect(bottom, right, bottom_right);
  for (int col = left + 1; col < right; ++col) {
    expect(top, col, horizontal);
    expect(bottom, col, horizontal);
  }
  for (int row = top + 1; row < bottom; ++row) {
    expect(row, left, vertical);
    expect(row, right, vertical);
  }
  ExpectOnlyChanged(screen, before,
                    [&](int r, int col) {
                      return Inside(r, col, top, left, bottom, right) &&
                             !Inside(r, col, top + 1, left + 1, bottom - 1, right - 1);
                    },
                    "style " + std::to_string(c.style));
}

INSTANTIATE_TEST_SUITE_P(
    Styles, DirectScreenBoxTest,
    testing::Values(
        // style   ─/═   │/║  corners: top-left, top-right, bottom-left, bottom-right
        BoxCase{1, {196, 179, 218, 191, 192, 217}},
        BoxCase{2, {205, 186, 201, 187, 200, 188}},
        BoxCase{3, {205, 179, 213, 184, 212, 190}},
        BoxCase{4, {196, 186, 214, 183, 211, 189}},
        BoxCase{219, {219, 219, 219, 219, 219, 219}},  // any other style: its own code
        BoxCase{0, {0, 0, 0, 0, 0, 0}},
        BoxCase{5, {5, 5, 5, 5, 5, 5}},
        BoxCase{256 + 2, {205, 186, 201, 187, 200, 188}}));  // only the low byte counts

TEST(DirectScreenTest, DrawBoxWithOneInnerRowLeavesThatRowsInside) {
  TextScreen screen = PatternedScreen();
  const TextScreen before = screen;
  DrawBox(screen, 15, 10, 17, 20, 1, 31);
  EXPECT_EQ(screen.At(15, 10).ch, 218);
  EXPECT_EQ(screen.At(15, 20).ch, 191);
  EXPECT_EQ(screen.At(17, 10).ch, 192);
  EXPECT_EQ(screen.At(17, 20).ch, 217);
  EXPECT_EQ(screen.At(16, 10), (Cell{179, 31}));
  EXPECT_EQ(screen.At(16, 20), (Cell{179, 31}));
  for (int col = 11; col <= 19; ++col) EXPECT_EQ(screen.At(16, col), before.At(16, col)) << "col " << col;
}

TEST(DirectScreenTest, DrawBoxWithKeepValueWritesOnlyCharacters) {
  TextScreen screen = PatternedScreen();
  const TextScreen before = screen;
  DrawBox(screen, 2, 2, 5, 9, 2, -1);
  for (int row = 2; row <= 5; ++row) {
    for (int col = 2; col <= 9; ++col) EXPECT_EQ(screen.At(row, col).attr, before.At(row, col).attr);
  }
  EXPECT_EQ(screen.At(2, 2).ch, 201);
  EXPECT_EQ(screen.At(5, 9).ch, 188);
}

// --- rectangles ---------------------------------------------------------------

struct RectCase {
  const char* what;
  std::function<void(TextScreen&)> draw;
  int top, left, bottom, right;
  int ch;    // the character every cell gets, or -1: kept
  int attr;  // the attribute every cell gets, or -1: kept
};
void PrintTo(const RectCase& c, std::ostream* os) { *os << c.what; }

class DirectScreenRectTest : public testing::TestWithParam<RectCase> {};

TEST_P(DirectScreenRectTest, TouchesExactlyTheRectangle) {
  const RectCase& c = GetParam();
  TextScreen screen = PatternedScreen();
  const TextScreen before = screen;
  c.draw(screen);
  for (int row = c.top; row <= c.bottom; ++row) {
    for (int col = c.left; col <= c.right; ++col) {
      const Cell old = before.At(row, col);
      const Cell expected{c.ch < 0 ? old.ch : static_cast<std::uint8_t>(c.ch),
                          c.attr < 0 ? old.attr : static_cast<std::uint8_t>(c.attr)};
      ASSERT_EQ(screen.At(row, col), expected) << c.what << ": row " << row << " col " << col;
    }
  }
  ExpectOnlyChanged(screen, before, [&](int r, int col) { return Inside(r, col, c.top, c.left, c.bottom, c.right); },
                    c.what);
}

INSTANTIATE_TEST_SUITE_P(
    Rectangles, DirectScreenRectTest,
    testing::Values(
        RectCase{"ClearRect", [](TextScreen& s) { ClearRect(s, 5, 10, 9, 30, 95); }, 5, 10, 9, 30, ' ', 95},
        // The hint line: blanks, colours kept.
        RectCase{"ClearRect keep", [](TextScreen& s) { ClearRect(s, 23, 2, 23, 79, -1); }, 23, 2, 23, 79, ' ', -1},
        RectCase{"ClearRect 255", [](TextScreen& s) { ClearRect(s, 3, 3, 4, 4, 255); }, 3, 3, 4, 4, ' ', -1},
        RectCase{"ClearRect one row", [](TextScreen& s) { ClearRect(s, 16, 27, 16, 53, 95); }, 16, 27, 16, 53, ' ', 95},
        RectCase{"ClearRect one cell", [](TextScreen& s) { ClearRect(s, 7, 7, 7, 7, 112); }, 7, 7, 7, 7, ' ', 112},
        // The backdrop: the whole screen, the displayed page given as -1.
        RectCase{"FillRect whole screen", [](TextScreen& s) { FillRect(s, 1, 1, 25, 80, 15, 219, -1); }, 1, 1, 25,
                 80, 219, 15},
        RectCase{"FillRect page 0", [](TextScreen& s) { FillRect(s, 2, 3, 4, 5, 31, 177, 0); }, 2, 3, 4, 5, 177, 31},
        RectCase{"FillRect keep", [](TextScreen& s) { FillRect(s, 2, 3, 4, 5, 255, 'x', -1); }, 2, 3, 4, 5, 'x', -1},
        RectCase{"FillRect low byte of the character", [](TextScreen& s) { FillRect(s, 2, 3, 2, 5, 7, 256 + 'y', 0); },
                 2, 3, 2, 5, 'y', 7},
        RectCase{"PaintRect", [](TextScreen& s) { PaintRect(s, 10, 20, 12, 60, 112); }, 10, 20, 12, 60, -1, 112},
        RectCase{"PaintRect one row", [](TextScreen& s) { PaintRect(s, 12, 1, 12, 80, 47); }, 12, 1, 12, 80, -1, 47},
        // PaintRect has no keep value: 255 is stored as it is.
        RectCase{"PaintRect 255", [](TextScreen& s) { PaintRect(s, 6, 6, 8, 8, 255); }, 6, 6, 8, 8, -1, 255},
        RectCase{"PaintRect -1", [](TextScreen& s) { PaintRect(s, 6, 6, 8, 8, -1); }, 6, 6, 8, 8, -1, 255}));

// --- the cursor and the print colour ------------------------------------------

TEST(DirectScreenTest, NoRoutineMovesTheCursorOrChangesThePrintColour) {
  const std::vector<std::pair<const char*, std::function<void(TextScreen&)>>> routines = {
      {"PrintAt", [](TextScreen& s) { PrintAt(s, "text", 1, 1, 79); }},
      {"DrawBox", [](TextScreen& s) { DrawBox(s, 1, 1, 25, 80, 2, 78); }},
      {"ClearRect", [](TextScreen& s) { ClearRect(s, 1, 1, 25, 80, 31); }},
      {"FillRect", [](TextScreen& s) { FillRect(s, 1, 1, 25, 80, 15, 219, -1); }},
      {"PaintRect", [](TextScreen& s) { PaintRect(s, 1, 1, 25, 80, 112); }},
  };
  for (const auto& [name, routine] : routines) {
    TextScreen screen = PatternedScreen();
    screen.cursor_visible = true;
    routine(screen);
    EXPECT_EQ(screen.cursor_row, 12) << name;
    EXPECT_EQ(screen.cursor_col, 34) << name;
    EXPECT_TRUE(screen.cursor_visible) << name;
    EXPECT_EQ(screen.attr, 30) << name;
  }
}

}  // namespace
}  // namespace vantori
