// fistral: a nine-entry number choice menu at work. Over a backdrop of solid
// blocks, a box of BASIC dialects numbered 1 to 9 and EXIT PROGRAM on 0; a
// digit key ends the program. Nothing is highlighted.
#include <string>

#include "console/screen/console.h"
#include "console/screen/cp437.h"
#include "console/terminal/program_runner.h"
#include "samples/sample_box_styles.h"
#include "samples/samples.h"

namespace vantori::fistral {
namespace {

// The option texts between the box sides, 23 characters each: three blanks,
// the key digit, three blanks, the name, blanks to fill.
const std::string kOptions[10] = {
    "   1   QUICKBASIC      ",
    "   2   POWERBASIC      ",
    "   3   VISUAL BASIC    ",
    "   4   TRUE BASIC      ",
    "   5   GW BASIC        ",
    "   6   Z BASIC         ",
    "   7   VB FOR DOS      ",
    "   8   GFA BASIC       ",
    "   9   LIBERTY BASIC   ",
    "   0   EXIT PROGRAM    ",
};

}  // namespace

// The menu routine, called with the box style, the box's top row and left
// column and the menu's colours. Ends the program on a digit key; never
// returns.
[[noreturn]] void NumbersMenu(Console& con, int boxstyle, int tr, int lc, int fc, int bc) {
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

  // The empty box first.
  for (int set = 1; set <= 10; ++set) {
    con.Locate(tr + set, lc);
    con.PrintItem(side + std::string(23, ' ') + side);
    con.EndLine();
  }

  for (int i = 1; i <= 10; ++i) menu[i] = side + kOptions[i - 1] + side;

  for (int set = 0; set <= 11; ++set) {
    con.Locate(set + tr, lc);
    con.SetColor(fc, bc);
    con.PrintItem(menu[set]);
    con.EndLine();
  }

  for (;;) {
    std::string keys;
    do {
      keys = con.PollKey();
    } while (keys.empty());

    // Only the last character counts, so Alt+B, Alt+N and Alt+M (scan codes
    // 48, 49, 50) act as "0", "1" and "2".
    const int keymove = static_cast<unsigned char>(keys.back());
    switch (keymove) {
      case 49:  // "1"
      case 50:  // "2"
      case 51:  // "3"
      case 52:  // "4"
      case 53:  // "5"
      case 54:  // "6"
      case 55:  // "7"
      case 56:  // "8"
      case 57:  // "9"
      case 48:  // "0": EXIT PROGRAM
        con.StopProgram();
      default:
        break;
    }
  }
}

// The main program: the block backdrop, then the menu with its fixed values.
void RunFistral(Console& con) {
  con.ClearScreen();
  con.PrintItem(std::string(2080, '\xDB'));  // 26 rows of blocks: the screen fills and scrolls
  con.EndLine();

  const int boxstyle = 5;  // solid blocks
  const int tr = 5;
  const int lc = 40;
  const int fc = 1;   // blue
  const int bc = 14;  // shows as brown
  NumbersMenu(con, boxstyle, tr, lc, fc, bc);
}

}  // namespace vantori::fistral

#ifndef VANTORI_SAMPLE_WITHOUT_MAIN
#include "console/options/program_options.h"
#include "samples/sample_help.h"

int main(int argc, char** argv) {
  const std::string help = vantori::SampleHelp(
      "fistral",
      "A Vantori sample: a number choice menu of nine BASIC dialects and EXIT PROGRAM\n"
      "in a box on a backdrop of blocks, as vantgen's NumbersMenu SUB draws it.\n",
      "1 to 9 and 0 (EXIT PROGRAM) end the program; other keys do nothing.\n");
  if (const auto status = vantori::AnswerCommandLine("fistral", help, argc, argv)) return *status;
  return vantori::RunProgram("fistral", vantori::fistral::RunFistral,
                             vantori::LastScreen::kLeaveOnTerminal);
}
#endif
