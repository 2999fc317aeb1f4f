// File #1 opened for output, replaced the way careful editors replace files.
//
// The name is opened as it is given, so the kernel follows a symbolic link
// with its own protections for shared directories, and what it leads to
// decides how the text goes there, at Close:
// - A regular file: the text goes to a temporary file beside it, which is
//   synced and renamed over it, and the directory is synced. The temporary
//   has no name until just before the rename where the file system allows
//   (O_TMPFILE), so a process killed while writing leaves nothing behind. The new file
//   keeps the old one's owner, group and permission bits (never setuid,
//   setgid or sticky). The rename only goes ahead while the name still leads
//   to the file that was opened.
// - Where a rename would lose something (other hard links, an owner or group
//   the temporary cannot take, a directory that takes no new file), the text
//   is written into the file itself. First a copy of the old text is kept,
//   synced, beside the file (".NAME~" and six characters), or in $TMPDIR or
//   /tmp where the directory takes no new file; without a copy nothing is
//   changed. Then the new text goes past the old end, so a full disk, a
//   quota, an I/O error or a signal shows before any old byte changes, then
//   over the old text, and the file is cut to the new length and synced.
//   Any failure puts the old text back into the file; the copy is removed
//   once the file holds the whole new text or the old one again, and stays
//   (named in the error) only where even that failed, or where the process
//   was killed part-way. The setuid and setgid bits are dropped.
// - A character device or a FIFO is written into as it is, never blocking:
//   a FIFO without a reader is refused at once.
// - A name that leads to a descriptor the program has open (/dev/stdout,
//   /dev/fd/N, ...) is written into through that descriptor, as standard
//   output is: a file it has open for appending gets the text at its end.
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
#include "console/files/side_files.h"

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

  // Bytes unchanged. A long text that replaces a file goes to the
  // temporary as it comes: OutputFileError ("Disk full") may come here.
  void PrintItem(std::string_view text);
  void EndLine();  // kLineEnd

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

  // How much text waits in memory before it goes to the temporary file.
  static constexpr std::size_t kSpillBytes = std::size_t{1} << 20;

  [[noreturn]] void Fail(int error, std::string_view doing);
  void SpillToTemporary();
  void Abandon();
  void PrepareNewFile();
  void PrepareRegularFile(const struct stat& old);
  bool CreateTemporary(const std::string& dir, mode_t mode);
  bool TemporaryTakesOwner(uid_t owner, gid_t group);
  void WriteInPlace();
  bool StillTheTarget() const;
  void CloseReplacing();
  void CloseInPlace();
  void CloseStream();
  void CloseDescriptor(int& fd);
  void SyncDirectory(const std::string& dir);
  // In place (output_file_in_place.cpp).
  std::string ReadOldText() const;
  void KeepOldText(const std::string& old_text);
  bool PutBack(const std::string& old_text);
  [[noreturn]] void FailInPlace(int error, const std::string& old_text, bool changed);

  std::string name_;
  FileCalls calls_;
  How how_ = How::kReplace;
  std::string target_;     // the path the text ends up at: the name, or where its links lead
  int target_fd_ = -1;     // the old file while a temporary is written; held, so its inode stays its own
  dev_t target_dev_ = 0;   // the old file, as opened
  ino_t target_ino_ = 0;
  bool made_target_ = false;  // made by following a link to nothing: removed when abandoned
  SideFile temp_;  // the text, to be renamed over the target
  SideFile kept_;  // the old text, while the file is rewritten in place
  int fd_ = -1;  // where the text goes in place or as a stream
  bool open_ = true;
  std::string buffer_;
};

}  // namespace vantori
