// INPUT # and LINE INPUT #, INPUT$ of a file, and the functions that tell
// of open files (EOF, LOF, LOC, SEEK, FREEFILE, FILEATTR). A text file is
// read as DOS wrote it: CR LF or LF ends a line, a Ctrl+Z ends the file.
// Nothing is read whole: a field or a line longer than a string can hold is
// "Out of string space" as soon as it is.
#include "basic/builtins/number_text.h"
#include "basic/interpreter/machine.h"
#include "basic/program/limits.h"

namespace vantori::basic {
namespace {

constexpr int kCr = '\r';
constexpr int kLf = '\n';

bool IsBlank(int c) { return c == ' ' || c == '\t'; }

}  // namespace

// One field for INPUT #: blanks and line ends before it are passed over; a
// text in quotes runs to its closing quote, any other field to a comma or
// the line's end (a number also to a blank), trailing blanks dropped. The
// comma or line end after it is taken.
std::string Machine::ReadFileField(OpenFile& file, bool number) {
  while (IsBlank(file.Peek()) || file.Peek() == kCr || file.Peek() == kLf) file.Get();
  if (file.Peek() < 0) Fail("Input past end of file");
  std::string field;
  auto add = [&](int c) {
    if (field.size() >= kMaxStringLength) Fail("Out of string space");
    field += static_cast<char>(c);
  };
  if (!number && file.Peek() == '"') {
    file.Get();
    while (file.Peek() >= 0 && file.Peek() != '"') add(file.Get());
    file.Get();
    // What stands between the closing quote and the comma is passed over.
    while (file.Peek() >= 0 && file.Peek() != ',' && file.Peek() != kCr && file.Peek() != kLf) file.Get();
  } else {
    while (file.Peek() >= 0 && file.Peek() != ',' && file.Peek() != kCr && file.Peek() != kLf &&
           !(number && IsBlank(file.Peek()))) {
      add(file.Get());
    }
    while (!field.empty() && IsBlank(static_cast<unsigned char>(field.back()))) field.pop_back();
    while (IsBlank(file.Peek())) file.Get();
  }
  if (file.Peek() == ',') {
    file.Get();
  } else if (file.Peek() == kCr) {
    file.Get();
    if (file.Peek() == kLf) file.Get();
  } else if (file.Peek() == kLf) {
    file.Get();
  }
  return field;
}

// LINE INPUT #: the bytes up to CR LF, CR or LF, which is taken.
std::string Machine::ReadFileLine(OpenFile& file) {
  if (file.Peek() < 0) Fail("Input past end of file");
  std::string line;
  while (file.Peek() >= 0 && file.Peek() != kCr && file.Peek() != kLf) {
    if (line.size() >= kMaxStringLength) Fail("Out of string space");
    line += static_cast<char>(file.Get());
  }
  if (file.Get() == kCr && file.Peek() == kLf) file.Get();
  return line;
}

std::string Machine::ReadFileBytes(OpenFile& file, int count) {
  if (file.mode == OpenStmt::Mode::kOutput || file.mode == OpenStmt::Mode::kAppend) Fail("Bad file mode");
  std::string bytes;
  while (bytes.size() < static_cast<std::size_t>(count)) {
    const int c = file.Get();
    if (c < 0) Fail("Input past end of file");
    bytes += static_cast<char>(c);
  }
  return bytes;
}

void Machine::Do(const FileInputStmt& s, Frame& frame, Pc&) {
  OpenFile& file = FileNumbered(Number(*s.number, frame));
  if (file.mode != OpenStmt::Mode::kInput) Fail("Bad file mode");
  try {
    if (s.whole_line) {
      Store(s.targets[0], Value{0, ReadFileLine(file)}, frame);
      return;
    }
    for (const Target& target : s.targets) {
      const std::string field = ReadFileField(file, IsNumeric(target.type));
      if (!IsNumeric(target.type)) {
        Store(target, Value{0, field}, frame);
        continue;
      }
      // What is not a number reads as 0, as BASIC reads it from a file.
      const std::optional<double> value = field.empty() ? 0.0 : NumberFromText(field);
      Store(target, Value{value.value_or(0), {}}, frame);
    }
  } catch (const pc::DiskError& error) {
    Fail(error.message);
  }
}

Value Machine::FileFunction(const Expr& e, const std::vector<Value>& args) {
  outside_reads_ |= kOtherOutside;  // a file's length and place are outside the program
  Value result;
  if (e.builtin == Builtin::kFreefile) {
    for (int number = 1; number <= kMaxFileNumber; ++number) {
      if (files_.count(number) == 0) {
        result.number = number;
        return result;
      }
    }
    Fail("Too many files");
  }
  OpenFile& file = FileNumbered(e.builtin == Builtin::kInputChars ? args[1].number : args[0].number);
  const bool random = file.mode == OpenStmt::Mode::kRandom;
  try {
    switch (e.builtin) {
      case Builtin::kInputChars: {
        const int count = ToInteger(args[0].number);
        if (count < 1 || count > static_cast<int>(kMaxStringLength)) Fail("Illegal function call");
        result.text = ReadFileBytes(file, count);
        break;
      }
      case Builtin::kEof:
        if (file.endless) {
          result.number = 0;
        } else if (random) {
          result.number = file.past_end ? -1 : 0;
        } else if (file.mode == OpenStmt::Mode::kInput) {
          result.number = file.Peek() < 0 ? -1 : 0;
        } else if (file.mode == OpenStmt::Mode::kBinary) {
          result.number = file.past_end || file.Position() >= file.file->Length() ? -1 : 0;
        } else {
          result.number = -1;  // a file being written is always at its end
        }
        break;
      case Builtin::kLof:
        result.number = static_cast<double>(file.file->Length());
        break;
      case Builtin::kLoc:
        // RANDOM: the record last read or written; BINARY: the byte; a
        // sequential file: its position in 128-byte blocks.
        if (random) {
          result.number = static_cast<double>(file.record);
        } else if (file.mode == OpenStmt::Mode::kBinary) {
          result.number = static_cast<double>(file.Position());
        } else {
          result.number = static_cast<double>(file.Position() / 128);
        }
        break;
      case Builtin::kSeek:
        result.number = random ? static_cast<double>(file.next_record) : static_cast<double>(file.Position() + 1);
        break;
      case Builtin::kFileattr: {
        const int which = ToInteger(args[1].number);
        if (which == 1) {
          result.number = ModeNumber(file.mode);
        } else if (which == 2) {
          // The DOS handle: the five standard ones come first.
          result.number = ToInteger(args[0].number) + 4;
        } else {
          Fail("Illegal function call");
        }
        break;
      }
      default:
        Fail("Illegal function call");
    }
  } catch (const pc::DiskError& error) {
    Fail(error.message);
  }
  return result;
}

}  // namespace vantori::basic
