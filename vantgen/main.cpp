// vantgen: the menu-code generator.
#include "console/options/program_options.h"
#include "console/terminal/program_runner.h"
#include "generator/vantgen.h"
#include "vantgen/emitter_table.h"

namespace {

constexpr std::string_view kHelp =
    "Usage: vantgen [--help | --version]\n"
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
    "Keys: Left/Right move over the menu bar, Up/Down over lists, Enter chooses,\n"
    "Home and End jump to the last entry (the way back). Caps Lock is switched on\n"
    "at start (Shift gives small letters) and off again by EXIT. Ctrl+C ends at once.\n"
    "\n"
    "Exit status: 0 after EXIT; 1 when KORBELIN.BAS cannot be written (the error\n"
    "is shown, then repeated on standard error); 2 without a terminal; 64 for an\n"
    "argument it does not take; 128+N when ended by signal N.\n"
    "\n"
    "  --help     show this help\n"
    "  --version  show the version\n";

}  // namespace

int main(int argc, char** argv) {
  if (const auto status = vantori::AnswerCommandLine("vantgen", kHelp, argc, argv)) return *status;
  return vantori::RunProgram("vantgen", [](vantori::Console& con) {
    vantori::RunVantgen(con, vantori::DefaultEmitters());
  });
}
