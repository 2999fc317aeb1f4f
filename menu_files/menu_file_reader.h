// Reading back a file vantgen wrote: the kind, the count, the entries as
// typed and the hot-letter positions, found by regenerating the file from
// them and comparing every line.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "menu_files/menu_content.h"

namespace vantori {

// Why a file does not read back: the first line (from 1) that does not fit
// and what is wrong with it.
struct ReadBackProblem {
  int line = 0;
  std::string message;
};

struct ReadBack {
  std::optional<MenuContent> content;  // set when the file reads back
  ReadBackProblem problem;             // otherwise
};

// Reads the file's bytes. They read back only when the kind's emitter,
// given the entries found, writes exactly these bytes (every line ended by
// CR LF, nothing after the last), and when every entry could have been
// typed. Entries come back as typed as far as the file tells: leading and
// inner blanks kept; the blanks that pad a boxed menu's entries are not
// told apart from typed ones, and an alternate-key entry comes back in
// capitals, as Caps Lock types it, except its hot letter as written.
ReadBack ReadMenuFile(std::string_view bytes);

}  // namespace vantori
