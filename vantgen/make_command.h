// vantgen --make: a menu file from entries given all at once, without the
// screens and without a terminal.
#pragma once

#include <cstdio>
#include <optional>
#include <string>
#include <vector>

#include "vantgen/command_line.h"

namespace vantori {

// Exit statuses of the file commands besides 0 and 64 (BSD's sysexits).
inline constexpr int kStatusBadData = 65;    // an entry, count or file that does not fit
inline constexpr int kStatusNoInput = 66;    // a file that cannot be read
inline constexpr int kStatusCannotWrite = 73;

// Writes "vantgen: " and `message` as one line to `err`, with the control
// codes of the names and lines it quotes shown as "?".
void Say(std::FILE* err, const std::string& message);

// The programmer's actions a menu written again had no entry for, one a
// line after a line that says so; nothing when there are none.
void SayDroppedActions(std::FILE* err, const std::vector<std::string>& dropped);

// The bytes of the program in `file` (--edit's and --into's), or nothing
// after saying why it cannot be used; `status` is then the exit status.
std::optional<std::string> ProgramBytesOrSay(const std::string& file, std::FILE* err, int& status);

// Reads the entries (from `in` when the request says so), checks them as
// the entry screens would and writes the kind's file through the same
// careful replacement the screens use, or to `out` for "-o -". Problems go
// to `err`, one line each; nothing is written unless every entry is good.
// Returns the exit status.
int MakeMenuFile(const MakeRequest& request, std::FILE* in, std::FILE* out, std::FILE* err);

}  // namespace vantori
