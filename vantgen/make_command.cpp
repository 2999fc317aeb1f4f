#include "vantgen/make_command.h"

#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "console/files/output_file.h"
#include "console/options/program_options.h"
#include "console/screen/utf8_text.h"
#include "console/signals/terminal_signals.h"
#include "emitters/closed_strings.h"
#include "emitters/generated_line.h"
#include "menu_files/entry_checks.h"
#include "menu_files/menu_in_program.h"
#include "vantgen/program_file.h"

namespace vantori {
namespace {

// Far more than the entries of any menu; a longer input is not a list of
// entries, and is not kept in memory whole.
constexpr std::size_t kMostInput = 64 * 1024;

struct InputLines {
  std::vector<std::string> lines;
  bool too_long = false;
  int error = 0;
};

// One entry per line; a CR before the LF (a file from DOS or Windows) is
// not part of the entry, and a last line without LF still counts. A
// byte-order mark in front (editors on Windows write one) is no part of
// entry 1, and empty lines after the last entry (an editor's blank last
// line) are no entries; a line of blanks is one.
InputLines ReadEntryLines(std::FILE* in) {
  InputLines input;
  std::string text;
  char buffer[4096];
  for (;;) {
    const std::size_t got = std::fread(buffer, 1, sizeof buffer, in);
    text.append(buffer, got);
    if (text.size() > kMostInput) {
      input.too_long = true;
      return input;
    }
    if (got < sizeof buffer) break;
  }
  if (std::ferror(in)) {
    input.error = errno;
    return input;
  }
  std::size_t start = text.starts_with(kUtf8ByteOrderMark) ? kUtf8ByteOrderMark.size() : 0;
  while (start < text.size()) {
    std::size_t end = text.find('\n', start);
    if (end == std::string::npos) end = text.size();
    std::string line = text.substr(start, end - start);
    if (line.ends_with('\r')) line.pop_back();
    input.lines.push_back(std::move(line));
    start = end + 1;
  }
  while (!input.lines.empty() && input.lines.back().empty()) input.lines.pop_back();
  return input;
}

// A signal that would end the program is only recorded while the file is
// written, so the writer can finish or put the old file back and remove its
// temporary; the program then ends by that signal. A blocking call (a
// stalled disk, a FIFO) is interrupted by it, which the writer treats as a
// failure that keeps the old file.
int WriteMenuFile(const std::string& name, const std::string& bytes, std::FILE* err) {
  TakeOverSignals();
  int status = 0;
  try {
    OutputFile file(name);
    file.PrintItem(bytes);
    if (PendingEndSignal() == 0) file.Close();  // otherwise abandoned as it goes out of scope
  } catch (const OutputFileError& error) {
    if (PendingEndSignal() == 0) {
      const std::string kept = error.kept_at().empty() ? "" : "; the old text is in " + error.kept_at();
      Say(err, "cannot write " + name + ": " + std::strerror(error.error()) + kept);
    }
    status = kStatusCannotWrite;
  }
  GiveBackSignals();
  if (const int sig = TakeEndSignal()) EndBySignal(sig);
  return status;
}

// The menu put into the program in `file`, every other line of it kept as
// it is; a SUB of the menu's name that is not a menu vantgen wrote is the
// programmer's own, and stops it.
int PutMenuInto(const std::string& file, const MenuContent& content, bool closed_strings, std::FILE* err) {
  int status = 0;
  const std::optional<std::string> bytes = ProgramBytesOrSay(file, err, status);
  if (!bytes) return status;
  const MenuPutIn put = ProgramWithMenuPutIn(SplitProgram(*bytes), content, closed_strings);
  const std::string name(MenuSubName(content.kind));
  if (!put.bytes) {
    Say(err, file + ":" + std::to_string(put.problem.line) + ": " + put.problem.message +
                 (put.sub_found ? "; SUB " + name + " is left as it is and nothing is written"
                                : "; the program has no SUB " + name + " to go with it, and nothing is written"));
    return kStatusBadData;
  }
  status = WriteMenuFile(file, *put.bytes, err);
  if (status == 0) SayDroppedActions(err, put.dropped);
  return status;
}

}  // namespace

// Messages quote entries and file names as given: their control codes are
// made visible rather than sent to the terminal.
void Say(std::FILE* err, const std::string& message) { WriteAnswer(err, "vantgen: " + MessageText(message) + "\n"); }

void SayDroppedActions(std::FILE* err, const std::vector<std::string>& dropped) {
  if (dropped.empty()) return;
  Say(err, "the new count has no entry for " + std::to_string(dropped.size()) +
               (dropped.size() == 1 ? " action" : " actions") + " of the old menu, dropped:");
  for (const std::string& action : dropped) Say(err, "  " + action);
}

std::optional<std::string> ProgramBytesOrSay(const std::string& file, std::FILE* err, int& status) {
  ProgramFile text = ReadProgramFile(file);
  if (!text.problem.empty()) {
    Say(err, "cannot read " + file + ": " + text.problem);
    status = kStatusNoInput;
    return std::nullopt;
  }
  if (text.too_long) {
    Say(err, file + ": far longer than the source of a BASIC program");
    status = kStatusBadData;
    return std::nullopt;
  }
  return std::move(text.bytes);
}

int MakeMenuFile(const MakeRequest& request, std::FILE* in, std::FILE* out, std::FILE* err) {
  std::vector<std::string> entries = request.entries;
  if (request.entries_from_input) {
    // Someone at a terminal would otherwise face a silent wait.
    if (isatty(fileno(in))) Say(err, "reading the entries, one a line; end them with Ctrl+D at the start of a line");
    const InputLines input = ReadEntryLines(in);
    if (input.error != 0) {
      Say(err, std::string("cannot read standard input: ") + std::strerror(input.error));
      return kStatusNoInput;
    }
    if (input.too_long) {
      Say(err, "standard input is far longer than the entries of any menu");
      return kStatusBadData;
    }
    entries = input.lines;
  }
  if (request.hot && request.hot->size() != entries.size()) {
    Say(err, "--hot gives " + std::to_string(request.hot->size()) +
                 (request.hot->size() == 1 ? " position for " : " positions for ") +
                 std::to_string(entries.size()) + " entries; " + std::string(kVantgenUsage));
    return kStatusUsage;
  }

  const CheckedMenu checked = CheckEntries(request.kind, entries, request.hot);
  if (!checked.content) {
    for (const std::string& problem : checked.problems) Say(err, problem);
    return kStatusBadData;
  }
  if (request.into) return PutMenuInto(*request.into, *checked.content, request.closed_strings, err);

  const std::vector<std::string> lines = MenuLines(*checked.content);
  const std::string bytes = FileBytes(request.closed_strings ? WithClosedStrings(lines) : lines);

  if (request.output == "-") {
    const std::size_t written = std::fwrite(bytes.data(), 1, bytes.size(), out);
    if (written != bytes.size() || std::fflush(out) != 0) {
      Say(err, std::string("cannot write standard output: ") + std::strerror(errno));
      return kStatusCannotWrite;
    }
    return 0;
  }
  return WriteMenuFile(request.output, bytes, err);
}

}  // namespace vantori
