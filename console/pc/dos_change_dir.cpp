// ChangeDir: DOS's change-directory on a Unix file tree. A DOS path uses "\"
// (or "/") between names and may start with a drive; the user types it in
// capitals because Caps Lock is on, while Unix names are case-sensitive, so a
// name that does not match exactly is looked up ignoring case. The whole path
// is resolved before the one chdir, so a failure halfway changes nothing.
#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>

#include "console/screen/cp437.h"
#include "console/screen/ascii_case.h"
#include "console/pc/dos.h"

namespace vantori {
namespace {

// DOS's path buffer holds 80 bytes: 78 characters and a terminating zero.
constexpr std::size_t kLongestPath = 78;

bool IsSeparator(char c) { return c == '\\' || c == '/'; }

std::string Join(const std::string& dir, const std::string& name) {
  return dir == "/" ? "/" + name : dir + "/" + name;
}

std::string Parent(const std::string& dir) {
  const std::size_t slash = dir.rfind('/');
  return (slash == 0 || slash == std::string::npos) ? std::string("/") : dir.substr(0, slash);
}

struct DirCloser {
  void operator()(DIR* dir) const { closedir(dir); }
};

// The entry of `dir` that `name` means: the one of that exact name, or else
// the only one whose name differs from it in case alone.
std::optional<std::string> FindEntry(const std::string& dir, const std::string& name) {
  struct stat info {};
  if (lstat(Join(dir, name).c_str(), &info) == 0) return name;
  const std::unique_ptr<DIR, DirCloser> listing(opendir(dir.c_str()));
  if (!listing) return std::nullopt;
  std::optional<std::string> found;
  int matches = 0;
  while (const dirent* entry = readdir(listing.get())) {
    const std::string_view entry_name = entry->d_name;
    if (entry_name == "." || entry_name == "..") continue;
    if (SameIgnoringCase(entry_name, name)) {
      ++matches;
      found = std::string(entry_name);
    }
  }
  if (matches != 1) return std::nullopt;
  return found;
}

// The directory `path` leads to, without symbolic links, so that ".." after
// a linked name goes where the kernel's ".." would.
std::optional<std::string> RealDirectory(const std::string& path) {
  struct stat info {};
  if (stat(path.c_str(), &info) != 0 || !S_ISDIR(info.st_mode)) return std::nullopt;
  char* real = realpath(path.c_str(), nullptr);
  if (real == nullptr) return std::nullopt;
  std::string result(real);
  std::free(real);
  return result;
}

// The absolute, real directory that the drive-less DOS path `path` (UTF-8)
// names, or nothing when some name on the way is missing, ambiguous, not a
// directory or out of reach.
std::optional<std::string> Resolve(std::string_view path) {
  std::string current;
  if (!path.empty() && IsSeparator(path.front())) {
    current = "/";
  } else {
    std::error_code error;
    current = std::filesystem::current_path(error).string();
    if (error || current.empty() || current.front() != '/') return std::nullopt;
  }
  std::size_t begin = 0;
  while (begin <= path.size()) {
    std::size_t end = begin;
    while (end < path.size() && !IsSeparator(path[end])) ++end;
    const std::string name(path.substr(begin, end - begin));
    begin = end + 1;
    if (name.empty() || name == ".") continue;
    if (name == "..") {
      current = Parent(current);
      continue;
    }
    const std::optional<std::string> entry = FindEntry(current, name);
    if (!entry) return std::nullopt;
    const std::optional<std::string> next = RealDirectory(Join(current, *entry));
    if (!next) return std::nullopt;
    current = *next;
  }
  return current;
}

}  // namespace

bool ChangeDir(std::string_view path) {
  if (path.empty() || path.size() > kLongestPath) return false;
  // DOS reads the path up to its terminating zero byte; a zero inside would
  // cut it short, and Unix calls cannot carry one at all.
  if (path.find('\0') != std::string_view::npos) return false;
  if (path.size() >= 2 && path[1] == ':') {
    if (path[0] != 'Z' && path[0] != 'z') return false;  // a drive that does not exist
    path.remove_prefix(2);
  }
  const std::optional<std::string> target = Resolve(Utf8FromCp437(path));
  if (!target) return false;
  // Refused (no search permission, or the directory went away since it was
  // resolved): the current directory stays as it was.
  return chdir(target->c_str()) == 0;
}

}  // namespace vantori
