// The ways a program stops other than returning: END, a run-time error, a
// signal. They unwind to the program's runner, which restores the terminal.
#pragma once

#include <stdexcept>
#include <string>

namespace vantori {

// END: the program ends with this exit status.
struct ProgramEnd {
  int status = 0;
};

// A run-time error as a BASIC run time reports it: the error's message
// ("Permission denied", "Disk full", "Illegal function call", ...) and where
// it happened.
class RuntimeError : public std::runtime_error {
 public:
  RuntimeError(std::string message, std::string place)
      : std::runtime_error(message), message_(std::move(message)), place_(std::move(place)) {}
  const std::string& message() const { return message_; }
  const std::string& place() const { return place_; }

 private:
  std::string message_;
  std::string place_;
};

// A signal whose default would end the process arrived (Ctrl+C, Ctrl+\,
// kill, a closed terminal ...): the program ends with the signal.
struct Interrupted {
  int signal = 0;
};

}  // namespace vantori
