// The block that lets a generated SUB draw its box in one of four styles.
#pragma once

#include <string>
#include <vector>

namespace vantori {

// Appends the 19 lines that set the colours and, for the chosen box style,
// side$, the top line menu$(0) and the bottom line menu$(n + 2) of a menu of
// n entries (2-9). Used by the vertical bar, number choice and function key
// menus right after their DIM line.
void AppendBoxStyleBlock(std::vector<std::string>& lines, int n);

}  // namespace vantori
