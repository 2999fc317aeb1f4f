#include "pc/disk/host_files.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>

#include "console/screen/program_errors.h"
#include "console/signals/terminal_signals.h"
#include "pc/disk/beneath.h"

namespace vantori::pc {
namespace {

// How much is read at once for the bytes that follow a read.
constexpr std::size_t kReadAhead = 65536;

}  // namespace

InPlaceFile::InPlaceFile(int fd) : fd_(fd) {}

InPlaceFile::~InPlaceFile() {
  if (fd_ >= 0) close(fd_);
}

std::size_t InPlaceFile::Read(char* into, std::size_t size) {
  if (position_ < ahead_at_ || position_ >= ahead_at_ + ahead_.size()) {
    // A program may pass over a long file without a statement in between
    // (blanks before an INPUT # field): an ending signal still ends it.
    if (const int sig = PendingEndSignal(); sig != 0) throw Interrupted{sig};
    ahead_.resize(kReadAhead);
    ssize_t n;
    do {
      n = pread(fd_, ahead_.data(), ahead_.size(), static_cast<off_t>(position_));
    } while (n < 0 && errno == EINTR);
    if (n < 0) {
      const int error = errno;
      ahead_.clear();
      throw DiskError{error == EBADF ? "Bad file mode" : DiskErrorMessage(error, "Device I/O error")};
    }
    ahead_.resize(static_cast<std::size_t>(n));
    ahead_at_ = position_;
    if (n == 0) return 0;
  }
  const std::size_t from = static_cast<std::size_t>(position_ - ahead_at_);
  const std::size_t count = std::min(size, ahead_.size() - from);
  std::copy_n(ahead_.data() + from, count, into);
  position_ += count;
  return count;
}

void InPlaceFile::Write(std::string_view bytes) {
  ahead_.clear();
  while (!bytes.empty()) {
    const ssize_t n = pwrite(fd_, bytes.data(), bytes.size(), static_cast<off_t>(position_));
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      // A file opened for reading only (RANDOM on a read-only file).
      throw DiskError{errno == EBADF ? "Permission denied" : DiskErrorMessage(errno, "Device I/O error")};
    }
    position_ += static_cast<std::uint64_t>(n);
    bytes.remove_prefix(static_cast<std::size_t>(n));
  }
}

std::uint64_t InPlaceFile::Length() const {
  struct stat st {};
  if (fstat(fd_, &st) != 0) return 0;
  return static_cast<std::uint64_t>(st.st_size);
}

void InPlaceFile::Close() {
  if (fd_ < 0) return;
  const int fd = fd_;
  fd_ = -1;
  if (close(fd) != 0 && errno != EINTR) throw DiskError{DiskErrorMessage(errno, "Device I/O error")};
}

ReplacingFile::ReplacingFile(std::string host_path) {
  try {
    output_ = std::make_unique<OutputFile>(std::move(host_path));
  } catch (const OutputFileError& error) {
    throw DiskError{error.message()};
  }
}

void ReplacingFile::Write(std::string_view bytes) {
  if (!output_) throw DiskError{"Bad file mode"};
  try {
    output_->PrintItem(bytes);
  } catch (const OutputFileError& error) {
    output_.reset();
    throw DiskError{error.message()};
  }
  written_ += bytes.size();
}

void ReplacingFile::Close() {
  if (!output_) return;
  const std::unique_ptr<OutputFile> output = std::move(output_);
  try {
    output->Close();
  } catch (const OutputFileError& error) {
    throw DiskError{error.message()};
  }
}

}  // namespace vantori::pc
