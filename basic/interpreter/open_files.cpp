#include "basic/interpreter/open_files.h"

namespace vantori::basic {
namespace {

constexpr char kTextEnd = 26;  // Ctrl+Z: DOS's end of a text file

}  // namespace

int OpenFile::Peek() {
  if (!back) {
    char c = 0;
    if (file->Read(&c, 1) == 0) return -1;
    back = c;
  }
  if (text && *back == kTextEnd) return -1;
  return static_cast<unsigned char>(*back);
}

int OpenFile::Get() {
  const int c = Peek();
  if (c >= 0) back.reset();
  return c;
}

void OpenFile::Settle() {
  if (!back) return;
  const std::uint64_t at = Position();
  back.reset();
  file->Seek(at);
}

void OpenFile::Put(std::string_view bytes) {
  Settle();
  file->Write(bytes);
  for (char c : bytes) {
    if (c == '\r' || c == '\n') {
      column = 0;
    } else {
      ++column;
    }
  }
}

int ModeNumber(OpenStmt::Mode mode) {
  switch (mode) {
    case OpenStmt::Mode::kInput: return 1;
    case OpenStmt::Mode::kOutput: return 2;
    case OpenStmt::Mode::kRandom: return 4;
    case OpenStmt::Mode::kAppend: return 8;
    case OpenStmt::Mode::kBinary: return 32;
  }
  return 0;
}

}  // namespace vantori::basic
