#include "console/files/output_file_error.h"

#include <cerrno>

namespace vantori {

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
    case ETIMEDOUT:
      return "Device timeout";
    default:
      return "Path/File access error";
  }
}

}  // namespace vantori
