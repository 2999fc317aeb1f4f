// The BASIC text of a function-key menu: the SUB FkeyMenu and the three
// module-level lines in front of it.
#pragma once

#include <string>
#include <vector>

#include "emitters/entry_list.h"

namespace vantori {

// The 39 + 2n lines (CP437, without line ends) for the n entries (2-9) in
// elements 1 to n of `entries`; entry i is chosen with F<i>, the exit line
// with F10. Each entry must be at most 14 characters, the room after
// "  F 1  = " in the menu's 23-character inner width (the entry screen asks
// again until it is); a longer entry or an n out of range throws
// std::invalid_argument. Entries are written as typed, without escaping.
std::vector<std::string> FkeyMenuText(const EntryList& entries, int n);

}  // namespace vantori
