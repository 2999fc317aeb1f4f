#include "console/screen/output_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>

#include "console/screen/console.h"
#include "console/screen/program_errors.h"

namespace vantori {
namespace {

// The most links followed before giving up, as the kernel does (ELOOP).
constexpr int kMaxLinks = 40;

std::string DirectoryOf(const std::string& name) {
  auto slash = name.rfind('/');
  if (slash == std::string::npos) return ".";
  if (slash == 0) return "/";
  return name.substr(0, slash);
}

std::string BaseName(const std::string& name) { return name.substr(name.rfind('/') + 1); }

// Where `name` leads once every symbolic link is followed: the file the text
// belongs in. A link to a file not there yet leads to where it will be made.
// -1 and errno when a link cannot be read or they go round in a loop.
int FollowLinks(std::string name, std::string& target) {
  for (int hops = 0; hops <= kMaxLinks; ++hops) {
    struct stat st {};
    if (lstat(name.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) {
      target = name;
      return 0;
    }
    char buffer[PATH_MAX];
    const ssize_t n = readlink(name.c_str(), buffer, sizeof buffer);
    if (n < 0) return -1;
    if (static_cast<std::size_t>(n) >= sizeof buffer) {
      errno = ENAMETOOLONG;
      return -1;
    }
    const std::string link(buffer, static_cast<std::size_t>(n));
    const std::string dir = DirectoryOf(name);
    name = link[0] == '/' || dir == "." ? link : dir + "/" + link;
  }
  errno = ELOOP;
  return -1;
}

// DOS marks a file read-only with an attribute that binds every user. Unix
// lets root write anything, so a file or directory without any write bit is
// treated as read-only for everybody, as it would be under DOS.
bool ReadOnly(const std::string& path) {
  struct stat st {};
  if (stat(path.c_str(), &st) != 0) return false;
  return (st.st_mode & 0222) == 0 || access(path.c_str(), W_OK) != 0;
}

mode_t NewFileMode() {
  const mode_t mask = umask(0);
  umask(mask);
  return 0666 & ~mask;
}

}  // namespace

std::string FileErrorMessage(int error) {
  switch (error) {
    case EACCES:
    case EPERM:
    case EROFS:
      return "Permission denied";
    case ENOSPC:
    case EDQUOT:
      return "Disk full";
    case ENOENT:
    case ENOTDIR:
      return "Path not found";
    case EIO:
      return "Device I/O error";
    case EMFILE:
    case ENFILE:
      return "Too many files";
    default:
      return "Path/File access error";
  }
}

OutputFile::OutputFile(std::string name, const FileCalls& calls)
    : name_(std::move(name)), calls_(calls) {
  if (FollowLinks(name_, target_) != 0) Fail(errno, "opening");
  const std::string dir = DirectoryOf(target_);
  struct stat old {};
  if (stat(target_.c_str(), &old) != 0) {
    if (errno != ENOENT) Fail(errno, "opening");
    if (ReadOnly(dir)) Fail(EACCES, "opening");
    if (!CreateTemporary(dir, NewFileMode())) Fail(errno, "opening");
    return;
  }
  if (S_ISDIR(old.st_mode)) Fail(EISDIR, "opening");
  if (ReadOnly(target_)) Fail(EACCES, "opening");
  // Where a rename would lose something the text goes into the file itself:
  // the file's other hard links would keep the old text; a directory that
  // takes no temporary leaves no other way; a temporary that cannot take the
  // old owner or group would hand the file to us.
  if (old.st_nlink > 1 || ReadOnly(dir)) {
    OpenInPlace();
  } else if (!CreateTemporary(dir, old.st_mode & 0777)) {
    if (errno != EACCES && errno != EPERM) Fail(errno, "opening");
    OpenInPlace();
  } else if (!TemporaryTakesOwner(old.st_uid, old.st_gid)) {
    Abandon();
    OpenInPlace();
  }
}

OutputFile::~OutputFile() { Abandon(); }

bool OutputFile::CreateTemporary(const std::string& dir, mode_t mode) {
  std::string pattern = (dir == "." ? std::string() : dir + "/") + "." + BaseName(target_) + ".XXXXXX";
  fd_ = mkostemp(pattern.data(), O_CLOEXEC);
  if (fd_ < 0) return false;
  temp_path_ = pattern;
  // Only the permission bits: a setuid or setgid bit is not handed on.
  if (fchmod(fd_, mode & 0777) != 0) {
    const int error = errno;
    Abandon();
    errno = error;
    return false;
  }
  return true;
}

// Gives the temporary the old file's owner and group. Only root may give a
// file away, and others only to a group of theirs.
bool OutputFile::TemporaryTakesOwner(uid_t owner, gid_t group) {
  struct stat st {};
  if (fstat(fd_, &st) != 0) return false;
  if (st.st_uid == owner && st.st_gid == group) return true;
  const uid_t new_owner = st.st_uid == owner ? static_cast<uid_t>(-1) : owner;
  const gid_t new_group = st.st_gid == group ? static_cast<gid_t>(-1) : group;
  return calls_.fchown(fd_, new_owner, new_group) == 0;
}

void OutputFile::OpenInPlace() {
  in_place_ = true;
  // Not emptied now: until Close the old text stays as it was.
  fd_ = open(target_.c_str(), O_WRONLY | O_CLOEXEC | O_NOCTTY);
  if (fd_ < 0) Fail(errno, "opening");
}

void OutputFile::Abandon() {
  if (fd_ >= 0) {
    ::close(fd_);
    fd_ = -1;
  }
  if (!temp_path_.empty()) {
    unlink(temp_path_.c_str());
    temp_path_.clear();
  }
}

void OutputFile::Fail(int error, std::string_view doing) {
  Abandon();
  throw RuntimeError(FileErrorMessage(error), std::string(doing) + " " + name_, error);
}

void OutputFile::PrintItem(std::string_view text) { buffer_.append(text); }

void OutputFile::PrintItem(long long value) { buffer_ += PrintForm(value); }

void OutputFile::EndLine() { buffer_ += kLineEnd; }

void OutputFile::WriteAll() {
  std::size_t done = 0;
  while (done < buffer_.size()) {
    const ssize_t n = calls_.write(fd_, buffer_.data() + done, buffer_.size() - done);
    if (n < 0) {
      if (errno == EINTR) continue;
      Fail(errno, "writing");
    }
    done += static_cast<std::size_t>(n);
  }
}

// The rename is only lasting once the directory that holds it is on disk:
// a crash soon after would otherwise bring the old file back.
void OutputFile::SyncDirectory() {
  const int dir = open(DirectoryOf(target_).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dir < 0) Fail(errno, "closing");
  const int result = calls_.fsync(dir);
  const int error = errno;
  ::close(dir);
  // EINVAL: a file system that cannot sync a directory (nothing to wait for).
  if (result != 0 && error != EINVAL) Fail(error, "closing");
}

void OutputFile::Close() {
  if (fd_ < 0) return;
  if (in_place_ && calls_.ftruncate(fd_, 0) != 0) Fail(errno, "writing");
  WriteAll();
  if (calls_.fsync(fd_) != 0) Fail(errno, "writing");
  const int fd = fd_;
  fd_ = -1;
  if (calls_.close(fd) != 0) Fail(errno, "closing");
  if (!in_place_) {
    if (calls_.rename(temp_path_.c_str(), target_.c_str()) != 0) Fail(errno, "closing");
    temp_path_.clear();
    SyncDirectory();
  }
  buffer_.clear();
}

}  // namespace vantori
