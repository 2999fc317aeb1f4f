// The least a terminal update can cost: for the cells that changed between
// two screens, their text encoded in UTF-8, plus one cursor move ("ESC [ row ;
// col H") for each run of changed cells on a row.
#pragma once

#include <cstddef>

#include "console/screen/text_screen.h"

namespace vantori::bench {

std::size_t MoveLimitBytes(const TextScreen& before, const TextScreen& after);

}  // namespace vantori::bench
