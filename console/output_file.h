// File #1 opened for output. The file is written to a temporary file beside
// its final name and renamed over it on close, so a generation that fails or
// is interrupted leaves the previous file as it was and no temporary behind.
#pragma once

#include <string>
#include <string_view>

namespace vantori {

class OutputFile {
 public:
  // Checks that an existing file of that name may be replaced and creates the
  // temporary file. Throws RuntimeError ("Permission denied", "Path not
  // found", ...) when it cannot.
  explicit OutputFile(std::string name);
  ~OutputFile();  // an unclosed file is abandoned: the temporary is removed
  OutputFile(const OutputFile&) = delete;
  OutputFile& operator=(const OutputFile&) = delete;

  void PrintItem(std::string_view text);  // bytes unchanged
  void PrintItem(long long value);         // print form
  void EndLine();                          // CR LF

  // Writes everything, syncs, and renames the temporary over the name.
  // Throws RuntimeError ("Disk full", "Device I/O error", ...) on failure.
  void Close();

  const std::string& name() const { return name_; }

 private:
  [[noreturn]] void Fail(int error, std::string_view doing);
  void Abandon();

  std::string name_;
  std::string temp_path_;
  int fd_ = -1;
  std::string buffer_;
};

// The BASIC run time's message for a system error number.
std::string FileErrorMessage(int error);

}  // namespace vantori
