// How a cell's CGA attribute shows on an ANSI colour terminal. Both the screen
// painter and the last screen written after the program ends draw with it.
#pragma once

#include <cstdint>

namespace vantori {

// CGA numbers colours blue 1, green 2, red 4; ANSI numbers them red 1,
// green 2, blue 4. Swapping bits 0 and 2 goes either way.
inline constexpr int SwapRedAndBlue(int color) {
  constexpr int kSwapped[8] = {0, 4, 2, 6, 1, 5, 3, 7};
  return kSwapped[color & 7];
}

struct CellLook {
  int fg = 7;          // ANSI colour 0-15; 0-7 on an 8-colour terminal
  int bg = 0;          // ANSI colour 0-7
  bool bold = false;   // stands in for a bright foreground on 8 colours
  bool blink = false;
  bool operator==(const CellLook&) const = default;
};

inline CellLook LookOf(std::uint8_t attr, bool sixteen_colors) {
  const int fg = attr & 15;
  CellLook look;
  look.fg = SwapRedAndBlue(fg) + (sixteen_colors && fg >= 8 ? 8 : 0);
  look.bg = SwapRedAndBlue(attr >> 4);
  look.bold = !sixteen_colors && fg >= 8;
  look.blink = (attr & 128) != 0;
  return look;
}

}  // namespace vantori
