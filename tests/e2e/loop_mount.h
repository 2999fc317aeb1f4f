// A small ext4 file system of its own for a test, on a loop device: made in
// a temporary directory, mounted there, unmounted and removed when the test
// leaves on every path. Only root can mount; a test asks `Mount` and skips
// with the reason it gives when it cannot.
#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace vantori::e2e {

class LoopMount {
 public:
  // Makes and mounts a file system of `kilobytes` in 1 KB blocks. On
  // failure, nothing is left and `why_not` says what failed.
  static std::optional<LoopMount> Mount(int kilobytes, std::string& why_not);
  ~LoopMount();
  LoopMount(LoopMount&& other) noexcept;
  LoopMount(const LoopMount&) = delete;
  LoopMount& operator=(const LoopMount&) = delete;
  LoopMount& operator=(LoopMount&&) = delete;

  // Where the file system is mounted.
  const std::filesystem::path& dir() const { return mounted_; }

  // Writes a file of zeros until the file system has no block left.
  void Fill() const;

 private:
  explicit LoopMount(std::filesystem::path work) : work_(std::move(work)), mounted_(work_ / "mnt") {}

  std::filesystem::path work_;  // holds the image and the mount point
  std::filesystem::path mounted_;
  bool is_mounted_ = false;
};

}  // namespace vantori::e2e
