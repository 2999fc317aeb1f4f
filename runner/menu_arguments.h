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

// A command line vantrun does not take at all: an unknown option before
// the FILE.
struct CommandLineError {
  std::string message;
};

struct CommandLine {
  bool help = false;
  bool version = false;
  std::string file = "KORBELIN.BAS";
  std::string disk = ".";  // --disk: the directory that is the program's drive C:
  SoundOptions sound;  // --sound, --no-sound, --wav FILE: before FILE
  // The program's own arguments: every word after the FILE, as written.
  std::vector<std::string> words;
};

// `args` without the program's name: vantrun's options, then the FILE,
// then the program's arguments, which may start with "-" too. A first word
// that is a number leaves the FILE out (KORBELIN.BAS) and is the first
// argument; "--" ends the options. Throws CommandLineError.
CommandLine ParseCommandLine(const std::vector<std::string>& args);

// COMMAND$ of `words`: joined by single blanks, in capitals.
std::string CommandText(const std::vector<std::string>& words);

// The words as numbers when every one is a number, else none: only numbers
// go to the menu SUB.
std::vector<double> NumbersOf(const std::vector<std::string>& words);

// The menu SUB vantgen wrote, known by its shape whatever it is named: a
// SUB whose parameters are those of one kind of menu (VerticalMenu's
// boxstyle, fc, bc, tr, lc, row%, ...). With several, the first in the
// file. Without one, the first SUB the module calls without the arguments
// it takes, else the first it calls that takes any; -1 where there is none.
int MenuSubOf(const basic::Program& program);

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

// The arguments of every SUB the module calls: for the menu SUB the given
// values, then those written in the call, or for a call without arguments
// the kind's values; for the others those written in the call. Without a
// menu SUB the given values go nowhere. Throws UsageError when there are
// more than the menu takes, when some are missing from a call without
// arguments of a SUB that is not a menu, or when one does not fit an
// integer parameter.
basic::SubArguments ResolveArguments(const basic::Program& program, const std::vector<double>& given);

std::string HelpText();
std::string VersionText();
// The one-line usage that follows a CommandLineError's message.
std::string UsageLine();

}  // namespace vantori
