#include "console/output_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "console/console.h"
#include "console/program_errors.h"

namespace vantori {
namespace {

std::string DirectoryOf(const std::string& name) {
  auto slash = name.rfind('/');
  if (slash == std::string::npos) return ".";
  if (slash == 0) return "/";
  return name.substr(0, slash);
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

OutputFile::OutputFile(std::string name) : name_(std::move(name)) {
  const std::string dir = DirectoryOf(name_);
  struct stat st {};
  mode_t mode = NewFileMode();
  if (stat(name_.c_str(), &st) == 0) {
    if (S_ISDIR(st.st_mode)) Fail(EISDIR, "opening");
    if (ReadOnly(name_)) Fail(EACCES, "opening");
    mode = st.st_mode & 07777;
  } else if (errno != ENOENT) {
    Fail(errno, "opening");
  }
  if (ReadOnly(dir)) Fail(EACCES, "opening");

  std::string pattern = (dir == "." ? std::string() : dir + "/") + "." +
                        name_.substr(name_.rfind('/') + 1) + ".XXXXXX";
  fd_ = mkstemp(pattern.data());
  if (fd_ < 0) Fail(errno, "opening");
  temp_path_ = pattern;
  if (fchmod(fd_, mode) != 0) Fail(errno, "opening");
}

OutputFile::~OutputFile() { Abandon(); }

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
  throw RuntimeError(FileErrorMessage(error), std::string(doing) + " " + name_);
}

void OutputFile::PrintItem(std::string_view text) { buffer_.append(text); }

void OutputFile::PrintItem(long long value) { buffer_ += PrintForm(value); }

void OutputFile::EndLine() { buffer_ += "\r\n"; }

void OutputFile::Close() {
  if (fd_ < 0) return;
  std::size_t done = 0;
  while (done < buffer_.size()) {
    ssize_t n = ::write(fd_, buffer_.data() + done, buffer_.size() - done);
    if (n < 0) {
      if (errno == EINTR) continue;
      Fail(errno, "writing");
    }
    done += static_cast<std::size_t>(n);
  }
  if (fsync(fd_) != 0) Fail(errno, "writing");
  if (::close(fd_) != 0) {
    fd_ = -1;
    Fail(errno, "closing");
  }
  fd_ = -1;
  if (rename(temp_path_.c_str(), name_.c_str()) != 0) Fail(errno, "closing");
  temp_path_.clear();
  buffer_.clear();
}

}  // namespace vantori
