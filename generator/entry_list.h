// The entry texts that the entry screens collect and the emitters write.
#pragma once

#include <array>
#include <string>

namespace vantori {

// Ten elements, indexes 0-9; a menu of n entries uses elements 1 to n, so an
// entry's index is the number it carries in the generated SUB. Texts are CP437
// bytes exactly as typed; element 0 is never used.
using EntryList = std::array<std::string, 10>;

}  // namespace vantori
