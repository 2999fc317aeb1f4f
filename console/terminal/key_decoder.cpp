#include "console/terminal/key_decoder.h"

#include <langinfo.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cwchar>
#include <optional>
#include <string_view>
#include <utility>

#include "console/screen/cp437.h"
#include "console/screen/keys.h"

namespace vantori {
namespace {

constexpr char kEsc = '\x1b';

// No key's sequence is longer than this; anything longer is garbage (a paste
// gone wrong, a report we never asked for) and is skipped to its final byte.
constexpr std::size_t kLongestSequence = 32;

// Keys whose sequence ends in "~" (VT220, xterm, Linux console), by the first
// parameter. 1/4 and 7/8 are Home/End on different terminals. rxvt ends the
// same sequences in "$", "^" or "@" when Shift or Ctrl is held.
struct NumberedKey {
  int number;
  int scan;
};
constexpr std::array<NumberedKey, 20> kTildeKeys = {{
    {1, kScanHome}, {2, kScanIns},  {3, kScanDel},  {4, kScanEnd},  {5, kScanPgUp},
    {6, kScanPgDn}, {7, kScanHome}, {8, kScanEnd},  {11, kScanF1},  {12, kScanF2},
    {13, kScanF3},  {14, kScanF4},  {15, kScanF5},  {17, kScanF6},  {18, kScanF7},
    {19, kScanF8},  {20, kScanF9},  {21, kScanF10}, {23, kScanF11}, {24, kScanF12},
}};

// Keys whose sequence ends in a letter, by that letter: Esc [ x, Esc [ 1;m x
// and Esc O x. Small a-d are rxvt's Shift+arrows (after Esc [) and Ctrl+arrows
// (after Esc O).
struct LetterKey {
  char final;
  int scan;
};
constexpr std::array<LetterKey, 14> kLetterKeys = {{
    {'A', kScanUp},   {'B', kScanDown}, {'C', kScanRight}, {'D', kScanLeft},
    {'H', kScanHome}, {'F', kScanEnd},  {'P', kScanF1},    {'Q', kScanF2},
    {'R', kScanF3},   {'S', kScanF4},   {'a', kScanUp},    {'b', kScanDown},
    {'c', kScanRight}, {'d', kScanLeft},
}};

// The Linux console's F1-F5: Esc [ [ A ... Esc [ [ E.
constexpr std::array<LetterKey, 5> kLinuxConsoleFKeys = {{
    {'A', kScanF1}, {'B', kScanF2}, {'C', kScanF3}, {'D', kScanF4}, {'E', kScanF5},
}};

// Application-keypad keys (Esc O x) give what is printed on the key.
struct KeypadKey {
  char final;
  char key;
};
constexpr std::array<KeypadKey, 18> kKeypadKeys = {{
    {'M', '\r'}, {'X', '='}, {'j', '*'}, {'k', '+'}, {'l', ','}, {'m', '-'},
    {'n', '.'},  {'o', '/'}, {'p', '0'}, {'q', '1'}, {'r', '2'}, {'s', '3'},
    {'t', '4'},  {'u', '5'}, {'v', '6'}, {'w', '7'}, {'x', '8'}, {'y', '9'},
}};

// Ctrl+@ sends byte 0; the PC gives it as extended code 3.
constexpr int kScanCtrlAt = 3;

// One step of decoding from the front of the pending bytes.
struct Step {
  std::size_t consumed = 0;        // 0: the bytes so far are an unfinished key
  std::optional<std::string> key;  // nothing: the consumed bytes are dropped
};

constexpr Step NeedMore() { return {}; }
Step Key(std::size_t consumed, std::string key) { return {consumed, std::move(key)}; }
constexpr Step Drop(std::size_t consumed) { return {consumed, std::nullopt}; }

bool IsLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }
// Control sequences: parameter and intermediate bytes, then one final byte.
bool IsSequenceMiddle(char c) { return c >= 0x20 && c <= 0x3F; }
bool IsSequenceFinal(char c) { return c >= 0x40 && c <= 0x7E; }

template <typename Table>
auto FindIn(const Table& table, char final) -> const typename Table::value_type* {
  auto it = std::find_if(table.begin(), table.end(), [final](const auto& row) { return row.final == final; });
  return it == table.end() ? nullptr : &*it;
}

// The first parameter of a sequence ("5" in "5;2"). Parameters that are not
// plain numbers mark private sequences, such as mouse or terminal reports,
// which are no keys.
struct FirstParameter {
  bool valid = false;  // the parameters are numbers separated by ';' or ':'
  int value = 0;       // 0 when absent
};
FirstParameter ParseFirstParameter(std::string_view params) {
  FirstParameter first;
  for (char c : params) {
    if (!IsDigit(c) && c != ';' && c != ':') return first;
  }
  first.valid = true;
  for (char c : params) {
    if (!IsDigit(c)) break;
    first.value = std::min(first.value * 10 + (c - '0'), 10000);
  }
  return first;
}

std::optional<std::string> CsiKey(std::string_view params, char final) {
  const FirstParameter first = ParseFirstParameter(params);
  if (!first.valid) return std::nullopt;
  if (final == '~' || final == '$' || final == '^' || final == '@') {
    for (const NumberedKey& row : kTildeKeys) {
      if (row.number == first.value) return ExtendedKey(row.scan);
    }
    return std::nullopt;
  }
  // A letter key carries no number, or 1 when a modifier follows (Esc [1;5A);
  // another number makes it something else (Esc [5A is not a key).
  if (first.value > 1) return std::nullopt;
  if (final == 'Z') return ExtendedKey(kScanShiftTab);
  if (const LetterKey* row = FindIn(kLetterKeys, final)) return ExtendedKey(row->scan);
  return std::nullopt;
}

std::optional<std::string> Ss3Key(std::string_view params, char final) {
  if (!ParseFirstParameter(params).valid) return std::nullopt;
  if (const LetterKey* row = FindIn(kLetterKeys, final)) return ExtendedKey(row->scan);
  if (const KeypadKey* row = FindIn(kKeypadKeys, final)) return std::string(1, row->key);
  return std::nullopt;
}

// Esc [ [ x: the Linux console's F1-F5.
Step DecodeLinuxConsoleFKey(std::string_view s) {
  if (s.size() < 4) return NeedMore();
  if (!IsSequenceFinal(s[3])) return Drop(3);
  if (const LetterKey* row = FindIn(kLinuxConsoleFKeys, s[3])) return Key(4, ExtendedKey(row->scan));
  return Drop(4);
}

// rxvt ends a shifted key's "~" sequence in "$" (Esc [3$ is Shift+Del), a byte
// that elsewhere would be an intermediate one. It is the end here when only
// the key's number comes before it.
bool IsRxvtShiftFinal(std::string_view s, std::size_t at) {
  if (s[1] != '[' || s[at] != '$' || at == 2) return false;
  return std::all_of(s.begin() + 2, s.begin() + static_cast<std::ptrdiff_t>(at), IsDigit);
}

// `s` starts with Esc and an introducer ('[' or 'O'). Finds the final byte; a
// byte that cannot be part of a sequence ends it early, and is then decoded on
// its own.
struct SequenceEnd {
  enum { kUnfinished, kBroken, kComplete } kind;
  std::size_t final_at = 0;  // the final byte, or the byte that broke the sequence
};
SequenceEnd FindSequenceEnd(std::string_view s) {
  for (std::size_t i = 2; i < s.size(); ++i) {
    if (IsRxvtShiftFinal(s, i)) return {SequenceEnd::kComplete, i};
    if (IsSequenceMiddle(s[i])) continue;
    if (IsSequenceFinal(s[i])) return {SequenceEnd::kComplete, i};
    return {SequenceEnd::kBroken, i};
  }
  return {SequenceEnd::kUnfinished};
}

Step DecodeCsi(std::string_view s) {
  if (s.size() >= 3 && s[2] == '[') return DecodeLinuxConsoleFKey(s);
  const SequenceEnd end = FindSequenceEnd(s);
  switch (end.kind) {
    case SequenceEnd::kUnfinished: return NeedMore();
    case SequenceEnd::kBroken: return Drop(end.final_at);
    case SequenceEnd::kComplete: break;
  }
  const auto key = CsiKey(s.substr(2, end.final_at - 2), s[end.final_at]);
  return {end.final_at + 1, key};
}

std::string AltLetterKey(char letter) { return ExtendedKey(*AltLetterScanCode(letter)); }

Step DecodeSs3(std::string_view s) {
  const SequenceEnd end = FindSequenceEnd(s);
  switch (end.kind) {
    case SequenceEnd::kUnfinished: return NeedMore();
    case SequenceEnd::kBroken:
      // Esc O straight followed by, say, Enter was Alt+O, not a sequence.
      if (end.final_at == 2) return Key(2, AltLetterKey('O'));
      return Drop(end.final_at);
    case SequenceEnd::kComplete: break;
  }
  const auto key = Ss3Key(s.substr(2, end.final_at - 2), s[end.final_at]);
  return {end.final_at + 1, key};
}

Step DecodeEscape(std::string_view s) {
  if (s.size() < 2) return NeedMore();
  const char next = s[1];
  if (next == '[') return DecodeCsi(s);
  if (next == 'O') return DecodeSs3(s);
  // Terminals send Alt+key as Esc followed by the key.
  if (IsLetter(next)) return Key(2, AltLetterKey(next));
  if (IsDigit(next)) return Key(2, ExtendedKey(*AltDigitScanCode(next)));
  // Anything else was a lone Esc followed by a key of its own (a second Esc
  // included, which may again begin a sequence).
  return Key(1, std::string(1, kEsc));
}

// The valid range of the byte after a UTF-8 lead byte, which rules out
// overlong forms, surrogates and code points past U+10FFFF.
struct ByteRange {
  std::uint8_t low, high;
};
ByteRange SecondByteRange(std::uint8_t lead) {
  switch (lead) {
    case 0xE0: return {0xA0, 0xBF};
    case 0xED: return {0x80, 0x9F};
    case 0xF0: return {0x90, 0xBF};
    case 0xF4: return {0x80, 0x8F};
    default: return {0x80, 0xBF};
  }
}

// A typed non-ASCII character of `length` bytes gives its CP437 code
// (32-255), or nothing when CP437 lacks it.
Step TypedCharacter(std::size_t length, char32_t ch) {
  const auto code = UnicodeToCp437(ch);
  // The look-alikes of codes 1-31 (♪ for 13, ◘ for 8) are characters a
  // person typed or pasted, not Enter or Backspace: control codes come only
  // from control keys.
  if (!code || *code < 32) return Drop(length);
  return Key(length, std::string(1, static_cast<char>(*code)));
}

// Bytes that are not valid UTF-8 are dropped, one at a time.
Step DecodeUtf8(std::string_view s) {
  const auto lead = static_cast<std::uint8_t>(s[0]);
  if (lead < 0xC2 || lead > 0xF4) return Drop(1);
  const std::size_t length = lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
  char32_t ch = lead & (lead < 0xE0 ? 0x1F : lead < 0xF0 ? 0x0F : 0x07);
  for (std::size_t i = 1; i < length; ++i) {
    if (i >= s.size()) return NeedMore();
    const auto byte = static_cast<std::uint8_t>(s[i]);
    const ByteRange range = i == 1 ? SecondByteRange(lead) : ByteRange{0x80, 0xBF};
    if (byte < range.low || byte > range.high) return Drop(i);
    ch = (ch << 6) | (byte & 0x3F);
  }
  return TypedCharacter(length, ch);
}

// A character in the locale's own character set (ISO-8859-1, KOI8-R, ...),
// which is what the terminal sends there. Bytes the character set has no
// character for are dropped, one at a time.
Step DecodeInLocale(std::string_view s) {
  std::mbstate_t state{};
  wchar_t ch = 0;
  const std::size_t length = std::mbrtowc(&ch, s.data(), s.size(), &state);
  if (length == static_cast<std::size_t>(-2)) return NeedMore();
  if (length == static_cast<std::size_t>(-1) || length == 0) return Drop(1);
  // The C library's wide characters are Unicode code points.
  return TypedCharacter(length, static_cast<char32_t>(ch));
}

// Terminals send typed characters in the locale's character set. The C
// locale names none but ASCII; there the terminal is taken to send UTF-8,
// as nearly all do today.
bool TypedInUtf8() {
  const std::string_view codeset = nl_langinfo(CODESET);
  return codeset == "UTF-8" || codeset == "ANSI_X3.4-1968";
}

std::string AsciiKey(char byte) {
  switch (byte) {
    case '\x7f':  // the Backspace of most terminals
    case '\b':
      return "\b";
    case '\0':
      return ExtendedKey(kScanCtrlAt);
    default:
      return std::string(1, byte);
  }
}

Step DecodeFront(std::string_view s) {
  if (s[0] == kEsc) return DecodeEscape(s);
  if (static_cast<std::uint8_t>(s[0]) >= 0x80) return TypedInUtf8() ? DecodeUtf8(s) : DecodeInLocale(s);
  return Key(1, AsciiKey(s[0]));
}

}  // namespace

std::vector<std::string> KeyDecoder::Feed(std::string_view bytes) {
  std::vector<std::string> keys;
  for (char byte : bytes) TakeByte(byte, keys);
  return keys;
}

bool KeyDecoder::Pending() const { return skipping_sequence_ || !pending_.empty(); }

std::vector<std::string> KeyDecoder::Flush() {
  std::vector<std::string> keys;
  if (pending_.size() == 1 && pending_[0] == kEsc) {
    keys.emplace_back(1, kEsc);
  } else if (pending_.size() == 2 && pending_[0] == kEsc && IsLetter(pending_[1])) {
    keys.push_back(AltLetterKey(pending_[1]));
  }
  pending_.clear();
  skipping_sequence_ = false;
  return keys;
}

// Bytes are taken one at a time, so a key split across reads decodes exactly
// as one that came whole.
void KeyDecoder::TakeByte(char byte, std::vector<std::string>& keys) {
  if (skipping_sequence_) {
    if (IsSequenceMiddle(byte)) return;
    skipping_sequence_ = false;
    if (IsSequenceFinal(byte)) return;
  }
  pending_ += byte;
  DecodePending(keys);
}

void KeyDecoder::DecodePending(std::vector<std::string>& keys) {
  while (!pending_.empty()) {
    Step step = DecodeFront(pending_);
    if (step.consumed == 0) {
      if (pending_.size() > kLongestSequence) {
        pending_.clear();
        skipping_sequence_ = true;
      }
      return;
    }
    if (step.key) keys.push_back(std::move(*step.key));
    pending_.erase(0, step.consumed);
  }
}

}  // namespace vantori
