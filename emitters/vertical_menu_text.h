// The BASIC text of a vertical bar menu: the SUB VerticalMenu and the three
// module-level lines in front of it.
#pragma once

#include <string>
#include <vector>

#include "generator/entry_list.h"

namespace vantori {

// The 51 + 3n lines (CP437, without line ends) for the n entries (2-9) in
// elements 1 to n of `entries`. Each entry must be at most 18 characters, the
// most that fits the menu's 23-character inner width after its 5 leading
// blanks (the entry screen refuses longer texts); a longer entry or an n out
// of range throws std::invalid_argument. Entries are written as typed, without
// escaping: a double quote in an entry ends the generated string constant.
std::vector<std::string> VerticalMenuText(const EntryList& entries, int n);

}  // namespace vantori
