// The file every emitter writes: KORBELIN.BAS in the current directory, or,
// for an edit, the file the menu came from.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "generator/vantgen.h"

namespace vantori {

inline constexpr const char* kGeneratedFileName = "KORBELIN.BAS";

// Where SAVE writes a menu, and what the file then holds.
struct SaveTarget {
  std::string file = kGeneratedFileName;
  // The file's whole content for the menu's generated lines (module-level
  // lines and SUB, open form). Empty: those lines alone, closed when the
  // run asks for closed strings. An edit sets it to put the SUB back into the
  // program it came from.
  std::function<std::string(const std::vector<std::string>& lines)> content;
  // What the hint line says once the file is written (in the main menu it
  // returns to); nothing when empty.
  std::function<std::string()> told{};
};

// Writes the lines to file #1 (open since SAVE was chosen) as `target`
// says, closes the file and returns the main menu, which every emitter
// enters afresh when done.
Next WriteGeneratedFile(Vantgen& v, const std::vector<std::string>& lines, const SaveTarget& target);

}  // namespace vantori
