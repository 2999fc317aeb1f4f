// The command line every Vantori program understands before it touches the
// terminal: --help, --version, and a one-line usage message for anything else.
#pragma once

#include <cstdio>
#include <optional>
#include <string>
#include <string_view>

namespace vantori {

// Exit status for a command line a program does not take (BSD's EX_USAGE).
inline constexpr int kStatusUsage = 64;

// The project's version, set once in the top CMakeLists.txt.
inline constexpr std::string_view kVantoriVersion = VANTORI_VERSION;

// "vantgen (Vantori) 1.6\n"
std::string VersionLine(std::string_view program);

// For a program that takes no arguments, from main()'s argc and argv:
// answers --help (or -h) with `help` and --version with the version line on
// standard output, status 0; anything else with "NAME: unexpected argument
// ARG; USAGE" on standard error, status 64, where USAGE is `usage` or else
// "usage: NAME [--help | --version]". Returns no status when there are no arguments and the program
// should run.
std::optional<int> AnswerCommandLine(std::string_view program, std::string_view help, int argc, char** argv,
                                     std::string_view usage = {});

// Writes `text` to a standard stream at once, through stdio.
void WriteAnswer(std::FILE* to, std::string_view text);

}  // namespace vantori
