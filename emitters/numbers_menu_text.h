// The BASIC text of a number choice menu: the SUB NumbersMenu and the three
// module-level lines in front of it.
#pragma once

#include <string>
#include <vector>

#include "generator/entry_list.h"

namespace vantori {

// The 39 + 2n lines (CP437, without line ends) for the n entries (2-9) in
// elements 1 to n of `entries`. Each entry must be at most 16 characters, the
// most that fits the menu's 23-character inner width after its digit column
// (the entry screen refuses longer texts); a longer entry or an n out of range
// throws std::invalid_argument. Entries are written as typed, without escaping.
std::vector<std::string> NumbersMenuText(const EntryList& entries, int n);

}  // namespace vantori
