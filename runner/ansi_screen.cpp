#include "runner/ansi_screen.h"

#include "console/cp437.h"

namespace vantori {
namespace {

// CGA numbers colours blue 1, green 2, red 4; ANSI numbers them red 1,
// green 2, blue 4.
constexpr int kCgaToAnsi[8] = {0, 4, 2, 6, 1, 5, 3, 7};
constexpr std::uint8_t kNormalAttr = 7;

std::string Sgr(std::uint8_t attr) {
  if (attr == kNormalAttr) return "\x1b[0m";
  const int fg = attr & 15;
  const int bg = (attr >> 4) & 7;
  std::string codes = "\x1b[0;";
  codes += std::to_string(fg >= 8 ? 90 + kCgaToAnsi[fg - 8] : 30 + kCgaToAnsi[fg]);
  codes += ";" + std::to_string(40 + kCgaToAnsi[bg]);
  if (attr & 128) codes += ";5";
  return codes + "m";
}

}  // namespace

std::string AnsiScreen(const TextScreen& screen, bool utf8) {
  std::string out;
  for (int row = 1; row <= kScreenRows; ++row) {
    int current = -1;
    for (int col = 1; col <= kScreenCols; ++col) {
      const Cell cell = screen.At(row, col);
      if (cell.attr != current) {
        out += Sgr(cell.attr);
        current = cell.attr;
      }
      if (utf8) {
        AppendUtf8(out, Cp437ToUnicode(cell.ch));
      } else {
        out += Cp437ToAscii(cell.ch);
      }
    }
    // The reset comes before the line end, so no colour spills onto the
    // next line when the terminal scrolls.
    out += "\x1b[0m\r\n";
  }
  return out;
}

}  // namespace vantori
