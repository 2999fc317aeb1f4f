#include "console/files/output_file.h"

#include <fcntl.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>

#include "console/files/descriptor_names.h"
#include "console/files/file_writes.h"

namespace vantori {
namespace {

// Refusals that have no error number of their own, reported as "Path/File
// access error": a target that is not a file to write into, and a name that
// no longer leads to the file that was opened.
constexpr int kNotAFile = ENXIO;
constexpr int kTargetMoved = ESTALE;

bool IsSymlink(const std::string& path) {
  struct stat st {};
  return lstat(path.c_str(), &st) == 0 && S_ISLNK(st.st_mode);
}

mode_t NewFileMode() {
  const mode_t mask = umask(0);
  umask(mask);
  return 0666 & ~mask;
}

// Opened without blocking: a FIFO without a reader fails at once (ENXIO)
// instead of waiting for one; O_NOCTTY keeps a terminal device from becoming
// the program's controlling terminal.
constexpr int kOpenFlags = O_WRONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC;

}  // namespace

OutputFile::OutputFile(std::string name, const FileCalls& calls)
    : name_(std::move(name)), calls_(calls) {
  if (const auto descriptor = DescriptorNamed(name_)) {
    how_ = How::kStream;
    fd_ = fcntl(*descriptor, F_DUPFD_CLOEXEC, 3);
    if (fd_ < 0) Fail(errno, "opening");
    return;
  }
  // Opened by the kernel as named: it follows links, with the protections it
  // gives shared directories (a link planted by another user in /tmp is not
  // followed), and the descriptor is the file every later check is about.
  int fd = open(name_.c_str(), kOpenFlags);
  if (fd < 0) {
    if (errno != ENOENT) Fail(errno, "opening");
    if (!IsSymlink(name_)) {
      PrepareNewFile();
      return;
    }
    // A link to a file not there yet: the kernel makes it where the link leads.
    fd = open(name_.c_str(), kOpenFlags | O_CREAT, 0666);
    if (fd < 0) Fail(errno, "opening");
    made_target_ = true;
  }
  target_fd_ = fd;
  struct stat old {};
  if (fstat(fd, &old) != 0) Fail(errno, "opening");
  target_dev_ = old.st_dev;
  target_ino_ = old.st_ino;
  if (S_ISCHR(old.st_mode) || S_ISFIFO(old.st_mode)) {
    how_ = How::kStream;
    std::swap(fd_, target_fd_);
    return;
  }
  if (!S_ISREG(old.st_mode)) Fail(S_ISDIR(old.st_mode) ? EISDIR : kNotAFile, "opening");
  PrepareRegularFile(old);
}

OutputFile::~OutputFile() { Abandon(); }

void OutputFile::PrepareNewFile() {
  target_ = name_;
  const std::string dir = DirectoryOf(target_);
  if (ReadOnly(dir)) Fail(EACCES, "opening");
  if (!CreateTemporary(dir, NewFileMode())) Fail(errno, "opening");
}

void OutputFile::PrepareRegularFile(const struct stat& old) {
  if ((old.st_mode & 0222) == 0) Fail(EACCES, "opening");
  // Where the links lead, to put the temporary beside the file; the rename
  // replaces that path only while it still names the file opened.
  char* resolved = realpath(name_.c_str(), nullptr);
  if (resolved == nullptr) Fail(errno, "opening");
  target_ = resolved;
  free(resolved);
  if (!StillTheTarget()) Fail(kTargetMoved, "opening");
  const std::string dir = DirectoryOf(target_);
  if (made_target_ && ReadOnly(dir)) Fail(EACCES, "opening");
  // Where a rename would lose something the text goes into the file itself:
  // the file's other hard links would keep the old text; a directory that
  // takes no temporary leaves no other way; a temporary that cannot take the
  // old owner or group would hand the file to us.
  if (old.st_nlink > 1 || ReadOnly(dir)) {
    WriteInPlace();
  } else if (!CreateTemporary(dir, old.st_mode & 0777)) {
    if (errno != EACCES && errno != EPERM) Fail(errno, "opening");
    WriteInPlace();
  } else if (!TemporaryTakesOwner(old.st_uid, old.st_gid)) {
    DropSideFile(calls_, temp_);
    WriteInPlace();
  }
}

bool OutputFile::CreateTemporary(const std::string& dir, mode_t mode) {
  return MakeSideFile(calls_, dir, BaseName(target_), ".", mode, temp_);
}

// Gives the temporary the old file's owner and group. Only root may give a
// file away, and others only to a group of theirs.
bool OutputFile::TemporaryTakesOwner(uid_t owner, gid_t group) {
  struct stat st {};
  if (fstat(temp_.fd, &st) != 0) return false;
  if (st.st_uid == owner && st.st_gid == group) return true;
  const uid_t new_owner = st.st_uid == owner ? static_cast<uid_t>(-1) : owner;
  const gid_t new_group = st.st_gid == group ? static_cast<gid_t>(-1) : group;
  return calls_.fchown(temp_.fd, new_owner, new_group) == 0;
}

// Not changed now: until Close the old text stays as it was.
void OutputFile::WriteInPlace() {
  how_ = How::kInPlace;
  std::swap(fd_, target_fd_);
}

bool OutputFile::StillTheTarget() const {
  struct stat st {};
  return lstat(target_.c_str(), &st) == 0 && S_ISREG(st.st_mode) && st.st_dev == target_dev_ &&
         st.st_ino == target_ino_;
}

void OutputFile::Abandon() {
  if (made_target_ && StillTheTarget()) unlink(target_.c_str());
  made_target_ = false;
  DropSideFile(calls_, temp_);
  DropSideFile(calls_, kept_);
  if (fd_ >= 0) ::close(fd_);
  fd_ = -1;
  if (target_fd_ >= 0) ::close(target_fd_);
  target_fd_ = -1;
}

void OutputFile::Fail(int error, std::string_view doing) {
  Abandon();
  throw OutputFileError(error, std::string(doing) + " " + name_);
}

void OutputFile::PrintItem(std::string_view text) {
  buffer_.append(text);
  SpillToTemporary();
}

void OutputFile::EndLine() {
  buffer_ += kLineEnd;
  SpillToTemporary();
}

// A text that replaces the file goes to its temporary as it grows, so a
// long one (a BASIC program may write without end) is never held whole in
// memory; the old file is untouched until Close either way. Written in
// place or to a stream, the text waits for Close, which must see it whole.
void OutputFile::SpillToTemporary() {
  if (how_ != How::kReplace || buffer_.size() < kSpillBytes || temp_.fd < 0) return;
  if (const int error = WriteAll(calls_, temp_.fd, buffer_); error != 0) {
    open_ = false;
    Fail(error, "writing");
  }
  buffer_.clear();
}

void OutputFile::CloseDescriptor(int& fd) {
  const int closing = fd;
  fd = -1;
  if (calls_.close(closing) != 0) Fail(errno, "closing");
}

// The rename is only lasting once the directory that holds it is on disk:
// a crash soon after would otherwise bring the old file back.
void OutputFile::SyncDirectory(const std::string& path) {
  const int dir = open(path.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dir < 0) Fail(errno, "closing");
  const int result = calls_.fsync(dir);
  const int error = errno;
  ::close(dir);
  // EINVAL: a file system that cannot sync a directory (nothing to wait for).
  if (result != 0 && error != EINVAL) Fail(error, "closing");
}

void OutputFile::CloseReplacing() {
  if (const int error = WriteAll(calls_, temp_.fd, buffer_); error != 0) Fail(error, "writing");
  if (calls_.fsync(temp_.fd) != 0) Fail(errno, "writing");
  // An unnamed temporary gets its name only now, just before the rename.
  if (const int error = NameSideFile(calls_, temp_); error != 0) Fail(error, "closing");
  CloseDescriptor(temp_.fd);
  const std::string temp_path = temp_.path;
  if (target_fd_ >= 0) {
    // Only the regular file that was opened is replaced: never what another
    // program put in its place meanwhile.
    if (!StillTheTarget()) Fail(kTargetMoved, "closing");
    if (calls_.rename(temp_path.c_str(), target_.c_str(), 0) != 0) Fail(errno, "closing");
  } else {
    // A new file: whatever appeared under the name meanwhile stays.
    int result = calls_.rename(temp_path.c_str(), target_.c_str(), RENAME_NOREPLACE);
    if (result != 0 && errno == EINVAL) {
      // A file system that cannot rename without replacing: a hard link
      // refuses an existing name the same way.
      result = link(temp_path.c_str(), target_.c_str());
      if (result == 0) calls_.unlink(temp_path.c_str());
    }
    if (result != 0) Fail(errno, "closing");
  }
  temp_.path.clear();
  made_target_ = false;
  SyncDirectory(DirectoryOf(target_));
}

// A device or a FIFO takes the text as it comes: nothing to sync or cut.
void OutputFile::CloseStream() {
  if (const int error = WriteAll(calls_, fd_, buffer_); error != 0) Fail(error, "writing");
  CloseDescriptor(fd_);
}

void OutputFile::Close() {
  if (!open_) return;
  open_ = false;
  switch (how_) {
    case How::kReplace:
      CloseReplacing();
      break;
    case How::kInPlace:
      CloseInPlace();
      break;
    case How::kStream:
      CloseStream();
      break;
  }
  made_target_ = false;
  Abandon();
  buffer_.clear();
}

}  // namespace vantori
