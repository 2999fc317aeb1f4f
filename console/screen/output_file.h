// File #1 opened for output, replaced the way careful editors replace files.
//
// The text is kept until Close. Normally it then goes to a temporary file
// beside the file, which is synced and renamed over it, and the directory is
// synced, so a generation that fails or is interrupted leaves the previous
// file as it was and no temporary behind. A symbolic link is followed and
// its target replaced. The new file keeps the old one's owner, group and
// permission bits (never setuid, setgid or sticky); a new file gets 0666
// less the umask.
//
// Where a rename would lose something, the text is written into the existing
// file instead, at Close (emptied, written, synced): a file with other hard
// links, one whose owner or group the temporary cannot take, and a writable
// file in a directory where no temporary can be made. An interrupted run
// still leaves the old text there, since nothing is written before Close.
#pragma once

#include <string>
#include <string_view>

#include "console/screen/file_calls.h"

namespace vantori {

class OutputFile {
 public:
  // Every line of a text file ends with CR LF; a file never breaks a line on
  // its own.
  static constexpr std::string_view kLineEnd = "\r\n";

  // Checks that an existing file of that name may be replaced and creates the
  // temporary file. Throws RuntimeError ("Permission denied", "Path not
  // found", ...) when it cannot.
  explicit OutputFile(std::string name, const FileCalls& calls = SystemFileCalls());
  ~OutputFile();  // an unclosed file is abandoned: the temporary is removed
  OutputFile(const OutputFile&) = delete;
  OutputFile& operator=(const OutputFile&) = delete;

  void PrintItem(std::string_view text);  // bytes unchanged
  void PrintItem(long long value);         // print form
  void EndLine();                          // kLineEnd

  // Writes everything and syncs it, then puts it in place (the rename and
  // the directory's sync, or nothing more when written in place). Throws
  // RuntimeError ("Disk full", "Device I/O error", ...) on failure.
  void Close();

  const std::string& name() const { return name_; }
  // True when Close writes into the existing file rather than renaming.
  bool in_place() const { return in_place_; }

 private:
  [[noreturn]] void Fail(int error, std::string_view doing);
  void Abandon();
  bool CreateTemporary(const std::string& dir, mode_t mode);
  bool TemporaryTakesOwner(uid_t owner, gid_t group);
  void OpenInPlace();
  void WriteAll();
  void SyncDirectory();

  std::string name_;
  FileCalls calls_;
  std::string target_;  // the file replaced: the name, or where its links lead
  std::string temp_path_;
  int fd_ = -1;
  bool in_place_ = false;
  std::string buffer_;
};

// The BASIC run time's message for a system error number.
std::string FileErrorMessage(int error);

}  // namespace vantori
