#include "runner/vantrun.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <exception>
#include <memory>

#include "console/screen/cp437.h"
#include "basic/program/limits.h"
#include "basic/reader/reader.h"
#include "basic/reader/tokens.h"
#include "console/screen/utf8_text.h"
#include "runner/menu_arguments.h"
#include "basic/reader/source_text.h"
#include "pc/disk/host_disk.h"

namespace vantori {
namespace {

struct FileError {
  std::string message;
};

// Reads no more than one byte past the longest file the reader takes, so
// the reader can refuse a larger one by name and an endless file (a device,
// a link to /dev/zero) does not fill the memory.
std::string ReadWholeFile(const std::string& name) {
  const int fd = open(name.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) throw FileError{std::strerror(errno)};
  std::string bytes;
  char buffer[65536];
  while (bytes.size() <= basic::kMaxFileBytes) {
    const ssize_t n = read(fd, buffer, std::min(sizeof buffer, basic::kMaxFileBytes + 1 - bytes.size()));
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      const int error = errno;
      close(fd);
      throw FileError{std::strerror(error)};
    }
    if (n == 0) break;
    bytes.append(buffer, static_cast<std::size_t>(n));
  }
  close(fd);
  return bytes;
}

// "KORBELIN.BAS:53: IF row = row% + 1 THEN END"; a line longer than a line
// may be is cut there. A program that ran no statement is named alone.
std::string PlaceOf(const std::string& file, const std::vector<std::string>& lines, int line, bool utf8) {
  if (line == 0) return file;  // a program without a statement
  std::string place = file + ":" + std::to_string(line) + ":";
  if (line >= 1 && line <= static_cast<int>(lines.size())) {
    const std::string& text = lines[static_cast<std::size_t>(line - 1)];
    place += " " + TerminalText(text.substr(0, basic::kMaxLineLength), utf8);
    if (text.size() > basic::kMaxLineLength) place += "...";
  }
  return place;
}

}  // namespace

int VantrunMain(const std::vector<std::string>& args, std::ostream& out, std::ostream& err,
                const MenuRunner& runner, bool utf8) {
  // Messages quote arguments, file names and the file's own words: their
  // control codes are made visible rather than sent to the terminal.
  auto say = [&err](const std::string& message) { err << "vantrun: " << MessageText(message) << "\n"; };
  CommandLine line;
  try {
    line = ParseCommandLine(args);
  } catch (const CommandLineError& error) {
    say(error.message + "; " + UsageLine());
    return kStatusUsage;
  }
  if (line.help) {
    out << HelpText();
    return kStatusEnded;
  }
  if (line.version) {
    out << VersionText();
    return kStatusEnded;
  }

  std::string bytes;
  try {
    bytes = ReadWholeFile(line.file);
  } catch (const FileError& error) {
    say("cannot read " + line.file + ": " + error.message);
    return kStatusBadInput;
  }

  basic::Program program;
  try {
    program = basic::ReadProgram(bytes);
  } catch (const basic::ReadError& error) {
    if (error.internal) {
      // vantrun's own fault while reading: told as a run-time error is.
      say(error.message + " in " + PlaceOf(line.file, basic::SplitLines(basic::ShownSourceText(bytes)), error.line, utf8));
      return kStatusBasicError;
    }
    if (error.line == 0) {
      say(line.file + ": " + error.message);
    } else {
      say(error.message + " in " + PlaceOf(line.file, basic::SplitLines(basic::ShownSourceText(bytes)), error.line, utf8));
    }
    return kStatusBadInput;
  }

  basic::SubArguments arguments;
  try {
    // Where every word is a number, the numbers also go to the menu SUB.
    arguments = ResolveArguments(program, NumbersOf(line.words));
  } catch (const UsageError& error) {
    say(error.message + " (see vantrun --help)");
    return kStatusBadInput;
  }
  arguments.command = CommandText(line.words);

  // The program's drive C:: nothing outside this directory is reached.
  std::unique_ptr<pc::HostDisk> disk;
  try {
    disk = std::make_unique<pc::HostDisk>(line.disk);
  } catch (const pc::DiskError& error) {
    say("cannot use " + line.disk + " as the disk: " + error.message);
    return kStatusBadInput;
  }
  arguments.disk = disk.get();

  MenuRunResult result;
  try {
    result = runner(program, arguments, line.sound);
  } catch (const std::exception& error) {
    // The runner gives every ending of the program as its result; whatever
    // still escapes it ends vantrun as an internal error of the file's run,
    // never as an abort.
    say(std::string("Internal error (") + error.what() + ") in " + line.file);
    return kStatusBasicError;
  }
  switch (result.kind) {
    case MenuRunResult::Kind::kEnded:
      out << result.final_screen << MessageText(PlaceOf(line.file, program.lines, result.line, utf8)) << "\n";
      out.flush();
      if (!result.warning.empty()) say(result.warning);
      return kStatusEnded;
    case MenuRunResult::Kind::kBasicError:
      // The screen goes first, so the message stands below it.
      out << result.final_screen;
      out.flush();
      say(result.message + " in " + PlaceOf(line.file, program.lines, result.line, utf8));
      if (!result.warning.empty()) say(result.warning);
      return kStatusBasicError;
    case MenuRunResult::Kind::kNotRun:
      say(result.message);
      return kStatusBadInput;
    case MenuRunResult::Kind::kInternalError:
      say(result.message);
      return kStatusInternalError;
  }
  return kStatusInternalError;
}

}  // namespace vantori
