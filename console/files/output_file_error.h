// A file that cannot be opened or written, and the BASIC run time's message
// for it. The program that owns the screen turns it into its run-time error
// report.
#pragma once

#include <stdexcept>
#include <string>

namespace vantori {

// The BASIC run time's message for a system error number ("Disk full",
// "Permission denied", "Path/File access error", ...).
std::string FileErrorMessage(int error);

class OutputFileError : public std::runtime_error {
 public:
  // `place` says what was being done: "writing KORBELIN.BAS".
  OutputFileError(int error, std::string place)
      : std::runtime_error(FileErrorMessage(error)), error_(error), place_(std::move(place)) {}
  int error() const { return error_; }
  std::string message() const { return what(); }
  const std::string& place() const { return place_; }

 private:
  int error_;
  std::string place_;
};

}  // namespace vantori
