// The file every emitter writes: KORBELIN.BAS in the current directory.
#pragma once

#include <string>
#include <vector>

#include "generator/vantgen.h"

namespace vantori {

inline constexpr const char* kGeneratedFileName = "KORBELIN.BAS";

// Writes the lines to file #1 (open since SAVE was chosen), each ended by
// CR LF, closes the file and returns the main menu, which every emitter
// enters afresh when done.
Next WriteGeneratedFile(Vantgen& v, const std::vector<std::string>& lines);

}  // namespace vantori
