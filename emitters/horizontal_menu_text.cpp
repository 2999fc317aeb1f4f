#include "emitters/horizontal_menu_text.h"

#include <stdexcept>
#include <string_view>

#include "emitters/generated_line.h"

namespace vantori {
namespace {

constexpr int kMaxEntryLength = 10;

// By n - 2: the layout, and the bar line's opening with its leading blanks.
struct BarShape {
  HorizontalLayout layout;
  std::string_view opening;
};
constexpr BarShape kShapes[] = {
    {{13, 22, 14, 58}, "LOCATE tr, 1: PRINT space$(13) +"},
    {{11, 18, 12, 66}, "LOCATE tr, 1: PRINT space$(11) +"},
    {{11, 12, 12, 60}, "LOCATE tr, 1: PRINT space$(11) +"},
    {{9, 10, 10, 60}, "LOCATE tr, 1: PRINT space$(9) +"},
    {{7, 10, 8, 68}, "LOCATE tr, 1: PRINT space$(7) +"},
    {{3, 10, 4, 74}, "LOCATE tr, 1: PRINT space$(3) +"},
};

const BarShape& ShapeFor(int n) {
  if (n < 2 || n > 7) throw std::invalid_argument("horizontal menu: entry count out of 2-7");
  return kShapes[n - 2];
}

// What closes the space$( ) after entry i. The pieces differ by position and
// by count, blanks included; menus already merged into programs have them.
std::string_view PaddingClose(int n, int i) {
  if (n == 2) return i == 1 ? ") +" : ") + ";
  if (i == 1) return ")  +";
  if (i == 2) return ") +";
  return ") + ";
}

}  // namespace

HorizontalLayout HorizontalLayoutFor(int n) { return ShapeFor(n).layout; }

std::vector<std::string> HorizontalMenuText(const EntryList& entries, int n) {
  const BarShape& shape = ShapeFor(n);
  const HorizontalLayout& at = shape.layout;
  for (int i = 1; i <= n; ++i) {
    if (static_cast<int>(entries[i].size()) > kMaxEntryLength) {
      throw std::invalid_argument("HorizontalMenuText: entry " + std::to_string(i) + " longer than 10");
    }
  }
  auto entry_col = [&](int i) { return at.first + (i - 1) * at.width; };
  std::vector<std::string> lines;

  AppendLines(lines, {
      "DECLARE SUB HorizontalMenu(tr, fc, bc)",
      "CLS",
      "HorizontalMenu",
      "SUB HorizontalMenu(tr, fc, bc)",
      "color fc, bc",
      "locate tr, 1: print string$(80, 0)",
  });

  // The whole bar in one PRINT; EXIT's constant is left open and runs to the
  // end of the line.
  GeneratedLine bar;
  bar << shape.opening;
  for (int i = 1; i <= n; ++i) {
    bar << Q << entries[i] << Q << " + space$(" << at.width - static_cast<int>(entries[i].size())
        << PaddingClose(n, i);
  }
  bar << Q << "EXIT";
  lines.push_back(bar);

  lines.push_back(GeneratedLine() << "col% = " << at.first);
  AppendLines(lines, {"DO", "DO", "SELECT CASE col%"});
  // The highlight texts, each constant left open.
  for (int i = 1; i <= n; ++i) {
    lines.push_back(GeneratedLine() << "CASE" << entry_col(i) << ": opt$ = " << Q << entries[i]);
  }
  lines.push_back(GeneratedLine() << "CASE" << at.exit << ": opt$ =" << Q << "EXIT");
  AppendLines(lines, {
      "END SELECT",
      "LOCATE tr, col%, 0: color bc, fc: PRINT opt$",
      "keys$ = INKEY$",
      R"(LOOP WHILE keys$ = "")",
      "keymove = ASC(RIGHT$(keys$, 1))",
      "LOCATE tr, col%, 0: color fc, bc: PRINT opt$",
      "SELECT CASE keymove",
      "CASE 13",
  });
  for (int i = 1; i <= n; ++i) {
    lines.push_back(GeneratedLine() << "IF col% =" << entry_col(i) << "THEN END");
  }
  lines.push_back(GeneratedLine() << "IF col% =" << at.exit << "THEN END");
  lines.push_back(GeneratedLine() << "CASE 75: col% = col% -" << at.width);
  lines.push_back(GeneratedLine() << "cASE 77: col% = col% +" << at.width);
  // Home and End both go to EXIT.
  lines.push_back(GeneratedLine() << "CASE 71: col% = " << at.exit);
  lines.push_back(GeneratedLine() << "CASE 79: col% = " << at.exit);
  lines.emplace_back("END SELECT");
  lines.push_back(GeneratedLine() << "IF col% <" << at.first << " THEN col% =" << at.exit << "ELSE IF col% >"
                                  << at.exit << "THEN col% =" << at.first);
  AppendLines(lines, {"LOOP", "END", "END SUB"});
  return lines;
}

}  // namespace vantori
