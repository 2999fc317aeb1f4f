// Runs a command to its end without a terminal: standard input from
// /dev/null (or a file), standard output and error collected apart.
#pragma once

#include <string>
#include <vector>

namespace vantori::cli {

struct CommandResult {
  int status = -1;  // the exit status, or 128 + the signal that ended it
  std::string out;
  std::string err;
};

struct CommandOptions {
  std::string dir;         // the working directory; empty for this one
  std::string input_file;  // standard input; empty for /dev/null
};

CommandResult RunCommand(const std::vector<std::string>& argv, const CommandOptions& options = {});

// The text up to the first line end.
std::string FirstLine(const std::string& text);

}  // namespace vantori::cli
