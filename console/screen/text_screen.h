// The 80x25 text screen: cells of a CP437 code and an attribute byte, the
// cursor, and the colour the cursor services print in. A pure model: every
// service writes here and the terminal shows it.
#pragma once

#include <array>
#include <cstdint>
#include <string>

namespace vantori {

inline constexpr int kScreenRows = 25;
inline constexpr int kScreenCols = 80;

struct Cell {
  std::uint8_t ch = ' ';
  std::uint8_t attr = 7;
  bool operator==(const Cell&) const = default;
};

class TextScreen {
 public:
  TextScreen();

  // Rows and columns count from 1. Positions outside the screen are ignored
  // by Put and read as a blank by At.
  Cell At(int row, int col) const;
  void Put(int row, int col, Cell cell);
  Cell& CellAt(int index) { return cells_[index]; }
  const Cell& CellAt(int index) const { return cells_[index]; }

  // The text of a row (or of columns from..to) as UTF-8, for tests and tools.
  std::string RowText(int row, int from = 1, int to = kScreenCols) const;

  int cursor_row = 1;
  // 1-80, or 81 after a character went into column 80: the next character
  // then starts the next row (the pending wrap).
  int cursor_col = 1;
  bool cursor_visible = false;
  std::uint8_t attr = 7;  // the colour PrintItem writes with

  bool operator==(const TextScreen&) const = default;

 private:
  std::array<Cell, kScreenRows * kScreenCols> cells_;
};

// True when a terminal shows `a` and `b` alike: the same cells, and the same
// cursor if it is shown. (The colour for printing and a hidden cursor's place
// do not show.)
bool LooksTheSame(const TextScreen& a, const TextScreen& b);

}  // namespace vantori
