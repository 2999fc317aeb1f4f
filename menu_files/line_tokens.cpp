#include "menu_files/line_tokens.h"

#include "console/screen/ascii_case.h"

namespace vantori {
namespace {

bool IsLetter(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }
bool IsSuffix(char c) { return std::string_view("$%!&#").find(c) != std::string_view::npos; }
bool IsBlank(char c) { return c == ' ' || c == '\t'; }

std::string Trimmed(std::string_view text) {
  const std::size_t end = text.find_last_not_of(" \t");
  return end == std::string_view::npos ? "" : std::string(text.substr(0, end + 1));
}

bool SameTokens(const LineToken& a, const LineToken& b) {
  return a.kind == b.kind && a.text == b.text && (a.kind != LineToken::Kind::kString || a.closed == b.closed);
}

}  // namespace

std::vector<LineToken> TokensOf(std::string_view line) {
  using Kind = LineToken::Kind;
  std::vector<LineToken> tokens;
  std::size_t at = 0;
  while (at < line.size()) {
    const char c = line[at];
    if (IsBlank(c)) {
      ++at;
      continue;
    }
    LineToken token;
    token.begin = at;
    if (c == '"') {
      const std::size_t close = line.find('"', at + 1);
      token.kind = Kind::kString;
      token.closed = close != std::string_view::npos;
      const std::size_t stop = token.closed ? close : line.size();
      token.text = std::string(line.substr(at + 1, stop - at - 1));
      at = token.closed ? close + 1 : line.size();
    } else if (c == '\'') {
      token.kind = Kind::kComment;
      token.text = Trimmed(line.substr(at + 1));
      at = line.size();
    } else if (IsLetter(c)) {
      std::size_t stop = at + 1;
      while (stop < line.size() && (IsLetter(line[stop]) || IsDigit(line[stop]) || line[stop] == '.')) ++stop;
      if (stop < line.size() && IsSuffix(line[stop])) ++stop;
      token.kind = Kind::kWord;
      for (std::size_t k = at; k < stop; ++k) token.text += AsciiUpper(line[k]);
      at = stop;
      if (token.text == "REM") {
        token.kind = Kind::kComment;
        token.text = Trimmed(line.substr(at));
        at = line.size();
      }
    } else if (IsDigit(c) || (c == '.' && at + 1 < line.size() && IsDigit(line[at + 1]))) {
      std::size_t stop = at + 1;
      while (stop < line.size() && (IsDigit(line[stop]) || line[stop] == '.')) ++stop;
      if (stop < line.size() && IsSuffix(line[stop])) ++stop;
      token.kind = Kind::kNumber;
      for (std::size_t k = at; k < stop; ++k) token.text += AsciiUpper(line[k]);
      at = stop;
    } else {
      token.kind = Kind::kSymbol;
      const std::string_view two = line.substr(at, 2);
      const bool pair = two == "<=" || two == ">=" || two == "<>";
      token.text = std::string(line.substr(at, pair ? 2 : 1));
      at += token.text.size();
    }
    token.end = at;
    tokens.push_back(std::move(token));
  }
  return tokens;
}

TokenFit FitTokens(std::string_view got_line, std::string_view want_line) {
  const std::vector<LineToken> got = TokensOf(got_line);
  const std::vector<LineToken> want = TokensOf(want_line);
  if (got.size() != want.size()) return TokenFit::kNone;
  TokenFit fit = TokenFit::kSame;
  for (std::size_t i = 0; i < got.size(); ++i) {
    if (SameTokens(got[i], want[i])) continue;
    // Only the open string that runs to the end of vantgen's line may
    // differ: closed by a double quote, or its end blanks trimmed away.
    const bool last_open = i + 1 == want.size() && want[i].kind == LineToken::Kind::kString && !want[i].closed;
    if (!last_open || got[i].kind != LineToken::Kind::kString) return TokenFit::kNone;
    if (got[i].closed && got[i].text == want[i].text) {
      fit = TokenFit::kClosed;
    } else if (!got[i].closed && got[i].text.size() < want[i].text.size() && got[i].text == Trimmed(want[i].text)) {
      fit = TokenFit::kTrimmed;
    } else {
      return TokenFit::kNone;
    }
  }
  return fit;
}

bool SameProcedureLine(std::string_view got_line, std::string_view want_line) {
  const std::vector<LineToken> got = TokensOf(got_line);
  const std::vector<LineToken> want = TokensOf(want_line);
  if (got.size() != want.size()) return false;
  for (std::size_t i = 0; i < got.size(); ++i) {
    if (SameTokens(got[i], want[i])) continue;
    const bool suffixed = got[i].kind == LineToken::Kind::kWord && want[i].kind == LineToken::Kind::kWord &&
                          !want[i].text.empty() && !IsSuffix(want[i].text.back()) &&
                          got[i].text.size() == want[i].text.size() + 1 && got[i].text.starts_with(want[i].text) &&
                          IsSuffix(got[i].text.back());
    // Only a parameter, after "(" or ",", takes one: not the procedure's name.
    if (!suffixed || i == 0 || (want[i - 1].text != "(" && want[i - 1].text != ",")) return false;
  }
  return true;
}

}  // namespace vantori
