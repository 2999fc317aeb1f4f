#include "basic/interpreter/device_files.h"

#include "basic/interpreter/print_items.h"

namespace vantori::basic {
namespace {

class Screen : public pc::DiskFile {
 public:
  explicit Screen(Console& console) : console_(console) {}
  std::size_t Read(char*, std::size_t) override { return 0; }
  void Write(std::string_view bytes) override {
    // PRINT # ends each line with CR LF; on the screen that is one new line.
    std::string shown;
    for (std::size_t i = 0; i < bytes.size(); ++i) {
      if (bytes[i] == '\n' && (i > 0 ? bytes[i - 1] == '\r' : last_cr_)) continue;
      shown += bytes[i];
    }
    if (!bytes.empty()) last_cr_ = bytes.back() == '\r';
    PrintBasicItem(console_, shown);
    written_ += bytes.size();
  }
  void Seek(std::uint64_t) override {}
  std::uint64_t Position() const override { return written_; }
  std::uint64_t Length() const override { return 0; }
  void Close() override {}

 private:
  Console& console_;
  bool last_cr_ = false;
  std::uint64_t written_ = 0;
};

class Keyboard : public pc::DiskFile {
 public:
  explicit Keyboard(Console& console) : console_(console) {}
  std::size_t Read(char* into, std::size_t size) override {
    if (size == 0) return 0;
    if (pending_.empty()) {
      console_.Present();
      pending_ = console_.WaitForKey();
    }
    const std::size_t count = std::min(size, pending_.size());
    pending_.copy(into, count);
    pending_.erase(0, count);
    read_ += count;
    return count;
  }
  void Write(std::string_view) override { throw pc::DiskError{"Bad file mode"}; }
  void Seek(std::uint64_t) override {}
  std::uint64_t Position() const override { return read_; }
  std::uint64_t Length() const override { return 0; }
  void Close() override {}

 private:
  Console& console_;
  std::string pending_;
  std::uint64_t read_ = 0;
};

class Nul : public pc::DiskFile {
 public:
  std::size_t Read(char*, std::size_t) override { return 0; }
  void Write(std::string_view) override {}
  void Seek(std::uint64_t) override {}
  std::uint64_t Position() const override { return 0; }
  std::uint64_t Length() const override { return 0; }
  void Close() override {}
};

}  // namespace

std::unique_ptr<pc::DiskFile> ScreenDevice(Console& console) { return std::make_unique<Screen>(console); }
std::unique_ptr<pc::DiskFile> KeyboardDevice(Console& console) { return std::make_unique<Keyboard>(console); }
std::unique_ptr<pc::DiskFile> NulDevice() { return std::make_unique<Nul>(); }

}  // namespace vantori::basic
