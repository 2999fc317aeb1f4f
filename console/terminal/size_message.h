// What a terminal too small for the 80x25 screen shows instead of it.
#pragma once

#include <string>
#include <vector>

namespace vantori {

// The message for a terminal of `cols` x `rows`, wrapped at blanks to lines
// of at most `cols` characters, so that no size in it is ever cut. A word
// longer than the width (only on a terminal a few columns wide) is broken.
std::vector<std::string> SizeMessageLines(int cols, int rows);

}  // namespace vantori
