#include "pc/disk/beneath.h"

#include <fcntl.h>
#include <linux/openat2.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <cerrno>

namespace vantori::pc {
namespace {

// Without openat2 (kernels before 5.6), each step is opened on its own and
// no symbolic link is followed at all: refusing every link keeps the
// boundary, at the cost of links that would have stayed inside.
int OpenStepByStep(int top, const std::string& relative, int flags, mode_t mode) {
  if (relative.empty()) return openat(top, ".", flags | O_CLOEXEC, mode);
  int dir = top;
  std::size_t at = 0;
  for (;;) {
    const std::size_t slash = relative.find('/', at);
    const std::string part = relative.substr(at, slash == std::string::npos ? std::string::npos : slash - at);
    if (part == "..") {
      if (dir != top) close(dir);
      errno = EXDEV;
      return -1;
    }
    if (slash == std::string::npos) {
      const int fd = openat(dir, part.c_str(), flags | O_NOFOLLOW | O_CLOEXEC, mode);
      const int error = errno;
      if (dir != top) close(dir);
      errno = error;
      return fd;
    }
    const int next = openat(dir, part.c_str(), O_PATH | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    const int error = errno;
    if (dir != top) close(dir);
    if (next < 0) {
      errno = error;
      return -1;
    }
    dir = next;
    at = slash + 1;
  }
}

}  // namespace

int OpenBeneath(int top, const std::string& relative, int flags, mode_t mode) {
  open_how how{};
  how.flags = static_cast<unsigned long long>(flags | O_CLOEXEC);
  how.mode = (flags & O_CREAT) != 0 ? mode : 0;
  how.resolve = RESOLVE_BENEATH | RESOLVE_NO_MAGICLINKS;
  const char* path = relative.empty() ? "." : relative.c_str();
  for (;;) {
    const long fd = syscall(SYS_openat2, top, path, &how, sizeof how);
    if (fd >= 0) return static_cast<int>(fd);
    if (errno == EINTR) continue;
    if (errno == ENOSYS) break;
    return -1;
  }
  return OpenStepByStep(top, relative, flags, mode);
}

std::string DiskErrorMessage(int error, const char* missing) {
  switch (error) {
    case EXDEV:   // a step would leave the disk
    case ELOOP:   // a link not followed, or one that leads out
    case EACCES:
    case EPERM:
    case EROFS:
    case ETXTBSY:
      return "Permission denied";
    case ENOENT:
      return missing;
    case ENOTDIR:
      return "Path not found";
    case ENAMETOOLONG:
      return "Bad file name";
    case ENOSPC:
    case EDQUOT:
      return "Disk full";
    case EMFILE:
    case ENFILE:
      return "Too many files";
    case EEXIST:
      return "File already exists";
    case EIO:
      return "Device I/O error";
    default:
      return "Path/File access error";
  }
}

}  // namespace vantori::pc
