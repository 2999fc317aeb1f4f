// korbelin: an alternate-key menu of seven baseball teams on the top row.
// Alt and the letter shown in capitals chooses a team, Alt+Q quits; either
// ends the program. There is no highlight.
#include <string>

#include "console/screen/console.h"
#include "console/terminal/program_runner.h"
#include "samples/samples.h"

namespace vantori::korbelin {

// The menu routine, called with the row and the menu's colours. Ends the
// program on one of its Alt keys; never returns.
[[noreturn]] void AltKeyMenu(Console& con, int row, int fc, int bc) {
  const int col1 = 2;
  const int col2 = 12;
  const int col3 = 22;
  const int col4 = 32;
  const int col5 = 42;
  const int col6 = 52;
  const int col7 = 62;
  const int col8 = 72;
  con.SetColor(fc, bc);
  con.Locate(row, 1);
  con.PrintItem(std::string(80, '\0'));  // the whole row blank in the menu's colours
  con.EndLine();
  con.Locate(row, col8);
  con.PrintItem("Quit");
  con.EndLine();
  con.Locate(row, col1);
  con.PrintItem("Phillies");
  con.EndLine();
  con.Locate(row, col2);
  con.PrintItem("Cubs");
  con.EndLine();
  con.Locate(row, col3);
  con.PrintItem("Mets");
  con.EndLine();
  con.Locate(row, col4);
  con.PrintItem("eXpos");
  con.EndLine();
  con.Locate(row, col5);
  con.PrintItem("marLins");
  con.EndLine();
  con.Locate(row, col6);
  con.PrintItem("piraTes");
  con.EndLine();
  con.Locate(row, col7);
  con.PrintItem("cArds");
  con.EndLine();

  for (;;) {
    std::string keys;
    do {
      keys = con.PollKey();
    } while (keys.empty());

    // Only the last character counts: an Alt key's scan code, or the
    // character itself, so "." (46) acts as Alt+C and "2" (50) as Alt+M.
    const int keymove = static_cast<unsigned char>(keys.back());
    switch (keymove) {
      case 16:  // Alt+Q: Quit
      case 25:  // Alt+P: Phillies
      case 46:  // Alt+C: Cubs
      case 50:  // Alt+M: Mets
      case 45:  // Alt+X: eXpos
      case 38:  // Alt+L: marLins
      case 20:  // Alt+T: piraTes
      case 30:  // Alt+A: cArds
        con.StopProgram();
      default:
        break;
    }
  }
}

// The main program: the menu on row 1, bright white on blue.
void RunKorbelin(Console& con) {
  con.ClearScreen();
  AltKeyMenu(con, 1, 15, 9);
}

}  // namespace vantori::korbelin

#ifndef VANTORI_SAMPLE_WITHOUT_MAIN
#include "console/options/program_options.h"
#include "samples/sample_help.h"

int main(int argc, char** argv) {
  const std::string help = vantori::SampleHelp(
      "korbelin",
      "A Vantori sample: an alternate-key menu of seven baseball teams and Quit on\n"
      "the top row, as vantgen's AltKeyMenu SUB draws it.\n",
      "Alt and the letter shown in capitals (Alt+P, C, M, X, L, T, A, and Alt+Q for\n"
      "Quit) end the program; other keys do nothing.\n");
  if (const auto status = vantori::AnswerCommandLine("korbelin", help, argc, argv)) return *status;
  return vantori::RunProgram("korbelin", vantori::korbelin::RunKorbelin,
                             vantori::LastScreen::kLeaveOnTerminal);
}
#endif
