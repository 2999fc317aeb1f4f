// The five box styles the menu samples draw their boxes with, 25 characters
// wide: the side character and the top and bottom lines (CP437 │ 179, ─ 196,
// ┌ 218, ┐ 191, └ 192, ┘ 217, ║ 186, ═ 205, ╔ 201, ╗ 187, ╚ 200, ╝ 188,
// ╓ 214, ╖ 183, ╙ 211, ╜ 189, ╒ 213, ╕ 184, ╘ 212, ╛ 190, █ 219).
#pragma once

#include <string_view>

namespace vantori::samples {

struct BoxStyle {
  std::string_view side, top, bottom;
};

// Styles 1-5; any other number has no lines, and the caller leaves the
// sides and the lines empty.
inline const BoxStyle* FindBoxStyle(int boxstyle) {
  static constexpr BoxStyle kBoxStyles[5] = {
      {"│", "┌───────────────────────┐", "└───────────────────────┘"},
      {"║", "╔═══════════════════════╗", "╚═══════════════════════╝"},
      {"║", "╓───────────────────────╖", "╙───────────────────────╜"},
      {"│", "╒═══════════════════════╕", "╘═══════════════════════╛"},
      {"█", "█████████████████████████", "█████████████████████████"},
  };
  return boxstyle >= 1 && boxstyle <= 5 ? &kBoxStyles[boxstyle - 1] : nullptr;
}

}  // namespace vantori::samples
