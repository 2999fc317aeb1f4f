// One generated menu as data: its kind, count, entries and hot letters, and
// the five kinds with the limits their entry screens hold to.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "emitters/alt_key_menu_text.h"
#include "generator/entry_list.h"

namespace vantori {

enum class MenuKind { kVertical, kNumbers, kFkey, kHorizontal, kAltKey };

// Every kind, in the order above.
inline constexpr std::array<MenuKind, 5> kMenuKinds = {MenuKind::kVertical, MenuKind::kNumbers, MenuKind::kFkey,
                                                       MenuKind::kHorizontal, MenuKind::kAltKey};

struct MenuKindFacts {
  MenuKind kind;
  std::string_view name;   // as a command line names it: "vertical"
  std::string_view title;  // as a message names it: "vertical bar"
  int fewest;              // the count chooser's range
  int most;
  // The longest entry the kind's menu has room for: what the entry screen
  // takes in the end (a retype of up to this length after a refusal).
  int longest_entry;
};

const MenuKindFacts& FactsOf(MenuKind kind);
// "a vertical bar", "an alternate key": the title with its article.
std::string WithArticle(std::string_view title);

// The kind with that name; nothing for a name that is not one.
std::optional<MenuKind> MenuKindNamed(std::string_view name);
// "vertical, numbers, fkey, horizontal or altkey"
std::string MenuKindNames();

struct MenuContent {
  MenuKind kind = MenuKind::kVertical;
  int count = 0;
  EntryList entries{};        // CP437, elements 1 to count
  HotPositions shown_at{};    // alternate-key menus: the capital letter shown
  HotPositions key_at{};      // alternate-key menus: the letter whose Alt key chooses
  // What each choice does where the programmer wired the menu in: the text
  // standing in place of vantgen's END on the entry's choice line (elements
  // 1 to count), and on the fixed last entry's. Empty: END, as vantgen writes.
  std::array<std::string, 10> actions{};
  std::string exit_action{};

  bool operator==(const MenuContent&) const = default;
};

// The lines the kind's emitter writes for this content: the same function
// the screens call, so the bytes are the same; with the content's actions
// in place of END where it has any. Throws std::invalid_argument
// where the emitter does (a count, entry or position it has no room for).
std::vector<std::string> MenuLines(const MenuContent& content);

// Whether a person can type this entry on the entry screens: line input
// takes no control codes (nor 127, which every terminal sends as Backspace)
// and at most 255 characters.
bool CanBeTyped(std::string_view entry);

}  // namespace vantori
