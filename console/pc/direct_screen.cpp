#include "console/pc/direct_screen.h"

#include <array>
#include <cstdint>

namespace vantori {
namespace {

// Horizontal, vertical, top-left, top-right, bottom-left, bottom-right.
using BoxCharSet = std::array<std::uint8_t, 6>;

constexpr std::array<BoxCharSet, 4> kBoxStyles = {{
    {196, 179, 218, 191, 192, 217},  // 1 ─ │ ┌ ┐ └ ┘
    {205, 186, 201, 187, 200, 188},  // 2 ═ ║ ╔ ╗ ╚ ╝
    {205, 179, 213, 184, 212, 190},  // 3 ═ │ ╒ ╕ ╘ ╛
    {196, 186, 214, 183, 211, 189},  // 4 ─ ║ ╓ ╖ ╙ ╜
}};

std::uint8_t LowByte(int value) { return static_cast<std::uint8_t>(value & 0xFF); }

// Cells are addressed as one run of 80 x 25, so a write past a row's end
// continues on the next row. Writes past the last cell are dropped.
void Store(TextScreen& screen, int index, std::uint8_t ch, int attr) {
  if (index < 0 || index >= kScreenRows * kScreenCols) return;
  Cell& cell = screen.CellAt(index);
  cell.ch = ch;
  if (LowByte(attr) != kKeepAttr) cell.attr = LowByte(attr);
}

int IndexOf(int row, int col) { return (row - 1) * kScreenCols + (col - 1); }

}  // namespace

void PrintAt(TextScreen& screen, std::string_view text, int row, int col, int attr) {
  int index = IndexOf(row, col);
  for (char c : text) Store(screen, index++, static_cast<std::uint8_t>(c), attr);
}

void DrawBox(TextScreen& screen, int top, int left, int bottom, int right, int style, int attr) {
  const int s = LowByte(style);
  const BoxCharSet set = (s >= 1 && s <= 4) ? kBoxStyles[s - 1] : BoxCharSet{LowByte(style), LowByte(style), LowByte(style), LowByte(style), LowByte(style), LowByte(style)};
  const auto [horizontal, vertical, top_left, top_right, bottom_left, bottom_right] = set;
  const int inner_width = right - left - 1;

  int index = IndexOf(top, left);
  Store(screen, index++, top_left, attr);
  for (int i = 0; i < inner_width; ++i) Store(screen, index++, horizontal, attr);
  Store(screen, index, top_right, attr);

  for (int row = top + 1; row <= bottom - 1; ++row) {
    Store(screen, IndexOf(row, left), vertical, attr);
    Store(screen, IndexOf(row, right), vertical, attr);
  }

  index = IndexOf(bottom, left);
  Store(screen, index++, bottom_left, attr);
  for (int i = 0; i < inner_width; ++i) Store(screen, index++, horizontal, attr);
  Store(screen, index, bottom_right, attr);
}

void FillRect(TextScreen& screen, int top, int left, int bottom, int right, int attr,
              int character, int /*page*/) {
  for (int row = top; row <= bottom; ++row) {
    for (int col = left; col <= right; ++col) {
      Store(screen, IndexOf(row, col), LowByte(character), attr);
    }
  }
}

void ClearRect(TextScreen& screen, int top, int left, int bottom, int right, int attr) {
  FillRect(screen, top, left, bottom, right, attr, ' ', kKeepAttr);
}

void PaintRect(TextScreen& screen, int top, int left, int bottom, int right, int attr) {
  for (int row = top; row <= bottom; ++row) {
    for (int col = left; col <= right; ++col) {
      const int index = IndexOf(row, col);
      if (index >= 0 && index < kScreenRows * kScreenCols) screen.CellAt(index).attr = LowByte(attr);
    }
  }
}

void CapsLockOn(Console& console) { console.SetCapsLock(true); }
void CapsLockOff(Console& console) { console.SetCapsLock(false); }

}  // namespace vantori
