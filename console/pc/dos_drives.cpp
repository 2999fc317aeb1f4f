// The drive services as Unix offers them, the way Wine does: drive Z: is the
// root of the file tree and the only drive. Directory names are UTF-8 on disk
// and CP437 on the screen.
#include <sys/statvfs.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <limits>
#include <string>
#include <string_view>
#include <system_error>

#include "console/screen/cp437.h"
#include "console/pc/dos.h"

namespace vantori {
namespace {

// An empty drive text means the current drive, which is always Z.
bool NamesDriveZ(std::string_view drive) {
  return drive.empty() || drive.front() == 'Z' || drive.front() == 'z';
}

}  // namespace

int CurrentDrive() { return 'Z'; }

std::string CurrentDir(std::string_view drive) {
  if (!NamesDriveZ(drive)) return {};
  std::error_code error;
  const std::string cwd = std::filesystem::current_path(error).string();
  // getcwd can also answer with a path that does not start at the root (a
  // directory outside this process's root); that has no name on drive Z.
  if (error || cwd.empty() || cwd.front() != '/') return {};
  std::string dos = Cp437FromUtf8(cwd);
  std::replace(dos.begin(), dos.end(), '/', '\\');
  return dos;
}

std::int64_t FreeDiskBytes(std::string_view drive) {
  if (!NamesDriveZ(drive)) return 0;
  struct statvfs fs {};
  if (statvfs(".", &fs) != 0) return 0;
  // What an unprivileged user may still write, in 64 bits: today's disks
  // overflow the 32 bits that DOS had.
  const auto blocks = static_cast<std::uint64_t>(fs.f_bavail);
  const auto block_size = static_cast<std::uint64_t>(fs.f_frsize);
  constexpr auto kMost = static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max());
  if (block_size != 0 && blocks > kMost / block_size) return std::numeric_limits<std::int64_t>::max();
  return static_cast<std::int64_t>(blocks * block_size);
}

void ChangeDrive(std::string_view drive) {
  // Z: is the only drive and is always current, so selecting it changes
  // nothing; any other letter names no drive, which DOS answers by leaving
  // the current drive as it is. Either way there is nothing to do.
  static_cast<void>(drive);
}

}  // namespace vantori
