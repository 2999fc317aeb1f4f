#include "menu_files/program_text.h"

#include "console/screen/utf8_text.h"
#include "menu_files/menu_file_form.h"

namespace vantori {

ProgramText SplitProgram(std::string_view bytes) {
  ProgramText program;
  const SavedForm form = FormOf(bytes);
  program.utf8 = form.utf8;
  if (form.byte_order_mark) {
    program.byte_order_mark = std::string(kUtf8ByteOrderMark);
    bytes.remove_prefix(kUtf8ByteOrderMark.size());
  }
  if (const std::size_t eof = bytes.find('\x1a'); eof != std::string_view::npos) {
    program.after_end_of_file = std::string(bytes.substr(eof));
    bytes = bytes.substr(0, eof);
  }
  bool end_seen = false;
  std::size_t start = 0;
  while (start < bytes.size()) {
    const std::size_t lf = bytes.find('\n', start);
    if (lf == std::string_view::npos) {
      program.lines.push_back({std::string(bytes.substr(start)), ""});
      break;
    }
    const bool cr = lf > start && bytes[lf - 1] == '\r';
    ProgramLine line{std::string(bytes.substr(start, lf - start - (cr ? 1 : 0))), cr ? "\r\n" : "\n"};
    if (!end_seen) {
      program.line_end = line.end;
      end_seen = true;
    }
    program.lines.push_back(std::move(line));
    start = lf + 1;
  }
  return program;
}

std::string JoinProgram(const ProgramText& program) {
  std::string bytes = program.byte_order_mark;
  for (const ProgramLine& line : program.lines) {
    bytes += line.text;
    bytes += line.end;
  }
  return bytes + program.after_end_of_file;
}

Cp437Line LineAsCp437(const ProgramText& program, std::size_t i) {
  const std::string& text = program.lines[i].text;
  if (!program.utf8) return {text, std::nullopt};
  // A line of a well-formed UTF-8 file is well-formed UTF-8 itself.
  const MenuFileBytes line = MenuFileAsWritten(text);
  return {line.cp437, line.problem ? std::optional<std::string>(line.problem->message) : std::nullopt};
}

void ReplaceLines(ProgramText& program, std::size_t first, std::size_t count, const std::vector<std::string>& texts) {
  std::vector<ProgramLine>& lines = program.lines;
  if (count == 0 && first > 0 && first == lines.size() && lines.back().end.empty()) {
    lines.back().end = program.line_end;
  }
  const std::string last_end = count > 0 ? lines[first + count - 1].end : program.line_end;
  std::vector<ProgramLine> put;
  for (const std::string& text : texts) put.push_back({program.utf8 ? Utf8FileFromCp437(text) : text, program.line_end});
  if (!put.empty()) put.back().end = last_end;
  lines.erase(lines.begin() + static_cast<std::ptrdiff_t>(first),
              lines.begin() + static_cast<std::ptrdiff_t>(first + count));
  lines.insert(lines.begin() + static_cast<std::ptrdiff_t>(first), put.begin(), put.end());
}

}  // namespace vantori
