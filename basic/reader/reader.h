// Reads a BASIC file into a program before anything runs: the text-mode
// language of QBasic, with what reaches outside the program refused by
// name. The first line it cannot read stops it, named with the reason
// QBasic would give.
#pragma once

#include <string>
#include <string_view>

#include "basic/program/program.h"

namespace vantori::basic {

struct ReadError {
  int line = 0;  // 0: the file as a whole
  std::string message;
  bool internal = false;  // a fault of the reader's own, not of the file
};

// Reads the file's bytes as SourceText gives them. Throws ReadError for the
// first line that cannot be read.
Program ReadProgram(std::string_view bytes);

}  // namespace vantori::basic
