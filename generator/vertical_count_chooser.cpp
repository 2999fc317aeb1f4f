// The vertical-bar count chooser: a highlighted list of 2-9 entries.
#include <string>

#include "console/screen/cp437.h"
#include "console/pc/direct_screen.h"
#include "generator/choices_made.h"
#include "generator/hint_line.h"
#include "generator/menu_key.h"
#include "generator/vantgen.h"

namespace vantori {
namespace {

constexpr int kListAttr = 95;  // bright white on magenta

// Rows 5-12 offer row - 3 entries; row 13 goes back.
std::string EntryText(int row) {
  if (row == 13) return "Return to Vantori main menu    ";
  return Cp437FromUtf8("Vertical bar ══ ") + " " + std::to_string(row - 3) + " menu entries";
}

void DrawChooser(TextScreen& s) {
  ClearRect(s, 3, 20, 17, 55, kListAttr);
  DrawBox(s, 3, 20, 17, 55, 1, kListAttr);
  PrintAt(s, Cp437FromUtf8("├──────────────────────────────────┤"), 15, 20, kListAttr);
  for (int row = 5; row <= 13; ++row) PrintAt(s, EntryText(row), row, 22, kListAttr);
  ShowHint(s, 4, 8);
}

void PrintHighlight(Console& con, int row, int fg, int bg) {
  con.Locate(row, 21, false);
  con.SetColor(fg, bg);
  con.PrintItem(" " + EntryText(row) + "  ");
}

}  // namespace

void ShowVerticalCountChosen(Vantgen& v, int count) {
  DrawChooser(v.screen);
  PrintHighlight(v.con, count + 3, 15, 13);
}

Next VerticalCountChooser(Vantgen& v) {
  Console& con = v.con;
  DrawChooser(v.screen);

  int row = 5;
  for (;;) {
    PrintHighlight(con, row, 15, 9);
    const int key = ReadMenuKey(con);
    PrintHighlight(con, row, 15, 13);

    switch (key) {
      case 13:
        if (row == 13) return Go(MainMenu);
        return GoEmit(v.emit.vertical, row - 3);
      case 80: ++row; break;    // Down
      case 72: --row; break;    // Up
      case 79:                  // End
      case 71: row = 13; break; // Home
      default: break;
    }
    if (row < 5) row = 13;
    if (row > 13) row = 5;
  }
}

}  // namespace vantori
