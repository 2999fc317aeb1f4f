// Where --edit's SAVE puts the changed menu: back in place of its SUB block
// in the program it was read from.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "emitters/generated_file.h"
#include "menu_files/menu_in_program.h"

namespace vantori {

// `bytes`: the file as it was read; `place`: where its menu stands. The
// program may have been changed by another editor while the screens ran:
// SAVE then reads it again and puts the menu into the program as it is now,
// so the other changes stay. Where the menu SUB is no longer there to
// replace, nothing is written: a run-time error names the file.
// What the SAVEs of an edit did, for the caller to tell when the program
// ends: whether the file was written, and the actions of entries a smaller
// count dropped.
struct SaveReport {
  bool written = false;
  std::vector<std::string> dropped;
};

// Each entry keeps the action the programmer wired to it.
SaveTarget SaveBackInto(const std::string& file, const std::string& bytes, const MenuPlace& place,
                        bool closed_strings, std::shared_ptr<SaveReport> report = nullptr);

}  // namespace vantori
