#include "tests/e2e/loop_mount.h"

#include <fcntl.h>
#include <spawn.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <fstream>
#include <vector>

extern char** environ;

namespace vantori::e2e {
namespace {

namespace fs = std::filesystem;

// Runs a program found on PATH (no shell), its output discarded; true when
// it exits with status 0.
bool Run(std::vector<std::string> args) {
  std::vector<char*> argv;
  for (std::string& arg : args) argv.push_back(arg.data());
  argv.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
  pid_t pid = -1;
  const int spawned = posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  if (spawned != 0) return false;
  int status = 0;
  while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
  }
  return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

}  // namespace

std::optional<LoopMount> LoopMount::Mount(int kilobytes, std::string& why_not) {
  if (geteuid() != 0) {
    why_not = "mounting a loop file system needs root";
    return std::nullopt;
  }
  std::string pattern = (fs::temp_directory_path() / "vantori-loop-XXXXXX").string();
  if (mkdtemp(pattern.data()) == nullptr) {
    why_not = "no temporary directory";
    return std::nullopt;
  }
  LoopMount mount{fs::path(pattern)};
  const fs::path image = mount.work_ / "fs.img";
  fs::create_directory(mount.mounted_);
  std::ofstream{image};
  fs::resize_file(image, static_cast<std::uintmax_t>(kilobytes) * 1024);
  // 1 KB blocks, no journal and no blocks kept for root, so the space a test
  // fills is all the space there is.
  if (!Run({"mkfs.ext4", "-q", "-F", "-b", "1024", "-m", "0", "-O", "^has_journal", image.string()})) {
    why_not = "mkfs.ext4 is missing or failed";
    return std::nullopt;
  }
  if (!Run({"mount", "-o", "loop", image.string(), mount.mounted_.string()})) {
    why_not = "mount -o loop failed (no loop devices here?)";
    return std::nullopt;
  }
  mount.is_mounted_ = true;
  return mount;
}

LoopMount::LoopMount(LoopMount&& other) noexcept
    : work_(std::move(other.work_)), mounted_(std::move(other.mounted_)), is_mounted_(other.is_mounted_) {
  other.work_.clear();
  other.is_mounted_ = false;
}

LoopMount::~LoopMount() {
  // A lazy unmount when a program still holds a file there.
  if (is_mounted_ && !Run({"umount", mounted_.string()})) Run({"umount", "-l", mounted_.string()});
  if (!work_.empty()) {
    std::error_code ignored;
    fs::remove_all(work_, ignored);
  }
}

void LoopMount::Fill() const {
  const int fd = open((mounted_ / "filler").c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) return;
  const std::vector<char> block(1024, 0);
  // Whole blocks first, then byte by byte into what is left of the last.
  for (std::size_t size : {block.size(), std::size_t{1}}) {
    while (write(fd, block.data(), size) > 0) {
    }
  }
  fsync(fd);
  close(fd);
}

}  // namespace vantori::e2e
