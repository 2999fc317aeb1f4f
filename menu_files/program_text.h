// A program's file as lines, each with the line end that followed it, so
// that a change to some lines writes every other byte back as it was. The
// file may be CP437, as vantgen writes it, or UTF-8, as a modern editor
// saves it; lines are read and put in as CP437 text either way.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vantori {

struct ProgramLine {
  std::string text;  // the line's bytes as they stand in the file, without its line end
  std::string end;   // "\r\n", "\n", or "" for a last line without one
};

struct ProgramText {
  std::vector<ProgramLine> lines;
  // The end for lines put in: the file's own, as its first line end has it;
  // CR LF, as vantgen writes, in a file without one.
  std::string line_end = "\r\n";
  std::string byte_order_mark;  // a UTF-8 file's mark, kept in front
  // A DOS end-of-file byte (Ctrl+Z) and whatever follows it, kept at the
  // end: DOS loaders stop reading there, so the program ends before it.
  std::string after_end_of_file;
  bool utf8 = false;            // CP437 characters stand as their UTF-8 look-alikes
};

// Splits at every LF, up to the first Ctrl+Z; a CR right before it belongs
// to the line end. A well-formed UTF-8 file with a character beyond ASCII,
// or one with a byte-order mark, is UTF-8.
ProgramText SplitProgram(std::string_view bytes);

// The bytes again: the mark, every line followed by its own end, and the
// Ctrl+Z with what followed it.
std::string JoinProgram(const ProgramText& program);

// Line `i` as CP437 text. In a UTF-8 file each character becomes the CP437
// byte it stands for; one that CP437 lacks stands as "?", and `lacking`
// names the first ("no CP437 code for ...").
struct Cp437Line {
  std::string text;
  std::optional<std::string> lacking;
};
Cp437Line LineAsCp437(const ProgramText& program, std::size_t i);

// Replaces the `count` lines from `first` on by `texts` (CP437, written in
// the file's encoding). The lines put in take the program's line end,
// except that the last of them keeps the end of the last line replaced, so
// a file that ended without a line end still does. Lines put in after a
// last line without an end give it one first.
void ReplaceLines(ProgramText& program, std::size_t first, std::size_t count, const std::vector<std::string>& texts);

}  // namespace vantori
