// Code page 437, the PC's character set, and its Unicode look-alikes.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace vantori {

// The Unicode look-alike of a CP437 code, with the DOS glyphs for the control
// codes 1-31 and 127 (☺ ☻ ♥ ... ⌂). Codes 0 and 255 look like a blank.
char32_t Cp437ToUnicode(std::uint8_t code);

// The CP437 code whose look-alike is `ch`, if CP437 has one.
std::optional<std::uint8_t> UnicodeToCp437(char32_t ch);

// Converts UTF-8 text to CP437 bytes. Lets the program's tables be written with
// the box characters as they look ("╔═╗") while the screen and files get bytes.
// A character CP437 lacks becomes "?".
std::string Cp437FromUtf8(std::string_view utf8);

// Converts CP437 bytes to UTF-8 (codes 0 and 255 become a blank).
std::string Utf8FromCp437(std::string_view cp437);

// Appends the UTF-8 encoding of `ch` to `out`.
void AppendUtf8(std::string& out, char32_t ch);

// An ASCII look-alike for terminals whose locale cannot show UTF-8:
// line characters become + - |, blocks become #, codes 0 and 255 a blank,
// every other character without an ASCII look-alike "?".
char Cp437ToAscii(std::uint8_t code);

// CP437 text as a terminal shows it: UTF-8 look-alikes where the locale is
// UTF-8, else the ASCII ones.
void AppendTerminalGlyph(std::string& out, std::uint8_t code, bool utf8);
std::string TerminalText(std::string_view cp437, bool utf8);

}  // namespace vantori
