#include "menu_files/entry_checks.h"

#include "console/screen/cp437.h"
#include "console/screen/utf8_text.h"
#include "emitters/generated_line.h"

namespace vantori {
namespace {

bool HasControlCode(const std::string& text) {
  for (char ch : text) {
    if (static_cast<unsigned char>(ch) < 32 || ch == 127) return true;
  }
  return false;
}

// The entry as the message quotes it: control codes would act on the
// terminal that shows the message, so they show as "?".
std::string Quoted(const std::string& entry) { return "\"" + MessageText(entry) + "\""; }

std::string Named(int i, const std::string& entry) { return "entry " + std::to_string(i) + " " + Quoted(entry); }

int FirstHotLetter(const std::string& entry) {
  for (int k = 1; k <= 9; ++k) {
    if (IsHotLetterPosition(entry, k)) return k;
  }
  return 0;
}

}  // namespace

char AltKeyLetter(const MenuContent& content, int i) {
  const std::string& entry = content.entries[static_cast<std::size_t>(i)];
  const char letter = entry[static_cast<std::size_t>(content.key_at[static_cast<std::size_t>(i)] - 1)];
  return letter >= 'a' && letter <= 'z' ? static_cast<char>(letter - 'a' + 'A') : letter;
}

CheckedMenu CheckEntries(MenuKind kind, const std::vector<std::string>& entries,
                         const std::optional<std::vector<int>>& hot) {
  const MenuKindFacts& facts = FactsOf(kind);
  const std::string menu = WithArticle(facts.title) + " menu";
  CheckedMenu checked;
  std::vector<std::string>& problems = checked.problems;

  const int count = static_cast<int>(entries.size());
  if (count < facts.fewest || count > facts.most) {
    problems.push_back(std::to_string(count) + (count == 1 ? " entry" : " entries") + "; " + menu + " takes " +
                       std::to_string(facts.fewest) + " to " + std::to_string(facts.most));
  }

  MenuContent content;
  content.kind = kind;
  content.count = count;
  for (int i = 1; i <= count; ++i) {
    const std::string& given = entries[static_cast<std::size_t>(i - 1)];
    const std::string entry = Cp437FromUtf8(given);
    if (HasControlCode(given)) {
      problems.push_back(Named(i, given) + " has a control character, which cannot be typed into an entry");
      continue;
    }
    if (Utf8FromCp437(entry) != given) {
      problems.push_back(Named(i, given) + " has a character that CP437 text cannot hold");
      continue;
    }
    if (!FitsStringConstant(entry)) {
      problems.push_back(Named(i, given) + " holds a double quote, which a BASIC string cannot hold");
      continue;
    }
    if (!CanBeTyped(entry)) {  // a look-alike of a control code, such as the smiley
      problems.push_back(Named(i, given) + " has a character that cannot be typed into an entry");
      continue;
    }
    if (static_cast<int>(entry.size()) > facts.longest_entry) {
      problems.push_back(Named(i, given) + " is " + std::to_string(entry.size()) + " characters long; " + menu +
                         " takes at most " + std::to_string(facts.longest_entry));
      continue;
    }
    if (kind == MenuKind::kAltKey) {
      const int k = hot ? (*hot)[static_cast<std::size_t>(i - 1)] : FirstHotLetter(entry);
      if (!IsHotLetterPosition(entry, k)) {
        problems.push_back(Named(i, given) +
                           (hot ? ": position " + std::to_string(k) +
                                      " is not a letter other than Q within its first 9 characters"
                                : " has no letter other than Q within its first 9 characters to be its hot letter"));
        continue;
      }
      if (i < static_cast<int>(content.entries.size())) content.shown_at[i] = content.key_at[i] = k;
    }
    if (i < static_cast<int>(content.entries.size())) content.entries[static_cast<std::size_t>(i)] = entry;
  }
  if (problems.empty() && kind == MenuKind::kAltKey) {
    // Two entries on one Alt key: the later one's CASE could never be reached.
    for (int i = 2; i <= count; ++i) {
      const char key = AltKeyLetter(content, i);
      for (int j = 1; j < i; ++j) {
        if (AltKeyLetter(content, j) != key) continue;
        problems.push_back(Named(j, entries[static_cast<std::size_t>(j - 1)]) + " and " +
                           Named(i, entries[static_cast<std::size_t>(i - 1)]) + " both have Alt+" +
                           std::string(1, key) + " as their key; entry " + std::to_string(i) +
                           " could never be chosen");
        break;
      }
    }
  }
  if (problems.empty()) checked.content = content;
  return checked;
}

}  // namespace vantori
