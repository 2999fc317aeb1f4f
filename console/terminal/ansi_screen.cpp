#include "console/terminal/ansi_screen.h"

#include <algorithm>

#include "console/screen/cp437.h"

namespace vantori {
namespace {

// CGA numbers colours blue 1, green 2, red 4; ANSI numbers them red 1,
// green 2, blue 4.
constexpr int kCgaToAnsi[8] = {0, 4, 2, 6, 1, 5, 3, 7};

bool IsBlankGlyph(std::uint8_t ch) { return ch == ' ' || ch == 0 || ch == 255; }

// A blank on black looks like the empty screen, whatever its foreground:
// where it ends a row it is left to the terminal's own background.
bool ShowsAsEmpty(Cell cell, const AnsiStyle& style) {
  if (!IsBlankGlyph(cell.ch)) return false;
  const int fg = cell.attr & 15;
  const int bg = (cell.attr >> 4) & 7;
  if (!style.colors) return bg == 0 || bg == fg;  // no reverse video
  return bg == 0;
}

// The SGR sequence that sets a cell's look from the reset state.
std::string Sgr(std::uint8_t attr, const AnsiStyle& style) {
  const int fg = attr & 15;
  const int bg = (attr >> 4) & 7;
  std::string codes = "0";
  if (style.colors) {
    // Named even for light grey on black, as the screen painter does.
    if (style.sixteen_colors) {
      codes += ";" + std::to_string((fg >= 8 ? 90 : 30) + kCgaToAnsi[fg & 7]);
    } else {
      codes += ";" + std::to_string(30 + kCgaToAnsi[fg & 7]);
    }
    codes += ";" + std::to_string(40 + kCgaToAnsi[bg]);
    if (!style.sixteen_colors && fg >= 8) codes += ";1";
  } else {
    if (fg >= 8) codes += ";1";
    if (bg != 0 && bg != fg) codes += ";7";
  }
  if (attr & 128) codes += ";5";
  return "\x1b[" + codes + "m";
}

}  // namespace

std::string AnsiScreen(const TextScreen& screen, const AnsiStyle& style) {
  const int width = std::clamp(style.width, 1, kScreenCols);
  auto row_end = [&](int row) {
    int last = width;
    while (last >= 1 && ShowsAsEmpty(screen.At(row, last), style)) --last;
    return last;
  };
  int last_row = kScreenRows;
  while (last_row >= 1 && row_end(last_row) == 0) --last_row;

  std::string out;
  for (int row = 1; row <= last_row; ++row) {
    int current = -1;  // the attribute the terminal writes with; -1 after a reset
    const int last = row_end(row);
    for (int col = 1; col <= last; ++col) {
      const Cell cell = screen.At(row, col);
      if (cell.attr != current) {
        out += Sgr(cell.attr, style);
        current = cell.attr;
      }
      if (style.utf8) {
        AppendUtf8(out, IsBlankGlyph(cell.ch) ? U' ' : Cp437ToUnicode(cell.ch));
      } else {
        out += IsBlankGlyph(cell.ch) ? ' ' : Cp437ToAscii(cell.ch);
      }
    }
    out += "\x1b[0m\r\n";
  }
  return out;
}

}  // namespace vantori
