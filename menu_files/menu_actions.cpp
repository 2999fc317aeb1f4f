#include "menu_files/menu_actions.h"

#include <algorithm>

#include "menu_files/line_tokens.h"

namespace vantori {
namespace {

using Kind = LineToken::Kind;

// Where END stands among a choice line's tokens: the last token, or the one
// before vantgen's comment; after THEN or the CASE's colon.
std::optional<std::size_t> EndToken(const std::vector<LineToken>& tokens) {
  if (tokens.empty()) return std::nullopt;
  std::size_t at = tokens.size() - 1;
  if (tokens[at].kind == Kind::kComment) {
    if (at == 0) return std::nullopt;
    --at;
  }
  if (at == 0 || tokens[at].kind != Kind::kWord || tokens[at].text != "END") return std::nullopt;
  const LineToken& before = tokens[at - 1];
  if (!(before.kind == Kind::kWord && before.text == "THEN") && !(before.kind == Kind::kSymbol && before.text == ":")) {
    return std::nullopt;
  }
  return at;
}

bool IsEnd(std::string_view action) {
  const std::vector<LineToken> tokens = TokensOf(action);
  return tokens.size() == 1 && tokens[0].kind == Kind::kWord && tokens[0].text == "END";
}

std::string Trimmed(std::string_view text) {
  const std::size_t first = text.find_first_not_of(" \t");
  if (first == std::string_view::npos) return "";
  const std::size_t last = text.find_last_not_of(" \t");
  return std::string(text.substr(first, last - first + 1));
}

}  // namespace

std::vector<ChoiceLine> ChoiceLinesOf(const std::vector<std::string>& lines, MenuKind kind) {
  std::vector<std::size_t> found;
  bool in_keys = false;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    const std::vector<LineToken> tokens = TokensOf(lines[i]);
    if (!in_keys) {
      in_keys = tokens.size() == 3 && tokens[0].text == "SELECT" && tokens[1].text == "CASE" &&
                tokens[2].text == "KEYMOVE";
      continue;
    }
    if (EndToken(tokens)) found.push_back(i);
  }
  std::vector<ChoiceLine> choices;
  if (found.size() < 2) return choices;
  const int count = static_cast<int>(found.size()) - 1;
  // The alternate-key menu answers Alt+Q first; a number menu of nine
  // entries answers its exit digit 0 before 1 to 9.
  const bool last_first = kind == MenuKind::kAltKey || (kind == MenuKind::kNumbers && count == 9);
  for (std::size_t k = 0; k < found.size(); ++k) {
    int entry = 0;
    if (last_first) entry = static_cast<int>(k);
    else entry = static_cast<int>(k) + 1 > count ? 0 : static_cast<int>(k) + 1;
    choices.push_back({found[k], entry});
  }
  return choices;
}

std::string WithAction(const std::string& want, std::string_view action) {
  const std::vector<LineToken> tokens = TokensOf(want);
  const std::optional<std::size_t> end = EndToken(tokens);
  if (!end || action.empty()) return want;
  const LineToken& word = tokens[*end];
  return want.substr(0, word.begin) + std::string(action) + want.substr(word.end);
}

std::optional<std::string> ActionOn(std::string_view got, std::string_view want) {
  const std::vector<LineToken> wanted = TokensOf(want);
  const std::optional<std::size_t> end = EndToken(wanted);
  if (!end) return std::nullopt;
  const std::vector<LineToken> tokens = TokensOf(got);
  const bool commented = *end + 1 < wanted.size();
  if (tokens.size() < *end + 1 + (commented ? 1 : 0)) return std::nullopt;
  for (std::size_t i = 0; i < *end; ++i) {
    const bool same = tokens[i].kind == wanted[i].kind && tokens[i].text == wanted[i].text &&
                      tokens[i].closed == wanted[i].closed;
    if (!same) return std::nullopt;
  }
  std::size_t stop = got.size();
  if (commented) {
    // vantgen's comment ends the line; an action may carry a comment of
    // its own in front of it ("GOSUB 10 ' file  'ALT F").
    const LineToken& comment = tokens.back();
    const std::string& own = wanted.back().text;
    if (comment.kind != Kind::kComment) return std::nullopt;
    if (comment.text == own) {
      stop = comment.begin;
    } else if (comment.text.ends_with("'" + own)) {
      stop = comment.begin + 1 + comment.text.size() - own.size() - 1;
    } else {
      return std::nullopt;
    }
  }
  const std::size_t start = tokens[*end - 1].end;
  if (stop <= start) return std::nullopt;
  std::string action = Trimmed(got.substr(start, stop - start));
  if (action.empty()) return std::nullopt;
  if (IsEnd(action)) return std::string();
  return action;
}

std::vector<std::string> WithActions(std::vector<std::string> lines, const MenuContent& actions,
                                     std::vector<std::string>* dropped) {
  const std::vector<ChoiceLine> choices = ChoiceLinesOf(lines, actions.kind);
  int count = 0;
  for (const ChoiceLine& choice : choices) {
    const std::string& action = choice.entry == 0 ? actions.exit_action : actions.actions[choice.entry];
    lines[choice.index] = WithAction(lines[choice.index], action);
    count = std::max(count, choice.entry);
  }
  if (dropped) {
    for (int i = count + 1; i <= actions.count && i < static_cast<int>(actions.actions.size()); ++i) {
      if (!actions.actions[i].empty()) dropped->push_back("entry " + std::to_string(i) + ": " + actions.actions[i]);
    }
  }
  return lines;
}

}  // namespace vantori
