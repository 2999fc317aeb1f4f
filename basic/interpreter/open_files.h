// The files a running program has open, by their BASIC numbers 1 to 255:
// each with its mode, its record length, the column PRINT # has reached,
// and the FIELD buffer of a RANDOM file. The bytes go through the disk's
// DiskFile seam, a device's included.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "basic/program/program.h"
#include "pc/disk/disk.h"

namespace vantori::basic {

struct Value;

inline constexpr int kMaxFileNumber = 255;
inline constexpr int kMaxRecordLength = 32767;
inline constexpr int kDefaultRecordLength = 128;

struct OpenFile {
  OpenStmt::Mode mode = OpenStmt::Mode::kRandom;
  std::unique_ptr<pc::DiskFile> file;
  pc::FileKey key;           // empty for a device
  bool text = false;         // a file of the disk read FOR INPUT: a Ctrl+Z ends it
  bool endless = false;      // the keyboard: never at its end
  int record_length = kDefaultRecordLength;
  std::uint64_t column = 0;  // PRINT #'s, from 0
  std::uint64_t record = 0;  // RANDOM: the record the last GET or PUT took
  std::uint64_t next_record = 1;
  bool past_end = false;     // RANDOM, BINARY: the last GET read past the file's end
  std::optional<char> back;  // a byte read ahead by INPUT #

  // FIELD: the record's bytes and the variables that show parts of them.
  struct FieldPart {
    std::size_t at = 0, width = 0;
    Value* place = nullptr;
  };
  std::string buffer;
  std::vector<FieldPart> fields;

  // The byte at the position, without taking it; -1 at the end (or at a
  // Ctrl+Z in a text file).
  int Peek();
  int Get();
  std::uint64_t Position() const { return file->Position() - (back ? 1 : 0); }
  // Drops the byte read ahead, so writes and seeks start where the program is.
  void Settle();
  // Writes `bytes`, following the column PRINT # counts.
  void Put(std::string_view bytes);
};

// The FILEATTR number of a mode.
int ModeNumber(OpenStmt::Mode mode);

}  // namespace vantori::basic
