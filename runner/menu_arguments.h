// vantrun's command line: the file, the SUB's arguments, and the values that
// stand in for arguments left out (the sample programs' values).
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "basic/interpreter/interpreter.h"
#include "basic/program/program.h"
#include "runner/sound_options.h"

namespace vantori {

// A command line that cannot be used; the message says why.
struct UsageError {
  std::string message;
};

// A command line vantrun does not take at all: an unknown option, or a word
// after FILE that is not a number.
struct CommandLineError {
  std::string message;
};

struct CommandLine {
  bool help = false;
  bool version = false;
  std::string file = "KORBELIN.BAS";
  std::vector<double> arguments;
  std::string disk = ".";  // --disk: the directory that is the program's drive C:
  SoundOptions sound;  // --sound, --no-sound, --wav FILE: before FILE
};

// `args` without the program's name. The options come first; then a first
// word that is a number is an ARGUMENT, anything else the FILE. Throws
// CommandLineError.
CommandLine ParseCommandLine(const std::vector<std::string>& args);

// The parameters of each generated SUB and the values they take when left
// out, in the order of the SUB's DECLARE line.
struct DefaultParameter {
  std::string_view name;
  double value;
};
struct MenuDefaults {
  std::string_view sub;
  std::string_view sample;  // the sample program these values come from
  std::vector<DefaultParameter> params;
};
const std::vector<MenuDefaults>& KnownMenus();

// The arguments of every SUB the module calls: the given values, then those
// written in the call, or for a call without arguments the known menu's
// values. Throws UsageError when there are too many, when some are missing
// from a call without arguments of a SUB that is not a known menu, or when
// one does not fit an integer parameter.
basic::SubArguments ResolveArguments(const basic::Program& program, const std::vector<double>& given);

std::string HelpText();
std::string VersionText();
// The one-line usage that follows a CommandLineError's message.
std::string UsageLine();

}  // namespace vantori
