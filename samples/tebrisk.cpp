// tebrisk: a horizontal bar menu of seven entries and EXIT on the top row.
// Left and Right move the highlight by one option (wrapping at both ends),
// Home and End jump to EXIT, and Enter on any option ends the program.
#include <string>

#include "console/screen/console.h"
#include "console/terminal/program_runner.h"
#include "samples/samples.h"

namespace vantori::tebrisk {
namespace {

// The options by column: cells of 10 columns from column 4. The column is
// also the option's identity.
struct Option {
  int col;
  const char* text;
};
constexpr Option kOptions[8] = {
    {4, "FILES"}, {14, "TOOLS"}, {24, "SCAN"},   {34, "KILL"},
    {44, "NAME"}, {54, "LOOKUP"}, {64, "WRITE"}, {74, "EXIT"},
};
constexpr int kFirstCol = 4;
constexpr int kLastCol = 74;  // EXIT

// The bar as printed, each option at its column.
constexpr const char* kBar =
    "   FILES     TOOLS     SCAN      KILL      NAME      LOOKUP    WRITE     EXIT";

}  // namespace

// The bar routine, called with the row, the normal background and the
// normal foreground (background before foreground). Ends the program when
// Enter is pressed; never returns.
[[noreturn]] void HorizontalMenu(Console& con, int r, int b, int f) {
  con.SetColor(f, b);
  con.Locate(r, 1);
  con.PrintItem(std::string(80, '\0'));  // the whole row blank in the bar's colours
  con.EndLine();
  con.Locate(r, 1);
  con.PrintItem(kBar);
  con.EndLine();

  int col = kFirstCol;
  std::string opt;
  for (;;) {
    // The highlight is printed again on every poll; an unchanged screen costs
    // nothing to show.
    std::string keys;
    do {
      for (const Option& option : kOptions) {
        if (option.col == col) opt = option.text;
      }
      con.Locate(r, col, false);
      con.SetColor(b, f);
      con.PrintItem(opt);
      con.SetColor(f, b);
      keys = con.PollKey();
    } while (keys.empty());

    // Only the last character counts: an extended key's scan code, or the
    // character itself, so "K" and "M" act as Left and Right.
    const int keymove = static_cast<unsigned char>(keys.back());

    con.Locate(r, col, false);
    con.SetColor(f, b);
    con.PrintItem(opt);
    con.SetColor(b, f);

    switch (keymove) {
      case 13:  // Enter: every option, EXIT included, ends the program
        for (const Option& option : kOptions) {
          if (option.col == col) con.StopProgram();
        }
        break;
      case 75:  // Left
        col = col - 10;
        break;
      case 77:  // Right
        col = col + 10;
        break;
      case 71:  // Home
      case 79:  // End
        col = kLastCol;
        break;
      default:
        break;
    }
    if (col < kFirstCol) {
      col = kLastCol;
    } else if (col > kLastCol) {
      col = kFirstCol;
    }
  }
}

// The main program: the bar on row 1, white on blue.
void RunTebrisk(Console& con) {
  con.ClearScreen();
  HorizontalMenu(con, 1, 1, 7);
}

}  // namespace vantori::tebrisk

#ifndef VANTORI_SAMPLE_WITHOUT_MAIN
#include "console/options/program_options.h"
#include "samples/sample_help.h"

int main(int argc, char** argv) {
  const std::string help = vantori::SampleHelp(
      "tebrisk",
      "A Vantori sample: a horizontal bar menu of seven entries and EXIT on the top\n"
      "row, as vantgen's HorizontalMenu SUB draws it.\n",
      "Left and Right move the highlight (wrapping at both ends), Home and End jump\n"
      "to EXIT, Enter ends the program on any entry.\n");
  if (const auto status = vantori::AnswerCommandLine("tebrisk", help, argc, argv)) return *status;
  return vantori::RunProgram("tebrisk", vantori::tebrisk::RunTebrisk,
                             vantori::LastScreen::kLeaveOnTerminal);
}
#endif
