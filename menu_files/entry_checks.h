// Entries given all at once (on a command line, from a script) checked the
// way the entry screens check typed ones: what a screen would ask again for
// is refused here, with a line that names the entry.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "menu_files/menu_content.h"

namespace vantori {

struct CheckedMenu {
  std::optional<MenuContent> content;  // set when every check passed
  std::vector<std::string> problems;   // otherwise one line each, without a line end
};

// `entries` are UTF-8 text, turned into the CP437 bytes the screens would
// have stored. `hot` gives each entry's hot-letter position (1-9) for an
// alternate-key menu, one per entry; without it each entry takes its first
// usable letter. Checked: the count against the kind's range, each entry's
// characters (CP437 must have them, they must be typable, and no double
// quote, which would end the BASIC string holding the entry) and length,
// and each hot letter (a letter other than Q among the first nine
// characters). The caller makes sure `hot` has one position per entry.
// An alternate-key menu's entries on one Alt key are refused too, naming
// both entries and the key.
CheckedMenu CheckEntries(MenuKind kind, const std::vector<std::string>& entries,
                         const std::optional<std::vector<int>>& hot);

// The capital letter whose Alt key chooses entry i of an alternate-key menu.
char AltKeyLetter(const MenuContent& content, int i);

}  // namespace vantori
