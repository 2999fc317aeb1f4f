#include "emitters/alt_key_menu_text.h"

#include <stdexcept>

#include "console/screen/keys.h"
#include "emitters/generated_line.h"

namespace vantori {
namespace {

// Columns of the menu's items: col j = a * j - b for j = 1 to n + 1, by n - 2;
// entries use col1 to coln, Quit uses col(n + 1).
struct ColumnRule {
  int a, b;
};
constexpr ColumnRule kColumns[] = {{22, 7}, {15, 0}, {12, 0}, {10, 0}, {10, 0}, {10, 8}};

bool IsSmall(char c) { return c >= 'a' && c <= 'z'; }
bool IsCapital(char c) { return c >= 'A' && c <= 'Z'; }
char ToCapital(char c) { return IsSmall(c) ? static_cast<char>(c - 'a' + 'A') : c; }
char ToSmall(char c) { return IsCapital(c) ? static_cast<char>(c - 'A' + 'a') : c; }

}  // namespace

// Alt plus a letter arrives as the letter key's scan code. Q is left out:
// Alt+Q is every menu's own Quit key.
std::optional<int> HotLetterCode(char letter) {
  if (ToCapital(letter) == 'Q') return std::nullopt;
  return AltLetterScanCode(letter);
}

bool IsHotLetterPosition(std::string_view entry, int k) {
  if (k < 1 || k > 9 || k > static_cast<int>(entry.size())) return false;
  return HotLetterCode(entry[static_cast<std::size_t>(k - 1)]).has_value();
}

bool HasHotLetter(std::string_view entry) {
  for (int k = 1; k <= 9; ++k) {
    if (IsHotLetterPosition(entry, k)) return true;
  }
  return false;
}

std::string Recased(std::string_view entry, int k) {
  std::string text(entry);
  for (std::size_t p = 0; p < text.size(); ++p) {
    text[p] = static_cast<int>(p) + 1 == k ? ToCapital(text[p]) : ToSmall(text[p]);
  }
  return text;
}

std::vector<std::string> AltKeyMenuText(const EntryList& entries, int n, const HotPositions& shown_at,
                                        const HotPositions& key_at) {
  if (n < 2 || n > 7) throw std::invalid_argument("AltKeyMenuText: entry count out of 2-7");
  for (int i = 1; i <= n; ++i) {
    if (!IsHotLetterPosition(entries[i], shown_at[i]) || !IsHotLetterPosition(entries[i], key_at[i])) {
      throw std::invalid_argument("AltKeyMenuText: entry " + std::to_string(i) + " has no hot letter there");
    }
  }
  const ColumnRule rule = kColumns[n - 2];
  std::vector<std::string> lines;

  AppendLines(lines, {
      "DECLARE SUB AltKeyMenu(row, fc, bc)",
      "CLS",
      "AltKeyMenu",
      "SUB AltKeyMenu(row, fc, bc)",
  });
  for (int j = 1; j <= n + 1; ++j) {
    lines.push_back(GeneratedLine() << "col" << std::to_string(j) << " =" << rule.a * j - rule.b);
  }
  AppendLines(lines, {"color fc, bc", "LOCATE row, 1: PRINT STRING$(80, 0)"});
  // The item constants are left open: each runs to the end of its line.
  lines.push_back(GeneratedLine() << "LOCATE row,col" << std::to_string(n + 1) << ": PRINT" << Q << "Quit");
  for (int i = 1; i <= n; ++i) {
    lines.push_back(GeneratedLine() << "LOCATE row, col" << std::to_string(i) << ": PRINT" << Q
                                    << Recased(entries[i], shown_at[i]));
  }

  AppendLines(lines, {
      "do",
      "do",
      "keys$ = INKEY$",
      R"(LOOP WHILE keys$ = "")",
      "keymove = ASC(RIGHT$(keys$, 1))",
      "SELECT CASE keymove",
      "CASE 16: END   'ALT Q",
  });
  // The comment names the letter as it stands in the entry.
  for (int i = 1; i <= n; ++i) {
    const char letter = entries[i][static_cast<std::size_t>(key_at[i] - 1)];
    lines.push_back(GeneratedLine() << "CASE" << *HotLetterCode(letter) << ": END  'ALT " << std::string(1, letter));
  }
  AppendLines(lines, {"end select", "LOOP", "END", "END SUB"});
  return lines;
}

}  // namespace vantori
