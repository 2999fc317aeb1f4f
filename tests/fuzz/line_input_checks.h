// Line input (a text question and a number question) fed arbitrary bytes as
// keys: shared by the fuzz target and the seeded random-bytes test.
#pragma once

#include <string>
#include <string_view>

namespace vantori {

// Runs ReadLine or ReadInteger on a headless console with keys made from
// `data`. The first three bytes choose the question and how the keys come:
//   data[0] bit 0: a number question (ReadInteger), else a text question
//           bit 1: Caps Lock on
//           bit 2: every byte is a key text of its own, else the bytes go
//                  through the key decoder as a terminal would send them
//           bit 3: all keys arrive at one wait (type-ahead)
//   data[1], data[2]: the row and column the question starts at.
// Checks the answer against what the keys typed, the echo left on the screen
// (where nothing scrolled), and that a number answer fits in 16 bits and no
// plain in-range number was refused. "" when all hold, else the fault.
std::string LineInputFault(std::string_view data);

}  // namespace vantori
