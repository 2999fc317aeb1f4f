// kelvor: a nine-entry vertical bar menu at work. Over a backdrop of solid
// blocks, a box of nine surnames and EXIT PROGRAM; Up and Down move the
// highlight (wrapping at both ends), Home and End jump to EXIT PROGRAM, and
// Enter on any line ends the program.
#include <string>

#include "console/screen/console.h"
#include "console/screen/cp437.h"
#include "console/terminal/program_runner.h"
#include "samples/sample_box_styles.h"
#include "samples/samples.h"

namespace vantori::kelvor {
namespace {

// The option texts between the box sides, 23 characters each: five blanks,
// the name, blanks to fill.
const std::string kOptions[10] = {
    "     ASHGROVE          ",
    "     BELLAMIRE         ",
    "     CORVETH           ",
    "     DRAYMOOR          ",
    "     ELLINGHAM         ",
    "     FENWARD           ",
    "     GARROWAY          ",
    "     HOLLISTAN         ",
    "     IVERSLEY          ",
    "     EXIT PROGRAM      ",
};

}  // namespace

// The menu routine, called with the box style, the menu's colours, the box's
// top row and left column, and the row of the first entry. Ends the program
// when Enter is pressed; never returns.
[[noreturn]] void VerticalMenu(Console& con, int boxstyle, int fc, int bc, int tr, int lc,
                               int first_row) {
  std::string menu[12];
  con.SetColor(fc, bc);

  // Styles 1-5; any other leaves the sides and the lines empty.
  std::string side;
  if (const samples::BoxStyle* style = samples::FindBoxStyle(boxstyle)) {
    side = Cp437FromUtf8(style->side);
    menu[0] = Cp437FromUtf8(style->top);
    menu[11] = Cp437FromUtf8(style->bottom);
  }
  for (int i = 1; i <= 10; ++i) menu[i] = side + kOptions[i - 1] + side;

  for (int set = 0; set <= 11; ++set) {
    con.Locate(tr + set, lc);
    con.SetColor(fc, bc);
    con.PrintItem(menu[set]);
    con.EndLine();
  }

  const int last_row = first_row + 9;  // EXIT PROGRAM
  int row = first_row;
  std::string opt;
  for (;;) {
    // The highlight is printed again on every poll; an unchanged screen costs
    // nothing to show.
    std::string keys;
    do {
      if (row >= first_row && row <= last_row) opt = kOptions[row - first_row];
      con.Locate(row, lc + 1, false);
      con.SetColor(bc, fc);
      con.PrintItem(opt);
      con.SetColor(fc, bc);
      keys = con.PollKey();
    } while (keys.empty());

    // Only the last character counts: an extended key's scan code, or the
    // character itself, so "H" acts as Up and Ctrl+M as Enter.
    const int keymove = static_cast<unsigned char>(keys.back());

    con.Locate(row, lc + 1, false);
    con.SetColor(fc, bc);
    con.PrintItem(opt);
    con.EndLine();
    con.SetColor(bc, fc);

    switch (keymove) {
      case 13:  // Enter: every line, EXIT PROGRAM included, ends the program
        if (row >= first_row && row <= last_row) con.StopProgram();
        break;
      case 72:  // Up
        row = row - 1;
        break;
      case 80:  // Down
        row = row + 1;
        break;
      case 71:  // Home
      case 79:  // End
        row = last_row;
        break;
      default:
        break;
    }
    if (row < first_row) {
      row = last_row;
    } else if (row > last_row) {
      row = first_row;
    }
  }
}

// The main program: the block backdrop, then the menu with its fixed values.
void RunKelvor(Console& con) {
  con.ClearScreen();
  con.PrintItem(std::string(2080, '\xDB'));  // 26 rows of blocks: the screen fills and scrolls
  con.EndLine();

  const int boxstyle = 1;  // single-line box
  const int fc = 15;       // bright white
  const int bc = 9;        // shows as blue
  const int tr = 7;
  const int lc = 22;
  const int first_row = 8;
  VerticalMenu(con, boxstyle, fc, bc, tr, lc, first_row);
}

}  // namespace vantori::kelvor

#ifndef VANTORI_SAMPLE_WITHOUT_MAIN
#include "console/options/program_options.h"
#include "samples/sample_help.h"

int main(int argc, char** argv) {
  const std::string help = vantori::SampleHelp(
      "kelvor",
      "A Vantori sample: a vertical bar menu of nine surnames and EXIT PROGRAM in a\n"
      "box on a backdrop of blocks, as vantgen's VerticalMenu SUB draws it.\n",
      "Up and Down move the highlight (wrapping at both ends), Home and End jump to\n"
      "EXIT PROGRAM, Enter ends the program on any entry.\n");
  if (const auto status = vantori::AnswerCommandLine("kelvor", help, argc, argv)) return *status;
  return vantori::RunProgram("kelvor", vantori::kelvor::RunKelvor,
                             vantori::LastScreen::kLeaveOnTerminal);
}
#endif
