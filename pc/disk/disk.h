// The disk a BASIC program keeps its files on: drive C:, one directory of
// the host's file tree and everything below it. Names come as a DOS program
// writes them ("SCORES.DAT", "C:\GAMES\SAVE1", "..\notes.txt"); nothing
// outside the disk's directory is ever read, created or changed through
// them. The interpreter holds a Disk; tests give it their own.
#pragma once

#include <cstdint>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace vantori::pc {

// A disk operation that failed, in the words BASIC uses for it ("File not
// found", "Path not found", "Permission denied", "Disk full", ...), so the
// interpreter can raise it as the run-time error of that name.
struct DiskError {
  std::string message;
};

// How a file is opened.
enum class FileAccess {
  kRead,       // an existing file, read from its start
  kReplace,    // a new text that replaces the old one when the file is closed
  kAppend,     // written at its end, made when missing
  kReadWrite,  // read and written in place at any position, made when missing
};

// An open file. Positions count bytes from 0. Reads and writes go to the
// host as they are made (nothing waits in this process to be flushed), so
// a run stopped by a signal loses no byte written in place; a replacing
// file's text is put in place only by Close.
class DiskFile {
 public:
  virtual ~DiskFile() = default;
  // Up to `size` bytes at the position, which moves past them; 0 at the end.
  virtual std::size_t Read(char* into, std::size_t size) = 0;
  virtual void Write(std::string_view bytes) = 0;
  virtual void Seek(std::uint64_t position) = 0;
  virtual std::uint64_t Position() const = 0;
  virtual std::uint64_t Length() const = 0;
  // Puts the file's text in place and lets it go; a failure (a full disk)
  // leaves the old text as it was. Closing twice does nothing.
  virtual void Close() = 0;
};

// One entry of a directory as FILES lists it.
struct DirectoryEntry {
  std::string name;  // as the host holds it
  bool directory = false;
};

// The host's path of a file below the disk's top, which tells whether two
// names lead to the same file: "GAMES/scores.dat".
using FileKey = std::string;

class Disk {
 public:
  virtual ~Disk() = default;
  // Throws DiskError for every failure.
  virtual std::unique_ptr<DiskFile> Open(std::string_view name, FileAccess access) = 0;
  // The key of the file `name` leads to (it need not exist yet).
  virtual FileKey KeyOf(std::string_view name) = 0;
  // KILL: every file `pattern` (* and ? in its last part) matches; "File
  // already open" when one of them is among `open`, before any is removed.
  virtual void Kill(std::string_view pattern, const std::set<FileKey>& open) = 0;
  // NAME from AS to.
  virtual void Rename(std::string_view from, std::string_view to, const std::set<FileKey>& open) = 0;
  virtual void MakeDirectory(std::string_view name) = 0;
  virtual void RemoveDirectory(std::string_view name) = 0;
  virtual void ChangeDirectory(std::string_view name) = 0;
  // The entries `pattern` matches; a pattern naming a directory lists it.
  // "File not found" when none does.
  virtual std::vector<DirectoryEntry> List(std::string_view pattern) = 0;
  // The current directory as DOS shows it: "C:\" or "C:\GAMES\SAVES".
  virtual std::string CurrentDirectory() const = 0;
  virtual std::uint64_t FreeBytes() = 0;
};

}  // namespace vantori::pc
