// File #1 opened for output, replaced the way careful editors replace files.
//
// The name is opened as it is given, so the kernel follows a symbolic link
// with its own protections for shared directories, and what it leads to
// decides how the text goes there, at Close:
// - A regular file: the text goes to a temporary file beside it, which is
//   synced and renamed over it, and the directory is synced. The new file
//   keeps the old one's owner, group and permission bits (never setuid,
//   setgid or sticky). The rename only goes ahead while the name still leads
//   to the file that was opened.
// - Where a rename would lose something (other hard links, an owner or group
//   the temporary cannot take, a directory that takes no new file), the text
//   is written into the file itself: first past its old end, so a full disk,
//   a quota, an I/O error or a signal shows before any old byte changes,
//   then over the old text, and the file is cut to the new length. The
//   setuid and setgid bits are dropped.
// - A character device or a FIFO is written into as it is, never blocking:
//   a FIFO without a reader is refused at once.
// - Anything else (a directory, a socket, a block device) is refused.
// A new file gets 0666 less the umask; a link to a file not there yet makes
// it where the link leads. A generation that fails or is abandoned leaves
// the previous file as it was and no temporary behind.
#pragma once

#include <sys/stat.h>
#include <sys/types.h>

#include <string>
#include <string_view>

#include "console/files/file_calls.h"
#include "console/files/output_file_error.h"

namespace vantori {

class OutputFile {
 public:
  // Every line of a text file ends with CR LF; a file never breaks a line on
  // its own.
  static constexpr std::string_view kLineEnd = "\r\n";

  // Checks that the name may be written and prepares the temporary file.
  // Throws OutputFileError ("Permission denied", "Path not found", ...) when it
  // cannot.
  explicit OutputFile(std::string name, const FileCalls& calls = SystemFileCalls());
  ~OutputFile();  // an unclosed file is abandoned: the old file stays as it was
  OutputFile(const OutputFile&) = delete;
  OutputFile& operator=(const OutputFile&) = delete;

  void PrintItem(std::string_view text);  // bytes unchanged
  void EndLine();                          // kLineEnd

  // Writes everything and puts it in place. Throws OutputFileError ("Disk full",
  // "Device I/O error", ...) on failure.
  void Close();

  const std::string& name() const { return name_; }
  // True when Close writes into the existing regular file rather than renaming.
  bool in_place() const { return how_ == How::kInPlace; }

 private:
  enum class How {
    kReplace,  // a temporary renamed over the target
    kInPlace,  // into the regular file itself
    kStream,   // into a character device or a FIFO, as it is
  };

  [[noreturn]] void Fail(int error, std::string_view doing);
  void Abandon();
  void PrepareNewFile();
  void PrepareRegularFile(const struct stat& old);
  bool CreateTemporary(const std::string& dir, mode_t mode);
  void RemoveTemporary();
  bool TemporaryTakesOwner(uid_t owner, gid_t group);
  void WriteInPlace();
  bool StillTheTarget() const;
  void CloseReplacing();
  void CloseInPlace();
  void CloseStream();
  void CloseDescriptor(int& fd);
  void SyncDirectory();

  std::string name_;
  FileCalls calls_;
  How how_ = How::kReplace;
  std::string target_;     // the path the text ends up at: the name, or where its links lead
  int target_fd_ = -1;     // the old file while a temporary is written; held, so its inode stays its own
  dev_t target_dev_ = 0;   // the old file, as opened
  ino_t target_ino_ = 0;
  bool made_target_ = false;  // made by following a link to nothing: removed when abandoned
  std::string temp_path_;
  int fd_ = -1;  // where the text goes
  std::string buffer_;
};

}  // namespace vantori
