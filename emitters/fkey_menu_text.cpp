#include "emitters/fkey_menu_text.h"

#include <stdexcept>

#include "emitters/box_style_block.h"
#include "console/screen/keys.h"
#include "emitters/generated_line.h"

namespace vantori {
namespace {

constexpr int kEntryWidth = 14;

}  // namespace

std::vector<std::string> FkeyMenuText(const EntryList& entries, int n) {
  if (n < 2 || n > 9) throw std::invalid_argument("FkeyMenuText: entry count out of 2-9");
  std::vector<std::string> lines;

  AppendLines(lines, {
      "DECLARE SUB FkeyMenu(boxstyle, fc, bc, tr, lc)",
      "CLS",
      "FkeyMenu",
      "SUB FkeyMenu(boxstyle, fc, bc, tr, lc)",
  });
  lines.push_back(GeneratedLine() << "DIM menu$(0 to" << n + 2 << ")");
  AppendBoxStyleBlock(lines, n);

  // "  F" and the key number's print form make "  F 1  = ", so every entry
  // starts in the same column whatever its number. Blanks throws for an
  // entry longer than the width.
  for (int i = 1; i <= n; ++i) {
    lines.push_back(GeneratedLine() << "menu$(" << i << ") = side$ + " << Q << "  F" << i << " = " << entries[i]
                                    << Blanks(kEntryWidth - static_cast<int>(entries[i].size())) << Q
                                    << "+ side$");
  }
  // F10 always leaves the menu, however few entries it has.
  lines.push_back(GeneratedLine() << "menu$(" << n + 1 << ") = side$ +" << Q << "  F 10 = EXIT PROGRAM  " << Q
                                  << "+ side$");

  lines.push_back(GeneratedLine() << "FOR set = 0 to " << n + 2);
  AppendLines(lines, {
      "LOCATE set + tr, lc: color fc, bc: PRINT menu$(set)",
      "NEXT",
      "DO",
      "DO",
      "keys$ = INKEY$",
      R"(LOOP WHILE keys$ = "")",
      "keymove = ASC(RIGHT$(keys$, 1))",
      "SELECT CASE keymove",
  });
  for (int code = kScanF1; code < kScanF1 + n; ++code) {
    lines.push_back(GeneratedLine() << "CASE" << code << ":END");
  }
  AppendLines(lines, {"CASE 68: END", "END SELECT", "LOOP", "END", "END SUB"});
  return lines;
}

}  // namespace vantori
