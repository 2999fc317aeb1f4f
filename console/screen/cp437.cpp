#include "console/screen/cp437.h"

#include <array>
#include <unordered_map>

namespace vantori {
namespace {

// Index = CP437 code. 0 and 255 draw as a blank; 1-31 and 127 are the glyphs
// the PC's character generator shows for them.
constexpr std::array<char32_t, 256> kCp437 = {
    U' ',    U'\u263A', U'\u263B', U'\u2665', U'\u2666', U'\u2663', U'\u2660', U'\u2022',
    U'\u25D8', U'\u25CB', U'\u25D9', U'\u2642', U'\u2640', U'\u266A', U'\u266B', U'\u263C',
    U'\u25BA', U'\u25C4', U'\u2195', U'\u203C', U'\u00B6', U'\u00A7', U'\u25AC', U'\u21A8',
    U'\u2191', U'\u2193', U'\u2192', U'\u2190', U'\u221F', U'\u2194', U'\u25B2', U'\u25BC',
    U' ', U'!', U'"', U'#', U'$', U'%', U'&', U'\'', U'(', U')', U'*', U'+', U',', U'-', U'.', U'/',
    U'0', U'1', U'2', U'3', U'4', U'5', U'6', U'7', U'8', U'9', U':', U';', U'<', U'=', U'>', U'?',
    U'@', U'A', U'B', U'C', U'D', U'E', U'F', U'G', U'H', U'I', U'J', U'K', U'L', U'M', U'N', U'O',
    U'P', U'Q', U'R', U'S', U'T', U'U', U'V', U'W', U'X', U'Y', U'Z', U'[', U'\\', U']', U'^', U'_',
    U'`', U'a', U'b', U'c', U'd', U'e', U'f', U'g', U'h', U'i', U'j', U'k', U'l', U'm', U'n', U'o',
    U'p', U'q', U'r', U's', U't', U'u', U'v', U'w', U'x', U'y', U'z', U'{', U'|', U'}', U'~', U'\u2302',
    U'\u00C7', U'\u00FC', U'\u00E9', U'\u00E2', U'\u00E4', U'\u00E0', U'\u00E5', U'\u00E7',
    U'\u00EA', U'\u00EB', U'\u00E8', U'\u00EF', U'\u00EE', U'\u00EC', U'\u00C4', U'\u00C5',
    U'\u00C9', U'\u00E6', U'\u00C6', U'\u00F4', U'\u00F6', U'\u00F2', U'\u00FB', U'\u00F9',
    U'\u00FF', U'\u00D6', U'\u00DC', U'\u00A2', U'\u00A3', U'\u00A5', U'\u20A7', U'\u0192',
    U'\u00E1', U'\u00ED', U'\u00F3', U'\u00FA', U'\u00F1', U'\u00D1', U'\u00AA', U'\u00BA',
    U'\u00BF', U'\u2310', U'\u00AC', U'\u00BD', U'\u00BC', U'\u00A1', U'\u00AB', U'\u00BB',
    U'\u2591', U'\u2592', U'\u2593', U'\u2502', U'\u2524', U'\u2561', U'\u2562', U'\u2556',
    U'\u2555', U'\u2563', U'\u2551', U'\u2557', U'\u255D', U'\u255C', U'\u255B', U'\u2510',
    U'\u2514', U'\u2534', U'\u252C', U'\u251C', U'\u2500', U'\u253C', U'\u255E', U'\u255F',
    U'\u255A', U'\u2554', U'\u2569', U'\u2566', U'\u2560', U'\u2550', U'\u256C', U'\u2567',
    U'\u2568', U'\u2564', U'\u2565', U'\u2559', U'\u2558', U'\u2552', U'\u2553', U'\u256B',
    U'\u256A', U'\u2518', U'\u250C', U'\u2588', U'\u2584', U'\u258C', U'\u2590', U'\u2580',
    U'\u03B1', U'\u00DF', U'\u0393', U'\u03C0', U'\u03A3', U'\u03C3', U'\u00B5', U'\u03C4',
    U'\u03A6', U'\u0398', U'\u03A9', U'\u03B4', U'\u221E', U'\u03C6', U'\u03B5', U'\u2229',
    U'\u2261', U'\u00B1', U'\u2265', U'\u2264', U'\u2320', U'\u2321', U'\u00F7', U'\u2248',
    U'\u00B0', U'\u2219', U'\u00B7', U'\u221A', U'\u207F', U'\u00B2', U'\u25A0', U' ',
};

const std::unordered_map<char32_t, std::uint8_t>& ReverseTable() {
  static const auto* table = [] {
    auto* map = new std::unordered_map<char32_t, std::uint8_t>;
    // Codes 32-126 first so that a blank maps to 32, not to 0 or 255.
    for (int code = 32; code < 127; ++code) (*map)[kCp437[code]] = static_cast<std::uint8_t>(code);
    for (int code = 1; code < 256; ++code) map->emplace(kCp437[code], static_cast<std::uint8_t>(code));
    // Look-alikes that keyboards and fonts use for the same CP437 glyphs.
    map->emplace(U'\u00A0', 255);  // no-break space
    map->emplace(U'\u03B2', 225);  // Greek beta, shown by CP437's sharp s
    map->emplace(U'\u2205', 237);  // empty set, shown by phi
    map->emplace(U'\u2208', 238);  // element of, shown by epsilon
    map->emplace(U'\u2126', 234);  // ohm sign, shown by omega
    return map;
  }();
  return *table;
}

}  // namespace

char32_t Cp437ToUnicode(std::uint8_t code) { return kCp437[code]; }

std::optional<std::uint8_t> UnicodeToCp437(char32_t ch) {
  if (ch < 128 && ch >= 32 && ch != 127) return static_cast<std::uint8_t>(ch);
  const auto& table = ReverseTable();
  auto it = table.find(ch);
  if (it == table.end()) return std::nullopt;
  return it->second;
}

void AppendUtf8(std::string& out, char32_t ch) {
  if (ch < 0x80) {
    out += static_cast<char>(ch);
  } else if (ch < 0x800) {
    out += static_cast<char>(0xC0 | (ch >> 6));
    out += static_cast<char>(0x80 | (ch & 0x3F));
  } else if (ch < 0x10000) {
    out += static_cast<char>(0xE0 | (ch >> 12));
    out += static_cast<char>(0x80 | ((ch >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (ch & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (ch >> 18));
    out += static_cast<char>(0x80 | ((ch >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((ch >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (ch & 0x3F));
  }
}

std::string Cp437FromUtf8(std::string_view utf8) {
  std::string out;
  out.reserve(utf8.size());
  std::size_t i = 0;
  while (i < utf8.size()) {
    const auto lead = static_cast<unsigned char>(utf8[i]);
    char32_t ch = lead;
    std::size_t extra = 0;
    if (lead >= 0xF0) {
      ch = lead & 0x07;
      extra = 3;
    } else if (lead >= 0xE0) {
      ch = lead & 0x0F;
      extra = 2;
    } else if (lead >= 0xC0) {
      ch = lead & 0x1F;
      extra = 1;
    }
    ++i;
    for (std::size_t k = 0; k < extra && i < utf8.size(); ++k, ++i) {
      ch = (ch << 6) | (static_cast<unsigned char>(utf8[i]) & 0x3F);
    }
    if (ch < 128) {
      out += static_cast<char>(ch);  // ASCII, control codes included, passes unchanged
    } else {
      auto code = UnicodeToCp437(ch);
      out += code ? static_cast<char>(*code) : '?';
    }
  }
  return out;
}

std::string Utf8FromCp437(std::string_view cp437) {
  std::string out;
  out.reserve(cp437.size() * 2);
  for (char c : cp437) AppendUtf8(out, Cp437ToUnicode(static_cast<std::uint8_t>(c)));
  return out;
}

char Cp437ToAscii(std::uint8_t code) {
  if (code >= 32 && code < 127) return static_cast<char>(code);
  switch (code) {
    case 179: case 186: case 180: case 181: case 182: case 185: case 195: case 199: case 204:
      return '|';
    case 196: case 205:
      return '-';
    case 176: case 177: case 178: case 219: case 220: case 221: case 222: case 223: case 254:
      return '#';
    default:
      break;
  }
  if (code >= 183 && code <= 218) return '+';  // corners and crossings
  if (code == 0 || code == 255) return ' ';
  // Shown as a blank, the character would look absent, yet it is there and
  // will be saved.
  return '?';
}

void AppendTerminalGlyph(std::string& out, std::uint8_t code, bool utf8) {
  if (utf8) {
    AppendUtf8(out, Cp437ToUnicode(code));
  } else {
    out += Cp437ToAscii(code);
  }
}

std::string TerminalText(std::string_view cp437, bool utf8) {
  std::string out;
  for (char c : cp437) AppendTerminalGlyph(out, static_cast<std::uint8_t>(c), utf8);
  return out;
}

}  // namespace vantori
