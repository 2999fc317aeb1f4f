#include "menu_files/menu_file_reader.h"

#include <algorithm>
#include <stdexcept>
#include <vector>

#include "emitters/closed_strings.h"
#include "emitters/generated_line.h"
#include "emitters/horizontal_menu_text.h"
#include "menu_files/line_tokens.h"
#include "menu_files/menu_actions.h"

namespace vantori {
namespace {

// The lines every emitter writes before its SUB line: DECLARE, CLS and the
// call. They belong to the program around the SUB, not to the SUB block.
constexpr std::ptrdiff_t kModuleLevelLines = 3;

// The SUB block's lines, counted from 0 at the SUB line.
struct FileLines {
  const std::vector<std::string>& lines;
};

// A line of the block and the line vantgen writes there fit when they are
// the same, when the block closes the constant the generated line leaves
// open, or when an editor trimmed the blanks at the line's end; or when the
// classic editor rewrote the line (capitals, one case for each name, blanks
// evened out) and its tokens are still the same.
enum class Fit { kNone, kSame, kClosed, kTrimmed };

std::string WithoutTrailingBlanks(std::string text) {
  text.erase(text.find_last_not_of(' ') + 1);
  return text;
}

Fit FitOf(const std::string& got, const std::string& want) {
  if (got == want) return Fit::kSame;
  if (LeavesStringOpen(want) && got.size() == want.size() + 1 && got.starts_with(want) && got.back() == '"') {
    return Fit::kClosed;
  }
  if (got.size() < want.size() && got == WithoutTrailingBlanks(want)) return Fit::kTrimmed;
  switch (FitTokens(got, want)) {
    case TokenFit::kNone: return Fit::kNone;
    case TokenFit::kClosed: return Fit::kClosed;
    case TokenFit::kTrimmed: return Fit::kTrimmed;
    case TokenFit::kSame: return Fit::kSame;
  }
  return Fit::kNone;
}

// The string constants of line `index`, in their order.
std::vector<LineToken> StringsOf(const FileLines& file, std::size_t index) {
  std::vector<LineToken> strings;
  if (index >= file.lines.size()) return strings;
  for (LineToken& token : TokensOf(file.lines[index])) {
    if (token.kind == LineToken::Kind::kString) strings.push_back(std::move(token));
  }
  return strings;
}

// Where each kind writes its entries (lines counted from 0 at the SUB
// line), from the emitters' lines. Vertical, number choice and function key
// menus: after the SUB line, the DIM line and the 19-line box-style block,
// entry i on its menu$(i) line. Horizontal menus: all entries in the bar
// line after the SUB, colour and clearing lines; entry i again in its
// highlight case, after the bar, col% and DO, DO, SELECT CASE.
// Alternate-key menus: entry i in its PRINT line after the n + 1 column
// lines, colour, blank row and Quit; its Alt key after the n PRINT lines and
// the 7 lines up to CASE 16.
constexpr std::size_t kFirstBoxedEntryLine = 21;
constexpr std::size_t kHorizontalBarLine = 3;
constexpr std::size_t kFirstHorizontalCaseLine = 8;

std::size_t AltKeyPrintLine(int n, int i) {
  return 1 + static_cast<std::size_t>(n + 1) + 3 + static_cast<std::size_t>(i - 1);
}
std::size_t AltKeyKeyLine(int n, int i) { return AltKeyPrintLine(n, i) + static_cast<std::size_t>(n) + 7; }

// The line of entry i as a person typed it: where a problem with it is told.
std::size_t EntryLine(const MenuContent& c, int i) {
  switch (c.kind) {
    case MenuKind::kHorizontal: return kFirstHorizontalCaseLine + static_cast<std::size_t>(i - 1);
    case MenuKind::kAltKey: return AltKeyPrintLine(c.count, i);
    default: return kFirstBoxedEntryLine + static_cast<std::size_t>(i - 1);
  }
}

// What each kind's entries look like in its file, from the emitters' lines.
// Where a line is not as expected the entry is left empty (or, for the
// alternate-key kind, a stand-in): the regenerated file then differs at
// that line, which is the line reported.

// Boxed menus pad each entry to a fixed width, after the blanks (and the
// digit or key name) in front of it, in the line's first string constant.
void GuessBoxedEntries(MenuContent& c, const FileLines& file) {
  for (int i = 1; i <= c.count; ++i) {
    GeneratedLine front;
    std::size_t width = 0;
    switch (c.kind) {
      case MenuKind::kVertical: front << Blanks(5); width = 18; break;
      case MenuKind::kNumbers: front << Blanks(2) << i << Blanks(2); width = 16; break;
      default: front << "  F" << i << " = "; width = 14; break;
    }
    const std::string& prefix = front;
    const std::vector<LineToken> strings = StringsOf(file, EntryLine(c, i));
    c.entries[i] = "";
    if (strings.empty()) continue;
    const std::string& text = strings[0].text;
    if (text.size() == prefix.size() + width && text.starts_with(prefix)) {
      c.entries[i] = WithoutTrailingBlanks(text.substr(prefix.size()));
    }
  }
}

// Horizontal menus: every entry unpadded in the bar line, each constant
// closed and followed by the space$( ) that pads it, so blanks typed at an
// entry's end are kept there even where an editor trimmed the highlight
// cases. The entries come from the cases, whose constants run to the end of
// their lines, only when the bar line is not as written.
void GuessHorizontalEntries(MenuContent& c, const FileLines& file) {
  const std::vector<LineToken> bar = StringsOf(file, kHorizontalBarLine);
  const bool bar_usable = bar.size() == static_cast<std::size_t>(c.count) + 1;
  for (int i = 1; i <= c.count; ++i) {
    std::string entry;
    if (bar_usable) {
      entry = bar[static_cast<std::size_t>(i - 1)].text;
    } else {
      const std::vector<LineToken> strings = StringsOf(file, EntryLine(c, i));
      if (!strings.empty()) entry = strings[0].text;
    }
    c.entries[i] = entry.size() <= 10 ? entry : "";
  }
}

bool IsCapital(char c) { return c >= 'A' && c <= 'Z'; }
char ToCapital(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }

// Alternate-key menus: entry i recased in its PRINT line (the shown hot
// letter the only capital), and the letter of its Alt key, as typed, at the
// end of its CASE line.
void GuessAltKeyEntry(MenuContent& c, const FileLines& file, int i) {
  const std::size_t key_line = AltKeyKeyLine(c.count, i);
  const std::vector<LineToken> strings = StringsOf(file, EntryLine(c, i));
  const std::optional<std::string> shown =
      strings.empty() ? std::nullopt : std::optional<std::string>(strings[0].text);

  std::string entry;
  int shown_at = 0;
  if (shown) {
    for (std::size_t p = 0; p < shown->size() && p < 9 && shown_at == 0; ++p) {
      const int k = static_cast<int>(p) + 1;
      if (IsCapital((*shown)[p]) && IsHotLetterPosition(*shown, k)) shown_at = k;
    }
    for (char ch : *shown) entry += ToCapital(ch);
  }
  if (shown_at == 0) {  // no usable hot letter shown: a stand-in that will not match
    c.entries[i] = "A";
    c.shown_at[i] = c.key_at[i] = 1;
    return;
  }

  // The letter as typed is the last character of "CASE 25 : END  'ALT P",
  // whatever action stands in place of END.
  int key_at = shown_at;
  if (key_line < file.lines.size()) {
    const std::vector<LineToken> tokens = TokensOf(file.lines[key_line]);
    const std::string comment =
        !tokens.empty() && tokens.back().kind == LineToken::Kind::kComment ? tokens.back().text : "";
    // vantgen's "'ALT P" ends the line, after any comment of the action's own.
    const std::size_t size = comment.size();
    if (size >= 5 && comment.substr(size - 5, 4) == "ALT " && (size == 5 || comment[size - 6] == '\'')) {
      const char letter = comment.back();
      // The shown letter is the usual choice; another position only when
      // the Alt letter is not the shown one.
      if (entry[static_cast<std::size_t>(shown_at - 1)] != ToCapital(letter)) {
        for (int p = 1; p <= 9 && p <= static_cast<int>(entry.size()); ++p) {
          if (entry[static_cast<std::size_t>(p - 1)] == ToCapital(letter) && IsHotLetterPosition(entry, p)) {
            key_at = p;
            break;
          }
        }
      }
      if (ToCapital(entry[static_cast<std::size_t>(key_at - 1)]) == ToCapital(letter)) {
        entry[static_cast<std::size_t>(key_at - 1)] = letter;
      }
    }
  }
  c.entries[i] = entry;
  c.shown_at[i] = shown_at;
  c.key_at[i] = key_at;
}

// The actions standing in place of END on the block's choice lines, where
// each line reads as vantgen's otherwise; a line that does not keeps END, so
// that comparing names it.
void GuessActions(MenuContent& c, const FileLines& file) {
  std::vector<std::string> want;
  try {
    want = MenuLines(c);
  } catch (const std::invalid_argument&) {
    return;
  }
  for (const ChoiceLine& choice : ChoiceLinesOf(want, c.kind)) {
    const std::size_t index = choice.index - static_cast<std::size_t>(kModuleLevelLines);
    if (index >= file.lines.size()) continue;
    const std::optional<std::string> action = ActionOn(file.lines[index], want[choice.index]);
    if (!action) continue;
    (choice.entry == 0 ? c.exit_action : c.actions[choice.entry]) = *action;
  }
}

MenuContent Guess(MenuKind kind, int count, const FileLines& file) {
  MenuContent c;
  c.kind = kind;
  c.count = count;
  switch (kind) {
    case MenuKind::kHorizontal: GuessHorizontalEntries(c, file); break;
    case MenuKind::kAltKey:
      for (int i = 1; i <= count; ++i) GuessAltKeyEntry(c, file, i);
      break;
    default: GuessBoxedEntries(c, file); break;
  }
  GuessActions(c, file);
  return c;
}

// The SUB line of a menu of each kind (by MenuKind): its name and parameters
// are the same for every count and entry.
const std::vector<std::string>& SubLinesByKind() {
  static const std::vector<std::string> lines = [] {
    std::vector<std::string> subs;
    for (MenuKind kind : kMenuKinds) {
      MenuContent any;
      any.kind = kind;
      any.count = FactsOf(kind).fewest;
      for (int i = 1; i <= any.count; ++i) {
        any.entries[i] = "A";
        any.shown_at[i] = any.key_at[i] = 1;
      }
      subs.push_back(MenuLines(any)[kModuleLevelLines]);
    }
    return subs;
  }();
  return lines;
}

constexpr std::string_view kSubLead = "SUB ";

// Where the name in a SUB line ends: at its parameter list or a blank.
std::size_t NameEnd(std::string_view line, std::size_t from) {
  const std::size_t end = line.find_first_of("( ", from);
  return end == std::string_view::npos ? line.size() : end;
}

// `line` with the SUB name after `lead` ("SUB ", "DECLARE SUB ") replaced
// by `name`; the name runs to its parameter list or a blank.
std::string Renamed(const std::string& line, std::string_view lead, std::string_view name) {
  if (!line.starts_with(lead)) return line;
  return std::string(lead) + std::string(name) + line.substr(NameEnd(line, lead.size()));
}

// The generated lines from the SUB line on, named `name`, open form.
std::vector<std::string> SubLines(const std::vector<std::string>& generated, std::string_view name) {
  std::vector<std::string> lines(generated.begin() + kModuleLevelLines, generated.end());
  lines[0] = Renamed(lines[0], kSubLead, name);
  return lines;
}

// How far the block agrees with `content`: the 0-based index of the first
// line that differs, and why; no problem when it agrees to the end.
struct Agreement {
  std::size_t lines = 0;   // lines that agree
  std::size_t shared = 0;  // lines found in both, wherever they stand
  std::optional<std::string> problem;
  bool closed = false;  // a line agreed by its closing double quote
};

// A line added or removed by hand shifts the rest of the block: every count
// then agrees up to that line, and the lines written for the count (its
// columns, cases and entries) tell the counts apart wherever they stand.
// `sorted_got` is the block's lines sorted once for every candidate.
std::size_t SharedLines(const std::vector<std::string>& sorted_got, std::vector<std::string> want) {
  std::sort(want.begin(), want.end());
  std::size_t shared = 0;
  auto g = sorted_got.begin();
  for (auto w = want.begin(); g != sorted_got.end() && w != want.end();) {
    if (*g < *w) ++g;
    else if (*w < *g) ++w;
    else {
      ++shared;
      ++g;
      ++w;
    }
  }
  return shared;
}

// `closed`: the reading that takes the block's open constants as closed,
// whose lines are counted as shared in their closed form.
Agreement Compare(const FileLines& file, const std::vector<std::string>& sorted_lines, const MenuContent& content,
                  std::string_view name, bool closed) {
  std::vector<std::string> want;
  try {
    want = SubLines(MenuLines(content), name);
  } catch (const std::invalid_argument&) {
    return {0, 0, "not a menu that vantgen writes"};
  }
  const std::vector<std::string>& got = file.lines;
  Agreement agreement;
  std::size_t& i = agreement.lines;
  for (; i < got.size() && i < want.size(); ++i) {
    const Fit fit = FitOf(got[i], want[i]);
    if (fit == Fit::kNone) break;
    if (fit == Fit::kClosed) agreement.closed = true;
  }
  const std::string menu = WithArticle(FactsOf(content.kind).title) + " menu of " +
                           std::to_string(content.count) + " entries";
  if (i < got.size() && i < want.size()) {
    if (i == 0) {
      agreement.problem = "not the SUB line of a menu that vantgen writes";
      return agreement;
    }
    agreement.problem = "not as vantgen writes " + menu;
  } else if (i < want.size()) {
    agreement.problem = "the file ends before " + menu + " does";
  } else if (i < got.size()) {
    agreement.problem = "more text after the end of " + menu;
  }
  agreement.shared = SharedLines(sorted_lines, closed ? WithClosedStrings(std::move(want)) : std::move(want));
  return agreement;
}

bool HoldsQuote(const MenuContent& content) {
  for (int i = 1; i <= content.count; ++i) {
    if (content.entries[i].find('"') != std::string::npos) return true;
  }
  return false;
}

// Whether `a` is the better reading of the block: it agrees throughout, or
// further from the start, or as far and with more lines in common. Where
// the open and the closed reading agree as well, the one whose entries hold
// no double quote is the menu: a closed constant read as open ends in a
// stray quote.
bool Better(const Agreement& a, const MenuContent& a_content, const Agreement& b, const MenuContent& b_content) {
  if (!a.problem && b.problem) return true;
  if (a.problem && !b.problem) return false;
  if (a.lines != b.lines) return a.lines > b.lines;
  if (a.shared != b.shared) return a.shared > b.shared;
  return !HoldsQuote(a_content) && HoldsQuote(b_content);
}

}  // namespace

std::string_view MenuSubName(MenuKind kind) {
  const std::string& sub = SubLinesByKind()[static_cast<std::size_t>(kind)];
  return std::string_view(sub).substr(kSubLead.size(), NameEnd(sub, kSubLead.size()) - kSubLead.size());
}

NamedMenu NameMenu(const std::vector<std::string>& generated, std::string_view name, bool closed_strings) {
  std::vector<std::string> sub = SubLines(generated, name);
  return {Renamed(generated[0], "DECLARE SUB ", name), closed_strings ? WithClosedStrings(std::move(sub)) : sub};
}

bool IsMenuSubLine(std::string_view line, std::string_view name) {
  for (const std::string& sub : SubLinesByKind()) {
    const std::string want = Renamed(sub, kSubLead, name);
    if (line == want || line == WithoutTrailingBlanks(want) || FitTokens(line, want) == TokenFit::kSame) return true;
  }
  return false;
}

ReadBack ReadMenuSub(const std::vector<std::string>& lines, std::string_view name) {
  const FileLines file{lines};

  // Every kind and count is tried, reading open constants as open and as
  // closed; the one that agrees furthest (from the start, then in lines
  // shared) is the menu the SUB was meant to be, and where it stops agreeing
  // is the line to name.
  std::vector<std::string> sorted_lines = lines;
  std::sort(sorted_lines.begin(), sorted_lines.end());
  std::optional<MenuContent> best;
  Agreement best_agreement;
  for (MenuKind kind : kMenuKinds) {
    for (int n = FactsOf(kind).fewest; n <= FactsOf(kind).most; ++n) {
      for (bool closed : {false, true}) {
        MenuContent content = Guess(kind, n, file);
        Agreement agreement = Compare(file, sorted_lines, content, name, closed);
        if (!best || Better(agreement, content, best_agreement, *best)) {
          best = std::move(content);
          best_agreement = std::move(agreement);
        }
      }
    }
  }
  if (best_agreement.problem) {
    return {std::nullopt, {static_cast<int>(best_agreement.lines) + 1, *best_agreement.problem}};
  }
  for (int i = 1; i <= best->count; ++i) {
    if (!CanBeTyped(best->entries[i])) {
      return {std::nullopt, {static_cast<int>(EntryLine(*best, i)) + 1,
                             "entry " + std::to_string(i) + " holds a character that cannot be typed"}};
    }
  }
  return {best, {}, best_agreement.closed};
}

}  // namespace vantori
