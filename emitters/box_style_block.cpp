#include "emitters/box_style_block.h"

#include <string_view>

#include "console/screen/cp437.h"
#include "emitters/generated_line.h"

namespace vantori {
namespace {

// One CASE of the block. The box characters are written as they look and
// converted to CP437 when the lines are made.
struct BoxStyleCase {
  std::string_view case_line;
  std::string_view side;
  std::string_view top_assignment;  // up to the double quote
  std::string_view top;
  std::string_view bottom;
};

// Style 4's top line has a blank after "=" that the others lack; the files
// that programmers already merged have it, so it stays.
constexpr BoxStyleCase kBoxStyles[] = {
    {"CASE 1", "│", "menu$(0) =", "┌───────────────────────┐", "└───────────────────────┘"},
    {"CASE 2", "║", "menu$(0) =", "╔═══════════════════════╗", "╚═══════════════════════╝"},
    {"CASE 3", "║", "menu$(0) =", "╓───────────────────────╖", "╙───────────────────────╜"},
    {"CASE 4", "│", "menu$(0) = ", "╒═══════════════════════╕", "╘═══════════════════════╛"},
};

}  // namespace

void AppendBoxStyleBlock(std::vector<std::string>& lines, int n) {
  AppendLines(lines, {"color fc, bc", "SELECT CASE boxstyle"});
  // The string constants are left open: BASIC runs an unclosed constant to
  // the end of the line, so the box character is its last character.
  for (const BoxStyleCase& style : kBoxStyles) {
    lines.emplace_back(style.case_line);
    lines.push_back(GeneratedLine() << "side$ =" << Q << Cp437FromUtf8(style.side));
    lines.push_back(GeneratedLine() << style.top_assignment << Q << Cp437FromUtf8(style.top));
    lines.push_back(GeneratedLine() << "menu$(" << n + 2 << ") =" << Q << Cp437FromUtf8(style.bottom));
  }
  AppendLines(lines, {"END SELECT"});
}

}  // namespace vantori
