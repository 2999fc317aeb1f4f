#include "console/screen/keys.h"

#include <array>

namespace vantori {
namespace {

// Alt+letter gives the scan code of the letter's key, and scan codes run
// along the rows of the PC keyboard from the left.
struct KeyboardRow {
  std::string_view letters;
  int first_scan;
};
constexpr std::array<KeyboardRow, 3> kLetterRows = {{
    {"qwertyuiop", 16},
    {"asdfghjkl", 30},
    {"zxcvbnm", 44},
}};

constexpr int kScanAlt1 = 120;  // Alt+1 ... Alt+9 = 120 ... 128, then Alt+0 = 129

bool IsAsciiLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }

}  // namespace

std::string ExtendedKey(int scan) { return std::string{'\0', static_cast<char>(scan)}; }

std::optional<int> AltLetterScanCode(char letter) {
  if (!IsAsciiLetter(letter)) return std::nullopt;
  const char small = letter >= 'a' ? letter : static_cast<char>(letter - 'A' + 'a');
  for (const KeyboardRow& row : kLetterRows) {
    const auto at = row.letters.find(small);
    if (at != std::string_view::npos) return row.first_scan + static_cast<int>(at);
  }
  return std::nullopt;
}

std::optional<int> AltDigitScanCode(char digit) {
  if (digit == '0') return kScanAlt1 + 9;
  if (digit >= '1' && digit <= '9') return kScanAlt1 + (digit - '1');
  return std::nullopt;
}

std::string ApplyCapsLock(std::string key) {
  if (key.size() == 1 && IsAsciiLetter(key[0])) key[0] = static_cast<char>(key[0] ^ 0x20);
  return key;
}

int KeyCodeOf(std::string_view key) {
  if (key.empty()) return -1;
  return static_cast<unsigned char>(key.back());
}

}  // namespace vantori
