// OPEN and CLOSE, PRINT # and WRITE # (and LPRINT), GET and PUT, SEEK and
// FIELD: BASIC's files by number on top of the disk. A failure of the disk
// comes as its BASIC message and is raised as that run-time error, so ON
// ERROR traps it with its number.
#include <algorithm>

#include "basic/builtins/print_using.h"
#include "basic/builtins/record_bytes.h"
#include "basic/interpreter/device_files.h"
#include "basic/interpreter/error_numbers.h"
#include "basic/interpreter/machine.h"
#include "basic/interpreter/number_print.h"
#include "pc/disk/dos_names.h"

namespace vantori::basic {
namespace {

constexpr std::uint64_t kZoneWidth = 14;
// The highest record number a RANDOM file takes.
constexpr double kMaxRecordNumber = 2147483647.0;

bool IsSequentialOutput(OpenStmt::Mode mode) {
  return mode == OpenStmt::Mode::kOutput || mode == OpenStmt::Mode::kAppend;
}

// WRITE's form of a value: texts in quotes, numbers without blanks.
std::string Written(double number, Type type) {
  std::string text = NumberText(number, type);
  text.pop_back();
  if (text[0] == ' ') text.erase(0, 1);
  return text;
}

}  // namespace

pc::Disk& Machine::TheDisk() const {
  if (arguments_.disk == nullptr) Fail("Device unavailable");
  return *arguments_.disk;
}

int Machine::FileNumber(double number) const {
  const int n = ToInteger(number);
  if (n < 1 || n > kMaxFileNumber) Fail("Bad file name or number");
  return n;
}

OpenFile& Machine::FileNumbered(double number) {
  const auto found = files_.find(FileNumber(number));
  if (found == files_.end()) Fail("Bad file name or number");
  return found->second;
}

void Machine::Do(const OpenStmt& s, Frame& frame, Pc&) {
  OpenStmt::Mode mode = s.mode;
  if (s.mode_letter) {
    const std::string letter = Text(*s.mode_letter, frame);
    static const std::pair<char, OpenStmt::Mode> kLetters[] = {
        {'I', OpenStmt::Mode::kInput},  {'O', OpenStmt::Mode::kOutput}, {'A', OpenStmt::Mode::kAppend},
        {'R', OpenStmt::Mode::kRandom}, {'B', OpenStmt::Mode::kBinary}};
    const auto found = std::find_if(std::begin(kLetters), std::end(kLetters), [&](const auto& known) {
      return !letter.empty() && (letter[0] == known.first || letter[0] == known.first - 'A' + 'a');
    });
    if (found == std::end(kLetters)) Fail("Bad file mode");
    mode = found->second;
  }
  const std::string name = Text(*s.name, frame);
  const int number = FileNumber(Number(*s.number, frame));
  int length = kDefaultRecordLength;
  if (s.length) {
    const double given = Stored(Type::kDouble, Number(*s.length, frame));
    if (!(given >= 1 && given <= kMaxRecordLength)) Fail("Bad record length");
    length = ToInteger(given);
  }
  if (files_.count(number) != 0) Fail("File already open");

  OpenFile file;
  file.mode = mode;
  file.record_length = length;
  try {
    if (const auto device = pc::DeviceNamed(name)) {
      const bool output = IsSequentialOutput(mode);
      switch (device->device) {
        case pc::Device::kScreen:
          if (!output) Fail("Bad file mode");
          file.file = ScreenDevice(console_);
          break;
        case pc::Device::kKeyboard:
          if (mode != OpenStmt::Mode::kInput) Fail("Bad file mode");
          file.file = KeyboardDevice(console_);
          file.endless = true;
          break;
        case pc::Device::kNul:
          file.file = NulDevice();
          break;
        case pc::Device::kPrinter:
          if (!output) Fail("Bad file mode");
          // A printer is a file in the disk's top directory: LPT1.PRN.
          file.file = TheDisk().Open("\\LPT" + std::to_string(device->number) + ".PRN", pc::FileAccess::kAppend);
          break;
        case pc::Device::kSerial:
          Fail("Device unavailable");
      }
    } else {
      pc::Disk& disk = TheDisk();
      file.key = disk.KeyOf(name);
      // A file may be open more than once to be read, never while it is
      // written as a sequence.
      for (const auto& [other_number, other] : files_) {
        if (other.key == file.key && (IsSequentialOutput(mode) || IsSequentialOutput(other.mode))) {
          Fail("File already open");
        }
      }
      pc::FileAccess access = pc::FileAccess::kReadWrite;
      if (mode == OpenStmt::Mode::kInput || s.read_only) access = pc::FileAccess::kRead;
      if (mode == OpenStmt::Mode::kOutput) access = pc::FileAccess::kReplace;
      if (mode == OpenStmt::Mode::kAppend) access = pc::FileAccess::kAppend;
      file.file = disk.Open(name, access);
      file.text = mode == OpenStmt::Mode::kInput;
    }
  } catch (const pc::DiskError& error) {
    Fail(error.message);
  }
  files_.emplace(number, std::move(file));
}

void Machine::CloseFile(int number) {
  const auto found = files_.find(number);
  if (found == files_.end()) return;
  // The number is free again whether or not the text could be put in place.
  const std::unique_ptr<pc::DiskFile> file = std::move(found->second.file);
  files_.erase(found);
  try {
    file->Close();
  } catch (const pc::DiskError& error) {
    Fail(error.message);
  }
}

void Machine::Do(const CloseStmt& s, Frame& frame, Pc&) {
  if (s.numbers.empty()) {
    CloseAllFiles(false);
    return;
  }
  std::vector<int> numbers;
  for (const ExprPtr& number : s.numbers) numbers.push_back(FileNumber(Number(*number, frame)));
  for (const int number : numbers) CloseFile(number);
}

void Machine::CloseAllFiles(bool quietly) {
  std::optional<BasicError> first;
  auto close = [&](auto&& closing) {
    try {
      closing();
    } catch (const BasicError& error) {
      if (!first) first = error;
    } catch (const pc::DiskError& error) {
      if (!first) first = BasicError{error.message, line_, ErrorNumber(error.message)};
    }
  };
  while (!files_.empty()) close([&] { CloseFile(files_.begin()->first); });
  if (printer_) {
    close([&] {
      const std::unique_ptr<OpenFile> printer = std::move(printer_);
      printer->file->Close();
    });
  }
  if (first && !quietly) throw *first;
}

// --- PRINT #, WRITE # and LPRINT ---------------------------------------------------

void Machine::PrintToFile(OpenFile& file, const FilePrintStmt& s, Frame& frame) {
  if (s.write) {
    std::string line;
    for (std::size_t i = 0; i < s.parts.size(); ++i) {
      const Expr& e = *s.parts[i].value;
      if (i > 0) line += ',';
      line += IsNumeric(e.type) ? Written(Number(e, frame), e.type) : '"' + Text(e, frame) + '"';
    }
    file.Put(line + "\r\n");
    return;
  }
  char last = 0;
  if (s.format) {
    PrintUsing format(Text(*s.format, frame));
    for (const PrintPart& part : s.parts) {
      if (part.value) {
        const Value value = Evaluate(*part.value, frame);
        file.Put(format.Next(IsNumeric(part.value->type) ? BasicValue(NumberOf(value.number, part.value->type))
                                                         : BasicValue(value.text)));
      }
      last = part.separator;
    }
    file.Put(format.End());
  } else {
    for (const PrintPart& part : s.parts) {
      if (const Expr* e = part.value.get()) {
        if (e->kind == Expr::Kind::kBuiltin && (e->builtin == Builtin::kTab || e->builtin == Builtin::kSpc)) {
          const int n = ToInteger(Number(*e->args[0], frame));
          if (n < 0) Fail("Illegal function call");
          if (e->builtin == Builtin::kSpc) {
            file.Put(std::string(static_cast<std::size_t>(n), ' '));
          } else {
            // TAB(n): on to column n, on the next line when the line is past it.
            const std::uint64_t target = static_cast<std::uint64_t>(std::max(n, 1) - 1);
            if (target < file.column) file.Put("\r\n");
            file.Put(std::string(static_cast<std::size_t>(target - file.column), ' '));
          }
        } else if (IsNumeric(e->type)) {
          file.Put(NumberText(Number(*e, frame), e->type));
        } else {
          file.Put(Text(*e, frame));
        }
      }
      if (part.separator == ',') file.Put(std::string(kZoneWidth - file.column % kZoneWidth, ' '));
      last = part.separator;
    }
  }
  if (last == 0) file.Put("\r\n");
}

void Machine::Do(const FilePrintStmt& s, Frame& frame, Pc&) {
  try {
    if (!s.number) {
      if (!printer_) {
        auto printer = std::make_unique<OpenFile>();
        printer->mode = OpenStmt::Mode::kAppend;
        printer->file = TheDisk().Open("\\LPT1.PRN", pc::FileAccess::kAppend);
        printer_ = std::move(printer);
      }
      PrintToFile(*printer_, s, frame);
      return;
    }
    OpenFile& file = FileNumbered(Number(*s.number, frame));
    if (!IsSequentialOutput(file.mode)) Fail("Bad file mode");
    PrintToFile(file, s, frame);
  } catch (const pc::DiskError& error) {
    Fail(error.message);
  }
}

// --- GET, PUT, SEEK and FIELD ---------------------------------------------------------

void Machine::Do(const RecordStmt& s, Frame& frame, Pc&) {
  OpenFile& file = FileNumbered(Number(*s.number, frame));
  const bool random = file.mode == OpenStmt::Mode::kRandom;
  if (!random && file.mode != OpenStmt::Mode::kBinary) Fail("Bad file mode");
  std::uint64_t position = file.Position();
  if (s.position) {
    const double where = Stored(Type::kDouble, Number(*s.position, frame));
    if (where < 1 || where > kMaxRecordNumber) Fail("Bad record number");
    const auto at = static_cast<std::uint64_t>(where);
    position = random ? (at - 1) * static_cast<std::uint64_t>(file.record_length) : at - 1;
    if (random) file.next_record = at;
  } else if (random) {
    position = (file.next_record - 1) * static_cast<std::uint64_t>(file.record_length);
  }
  if (random && s.targets.empty() && file.fields.empty() && file.buffer.empty()) {
    file.buffer.assign(static_cast<std::size_t>(file.record_length), '\0');
  }
  try {
    file.Settle();
    file.file->Seek(position);
    // The bytes of each variable in turn: a number its type's, a STRING * n
    // its n, a variable-length string its length (in a RANDOM record after
    // two bytes that give that length).
    std::string bytes;
    if (s.put) {
      if (s.targets.empty()) {
        for (const OpenFile::FieldPart& part : file.fields) {
          std::string text = part.place->text;
          text.resize(part.width, ' ');
          file.buffer.replace(part.at, part.width, text);
        }
        bytes = file.buffer;
      }
      for (const Target& target : s.targets) {
        const Value& value = Place(target, frame);
        if (IsNumeric(target.type)) {
          bytes += NumberBytes(value.number, NumberTypeOf(target.type));
        } else {
          if (random && target.fixed == 0) bytes += NumberBytes(static_cast<double>(value.text.size()), NumberType::kInteger);
          bytes += value.text;
        }
      }
      if (random) {
        if (bytes.size() > static_cast<std::size_t>(file.record_length)) Fail("Bad record length");
        bytes.resize(static_cast<std::size_t>(file.record_length), '\0');
      }
      file.file->Write(bytes);
    } else {
      auto take = [&](std::size_t count) {
        std::string taken(count, '\0');
        std::size_t got = 0;
        while (got < count) {
          const std::size_t n = file.file->Read(taken.data() + got, count - got);
          if (n == 0) break;
          got += n;
        }
        // Past the end a record reads as zeros, and EOF says so.
        file.past_end = got < count;
        return taken;
      };
      if (random) {
        const std::string record = take(static_cast<std::size_t>(file.record_length));
        if (s.targets.empty()) {
          file.buffer = record;
          for (const OpenFile::FieldPart& part : file.fields) StoreText(part.place->text, record.substr(part.at, part.width));
        }
        std::size_t at = 0;
        for (const Target& target : s.targets) {
          std::size_t size = 0;
          if (IsNumeric(target.type)) {
            size = NumberSize(NumberTypeOf(target.type));
          } else if (target.fixed > 0) {
            size = static_cast<std::size_t>(target.fixed);
          } else {
            if (at + 2 > record.size()) Fail("Bad record length");
            const double length = NumberFromBytes(record.substr(at, 2), NumberType::kInteger);
            at += 2;
            size = length < 0 ? 0 : static_cast<std::size_t>(length);
          }
          if (at + size > record.size()) Fail("Bad record length");
          const std::string part = record.substr(at, size);
          at += size;
          Store(target, IsNumeric(target.type) ? Value{NumberFromBytes(part, NumberTypeOf(target.type)), {}} : Value{0, part}, frame);
        }
      } else {
        for (const Target& target : s.targets) {
          if (IsNumeric(target.type)) {
            const std::string part = take(NumberSize(NumberTypeOf(target.type)));
            Store(target, Value{NumberFromBytes(part, NumberTypeOf(target.type)), {}}, frame);
          } else {
            const std::size_t size = target.fixed > 0 ? static_cast<std::size_t>(target.fixed) : Place(target, frame).text.size();
            Store(target, Value{0, take(size)}, frame);
          }
        }
      }
    }
  } catch (const pc::DiskError& error) {
    Fail(error.message);
  }
  if (random) {
    file.record = file.next_record;
    ++file.next_record;
  }
}

void Machine::Do(const SeekStmt& s, Frame& frame, Pc&) {
  OpenFile& file = FileNumbered(Number(*s.number, frame));
  const double where = Stored(Type::kDouble, Number(*s.position, frame));
  if (where < 1 || where > kMaxRecordNumber) Fail("Bad record number");
  const auto at = static_cast<std::uint64_t>(where);
  file.back.reset();
  if (file.mode == OpenStmt::Mode::kRandom) {
    file.next_record = at;
    file.file->Seek((at - 1) * static_cast<std::uint64_t>(file.record_length));
  } else {
    file.file->Seek(at - 1);
  }
}

// FIELD #n, width AS name$, ...: the variables show parts of the record's
// bytes; GET fills them, and PUT takes what LSET and RSET put in them.
// They must be the module's own variables, which live as long as the run.
void Machine::Do(const FieldStmt& s, Frame& frame, Pc&) {
  OpenFile& file = FileNumbered(Number(*s.number, frame));
  if (file.mode != OpenStmt::Mode::kRandom) Fail("Bad file mode");
  if (file.buffer.empty()) file.buffer.assign(static_cast<std::size_t>(file.record_length), '\0');
  std::size_t at = 0;
  std::vector<OpenFile::FieldPart> parts;
  for (const auto& [width_expr, target] : s.fields) {
    const int width = ToInteger(Number(*width_expr, frame));
    if (width < 0) Fail("Illegal function call");
    if (at + static_cast<std::size_t>(width) > file.buffer.size()) Fail("FIELD overflow");
    Value& place = Place(target, frame);
    const std::vector<Value>& module = module_frame_->scalars;
    if (!target.indexes.empty() || &place < module.data() || &place >= module.data() + module.size()) {
      Fail("Illegal function call");
    }
    parts.push_back(OpenFile::FieldPart{at, static_cast<std::size_t>(width), &place});
    at += static_cast<std::size_t>(width);
  }
  for (const OpenFile::FieldPart& part : parts) {
    StoreText(part.place->text, file.buffer.substr(part.at, part.width));
    // A variable fielded again shows its new part only.
    std::erase_if(file.fields, [&](const OpenFile::FieldPart& old) { return old.place == part.place; });
    file.fields.push_back(part);
  }
}

}  // namespace vantori::basic
