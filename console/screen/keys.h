// Key texts as a PC program reads them, the PC scan codes, and the emulated
// Caps Lock.
//
// A key text is what a poll of the keyboard gives: one CP437 character for an
// ordinary key, or character 0 followed by the scan-code character for an
// extended key (arrows, Home, End, function keys, Alt+letter ...).
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace vantori {

// Scan codes of the extended keys.
inline constexpr int kScanShiftTab = 15;
inline constexpr int kScanHome = 71;
inline constexpr int kScanUp = 72;
inline constexpr int kScanPgUp = 73;
inline constexpr int kScanLeft = 75;
inline constexpr int kScanRight = 77;
inline constexpr int kScanEnd = 79;
inline constexpr int kScanDown = 80;
inline constexpr int kScanPgDn = 81;
inline constexpr int kScanIns = 82;
inline constexpr int kScanDel = 83;
inline constexpr int kScanF1 = 59;
inline constexpr int kScanF2 = 60;
inline constexpr int kScanF3 = 61;
inline constexpr int kScanF4 = 62;
inline constexpr int kScanF5 = 63;
inline constexpr int kScanF6 = 64;
inline constexpr int kScanF7 = 65;
inline constexpr int kScanF8 = 66;
inline constexpr int kScanF9 = 67;
inline constexpr int kScanF10 = 68;
inline constexpr int kScanF11 = 133;
inline constexpr int kScanF12 = 134;

// The two-character text of an extended key: character 0, then the scan code.
std::string ExtendedKey(int scan);

// The scan code that Alt plus `letter` (either case) gives: Q 16 ... M 50,
// following the rows of the PC keyboard. Nothing for a non-letter.
std::optional<int> AltLetterScanCode(char letter);

// The scan code that Alt plus `digit` gives: Alt+1 ... Alt+9 are 120 ... 128,
// Alt+0 is 129. Nothing for a non-digit.
std::optional<int> AltDigitScanCode(char digit);

// A key as it arrives while Caps Lock is on: an ordinary key that is an ASCII
// letter has its case swapped (an unshifted letter arrives as a capital, a
// shifted one as a small letter); every other key is returned unchanged.
// Call it only while Caps Lock is on.
std::string ApplyCapsLock(std::string key);

// The code every menu acts on: the code (0-255) of the key text's LAST
// character, so an extended key and the ordinary character with the same
// code act alike. -1 for the empty text (no key).
int KeyCodeOf(std::string_view key);

}  // namespace vantori
