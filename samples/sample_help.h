// The --help text of a sample program: its own description and keys in the
// frame the five share (usage, no file, exit statuses).
#pragma once

#include <string>
#include <string_view>

namespace vantori {

inline std::string SampleHelp(std::string_view program, std::string_view what, std::string_view keys) {
  return "Usage: " + std::string(program) + " [--help | --version]\n" + std::string(what) +
         "It runs full-screen in this terminal (at least 80x25, UTF-8), reads no file\n"
         "and writes none. The menu stays on the screen after the program ends.\n"
         "\n"
         "Keys:\n" + std::string(keys) +
         "Ctrl+C ends it at once.\n"
         "\n"
         "Exit status: 0 when a choice ends the program; 2 without a terminal; 64 for an\n"
         "argument it does not take; 128+N when ended by signal N.\n"
         "\n"
         "  --help     show this help\n"
         "  --version  show the version\n";
}

}  // namespace vantori
