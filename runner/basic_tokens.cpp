#include "runner/basic_tokens.h"

#include <cfloat>
#include <cstdlib>

namespace vantori::basic {
namespace {

bool IsLetter(unsigned char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }
bool IsDigit(unsigned char c) { return c >= '0' && c <= '9'; }

// Two-character symbols first, so "<=" is not read as "<" and "=".
constexpr std::string_view kSymbols[] = {"<>", "<=", ">=", "+", "-", "*", "/", "=",
                                         "<",  ">",  "(",  ")", ",", ";", ":"};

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
  auto add = [&](TokenKind kind, std::string token_text) {
    Token token;
    token.kind = kind;
    token.text = std::move(token_text);
    token.line = line;
    tokens.push_back(std::move(token));
  };
  std::size_t i = 0;
  while (i < text.size()) {
    const unsigned char c = static_cast<unsigned char>(text[i]);
    if (c == ' ' || c == '\t') {
      ++i;
    } else if (c == '\'') {
      break;  // a comment runs to the end of the line
    } else if (c == '"') {
      // A constant without its closing quote runs to the end of the line,
      // blanks included.
      const std::size_t close = text.find('"', i + 1);
      const std::size_t end = close == std::string_view::npos ? text.size() : close;
      add(TokenKind::kString, std::string(text.substr(i + 1, end - i - 1)));
      i = close == std::string_view::npos ? text.size() : close + 1;
    } else if (IsLetter(c)) {
      std::size_t end = i + 1;
      while (end < text.size() &&
             (IsLetter(static_cast<unsigned char>(text[end])) || IsDigit(static_cast<unsigned char>(text[end])) ||
              text[end] == '.')) {
        ++end;
      }
      if (end < text.size() && std::string_view("$%!#&").find(text[end]) != std::string_view::npos) ++end;
      std::string word(text.substr(i, end - i));
      const bool remark = Upper(word) == "REM";
      add(TokenKind::kWord, std::move(word));
      i = end;
      if (remark) break;
    } else if (IsDigit(c) || (c == '.' && i + 1 < text.size() && IsDigit(static_cast<unsigned char>(text[i + 1])))) {
      std::size_t end = i;
      bool point = false;
      while (end < text.size() && (IsDigit(static_cast<unsigned char>(text[end])) || (text[end] == '.' && !point))) {
        if (text[end] == '.') point = true;
        ++end;
      }
      const std::string digits(text.substr(i, end - i));
      char suffix = 0;
      if (end < text.size() && std::string_view("%!#&").find(text[end]) != std::string_view::npos) {
        suffix = text[end++];
      }
      Token token;
      token.kind = TokenKind::kNumber;
      token.text = std::string(text.substr(i, end - i));
      token.number = std::strtod(digits.c_str(), nullptr);
      token.line = line;
      if (suffix == '#' || suffix == '&') {
        add(TokenKind::kError, "vantrun has no LONG or DOUBLE numbers");
        break;
      }
      if (!(token.number <= FLT_MAX)) {
        add(TokenKind::kError, "Overflow");  // beyond single precision, the widest type vantrun has
        break;
      }
      token.integer = !point && suffix != '!' && token.number <= 32767;
      if (suffix == '%' && (point || token.number > 32767)) {
        add(TokenKind::kError, "Overflow");
        break;
      }
      tokens.push_back(std::move(token));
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
