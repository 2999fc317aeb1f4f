#include "menu_files/def_types.h"

#include "menu_files/line_tokens.h"

namespace vantori {
namespace {

using Kind = LineToken::Kind;

std::optional<char> DefTypeSuffix(const std::string& word) {
  if (word == "DEFINT") return '%';
  if (word == "DEFLNG") return '&';
  if (word == "DEFSNG") return '!';
  if (word == "DEFDBL") return '#';
  if (word == "DEFSTR") return '$';
  return std::nullopt;
}

bool IsSuffix(char c) { return std::string_view("$%!&#").find(c) != std::string_view::npos; }

// The DEFtype statements of one line: each one's letters take its type.
void ApplyLine(const std::vector<LineToken>& tokens, std::size_t line, DefTypes& types) {
  std::optional<char> type;
  for (std::size_t i = 0; i < tokens.size(); ++i) {
    const LineToken& token = tokens[i];
    const bool statement_start = i == 0 || (tokens[i - 1].kind == Kind::kSymbol && tokens[i - 1].text == ":");
    if (statement_start) {
      type = token.kind == Kind::kWord ? DefTypeSuffix(token.text) : std::nullopt;
      continue;
    }
    if (!type || token.kind != Kind::kWord || token.text.size() != 1) continue;
    char to = token.text[0];
    if (i + 2 < tokens.size() && tokens[i + 1].text == "-" && tokens[i + 2].kind == Kind::kWord &&
        tokens[i + 2].text.size() == 1) {
      to = tokens[i + 2].text[0];
      i += 2;
    }
    for (char c = token.text[0]; c >= 'A' && c <= to && c <= 'Z'; ++c) {
      types.type[static_cast<std::size_t>(c - 'A')] = *type;
      types.set_by[static_cast<std::size_t>(c - 'A')] = line;
    }
  }
}

std::vector<std::string> Parameters(std::string_view line) {
  std::vector<std::string> params;
  const std::vector<LineToken> tokens = TokensOf(line);
  for (std::size_t i = 1; i < tokens.size(); ++i) {
    const bool listed = tokens[i - 1].kind == Kind::kSymbol && (tokens[i - 1].text == "(" || tokens[i - 1].text == ",");
    if (listed && tokens[i].kind == Kind::kWord) params.push_back(tokens[i].text);
  }
  return params;
}

char TypeOf(const std::string& name, const DefTypes& types) {
  if (IsSuffix(name.back())) return name.back();
  const char first = name[0];
  return first >= 'A' && first <= 'Z' ? types.type[static_cast<std::size_t>(first - 'A')] : '!';
}

}  // namespace

bool DefTypes::AllSingle() const {
  for (char c : type) {
    if (c != '!') return false;
  }
  return true;
}

std::optional<std::size_t> DefTypes::FirstNotSingle() const {
  std::optional<std::size_t> first;
  for (std::size_t c = 0; c < type.size(); ++c) {
    if (type[c] != '!' && set_by[c] && (!first || *set_by[c] < *first)) first = set_by[c];
  }
  return first;
}

DefTypes DefTypesBefore(const ProgramText& program, std::size_t end) {
  DefTypes types;
  for (std::size_t i = 0; i < end && i < program.lines.size(); ++i) {
    const std::string& text = program.lines[i].text;
    // A cheap look first: most lines hold no DEFtype statement.
    if (text.find_first_of("dD") == std::string::npos) continue;
    ApplyLine(TokensOf(text), i, types);
  }
  return types;
}

bool IsSingleForAll(std::string_view text) { return FitTokens(text, kSingleForAll) == TokenFit::kSame; }

std::vector<std::string> DefTypeLines(const DefTypes& types) {
  static constexpr std::pair<char, std::string_view> kKeywords[] = {
      {'%', "DEFINT"}, {'&', "DEFLNG"}, {'#', "DEFDBL"}, {'$', "DEFSTR"}};
  std::vector<std::string> lines;
  for (const auto& [suffix, keyword] : kKeywords) {
    std::string ranges;
    for (int c = 0; c < 26;) {
      if (types.type[static_cast<std::size_t>(c)] != suffix) {
        ++c;
        continue;
      }
      int last = c;
      while (last + 1 < 26 && types.type[static_cast<std::size_t>(last + 1)] == suffix) ++last;
      if (!ranges.empty()) ranges += ", ";
      ranges += static_cast<char>('A' + c);
      if (last > c) ranges += std::string("-") + static_cast<char>('A' + last);
      c = last + 1;
    }
    if (!ranges.empty()) lines.push_back(std::string(keyword) + " " + ranges);
  }
  return lines;
}

std::string WithSingleSuffixes(const std::string& declare) {
  std::string line = declare;
  const std::vector<LineToken> tokens = TokensOf(declare);
  for (std::size_t i = tokens.size(); i-- > 1;) {
    const bool listed = tokens[i - 1].kind == Kind::kSymbol && (tokens[i - 1].text == "(" || tokens[i - 1].text == ",");
    if (listed && tokens[i].kind == Kind::kWord && !IsSuffix(tokens[i].text.back())) line.insert(tokens[i].end, "!");
  }
  return line;
}

bool SameParameterTypes(std::string_view got, const DefTypes& at_declare, std::string_view sub_line,
                        const DefTypes& at_sub) {
  const std::vector<std::string> declared = Parameters(got);
  const std::vector<std::string> defined = Parameters(sub_line);
  if (declared.size() != defined.size()) return false;
  for (std::size_t i = 0; i < declared.size(); ++i) {
    if (TypeOf(declared[i], at_declare) != TypeOf(defined[i], at_sub)) return false;
  }
  return true;
}

}  // namespace vantori
