// The two kinds of open file on the host: one read and written in place
// (INPUT, APPEND, RANDOM, BINARY), and one whose new text replaces the old
// only when it is closed (OUTPUT), through the project's careful writer.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "console/files/output_file.h"
#include "pc/disk/disk.h"

namespace vantori::pc {

// Takes `fd`, a regular file. Reads are served from a read-ahead of the
// file; writes go straight to the host, so nothing is left to flush.
class InPlaceFile : public DiskFile {
 public:
  explicit InPlaceFile(int fd);
  ~InPlaceFile() override;
  InPlaceFile(const InPlaceFile&) = delete;
  InPlaceFile& operator=(const InPlaceFile&) = delete;

  std::size_t Read(char* into, std::size_t size) override;
  void Write(std::string_view bytes) override;
  void Seek(std::uint64_t position) override { position_ = position; }
  std::uint64_t Position() const override { return position_; }
  std::uint64_t Length() const override;
  void Close() override;

 private:
  int fd_;
  std::uint64_t position_ = 0;
  std::string ahead_;              // bytes of the file from ahead_at_
  std::uint64_t ahead_at_ = 0;
};

// The text is gathered by an OutputFile and put in place at Close; a file
// dropped without Close leaves the old text as it was.
class ReplacingFile : public DiskFile {
 public:
  // `host_path`: the path the careful writer opens. Throws DiskError.
  explicit ReplacingFile(std::string host_path);

  std::size_t Read(char*, std::size_t) override { return 0; }
  void Write(std::string_view bytes) override;
  void Seek(std::uint64_t) override {}
  std::uint64_t Position() const override { return written_; }
  std::uint64_t Length() const override { return written_; }
  void Close() override;

 private:
  std::unique_ptr<OutputFile> output_;
  std::uint64_t written_ = 0;
};

}  // namespace vantori::pc
