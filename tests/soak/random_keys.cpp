#include "tests/soak/random_keys.h"

#include <array>

#include "console/screen/keys.h"

namespace vantori::soak {
namespace {

// Menus move on these, so they come more often than typing keys; without the
// weight a walk would rarely get past the first screens.
constexpr std::array kMoveScans = {kScanUp, kScanDown, kScanLeft, kScanRight, kScanHome, kScanEnd};
constexpr std::array kFunctionScans = {kScanF1, kScanF2, kScanF3, kScanF4,  kScanF5,  kScanF6,
                                       kScanF7, kScanF8, kScanF9, kScanF10, kScanF11, kScanF12};
constexpr char kAltLetters[] = "QWERTYUIOPASDFGHJKLZXCVBNM";
// Characters of typed lines: letters, digits, blanks, path separators and
// the punctuation a number question has to refuse.
constexpr char kTypedCharacters[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789  .,-+\\/:*?";

}  // namespace

std::string RandomKeys::Next() {
  // Typed lines: now and then a long one; and after Enter, often a short
  // answer that the questions accept (a count, a number, an entry text), so
  // the walk gets through the emitters' questions into the generations.
  if (typed_.empty()) {
    const int pick = Below(100);
    if (pick == 0) {
      QueueTypedLine(20 + Below(70));
    } else if (after_enter_ && pick < 25) {
      QueueTypedLine(1 + Below(12));
    } else if (after_enter_ && pick < 50) {
      typed_ = {std::string(1, static_cast<char>('1' + Below(9))), "\r"};
    }
  }
  std::string key;
  if (!typed_.empty()) {
    key = std::move(typed_.front());
    typed_.pop_front();
  } else {
    key = OneKey();
  }
  after_enter_ = key == "\r";
  return key;
}

std::string RandomKeys::OneKey() {
  const int pick = Below(100);
  if (pick < 34) return ExtendedKey(kMoveScans[static_cast<std::size_t>(Below(kMoveScans.size()))]);
  if (pick < 50) return "\r";
  if (pick < 53) return "\x1b";
  if (pick < 61) return ExtendedKey(kFunctionScans[static_cast<std::size_t>(Below(kFunctionScans.size()))]);
  if (pick < 71) return std::string(1, static_cast<char>('0' + Below(10)));
  if (pick < 81) return std::string(1, static_cast<char>((Below(2) ? 'a' : 'A') + Below(26)));
  if (pick < 89) return ExtendedKey(*AltLetterScanCode(kAltLetters[Below(26)]));
  return "\b";
}

void RandomKeys::QueueTypedLine(int length) {
  for (int i = 0; i < length; ++i) {
    typed_.emplace_back(1, kTypedCharacters[Below(sizeof kTypedCharacters - 1)]);
    if (Below(12) == 0) typed_.emplace_back("\b");
  }
  typed_.emplace_back("\r");
}

}  // namespace vantori::soak
