// The file statements: OPEN in both its forms, CLOSE and RESET, PRINT #,
// WRITE #, LPRINT, INPUT # and LINE INPUT #, GET and PUT, SEEK, FIELD, and
// KILL, NAME, MKDIR, RMDIR, CHDIR and FILES. Each is one instruction; what
// it does with the disk is the interpreter's.
#include "basic/reader/names.h"
#include "basic/reader/reader_state.h"

namespace vantori::basic {

bool Reader::IsFileStatement(const std::string& word) {
  for (std::string_view statement : {"OPEN", "CLOSE", "RESET", "GET", "PUT", "SEEK", "FIELD", "KILL", "NAME", "MKDIR",
                                     "RMDIR", "CHDIR", "FILES", "LPRINT"}) {
    if (word == statement) return true;
  }
  return false;
}

// A file number: an expression, with or without # before it.
ExprPtr Reader::ReadFileNumber() {
  if (AtSymbol("#")) Next();
  return Numeric(ReadExpression());
}

void Reader::ReadFileStatement(const std::string& word, int line) {
  if (word == "OPEN") {
    Emit(ReadOpen(), line);
  } else if (word == "CLOSE" || word == "RESET") {
    Next();
    CloseStmt close;
    while (word == "CLOSE" && !AtEndOfStatement()) {
      close.numbers.push_back(ReadFileNumber());
      if (!AtSymbol(",")) break;
      Next();
    }
    Emit(std::move(close), line);
  } else if (word == "LPRINT") {
    // LPRINT is PRINT to the printer: its items are read as PRINT's.
    PrintStmt print = ReadPrint();
    Emit(FilePrintStmt{nullptr, false, std::move(print.parts), std::move(print.format)}, line);
  } else if (word == "GET" || word == "PUT") {
    Emit(ReadRecordStatement(word == "PUT"), line);
  } else if (word == "SEEK") {
    Next();
    SeekStmt seek;
    seek.number = ReadFileNumber();
    Expect(",");
    seek.position = Numeric(ReadExpression());
    Emit(std::move(seek), line);
  } else if (word == "FIELD") {
    Next();
    FieldStmt field;
    field.number = ReadFileNumber();
    while (AtSymbol(",")) {
      Next();
      ExprPtr width = Numeric(ReadExpression());
      ExpectWord("AS");
      Target target = ReadTarget();
      if (IsNumeric(target.type)) Fail("Type mismatch");
      field.fields.emplace_back(std::move(width), std::move(target));
    }
    Emit(std::move(field), line);
  } else {
    Next();
    DiskStmt disk;
    if (word == "KILL") disk.kind = DiskStmt::Kind::kKill;
    if (word == "NAME") disk.kind = DiskStmt::Kind::kName;
    if (word == "MKDIR") disk.kind = DiskStmt::Kind::kMakeDirectory;
    if (word == "RMDIR") disk.kind = DiskStmt::Kind::kRemoveDirectory;
    if (word == "CHDIR") disk.kind = DiskStmt::Kind::kChangeDirectory;
    if (word == "FILES") disk.kind = DiskStmt::Kind::kFiles;
    if (disk.kind != DiskStmt::Kind::kFiles || !AtEndOfStatement()) disk.name = Textual(ReadExpression());
    if (disk.kind == DiskStmt::Kind::kName) {
      ExpectWord("AS");
      disk.new_name = Textual(ReadExpression());
    }
    Emit(std::move(disk), line);
  }
}

// OPEN file FOR mode [ACCESS access] [lock] AS [#]n [LEN = r], or the
// older OPEN mode$, [#]n, file [, r].
OpenStmt Reader::ReadOpen() {
  Next();
  OpenStmt open;
  ExprPtr first = Textual(ReadExpression());
  if (AtSymbol(",")) {
    open.mode_letter = std::move(first);
    Next();
    open.number = ReadFileNumber();
    Expect(",");
    open.name = Textual(ReadExpression());
    if (AtSymbol(",")) {
      Next();
      open.length = Numeric(ReadExpression());
    }
    return open;
  }
  open.name = std::move(first);
  if (AtWord("FOR")) {
    Next();
    static const std::pair<std::string_view, OpenStmt::Mode> kModes[] = {
        {"INPUT", OpenStmt::Mode::kInput},   {"OUTPUT", OpenStmt::Mode::kOutput}, {"APPEND", OpenStmt::Mode::kAppend},
        {"RANDOM", OpenStmt::Mode::kRandom}, {"BINARY", OpenStmt::Mode::kBinary}};
    bool known = false;
    for (const auto& [mode_word, mode] : kModes) {
      if (AtWord(mode_word)) {
        open.mode = mode;
        known = true;
      }
    }
    if (!known) Fail("Expected: INPUT, OUTPUT, APPEND, RANDOM or BINARY");
    Next();
  }
  if (AtWord("ACCESS")) {
    Next();
    if (AtWord("READ")) {
      Next();
      open.read_only = true;
      if (AtWord("WRITE")) {
        Next();
        open.read_only = false;
      }
    } else {
      ExpectWord("WRITE");
    }
  }
  // Locks keep other programs out of a shared file; this program is the
  // only one on its disk, so they are read and need nothing.
  if (AtWord("SHARED")) {
    Next();
  } else if (AtWord("LOCK")) {
    Next();
    if (AtWord("SHARED")) {
      Next();
    } else if (AtWord("READ")) {
      Next();
      if (AtWord("WRITE")) Next();
    } else {
      ExpectWord("WRITE");
    }
  }
  ExpectWord("AS");
  open.number = ReadFileNumber();
  if (AtWord("LEN")) {
    Next();
    Expect("=");
    open.length = Numeric(ReadExpression());
  }
  return open;
}

// PRINT #n, items and WRITE #n, values; the # is next.
void Reader::ReadFilePrint(bool write, int line) {
  Next();
  Expect("#");
  FilePrintStmt print;
  print.write = write;
  print.number = Numeric(ReadExpression());
  if (!AtEndOfStatement()) {
    if (!AtSymbol(",")) Fail("Expected: ,");
    if (write) {
      Next();
      while (!AtEndOfStatement()) {
        PrintPart part;
        part.value = ReadExpression();
        print.parts.push_back(std::move(part));
        if (!AtSymbol(",") && !AtSymbol(";")) break;
        Next();
      }
    } else {
      // ReadPrint passes over the first token, here the comma after the
      // number, and reads the items as PRINT's.
      PrintStmt items = ReadPrint();
      print.parts = std::move(items.parts);
      print.format = std::move(items.format);
    }
  }
  Emit(std::move(print), line);
}

// INPUT #n, targets and LINE INPUT #n, text$; the INPUT word is next.
void Reader::ReadFileInput(bool whole_line, int line) {
  Next();
  Expect("#");
  FileInputStmt input;
  input.whole_line = whole_line;
  input.number = Numeric(ReadExpression());
  Expect(",");
  for (;;) {
    input.targets.push_back(ReadTarget());
    if (whole_line && IsNumeric(input.targets.back().type)) Fail("Type mismatch");
    if (whole_line || !AtSymbol(",")) break;
    Next();
  }
  Emit(std::move(input), line);
}

// GET and PUT [#]n [, [position] [, variable]]: a record variable stands
// for each of its fields in turn.
RecordStmt Reader::ReadRecordStatement(bool put) {
  Next();
  RecordStmt record;
  record.put = put;
  record.number = ReadFileNumber();
  if (!AtSymbol(",")) return record;
  Next();
  if (!AtSymbol(",") && !AtEndOfStatement()) record.position = Numeric(ReadExpression());
  if (!AtSymbol(",")) return record;
  Next();
  PlaceRef place = ReadPlace();
  if (place.record.empty()) {
    record.targets.push_back(PlaceTarget(std::move(place)));
    return record;
  }
  std::vector<Leaf> leaves;
  RecordLeaves(place.record, "", leaves);
  for (const Leaf& leaf : leaves) record.targets.push_back(LeafTarget(place, leaf));
  return record;
}

}  // namespace vantori::basic
