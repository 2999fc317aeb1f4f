// The BASIC text of an alternate-key menu: the SUB AltKeyMenu and the three
// module-level lines in front of it, and the rules for its hot letters.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "emitters/entry_list.h"

namespace vantori {

// One position per entry, indexed like EntryList: the place (1-9) of the
// entry's hot letter.
using HotPositions = std::array<int, 10>;

// The key code Alt plus this letter gives (either case: Alt+a and Alt+A are
// the same key); nothing for Q, which quits every such menu, and for
// anything that is not a letter.
std::optional<int> HotLetterCode(char letter);

// Whether character `k` of `entry` can be its hot letter: k is 1-9, within
// the entry, and the character is a letter other than Q or q.
bool IsHotLetterPosition(std::string_view entry, int k);

// Whether any of the entry's first nine characters can be its hot letter.
bool HasHotLetter(std::string_view entry);

// The entry as the menu shows it: character k a capital, every other letter
// small; characters that are not the letters A-Z, a-z are left alone.
std::string Recased(std::string_view entry, int k);

// The 19 + 3n lines (CP437, without line ends) for the n entries (2-7) in
// elements 1 to n of `entries`. Each entry is shown recased at its
// `shown_at` position and chosen by Alt plus the letter at its `key_at`
// position (the two passes of questions each give one set). A count out of
// range or a position that IsHotLetterPosition refuses throws
// std::invalid_argument. Entries are written without escaping.
std::vector<std::string> AltKeyMenuText(const EntryList& entries, int n, const HotPositions& shown_at,
                                        const HotPositions& key_at);

}  // namespace vantori
