// The disk as one directory of the host: its top is drive C:'s "\", and
// every name is resolved part by part below it. A part is matched exactly,
// or else without regard to case where exactly one entry matches; ".."
// goes up within the disk and is "Path not found" past its top; what the
// host finally opens goes through OpenBeneath, so a symbolic link out of
// the disk is "Permission denied" and nothing outside is reached.
#pragma once

#include <string>
#include <vector>

#include "pc/disk/disk.h"
#include "pc/disk/dos_names.h"

namespace vantori::pc {

class HostDisk : public Disk {
 public:
  // `directory` becomes the disk's top and its current directory. Throws
  // DiskError when it cannot be opened as a directory.
  explicit HostDisk(const std::string& directory);
  ~HostDisk() override;
  HostDisk(const HostDisk&) = delete;
  HostDisk& operator=(const HostDisk&) = delete;

  std::unique_ptr<DiskFile> Open(std::string_view name, FileAccess access) override;
  FileKey KeyOf(std::string_view name) override;
  void Kill(std::string_view pattern, const std::set<FileKey>& open) override;
  void Rename(std::string_view from, std::string_view to, const std::set<FileKey>& open) override;
  void MakeDirectory(std::string_view name) override;
  void RemoveDirectory(std::string_view name) override;
  void ChangeDirectory(std::string_view name) override;
  std::vector<DirectoryEntry> List(std::string_view pattern) override;
  std::string CurrentDirectory() const override;
  std::uint64_t FreeBytes() override;

 private:
  // A name resolved: the directories that lead to it (host names below the
  // top) and its last part, the host's entry when one matches.
  struct Place {
    std::vector<std::string> dirs;
    std::string name;
    bool exists = false;
  };
  Place Resolve(std::string_view name);
  std::vector<std::string> WalkDirectories(const DosPath& path, std::size_t count);
  int OpenDirectory(const std::vector<std::string>& dirs) const;
  std::string FindEntry(int dir_fd, const std::string& written, bool& exists) const;
  std::vector<std::string> Entries(int dir_fd) const;
  static std::string Relative(const std::vector<std::string>& dirs, const std::string& name = {});
  void CheckReach(const std::string& relative) const;

  int top_fd_ = -1;
  std::string top_path_;  // absolute, for the careful writer
  std::vector<std::string> current_;
};

}  // namespace vantori::pc
