#include "menu_files/menu_in_program.h"

#include <array>
#include <utility>

#include "console/screen/ascii_case.h"
#include "menu_files/def_types.h"
#include "menu_files/line_tokens.h"
#include "menu_files/menu_actions.h"

namespace vantori {
namespace {

// The first words of a line as BASIC reads them: blanks and tabs between,
// a word ending at a blank, a parenthesis, a colon or a comment.
std::vector<std::string> FirstWords(std::string_view line, std::size_t count) {
  std::vector<std::string> words;
  std::size_t at = 0;
  while (words.size() < count) {
    while (at < line.size() && (line[at] == ' ' || line[at] == '\t')) ++at;
    const std::size_t end = line.find_first_of(" \t(:'", at);
    const std::size_t stop = end == std::string_view::npos ? line.size() : end;
    if (stop == at) break;
    words.emplace_back(line.substr(at, stop - at));
    at = stop;
  }
  return words;
}

bool Starts(const std::vector<std::string>& words, std::string_view first, std::string_view second = {}) {
  if (words.empty() || !SameIgnoringCase(words[0], first)) return false;
  return second.empty() || (words.size() > 1 && SameIgnoringCase(words[1], second));
}

struct SubBlock {
  std::size_t first = 0;  // the SUB line
  std::size_t end = 0;    // past END SUB, or the end of the file where none follows
  std::string name;
};

std::vector<SubBlock> SubBlocks(const ProgramText& program) {
  std::vector<SubBlock> blocks;
  const std::size_t count = program.lines.size();
  for (std::size_t i = 0; i < count; ++i) {
    const std::vector<std::string> words = FirstWords(program.lines[i].text, 2);
    if (!Starts(words, "SUB") || words.size() < 2) continue;
    SubBlock block{i, count, words[1]};
    for (std::size_t j = i + 1; j < count; ++j) {
      if (Starts(FirstWords(program.lines[j].text, 2), "END", "SUB")) {
        block.end = j + 1;
        break;
      }
    }
    blocks.push_back(block);
    i = block.end - 1;
  }
  return blocks;
}

// The DECLARE SUB line for `name`, where the program has one.
std::optional<std::size_t> DeclareLineOf(const ProgramText& program, std::string_view name) {
  for (std::size_t i = 0; i < program.lines.size(); ++i) {
    const std::vector<std::string> words = FirstWords(program.lines[i].text, 3);
    if (Starts(words, "DECLARE", "SUB") && words.size() > 2 && SameIgnoringCase(words[2], name)) return i;
  }
  return std::nullopt;
}

// A menu SUB's DECLARE line must be the one vantgen writes (`want`), or
// that line as the classic editor writes it (capitals, blanks, each
// parameter's type suffix): otherwise the problem names that line.
std::optional<ReadBackProblem> DeclareProblem(const ProgramText& program, std::size_t declare,
                                              const std::string& want, MenuKind kind, std::string_view name) {
  if (SameProcedureLine(LineAsCp437(program, declare).text, want)) return std::nullopt;
  return ReadBackProblem{static_cast<int>(declare) + 1, "not the DECLARE line vantgen writes for " +
                                                             WithArticle(FactsOf(kind).title) + " menu SUB " +
                                                             std::string(name)};
}

// What keeps a menu's plain names single precision where DEFtype lines in
// force would give them another type.
struct SingleGuard {
  bool needed = false;   // the types in force before the SUB are not all single
  bool present = false;  // a DEFSNG A-Z line stands right before the SUB line
  std::optional<std::size_t> breaking_line;  // the first DEFtype line that makes it needed
  std::vector<std::string> restore;          // the DEFtype lines that bring those types back
  bool restored = false;                     // they stand right after END SUB already
};

// `sub_line`: the SUB line; `end`: the line after END SUB.
SingleGuard GuardFor(const ProgramText& program, std::size_t sub_line, std::size_t end) {
  SingleGuard guard;
  guard.present = sub_line > 0 && IsSingleForAll(LineAsCp437(program, sub_line - 1).text);
  const DefTypes outer = DefTypesBefore(program, guard.present ? sub_line - 1 : sub_line);
  guard.needed = !outer.AllSingle();
  if (!guard.needed) return guard;
  guard.breaking_line = outer.FirstNotSingle();
  guard.restore = DefTypeLines(outer);
  guard.restored = end + guard.restore.size() <= program.lines.size();
  for (std::size_t k = 0; guard.restored && k < guard.restore.size(); ++k) {
    guard.restored = FitTokens(LineAsCp437(program, end + k).text, guard.restore[k]) == TokenFit::kSame;
  }
  return guard;
}

// The DECLARE line to write in place of line `declare`, which has the
// shape of vantgen's (`want`); nothing where it can stay, its parameters'
// types those of the SUB, whose plain names are single once it is written.
std::optional<std::string> DeclareToWrite(const ProgramText& program, std::size_t declare, const std::string& want,
                                          const std::string& sub_line) {
  const std::string got = LineAsCp437(program, declare).text;
  const DefTypes at_declare = DefTypesBefore(program, declare);
  if (SameProcedureLine(got, want) && SameParameterTypes(got, at_declare, sub_line, DefTypes())) return std::nullopt;
  return at_declare.AllSingle() ? want : WithSingleSuffixes(want);
}

FoundMenu Examine(const ProgramText& program, const SubBlock& block) {
  FoundMenu found;
  // A character CP437 lacks has no place in a menu vantgen wrote (its
  // comments and strings included): named with its line.
  std::vector<std::string> texts;
  for (std::size_t i = block.first; i < block.end; ++i) {
    Cp437Line line = LineAsCp437(program, i);
    if (line.lacking) {
      found.outcome = FoundMenu::Outcome::kNotAMenu;
      found.problem = {static_cast<int>(i) + 1, *line.lacking};
      return found;
    }
    texts.push_back(std::move(line.text));
  }
  const ReadBack read = ReadMenuSub(texts, block.name);
  if (!read.content) {
    found.outcome = FoundMenu::Outcome::kNotAMenu;
    found.problem = {static_cast<int>(block.first) + read.problem.line, read.problem.message};
    return found;
  }
  const std::optional<std::size_t> declare = DeclareLineOf(program, block.name);
  if (declare) {
    const std::string want = NameMenu(MenuLines(*read.content), block.name, false).declare;
    if (auto problem = DeclareProblem(program, *declare, want, read.content->kind, block.name)) {
      found.outcome = FoundMenu::Outcome::kNotAMenu;
      found.problem = std::move(*problem);
      return found;
    }
  }
  found.outcome = FoundMenu::Outcome::kFound;
  found.content = read.content;
  found.closed_strings = read.closed_strings;
  found.place = {block.first, block.end - block.first, block.name, declare, *read.content, read.closed_strings, {}};
  const SingleGuard guard = GuardFor(program, block.first, block.end);
  if (guard.needed && !guard.present) found.place.breaking_def_type = guard.breaking_line;
  return found;
}

bool IsVantgenName(std::string_view name) {
  for (MenuKind kind : kMenuKinds) {
    if (SameIgnoringCase(name, MenuSubName(kind))) return true;
  }
  return false;
}

// Where a new DECLARE line goes: after the last DECLARE line of the main
// part, or the last DEFtype line of its opening lines (before any other
// statement), whichever is later; at the top where there is none. A DEFtype
// line further down is where BASIC keeps one in front of each SUB, and a
// DECLARE after it would stand in that SUB's opening.
std::size_t NewDeclareLine(const ProgramText& program) {
  constexpr std::array<std::string_view, 5> kDefTypes = {"DEFINT", "DEFLNG", "DEFSNG", "DEFDBL", "DEFSTR"};
  std::size_t at = 0;
  bool opening = true;
  for (std::size_t i = 0; i < program.lines.size(); ++i) {
    const std::vector<std::string> words = FirstWords(program.lines[i].text, 1);
    if (words.empty() || Starts(words, "REM")) continue;  // blank or comment
    if (Starts(words, "SUB") || Starts(words, "FUNCTION")) break;
    bool def_type = false;
    for (std::string_view def : kDefTypes) def_type = def_type || Starts(words, def);
    if (Starts(words, "DECLARE") || (def_type && opening)) at = i + 1;
    else if (!def_type) opening = false;
  }
  return at;
}

}  // namespace

FoundMenu FindMenu(const ProgramText& program, std::optional<std::string_view> name) {
  const std::vector<SubBlock> blocks = SubBlocks(program);
  if (name) {
    for (const SubBlock& block : blocks) {
      if (SameIgnoringCase(block.name, *name)) return Examine(program, block);
    }
    FoundMenu none;
    none.outcome = FoundMenu::Outcome::kNoSuchSub;
    return none;
  }

  std::vector<FoundMenu> menus;
  std::optional<FoundMenu> first_refused;  // of a SUB under a name vantgen gives
  for (const SubBlock& block : blocks) {
    const bool vantgen_name = IsVantgenName(block.name);
    if (!vantgen_name && !IsMenuSubLine(program.lines[block.first].text, block.name)) continue;
    FoundMenu found = Examine(program, block);
    if (found.outcome == FoundMenu::Outcome::kFound) {
      menus.push_back(std::move(found));
    } else if (!first_refused && vantgen_name) {
      first_refused = std::move(found);
    }
  }
  if (menus.size() == 1) return menus[0];
  FoundMenu result;
  if (menus.size() > 1) {
    result.outcome = FoundMenu::Outcome::kSeveral;
    for (const FoundMenu& menu : menus) {
      result.names.push_back(menu.place.name + " (line " + std::to_string(menu.place.sub_line + 1) + ")");
    }
    return result;
  }
  if (first_refused) return *first_refused;
  // A DECLARE line of vantgen's names without its SUB: the SUB is what is
  // missing, which is what to say.
  for (std::size_t i = 0; i < program.lines.size(); ++i) {
    const std::vector<std::string> words = FirstWords(program.lines[i].text, 3);
    if (!Starts(words, "DECLARE", "SUB") || words.size() < 3 || !IsVantgenName(words[2])) continue;
    result.outcome = FoundMenu::Outcome::kNotAMenu;
    result.problem = {static_cast<int>(i) + 1, "DECLARE SUB " + words[2] + " stands here, but the program has no SUB " +
                                                   words[2] + " for it"};
    return result;
  }
  return result;  // kNoMenu
}

std::string ProgramWithMenu(ProgramText program, const MenuPlace& place, const std::vector<std::string>& generated,
                            bool closed_strings, std::vector<std::string>* dropped) {
  const std::vector<std::string> lines = WithActions(generated, place.content, dropped);
  const bool same_menu = closed_strings == place.closed_strings && lines == MenuLines(place.content);
  const NamedMenu menu = NameMenu(lines, place.name, closed_strings);
  const std::size_t end = place.sub_line + place.line_count;
  const SingleGuard guard = GuardFor(program, place.sub_line, end);
  const std::optional<std::string> declare =
      place.declare_line ? DeclareToWrite(program, *place.declare_line, menu.declare, menu.sub[0]) : std::nullopt;
  const bool guarded = !guard.needed || (guard.present && guard.restored);
  if (same_menu && guarded && !declare) return JoinProgram(program);

  // From the bottom up, so that each change leaves the lines above it where
  // they were; the DECLARE line keeps its number of lines.
  if (declare) ReplaceLines(program, *place.declare_line, 1, {*declare});
  if (guard.needed && !guard.restored) ReplaceLines(program, end, 0, guard.restore);
  if (!same_menu) ReplaceLines(program, place.sub_line, place.line_count, menu.sub);
  if (guard.needed && !guard.present) ReplaceLines(program, place.sub_line, 0, {std::string(kSingleForAll)});
  return JoinProgram(program);
}

MenuPutIn ProgramWithMenuPutIn(const ProgramText& program, const MenuContent& content, bool closed_strings) {
  const std::string_view name = MenuSubName(content.kind);
  const std::vector<std::string> generated = MenuLines(content);
  const FoundMenu found = FindMenu(program, name);
  switch (found.outcome) {
    case FoundMenu::Outcome::kFound: {
      MenuPutIn put;
      MenuPlace place = found.place;
      if (place.content.kind != content.kind) {
        // Another kind's choices: no entry of the new menu is theirs.
        for (int i = 1; i <= place.content.count; ++i) {
          std::string& action = place.content.actions[static_cast<std::size_t>(i)];
          if (!action.empty()) put.dropped.push_back("entry " + std::to_string(i) + ": " + action);
          action.clear();
        }
        place.content.exit_action.clear();
      }
      put.bytes = ProgramWithMenu(program, place, generated, closed_strings, &put.dropped);
      return put;
    }
    case FoundMenu::Outcome::kNoSuchSub: break;
    default: return {std::nullopt, found.problem, true, {}};
  }

  const NamedMenu menu = NameMenu(generated, name, closed_strings);
  ProgramText changed = program;
  // At the end of the program, under every DEFtype line it has.
  std::vector<std::string> sub = menu.sub;
  const DefTypes at_end = DefTypesBefore(program, program.lines.size());
  if (!at_end.AllSingle()) {
    sub.insert(sub.begin(), std::string(kSingleForAll));
    for (const std::string& line : DefTypeLines(at_end)) sub.push_back(line);
  }
  ReplaceLines(changed, changed.lines.size(), 0, sub);
  if (const auto declare = DeclareLineOf(program, name)) {
    if (auto problem = DeclareProblem(program, *declare, menu.declare, content.kind, name)) {
      return {std::nullopt, std::move(*problem)};
    }
    if (const auto written = DeclareToWrite(program, *declare, menu.declare, menu.sub[0])) {
      ReplaceLines(changed, *declare, 1, {*written});
    }
  } else {
    const std::size_t at = NewDeclareLine(program);
    const bool single = DefTypesBefore(program, at).AllSingle();
    ReplaceLines(changed, at, 0, {single ? menu.declare : WithSingleSuffixes(menu.declare)});
  }
  return {JoinProgram(changed), {}};
}

}  // namespace vantori
