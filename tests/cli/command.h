// Runs a command to its end without a terminal: standard input from
// /dev/null, standard output and error collected apart.
#pragma once

#include <string>
#include <vector>

namespace vantori::cli {

struct CommandResult {
  int status = -1;  // the exit status, or 128 + the signal that ended it
  std::string out;
  std::string err;
};

CommandResult RunCommand(const std::vector<std::string>& argv);

// The text up to the first line end.
std::string FirstLine(const std::string& text);

}  // namespace vantori::cli
