#include "basic/reader/tokens.h"

#include <cctype>
#include <cmath>
#include <cstdlib>

#include "basic/builtins/basic_number.h"
#include "basic/builtins/builtin_error.h"
#include "basic/builtins/radix_numbers.h"

namespace vantori::basic {
namespace {

bool IsLetter(unsigned char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }
bool IsDigit(unsigned char c) { return c >= '0' && c <= '9'; }

// Two-character symbols first, so "<=" is not read as "<" and "=".
constexpr std::string_view kSymbols[] = {"<>", "<=", ">=", "+", "-", "*", "/", "\\", "^", "=",
                                         "<",  ">",  "(",  ")", ",", ";", ":", "#"};

// Statements written with their file number's # against them (PRINT#1):
// the # is the file number's, not a type suffix.
bool TakesFileNumber(std::string_view word) {
  for (std::string_view statement : {"PRINT", "WRITE", "INPUT", "GET", "PUT", "CLOSE", "FIELD", "SEEK"}) {
    if (Upper(word) == statement) return true;
  }
  return false;
}

// Where a number constant that starts at `start` ends: digits with at most
// one point, an exponent (E for single, D for double precision) when digits
// follow it, and a type suffix.
std::size_t ScanNumber(std::string_view text, std::size_t start) {
  auto digit_at = [&](std::size_t at) { return at < text.size() && IsDigit(static_cast<unsigned char>(text[at])); };
  std::size_t end = start;
  bool point = false;
  while (digit_at(end) || (end < text.size() && text[end] == '.' && !point)) {
    if (text[end] == '.') point = true;
    ++end;
  }
  if (end < text.size() && std::string_view("EeDd").find(text[end]) != std::string_view::npos) {
    std::size_t after = end + 1;
    if (after < text.size() && (text[after] == '+' || text[after] == '-')) ++after;
    if (digit_at(after)) {
      end = after;
      while (digit_at(end)) ++end;
    }
  }
  if (end < text.size() && std::string_view("%!#&").find(text[end]) != std::string_view::npos) ++end;
  return end;
}

// The constant's value and type, as BASIC types a constant: a suffix says
// it; else a D exponent, or more than seven digits with a point or an
// exponent, make it double; any point or exponent single; a whole number is
// an integer up to 32767, a long up to 2147483647, and double beyond.
Token NumberToken(std::string_view written) {
  Token token;
  token.kind = TokenKind::kNumber;
  token.text = std::string(written);
  char suffix = 0;
  if (std::string_view("%!#&").find(written.back()) != std::string_view::npos) {
    suffix = written.back();
    written.remove_suffix(1);
  }
  std::string mantissa(written);
  char exponent = 0;
  if (const auto at = mantissa.find_first_of("EeDd"); at != std::string::npos) {
    exponent = static_cast<char>(Upper(mantissa.substr(at, 1))[0]);
    mantissa[at] = 'E';
  }
  token.number = std::strtod(mantissa.c_str(), nullptr);
  const std::size_t point_or_exponent = written.find_first_of(".EeDd");
  int digits = 0;
  bool leading = true;
  for (char c : written.substr(0, exponent ? written.find_first_of("EeDd") : written.size())) {
    if (c == '0' && leading) continue;
    if (IsDigit(static_cast<unsigned char>(c))) {
      leading = false;
      ++digits;
    }
  }
  const bool whole = point_or_exponent == std::string_view::npos;
  const bool fits_integer = token.number == std::trunc(token.number) && token.number <= 32767;
  const bool fits_long = token.number == std::trunc(token.number) && token.number <= 2147483647.0;
  auto refuse = [&](const char* message) {
    token.kind = TokenKind::kError;
    token.text = message;
  };
  switch (suffix) {
    case '%':
      token.type = Type::kInteger;
      if (!fits_integer) refuse("Overflow");
      break;
    case '&':
      token.type = Type::kLong;
      if (!fits_long) refuse("Overflow");
      break;
    case '!': token.type = Type::kSingle; break;
    case '#': token.type = Type::kDouble; break;
    default:
      if (whole) {
        token.type = fits_integer ? Type::kInteger : (fits_long ? Type::kLong : Type::kDouble);
      } else {
        token.type = exponent == 'D' || digits > 7 ? Type::kDouble : Type::kSingle;
      }
  }
  if (token.kind == TokenKind::kNumber && !std::isfinite(token.number)) refuse("Overflow");
  if (token.kind == TokenKind::kNumber && token.type == Type::kSingle) {
    // Checked before any conversion: a double past the single's range has
    // no float to become.
    try {
      ToSingle(token.number);
    } catch (const BuiltinError&) {
      refuse("Overflow");
    }
  }
  return token;
}

// A comment that is the metacommand $INCLUDE, which would read another
// file's lines in its place.
bool IncludesAFile(std::string_view comment) {
  const std::size_t start = comment.find_first_not_of(" \t");
  return start != std::string_view::npos && Upper(comment.substr(start, 8)) == "$INCLUDE";
}

// The metacommands $DYNAMIC and $STATIC in a comment: whether the arrays
// dimensioned after it are dynamic.
std::string_view ArrayMetacommand(std::string_view comment) {
  const std::size_t start = comment.find_first_not_of(" \t");
  if (start == std::string_view::npos) return {};
  const std::string word = Upper(comment.substr(start, 8));
  if (word == "$DYNAMIC") return "$DYNAMIC";
  if (word.rfind("$STATIC", 0) == 0) return "$STATIC";
  return {};
}

}  // namespace

std::string Upper(std::string_view word) {
  std::string upper(word);
  for (char& c : upper) {
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  }
  return upper;
}

std::vector<std::string> SplitLines(std::string_view bytes) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  while (start < bytes.size()) {
    std::size_t end = bytes.find('\n', start);
    const bool has_lf = end != std::string_view::npos;
    if (!has_lf) end = bytes.size();
    std::string_view line = bytes.substr(start, end - start);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    lines.emplace_back(line);
    start = has_lf ? end + 1 : end;
  }
  return lines;
}

std::vector<Token> TokenizeLine(std::string_view text, int line) {
  std::vector<Token> tokens;
  std::size_t start = 0;
  auto add = [&](TokenKind kind, std::string token_text) {
    Token token;
    token.kind = kind;
    token.text = std::move(token_text);
    token.line = line;
    token.column = static_cast<int>(start);
    tokens.push_back(std::move(token));
  };
  // A comment (after ' or REM) may be a metacommand: $INCLUDE is refused,
  // $DYNAMIC and $STATIC become a token.
  auto comment = [&](std::string_view after) {
    if (IncludesAFile(after)) add(TokenKind::kError, "vantrun does not run $INCLUDE");
    if (const auto meta = ArrayMetacommand(after); !meta.empty()) add(TokenKind::kMetacommand, std::string(meta));
  };
  std::size_t i = 0;
  while (i < text.size()) {
    const unsigned char c = static_cast<unsigned char>(text[i]);
    start = i;
    if (c == ' ' || c == '\t') {
      ++i;
    } else if (c == '\'') {
      comment(text.substr(i + 1));
      break;  // a comment runs to the end of the line
    } else if (c == '?') {
      add(TokenKind::kWord, "PRINT");  // BASIC's short way to write PRINT
      ++i;
    } else if (c == '"') {
      // A constant without its closing quote runs to the end of the line,
      // blanks included.
      const std::size_t close = text.find('"', i + 1);
      const std::size_t end = close == std::string_view::npos ? text.size() : close;
      add(TokenKind::kString, std::string(text.substr(i + 1, end - i - 1)));
      i = close == std::string_view::npos ? text.size() : close + 1;
    } else if (IsLetter(c) || (c == '.' && i + 1 < text.size() && IsLetter(static_cast<unsigned char>(text[i + 1])))) {
      std::size_t end = i + 1;
      while (end < text.size() &&
             (IsLetter(static_cast<unsigned char>(text[end])) || IsDigit(static_cast<unsigned char>(text[end])) ||
              text[end] == '.')) {
        ++end;
      }
      if (end < text.size() && std::string_view("$%!#&").find(text[end]) != std::string_view::npos &&
          !(text[end] == '#' && TakesFileNumber(text.substr(i, end - i)))) {
        ++end;
      }
      std::string word(text.substr(i, end - i));
      const bool remark = Upper(word) == "REM";
      add(TokenKind::kWord, std::move(word));
      if (remark) comment(text.substr(end));
      i = end;
      if (remark) break;
    } else if (IsDigit(c) || (c == '.' && i + 1 < text.size() && IsDigit(static_cast<unsigned char>(text[i + 1])))) {
      const std::size_t end = ScanNumber(text, i);
      Token token = NumberToken(text.substr(i, end - i));
      token.line = line;
      token.column = static_cast<int>(i);
      const bool failed = token.kind == TokenKind::kError;
      tokens.push_back(std::move(token));
      if (failed) break;
      i = end;
    } else if (c == '&' && i + 1 < text.size() && std::string_view("HhOo").find(text[i + 1]) != std::string_view::npos) {
      // &H1F, &O17: hexadecimal and octal constants, with an optional % or &.
      const bool hex = text[i + 1] == 'H' || text[i + 1] == 'h';
      std::size_t end = i + 2;
      while (end < text.size() && std::isalnum(static_cast<unsigned char>(text[end]))) ++end;
      const std::string_view digits = text.substr(i + 2, end - i - 2);
      char suffix = 0;
      if (end < text.size() && (text[end] == '%' || text[end] == '&')) suffix = text[end++];
      Token token;
      token.kind = TokenKind::kNumber;
      token.text = std::string(text.substr(i, end - i));
      token.line = line;
      token.column = static_cast<int>(i);
      try {
        const Number value = RadixConstant(digits, hex ? 16 : 8, suffix);
        token.number = value.value;
        token.type = value.type == NumberType::kInteger ? Type::kInteger : Type::kLong;
      } catch (const BuiltinError& error) {
        token.kind = TokenKind::kError;
        token.text = std::string(ErrorMessage(error.code));
      }
      const bool failed = token.kind == TokenKind::kError;
      tokens.push_back(std::move(token));
      if (failed) break;
      i = end;
    } else {
      bool matched = false;
      for (std::string_view symbol : kSymbols) {
        if (text.substr(i, symbol.size()) == symbol) {
          add(TokenKind::kSymbol, std::string(symbol));
          i += symbol.size();
          matched = true;
          break;
        }
      }
      if (!matched) {
        add(TokenKind::kError, "Syntax error");
        break;
      }
    }
  }
  add(TokenKind::kEndOfLine, "");
  return tokens;
}

}  // namespace vantori::basic
