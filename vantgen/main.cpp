// vantgen: the menu-code generator.
#include <cstdio>
#include <string>
#include <vector>

#include "console/options/program_options.h"
#include "console/screen/utf8_text.h"
#include "console/terminal/program_runner.h"
#include "generator/vantgen.h"
#include "vantgen/command_line.h"
#include "vantgen/edit_command.h"
#include "vantgen/emitter_table.h"
#include "vantgen/make_command.h"

namespace {

constexpr std::string_view kHelp =
    "Usage: vantgen [--help | --version] [--closed-strings]\n"
    "       vantgen --edit [FILE [NAME]] [--closed-strings]\n"
    "       vantgen --make KIND [OPTION...] [ENTRY...]\n"
    "Writes menu SUBs for QuickBASIC and QBasic. vantgen runs full-screen in this\n"
    "terminal (at least 80x25, UTF-8) as an 80x25 colour text screen: pick a kind\n"
    "of menu under MENUS (alternate-key, function-key, horizontal bar, number\n"
    "choice, vertical bar) and an entry count, type the entries, and the SUB that\n"
    "draws and runs that menu is written into KORBELIN.BAS. TOOLS has a colour\n"
    "chart, the four box styles, and the drive and directory screen.\n"
    "\n"
    "File: KORBELIN.BAS in the current directory (the one vantgen was started in,\n"
    "or the one chosen on the TOOLS drive and directory screen), replaced whole.\n"
    "\n"
    "--edit [FILE [NAME]] finds the menu SUB vantgen wrote in FILE (default\n"
    "KORBELIN.BAS), alone or inside a whole program, and starts at its entry\n"
    "prompts, each holding the old entry as if typed (Enter keeps it, Backspace\n"
    "changes it), then the hot-letter questions and SAVE, which writes back that\n"
    "SUB alone: the rest of FILE, its line ends and the SUB's name stay as they\n"
    "were. NAME picks the SUB where FILE holds several menus or it was renamed.\n"
    "A SUB that does not read back is refused, naming its line. What stands in\n"
    "place of a choice's END is the programmer's action, kept with its entry.\n"
    "  vantgen --edit menus/MAIN.BAS\n"
    "  vantgen --edit LEDGER.BAS MainMenu\n"
    "\n"
    "--make KIND [OPTION...] [ENTRY...] writes a menu without the screens. KIND is\n"
    "vertical (2-9 entries of up to 18 characters), numbers (2-9, 16), fkey (2-9,\n"
    "14), horizontal (2-7, 10) or altkey (2-7, 9). Entries come from the arguments,\n"
    "or one per line from standard input when there are none (or with -).\n"
    "  -o FILE        write FILE instead of KORBELIN.BAS; -o - standard output\n"
    "  --into FILE    put the menu into the program in FILE: a SUB of its name is\n"
    "                 replaced only if it is a menu vantgen wrote; otherwise its\n"
    "                 DECLARE line goes after the program's last DECLARE or DEFtype\n"
    "                 line and the SUB at the end (the call is yours to write)\n"
    "  --hot P,P,...  altkey: the position of each entry's hot letter (default\n"
    "                 the first letter other than Q)\n"
    "  --             the words after it are entries, even those starting with -\n"
    "  vantgen --make horizontal FILES EDIT TOOLS -o menu.bas\n"
    "  vantgen --make vertical OPEN SAVE QUIT --into LEDGER.BAS\n"
    "\n"
    "--closed-strings (with the screens, --edit or --make) ends with a double quote\n"
    "every string constant the menu would leave open, after its fill blanks, so the\n"
    "menu looks the same in compilers and editors that drop a line's trailing\n"
    "blanks. --edit keeps the form it found unless this is given.\n"
    "  vantgen --make vertical OPEN SAVE QUIT --closed-strings\n"
    "\n"
    "Keys: Left/Right move over the menu bar, Up/Down over lists, Enter chooses,\n"
    "Home and End jump to the last entry (the way back). Caps Lock is switched on\n"
    "at start (Shift gives small letters) and off again by EXIT. Ctrl+C ends at once.\n"
    "\n"
    "Exit status: 0 after EXIT; 1 when KORBELIN.BAS cannot be written (the error\n"
    "is shown, then repeated on standard error); 2 without a terminal; 64 for an\n"
    "argument it does not take, or --edit without NAME on a file of several menus;\n"
    "65 for an entry, count or hot letter --make cannot use, a file with no menu\n"
    "(or a SUB NAME that is none) for --edit, or a SUB --into must not replace; 66\n"
    "when --edit or --into cannot read FILE; 73 when --make cannot write its file;\n"
    "128+N when ended by signal N.\n"
    "\n"
    "  --help     show this help\n"
    "  --version  show the version\n";

}  // namespace

int main(int argc, char** argv) {
  const std::vector<std::string> args(argv + (argc > 0 ? 1 : 0), argv + argc);
  if (vantori::IsFileCommand(args)) {
    vantori::VantgenCommand command;
    try {
      command = vantori::ParseVantgenCommand(args);
    } catch (const vantori::CommandLineError& error) {
      vantori::WriteAnswer(stderr, "vantgen: " + vantori::MessageText(error.message) + "; " + std::string(vantori::kVantgenUsage) + "\n");
      return vantori::kStatusUsage;
    }
    if (command.edit) return vantori::EditMenuFile(*command.edit, stderr);
    if (command.make) return vantori::MakeMenuFile(*command.make, stdin, stdout, stderr);
    return vantori::RunProgram("vantgen", [&](vantori::Console& con) {
      vantori::RunVantgen(con, vantori::DefaultEmitters(), vantori::Go(vantori::MainMenu), command.closed_strings);
    });
  }
  if (const auto status = vantori::AnswerCommandLine("vantgen", kHelp, argc, argv, vantori::kVantgenUsage)) {
    return *status;
  }
  return vantori::RunProgram("vantgen", [](vantori::Console& con) {
    vantori::RunVantgen(con, vantori::DefaultEmitters());
  });
}
