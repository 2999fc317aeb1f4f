// morvane: a function-key menu of nine entries at work. Over a backdrop of
// solid blocks, a box of the lines F 1 = ITEM 1 to F 9 = ITEM 9 and
// F 10 = EXIT PROGRAM; each of F1 to F10 ends the program.
#include <string>

#include "console/screen/console.h"
#include "console/screen/cp437.h"
#include "console/terminal/program_runner.h"
#include "samples/sample_box_styles.h"
#include "samples/samples.h"

namespace vantori::morvane {
namespace {

// The line texts between the box sides, 23 characters each.
const std::string kLines[10] = {
    "  F 1  = ITEM 1        ",
    "  F 2  = ITEM 2        ",
    "  F 3  = ITEM 3        ",
    "  F 4  = ITEM 4        ",
    "  F 5  = ITEM 5        ",
    "  F 6  = ITEM 6        ",
    "  F 7  = ITEM 7        ",
    "  F 8  = ITEM 8        ",
    "  F 9  = ITEM 9        ",
    "  F 10 = EXIT PROGRAM  ",
};

}  // namespace

// The menu routine, called with the box style, the menu's colours and the
// box's top row and left column. Ends the program on F1 to F10; never
// returns.
[[noreturn]] void FkeyMenu(Console& con, int boxstyle, int fc, int bc, int tr, int lc) {
  // Elements 1-10 hold the menu lines; 0 and 11 stay empty, since the top and
  // bottom lines are drawn with the box style.
  std::string menu[12];
  con.SetColor(fc, bc);

  // Styles 1-5; any other draws no lines and leaves the sides empty.
  std::string side;
  if (const samples::BoxStyle* style = samples::FindBoxStyle(boxstyle)) {
    side = Cp437FromUtf8(style->side);
    con.Locate(tr, lc);
    con.PrintItem(Cp437FromUtf8(style->top));
    con.EndLine();
    con.Locate(tr + 11, lc);
    con.PrintItem(Cp437FromUtf8(style->bottom));
    con.EndLine();
  }

  for (int i = 1; i <= 10; ++i) menu[i] = side + kLines[i - 1] + side;

  for (int set = 0; set <= 11; ++set) {
    con.Locate(tr + set, lc);
    con.SetColor(fc, bc);
    con.PrintItem(menu[set]);
    con.EndLine();
  }

  for (;;) {
    std::string keys;
    do {
      keys = con.PollKey();
    } while (keys.empty());

    // Only the last character counts, so the characters with codes 59 to 68
    // (";" "<" "=" ">" "?" "@" and "A" to "D") act as F1 to F10.
    const int keymove = static_cast<unsigned char>(keys.back());
    switch (keymove) {
      case 59:  // F1
      case 60:  // F2
      case 61:  // F3
      case 62:  // F4
      case 63:  // F5
      case 64:  // F6
      case 65:  // F7
      case 66:  // F8
      case 67:  // F9
      case 68:  // F10: EXIT PROGRAM
        con.StopProgram();
      default:
        break;
    }
  }
}

// The main program: the block backdrop, then the menu with its fixed values.
void RunMorvane(Console& con) {
  con.ClearScreen();
  con.PrintItem(std::string(2080, '\xDB'));  // 26 rows of blocks: the screen fills and scrolls
  con.EndLine();

  const int boxstyle = 2;  // double-line box
  const int fc = 15;       // bright white
  const int bc = 4;        // red
  const int tr = 5;
  const int lc = 44;
  FkeyMenu(con, boxstyle, fc, bc, tr, lc);
}

}  // namespace vantori::morvane

#ifndef VANTORI_SAMPLE_WITHOUT_MAIN
#include "console/options/program_options.h"
#include "samples/sample_help.h"

int main(int argc, char** argv) {
  const std::string help = vantori::SampleHelp(
      "morvane",
      "A Vantori sample: a function key menu, F 1 = ITEM 1 to F 9 = ITEM 9 and\n"
      "F 10 = EXIT PROGRAM, in a box on a backdrop of blocks, as vantgen's FkeyMenu\n"
      "SUB draws it.\n",
      "F1 to F10 end the program; other keys do nothing.\n");
  if (const auto status = vantori::AnswerCommandLine("morvane", help, argc, argv)) return *status;
  return vantori::RunProgram("morvane", vantori::morvane::RunMorvane,
                             vantori::LastScreen::kLeaveOnTerminal);
}
#endif
