#include "emitters/vertical_menu_text.h"

#include <stdexcept>
#include <string_view>

#include "emitters/box_style_block.h"
#include "emitters/generated_line.h"

namespace vantori {
namespace {

constexpr std::string_view kExitText = "EXIT PROGRAM";

// The 23 characters between the box sides: 5 blanks, the text, and blanks up
// to the width that 18 characters of text fill.
std::string Option(std::string_view text) {
  return Blanks(5) + std::string(text) + Blanks(18 - static_cast<int>(text.size()));
}

}  // namespace

std::vector<std::string> VerticalMenuText(const EntryList& entries, int n) {
  if (n < 2 || n > 9) throw std::invalid_argument("VerticalMenuText: entry count out of 2-9");
  std::vector<std::string> lines;

  AppendLines(lines, {
      "DECLARE SUB VerticalMenu(boxstyle, fc, bc, tr, lc, row%)",
      "CLS",
      "VerticalMenu",
      "SUB VerticalMenu(boxstyle, fc, bc, tr, lc, row%)",
  });
  lines.push_back(GeneratedLine() << "DIM menu$(0 to" << n + 2 << ")");
  AppendBoxStyleBlock(lines, n);

  for (int i = 1; i <= n; ++i) {
    lines.push_back(GeneratedLine() << "menu$(" << i << ") = side$ + " << Q << Option(entries[i]) << Q << "+ side$");
  }
  lines.push_back(GeneratedLine() << "menu$(" << n + 1 << ") = side$ +" << Q << Option(kExitText) << Q << "+ side$");

  lines.push_back(GeneratedLine() << "FOR set = 0 to" << n + 2);
  AppendLines(lines, {
      "LOCATE set + tr, lc: color fc, bc: PRINT menu$(set)",
      "NEXT",
      "row = row%",
      "DO",
      "DO",
      "SELECT CASE row",
  });

  // The highlight texts. A two-entry menu gets its own wording, and its two
  // constants, like the exit entry's in every menu, are left open: BASIC runs
  // them to the end of the line, fill blanks included.
  if (n == 2) {
    lines.push_back(GeneratedLine() << "case row%: opt$ = " << Q << Option(entries[1]));
    lines.push_back(GeneratedLine() << "case row% + 1: opt$ = " << Q << Option(entries[2]));
  } else {
    lines.push_back(GeneratedLine() << "CASE row% : opt$ = " << Q << Option(entries[1]) << Q);
    for (int k = 1; k <= n - 1; ++k) {
      lines.push_back(GeneratedLine() << "CASE row% +" << k << ": opt$ = " << Q << Option(entries[k + 1]) << Q);
    }
  }
  lines.push_back(GeneratedLine() << "case row% +" << n << ": opt$ = " << Q << Option(kExitText));

  AppendLines(lines, {
      "END SELECT",
      "LOCATE row, lc + 1, 0: color bc, fc: PRINT opt$",
      "keys$ = INKEY$",
      R"(LOOP WHILE keys$ = "")",
      "keymove = ASC(RIGHT$(keys$, 1))",
      "LOCATE row, lc + 1, 0: color fc, bc: PRINT opt$",
      "Select case keymove",
      "case 13",
      "IF row = row% THEN END",
  });
  for (int i = 1; i <= n; ++i) {
    lines.push_back(GeneratedLine() << "IF row = row% +" << i << "THEN END");
  }

  AppendLines(lines, {"case 72: row = row - 1", "case 80: row = row + 1"});
  lines.push_back(GeneratedLine() << "case 79: row = row% +" << n);
  lines.push_back(GeneratedLine() << "case 71: row = row% +" << n);
  lines.emplace_back("END select");
  lines.push_back(GeneratedLine() << "IF row < row% THEN row = row% +" << n << "ELSE IF row > row% +" << n
                                  << "THEN row = row%");
  AppendLines(lines, {"LOOP", "END", "END SUB"});
  return lines;
}

}  // namespace vantori
