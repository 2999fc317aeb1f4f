// A line of BASIC as its words, numbers, strings, symbols and comment: how
// the classic editor's rewrite of a menu is told from a change to it. That
// editor puts keywords in capitals, gives each name one case, and evens out
// the blanks outside strings; it leaves strings and comments as they were.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace vantori {

struct LineToken {
  enum class Kind { kWord, kNumber, kString, kSymbol, kComment };
  Kind kind = Kind::kSymbol;
  // Words and numbers in capitals, with their type suffix; a string's text
  // between its quotes; a comment's text after ' or REM, without the blanks
  // at its end; a symbol as written ("<=", "(").
  std::string text;
  bool closed = true;     // a string: ended by a double quote, not by the line's end
  std::size_t begin = 0;  // where it stands in the line
  std::size_t end = 0;
};

std::vector<LineToken> TokensOf(std::string_view line);

// How a line an editor left compares with the line vantgen writes: the
// same tokens, where the last string vantgen leaves open may stand closed
// or with the blanks at its end trimmed.
enum class TokenFit { kNone, kSame, kClosed, kTrimmed };
TokenFit FitTokens(std::string_view got, std::string_view want);

// Whether two lines are the same DECLARE or SUB line as the classic editor
// writes it: the same tokens, except that a parameter vantgen writes
// without a type suffix may carry one (its DECLARE lines name every
// parameter's type).
bool SameProcedureLine(std::string_view got, std::string_view want);

}  // namespace vantori
