#include "tests/fuzz/key_decoder_checks.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdio>
#include <vector>

#include "console/terminal/key_decoder.h"

namespace vantori {
namespace {

using Keys = std::vector<std::string>;

// The scan codes of the key table: arrows, the editing block, F1-F12,
// Alt+letters, Alt+digits; and the two the decoder adds (Ctrl+@, Shift+Tab).
bool IsTableScanCode(int scan) {
  constexpr std::array<int, 14> kSingles = {72, 80, 75, 77, 71, 79, 73, 81, 82, 83, 133, 134, 3, 15};
  if (std::find(kSingles.begin(), kSingles.end(), scan) != kSingles.end()) return true;
  if (scan >= 59 && scan <= 68) return true;    // F1-F10
  if (scan >= 16 && scan <= 25) return true;    // Alt+Q ... Alt+P
  if (scan >= 30 && scan <= 38) return true;    // Alt+A ... Alt+L
  if (scan >= 44 && scan <= 50) return true;    // Alt+Z ... Alt+M
  if (scan >= 120 && scan <= 129) return true;  // Alt+1 ... Alt+0
  return false;
}

// The longest start of a key the decoder may keep: an escape sequence is
// given up past this length.
constexpr std::size_t kLongestUnfinished = 32;

bool IsUtf8Continuation(char c) { return (static_cast<std::uint8_t>(c) & 0xC0) == 0x80; }

// "" when `unfinished` is the start of one key only: Esc and the bytes of one
// sequence after it (no second Esc), or a UTF-8 lead byte and fewer
// continuation bytes than the character needs.
std::string UnfinishedFault(std::string_view unfinished) {
  if (unfinished.empty()) return "";
  if (unfinished.size() > kLongestUnfinished) return "keeps " + std::to_string(unfinished.size()) + " bytes";
  const auto lead = static_cast<std::uint8_t>(unfinished[0]);
  if (lead == 0x1b) {
    if (unfinished.find('\x1b', 1) != std::string_view::npos) return "keeps two escape sequences";
    return "";
  }
  if (lead >= 0xC2 && lead <= 0xF4) {
    const std::size_t length = lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
    if (unfinished.size() >= length) return "keeps a whole UTF-8 character";
    if (!std::all_of(unfinished.begin() + 1, unfinished.end(), IsUtf8Continuation)) {
      return "keeps more than one UTF-8 character's start";
    }
    return "";
  }
  return "keeps bytes that start no key";
}

std::string KeysFault(const Keys& keys) {
  for (const auto& key : keys) {
    if (auto fault = KeyTextFault(key); !fault.empty()) return fault;
  }
  return "";
}

std::string Listed(const Keys& keys) {
  std::string out;
  for (const auto& key : keys) out += (out.empty() ? "" : " ") + Printable(key);
  return "[" + out + "]";
}

}  // namespace

std::string Printable(std::string_view bytes) {
  std::string out;
  for (char c : bytes) {
    const auto b = static_cast<std::uint8_t>(c);
    if (b >= 0x20 && b < 0x7f && c != '\\') {
      out += c;
    } else {
      char hex[8];
      std::snprintf(hex, sizeof hex, "\\x%02x", b);
      out += hex;
    }
  }
  return out;
}

std::string KeyTextFault(std::string_view key) {
  if (key.size() == 1) {
    if (key[0] == '\0') return "a lone NUL as a key";
    if (key[0] == '\x7f') return "DEL as a key (Backspace is 8)";
    return "";
  }
  if (key.size() == 2 && key[0] == '\0') {
    if (IsTableScanCode(static_cast<std::uint8_t>(key[1]))) return "";
    return "extended key with scan code " + std::to_string(static_cast<std::uint8_t>(key[1])) +
           " that no key has";
  }
  return "key text of unknown form: " + Printable(key);
}

std::string KeyDecoderFault(std::string_view bytes) {
  // Whole: one Feed, then the Esc delay runs out.
  KeyDecoder whole;
  Keys whole_keys = whole.Feed(bytes);
  if (auto fault = UnfinishedFault(whole.Unfinished()); !fault.empty()) return "fed whole: " + fault;
  const Keys whole_flushed = whole.Flush();
  if (whole_flushed.size() > 1) return "one unfinished key flushed as " + Listed(whole_flushed);
  if (whole.Pending()) return "still pending after Flush()";
  whole_keys.insert(whole_keys.end(), whole_flushed.begin(), whole_flushed.end());
  if (auto fault = KeysFault(whole_keys); !fault.empty()) return fault;

  // Byte by byte, the state checked after each byte: the same keys.
  KeyDecoder pieces;
  Keys piece_keys;
  for (std::size_t i = 0; i < bytes.size(); ++i) {
    for (auto& key : pieces.Feed(bytes.substr(i, 1))) piece_keys.push_back(std::move(key));
    if (auto fault = UnfinishedFault(pieces.Unfinished()); !fault.empty()) {
      return "after byte " + std::to_string(i) + ": " + fault;
    }
    if (!pieces.Unfinished().empty() && !pieces.Pending()) return "keeps bytes but is not pending";
  }
  for (auto& key : pieces.Flush()) piece_keys.push_back(std::move(key));
  if (piece_keys != whole_keys) {
    return "byte by byte gives " + Listed(piece_keys) + ", whole gives " + Listed(whole_keys);
  }

  // The Esc delay running out between bytes, wherever the bytes say: a
  // small generator seeded from them picks the points.
  KeyDecoder delayed;
  std::uint32_t state = 2166136261u;
  for (char c : bytes) state = (state ^ static_cast<std::uint8_t>(c)) * 16777619u;
  for (std::size_t i = 0; i < bytes.size(); ++i) {
    Keys keys = delayed.Feed(bytes.substr(i, 1));
    state = state * 1664525u + 1013904223u;
    if ((state >> 28) < 3 && delayed.Pending()) {
      const Keys flushed = delayed.Flush();
      if (flushed.size() > 1) return "one unfinished key flushed as " + Listed(flushed);
      if (delayed.Pending()) return "still pending after Flush()";
      keys.insert(keys.end(), flushed.begin(), flushed.end());
    }
    if (auto fault = KeysFault(keys); !fault.empty()) return fault;
    if (auto fault = UnfinishedFault(delayed.Unfinished()); !fault.empty()) return fault;
  }
  return "";
}

}  // namespace vantori
