// A BASIC file's bytes as editors leave them, turned into the CP437 text
// the reader reads.
#pragma once

#include <string>
#include <string_view>

namespace vantori::basic {

// A character of a UTF-8 file that CP437 lacks, outside a comment.
struct SourceTextError {
  int line = 0;
  std::string message;  // names the character: "no CP437 code for ’ (U+2019)"
};

// Drops a UTF-8 byte-order mark in front, and reads the file as ending at
// its first DOS end-of-file byte (Ctrl+Z), as DOS loaders did. A file that is well-formed UTF-8 with a character beyond
// ASCII was saved by a modern editor: it is read as UTF-8, each character
// turned into the CP437 byte it stands for. A character CP437 lacks is
// harmless in a comment (' or REM to the end of the line), where it becomes
// "?"; in code or a string constant it throws SourceTextError with its
// line. Anything else is CP437 already and stays as it is.
std::string SourceText(std::string_view bytes);

// The same text for quoting the file's lines in a message: never throws; a
// character CP437 lacks shows as "?" wherever it is.
std::string ShownSourceText(std::string_view bytes);

}  // namespace vantori::basic
