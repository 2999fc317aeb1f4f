// The BASIC text of a horizontal bar menu: the SUB HorizontalMenu and the
// three module-level lines in front of it.
#pragma once

#include <string>
#include <vector>

#include "emitters/entry_list.h"

namespace vantori {

// Where a horizontal bar of n entries puts things on its row.
struct HorizontalLayout {
  int lead;   // blanks before the first entry
  int width;  // the cell each entry is padded to; the arrows' step
  int first;  // the first entry's column, lead + 1
  int exit;   // EXIT's column, first + n * width
};

// The layout for n = 2-7; std::invalid_argument for other counts.
HorizontalLayout HorizontalLayoutFor(int n);

// The 30 + 2n lines (CP437, without line ends) for the n entries (2-7) in elements
// 1 to n of `entries`. Each entry must be at most 10 characters, the
// narrowest cell (the entry screen asks again until it is); a longer entry or
// an n out of range throws std::invalid_argument. Entries are written as
// typed, without escaping.
std::vector<std::string> HorizontalMenuText(const EntryList& entries, int n);

}  // namespace vantori
