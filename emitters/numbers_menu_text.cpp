#include "emitters/numbers_menu_text.h"

#include <stdexcept>
#include <string_view>

#include "emitters/box_style_block.h"
#include "emitters/generated_line.h"

namespace vantori {
namespace {

constexpr std::string_view kExitText = "EXIT PROGRAM";

// Key codes of the digits "1" and "9". The key lines run from "1" up to the
// exit entry's digit, or up to "9" when the exit entry has the digit 0.
constexpr int kCodeOfOne = 49;
constexpr int kCodeOfNine = 57;

// The text and the blanks that fill it to the 16 characters after the digit.
std::string Filled(std::string_view text) {
  return std::string(text) + Blanks(16 - static_cast<int>(text.size()));
}

}  // namespace

std::vector<std::string> NumbersMenuText(const EntryList& entries, int n) {
  if (n < 2 || n > 9) throw std::invalid_argument("NumbersMenuText: entry count out of 2-9");
  std::vector<std::string> lines;

  AppendLines(lines, {
      "DECLARE SUB NumbersMenu (boxstyle, tr, lc, fc, bc)",
      "CLS",
      "NumbersMenu",
      "SUB NumbersMenu(boxstyle, tr, lc, fc, bc)",
  });
  lines.push_back(GeneratedLine() << "DIM menu$(0 to" << n + 2 << ")");
  AppendBoxStyleBlock(lines, n);

  // The digit sits between two blanks and its print form's own blanks.
  for (int i = 1; i <= n; ++i) {
    lines.push_back(GeneratedLine() << "menu$(" << i << ") = side$ + " << Q << Blanks(2) << i << Blanks(2)
                                    << Filled(entries[i]) << Q << "+ side$");
  }
  // Nine entries use up the digits 1-9, so the exit entry takes 0 (and the
  // index 10 is written as plain digits).
  if (n == 9) {
    lines.push_back(GeneratedLine() << "menu$(10) = side$ +" << Q << Blanks(3) << "0" << Blanks(3)
                                    << Filled(kExitText) << Q << "+ side$");
  } else {
    lines.push_back(GeneratedLine() << "menu$(" << n + 1 << ") = side$ +" << Q << Blanks(2) << n + 1 << Blanks(2)
                                    << Filled(kExitText) << Q << "+ side$");
  }

  lines.push_back(GeneratedLine() << "FOR set = 0 to" << n + 2);
  AppendLines(lines, {
      "LOCATE set + tr, lc: color fc, bc: PRINT menu$(set)",
      "NEXT",
      "Do",
      "DO",
      "keys$ = INKEY$",
      R"(LOOP WHILE keys$ = "")",
      "keymove = ASC(RIGHT$(keys$, 1))",
      "SELECT CASE keymove",
  });

  if (n == 9) lines.emplace_back("CASE 48: END  'ASCII for 0; used as exit from menu");
  lines.emplace_back("CASE 49: END");
  const int last_code = n == 9 ? kCodeOfNine : kCodeOfOne + n;
  for (int code = kCodeOfOne + 1; code <= last_code; ++code) {
    lines.push_back(GeneratedLine() << "CASE " << code << ": END");
  }

  AppendLines(lines, {"END SELECT", "LOOP", "END", "END SUB"});
  return lines;
}

}  // namespace vantori
