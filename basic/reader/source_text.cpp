#include "basic/reader/source_text.h"

#include <optional>
#include <vector>

#include "console/screen/cp437.h"
#include "console/screen/utf8_text.h"

namespace vantori::basic {
namespace {

constexpr char kEndOfFile = 0x1A;  // Ctrl+Z, which DOS editors put after the last line

bool IsAsciiLetter(char32_t ch) { return (ch >= 'A' && ch <= 'Z') || (ch >= 'a' && ch <= 'z'); }
bool IsAsciiDigit(char32_t ch) { return ch >= '0' && ch <= '9'; }

// Where the line's comment starts, as the reader finds it: at a ' outside a
// string constant, or after the word REM; the line's length when it has none.
std::size_t CommentStart(const std::vector<char32_t>& line) {
  bool in_string = false;
  std::size_t i = 0;
  while (i < line.size()) {
    const char32_t ch = line[i];
    if (in_string) {
      in_string = ch != '"';
      ++i;
    } else if (ch == '"') {
      in_string = true;
      ++i;
    } else if (ch == '\'') {
      return i;
    } else if (IsAsciiLetter(ch)) {
      std::size_t end = i + 1;
      while (end < line.size() && (IsAsciiLetter(line[end]) || IsAsciiDigit(line[end]) || line[end] == '.')) ++end;
      const bool suffix = end < line.size() && std::u32string_view(U"$%!#&").find(line[end]) != std::u32string_view::npos;
      if (!suffix && end - i == 3 && (line[i] | 0x20) == 'r' && (line[i + 1] | 0x20) == 'e' &&
          (line[i + 2] | 0x20) == 'm') {
        return end;
      }
      i = suffix ? end + 1 : end;
    } else {
      ++i;
    }
  }
  return line.size();
}

// The CP437 text of a well-formed UTF-8 file, line by line.
std::string FromUtf8File(std::string_view text, bool refuse) {
  std::string out;
  out.reserve(text.size());
  int line_number = 1;
  std::size_t start = 0;
  while (start <= text.size()) {
    std::size_t end = text.find('\n', start);
    const bool has_lf = end != std::string_view::npos;
    if (!has_lf) end = text.size();
    std::vector<char32_t> line;
    for (std::size_t at = start; at < end;) line.push_back(*NextUtf8Character(text, at));
    const std::size_t comment = CommentStart(line);
    for (std::size_t k = 0; k < line.size(); ++k) {
      if (const auto code = Cp437ByteOf(line[k])) {
        out += static_cast<char>(*code);
      } else if (k >= comment || !refuse) {
        out += '?';
      } else {
        throw SourceTextError{line_number, "no CP437 code for " + NamedCharacter(line[k])};
      }
    }
    if (!has_lf) break;
    out += '\n';
    ++line_number;
    start = end + 1;
  }
  return out;
}


std::string Converted(std::string_view bytes, bool refuse) {
  if (bytes.starts_with(kUtf8ByteOrderMark)) bytes.remove_prefix(kUtf8ByteOrderMark.size());
  // DOS loaders stop at the first Ctrl+Z: what follows it is no part of the
  // program, whatever it holds.
  if (const std::size_t end = bytes.find(kEndOfFile); end != std::string_view::npos) bytes = bytes.substr(0, end);
  if (HasNonAscii(bytes) && IsUtf8(bytes)) return FromUtf8File(bytes, refuse);
  return std::string(bytes);
}

}  // namespace

std::string SourceText(std::string_view bytes) { return Converted(bytes, true); }

std::string ShownSourceText(std::string_view bytes) { return Converted(bytes, false); }

}  // namespace vantori::basic
