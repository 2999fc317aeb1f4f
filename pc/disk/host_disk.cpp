#include "pc/disk/host_disk.h"

#include <dirent.h>
#include <fcntl.h>
#include <linux/fs.h>
#include <stdio.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdlib>

#include "console/screen/ascii_case.h"
#include "console/screen/cp437.h"
#include "pc/disk/beneath.h"
#include "pc/disk/host_files.h"

namespace vantori::pc {
namespace {

// A descriptor closed when the scope ends.
class Fd {
 public:
  explicit Fd(int fd) : fd_(fd) {}
  ~Fd() {
    if (fd_ >= 0) close(fd_);
  }
  Fd(const Fd&) = delete;
  Fd& operator=(const Fd&) = delete;
  int get() const { return fd_; }
  int release() {
    const int fd = fd_;
    fd_ = -1;
    return fd;
  }

 private:
  int fd_;
};

[[noreturn]] void Refuse(const char* message) { throw DiskError{message}; }
[[noreturn]] void RefuseErrno(int error, const char* missing) { throw DiskError{DiskErrorMessage(error, missing)}; }

bool IsDot(const std::string& part) { return part == "." || part == ".."; }

std::string UpperAscii(std::string text) {
  for (char& c : text) {
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  }
  return text;
}

}  // namespace

HostDisk::HostDisk(const std::string& directory) {
  top_fd_ = open(directory.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC);
  if (top_fd_ < 0) RefuseErrno(errno, "Path not found");
  char* real = realpath(directory.c_str(), nullptr);
  if (real == nullptr) {
    const int error = errno;
    close(top_fd_);
    RefuseErrno(error, "Path not found");
  }
  top_path_ = real;
  std::free(real);
  if (top_path_ == "/") top_path_.clear();
}

HostDisk::~HostDisk() {
  if (top_fd_ >= 0) close(top_fd_);
}

std::string HostDisk::Relative(const std::vector<std::string>& dirs, const std::string& name) {
  std::string path;
  for (const std::string& dir : dirs) path += (path.empty() ? "" : "/") + dir;
  if (!name.empty()) path += (path.empty() ? "" : "/") + name;
  return path;
}

int HostDisk::OpenDirectory(const std::vector<std::string>& dirs) const {
  const int fd = OpenBeneath(top_fd_, Relative(dirs), O_RDONLY | O_DIRECTORY);
  if (fd < 0) RefuseErrno(errno, "Path not found");
  return fd;
}

std::vector<std::string> HostDisk::Entries(int dir_fd) const {
  std::vector<std::string> names;
  const int fd = openat(dir_fd, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) RefuseErrno(errno, "Path not found");
  DIR* dir = fdopendir(fd);
  if (dir == nullptr) {
    close(fd);
    RefuseErrno(errno, "Path not found");
  }
  while (const dirent* entry = readdir(dir)) {
    const std::string name = entry->d_name;
    if (!IsDot(name)) names.push_back(name);
  }
  closedir(dir);
  return names;
}

// The entry `written` names in the directory: the one spelled so, or else
// the only one spelled so but for case. Without one, the name as written.
std::string HostDisk::FindEntry(int dir_fd, const std::string& written, bool& exists) const {
  struct stat st {};
  exists = true;
  if (fstatat(dir_fd, written.c_str(), &st, AT_SYMLINK_NOFOLLOW) == 0) return written;
  std::string found;
  int matches = 0;
  for (const std::string& name : Entries(dir_fd)) {
    if (SameIgnoringCase(name, written)) {
      found = name;
      ++matches;
    }
  }
  if (matches == 1) return found;
  exists = false;
  return written;
}

std::vector<std::string> HostDisk::WalkDirectories(const DosPath& path, std::size_t count) {
  std::vector<std::string> dirs = path.from_top ? std::vector<std::string>{} : current_;
  for (std::size_t i = 0; i < count; ++i) {
    const std::string& part = path.parts[i];
    if (part == ".") continue;
    if (part == "..") {
      if (dirs.empty()) Refuse("Path not found");
      dirs.pop_back();
      continue;
    }
    if (HasWildcard(part)) Refuse("Bad file name");
    const Fd dir(OpenDirectory(dirs));
    bool exists = false;
    dirs.push_back(FindEntry(dir.get(), part, exists));
    if (!exists) Refuse("Path not found");
  }
  // Each step is a directory within the disk: a file, or a link that leads
  // out, stops here.
  const Fd last(OpenDirectory(dirs));
  return dirs;
}

HostDisk::Place HostDisk::Resolve(std::string_view name) {
  const DosPath path = SplitDosPath(name);
  if (path.parts.empty()) Refuse("Bad file name");
  Place place;
  place.dirs = WalkDirectories(path, path.parts.size() - 1);
  const std::string& last = path.parts.back();
  if (IsDot(last)) Refuse("Path/File access error");
  const Fd dir(OpenDirectory(place.dirs));
  place.name = HasWildcard(last) ? last : FindEntry(dir.get(), last, place.exists);
  return place;
}

// A name that exists is opened below the top before the careful writer
// opens it by its path: a link that leads out of the disk, or to nothing,
// is refused here.
void HostDisk::CheckReach(const std::string& relative) const {
  const int fd = OpenBeneath(top_fd_, relative, O_PATH);
  if (fd < 0) RefuseErrno(errno == ENOENT ? EXDEV : errno, "Permission denied");
  close(fd);
}

std::unique_ptr<DiskFile> HostDisk::Open(std::string_view name, FileAccess access) {
  const Place place = Resolve(name);
  if (HasWildcard(place.name)) Refuse("Bad file name");
  const std::string relative = Relative(place.dirs, place.name);
  if (access == FileAccess::kReplace) {
    if (place.exists) {
      CheckReach(relative);
      struct stat st {};
      const Fd dir(OpenDirectory(place.dirs));
      if (fstatat(dir.get(), place.name.c_str(), &st, 0) == 0 && S_ISDIR(st.st_mode)) {
        Refuse("Path/File access error");
      }
    }
    return std::make_unique<ReplacingFile>(top_path_ + "/" + relative);
  }
  int flags = O_NONBLOCK;
  if (access == FileAccess::kRead) {
    flags |= O_RDONLY;
  } else {
    flags |= O_RDWR | O_CREAT;
  }
  int fd = OpenBeneath(top_fd_, relative, flags, 0666);
  // RANDOM and BINARY take a file they may only read, as BASIC does; a
  // write to it is then "Permission denied".
  if (fd < 0 && errno == EACCES && access == FileAccess::kReadWrite && place.exists) {
    fd = OpenBeneath(top_fd_, relative, O_RDONLY | O_NONBLOCK);
  }
  if (fd < 0) {
    if (errno == EISDIR) Refuse("Path/File access error");
    RefuseErrno(errno, "File not found");
  }
  Fd file(fd);
  struct stat st {};
  if (fstat(file.get(), &st) != 0) RefuseErrno(errno, "File not found");
  // Only a regular file: a FIFO or a device could keep the program waiting.
  if (!S_ISREG(st.st_mode)) Refuse("Path/File access error");
  fcntl(file.get(), F_SETFL, 0);
  auto opened = std::make_unique<InPlaceFile>(file.release());
  if (access == FileAccess::kAppend) opened->Seek(static_cast<std::uint64_t>(st.st_size));
  return opened;
}

FileKey HostDisk::KeyOf(std::string_view name) {
  const Place place = Resolve(name);
  return Relative(place.dirs, place.name);
}

void HostDisk::Kill(std::string_view pattern, const std::set<FileKey>& open) {
  const Place place = Resolve(pattern);
  const Fd dir(OpenDirectory(place.dirs));
  std::vector<std::string> doomed;
  auto is_file = [&](const std::string& entry) {
    struct stat st {};
    return fstatat(dir.get(), entry.c_str(), &st, AT_SYMLINK_NOFOLLOW) == 0 && !S_ISDIR(st.st_mode);
  };
  if (HasWildcard(place.name)) {
    for (const std::string& entry : Entries(dir.get())) {
      if (MatchesWildcard(place.name, entry) && is_file(entry)) doomed.push_back(entry);
    }
  } else if (place.exists && is_file(place.name)) {
    doomed.push_back(place.name);
  }
  if (doomed.empty()) Refuse("File not found");
  for (const std::string& entry : doomed) {
    if (open.count(Relative(place.dirs, entry)) != 0) Refuse("File already open");
  }
  for (const std::string& entry : doomed) {
    if (unlinkat(dir.get(), entry.c_str(), 0) != 0) RefuseErrno(errno, "File not found");
  }
}

void HostDisk::Rename(std::string_view from, std::string_view to, const std::set<FileKey>& open) {
  const Place old_place = Resolve(from);
  const Place new_place = Resolve(to);
  if (HasWildcard(old_place.name) || HasWildcard(new_place.name)) Refuse("Bad file name");
  if (!old_place.exists) Refuse("File not found");
  const std::string old_key = Relative(old_place.dirs, old_place.name);
  const std::string new_key = Relative(new_place.dirs, new_place.name);
  if (open.count(old_key) != 0) Refuse("File already open");
  // A new name that differs from the old only in case names the same entry.
  std::string target = new_place.name;
  if (new_place.exists) {
    if (new_key != old_key) Refuse("File already exists");
    target = SplitDosPath(to).parts.back();
  }
  const Fd old_dir(OpenDirectory(old_place.dirs));
  const Fd new_dir(OpenDirectory(new_place.dirs));
  const unsigned flags = new_key == old_key ? 0 : RENAME_NOREPLACE;
  if (renameat2(old_dir.get(), old_place.name.c_str(), new_dir.get(), target.c_str(), flags) != 0) {
    if (errno == EXDEV) Refuse("Rename across disks");
    RefuseErrno(errno, "File not found");
  }
}

void HostDisk::MakeDirectory(std::string_view name) {
  const Place place = Resolve(name);
  if (HasWildcard(place.name)) Refuse("Bad file name");
  if (place.exists) Refuse("Path/File access error");
  const Fd dir(OpenDirectory(place.dirs));
  if (mkdirat(dir.get(), place.name.c_str(), 0777) != 0) {
    RefuseErrno(errno == EEXIST ? EBUSY : errno, "Path not found");
  }
}

void HostDisk::RemoveDirectory(std::string_view name) {
  const Place place = Resolve(name);
  if (HasWildcard(place.name)) Refuse("Bad file name");
  if (!place.exists) Refuse("Path not found");
  // The current directory, or one that holds it, stays.
  std::vector<std::string> removed = place.dirs;
  removed.push_back(place.name);
  if (current_.size() >= removed.size() && std::equal(removed.begin(), removed.end(), current_.begin())) {
    Refuse("Path/File access error");
  }
  const Fd dir(OpenDirectory(place.dirs));
  if (unlinkat(dir.get(), place.name.c_str(), AT_REMOVEDIR) != 0) {
    if (errno == ENOTEMPTY || errno == EEXIST || errno == EBUSY) Refuse("Path/File access error");
    RefuseErrno(errno, "Path not found");
  }
}

void HostDisk::ChangeDirectory(std::string_view name) {
  const DosPath path = SplitDosPath(name);
  current_ = WalkDirectories(path, path.parts.size());
}

std::vector<DirectoryEntry> HostDisk::List(std::string_view pattern) {
  std::string wanted(pattern);
  if (wanted.empty() || wanted.back() == '\\' || wanted.back() == '/' || wanted.back() == ':') wanted += "*.*";
  const Place place = Resolve(wanted);
  const Fd dir(OpenDirectory(place.dirs));
  std::vector<DirectoryEntry> entries;
  for (const std::string& entry : Entries(dir.get())) {
    const bool match = HasWildcard(place.name) ? MatchesWildcard(place.name, entry) : entry == place.name;
    if (!match) continue;
    struct stat st {};
    const bool directory = fstatat(dir.get(), entry.c_str(), &st, AT_SYMLINK_NOFOLLOW) == 0 && S_ISDIR(st.st_mode);
    entries.push_back(DirectoryEntry{Cp437FromUtf8(entry), directory});
  }
  if (entries.empty()) Refuse("File not found");
  std::sort(entries.begin(), entries.end(), [](const DirectoryEntry& a, const DirectoryEntry& b) {
    const std::string ua = UpperAscii(a.name), ub = UpperAscii(b.name);
    return ua != ub ? ua < ub : a.name < b.name;
  });
  return entries;
}

std::string HostDisk::CurrentDirectory() const {
  std::string shown = "C:\\";
  for (std::size_t i = 0; i < current_.size(); ++i) shown += (i > 0 ? "\\" : "") + current_[i];
  return Cp437FromUtf8(shown);
}

std::uint64_t HostDisk::FreeBytes() {
  struct statvfs vfs {};
  if (fstatvfs(top_fd_, &vfs) != 0) return 0;
  return static_cast<std::uint64_t>(vfs.f_bavail) * static_cast<std::uint64_t>(vfs.f_frsize);
}

}  // namespace vantori::pc
