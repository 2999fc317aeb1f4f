// The MENUS pull-down: the five menu kinds and the way back.
#include <array>
#include <string_view>

#include "console/pc/direct_screen.h"
#include "generator/choices_made.h"
#include "generator/hint_line.h"
#include "generator/menu_key.h"
#include "generator/vantgen.h"

namespace vantori {
namespace {

constexpr int kBoxAttr = 112;  // black on light grey

struct PullDownEntry {
  std::string_view label;      // drawn at column 5
  std::string_view highlight;  // 25 characters from column 3, the box's inside
};

// Rows 4-9.
constexpr std::array<PullDownEntry, 6> kEntries = {{
    {"ALTERNATE KEY MENUS", "  ALTERNATE KEY MENUS    "},
    {"FUNCTION KEY MENUS", "  FUNCTION KEY MENUS     "},
    {"HORIZONTAL BAR MENUS", "  HORIZONTAL BAR MENUS   "},
    {"NUMBER CHOICE MENUS", "  NUMBER CHOICE MENUS    "},
    {"VERTICAL BAR MENUS", "  VERTICAL BAR MENUS     "},
    {"Vantori MAIN MENU", "  Vantori MAIN MENU      "},
}};

Next Choose(Vantgen& v, int row) {
  switch (row) {
    case 4: return Next{v.emit.alt_key};
    case 5: return Go(FkeyCountChooser);
    case 6: return Go(HorizontalCountChooser);
    case 7: return Go(NumbersCountChooser);
    case 8: return Go(VerticalCountChooser);
    default: return Go(MainMenu);
  }
}

void DrawPullDown(TextScreen& s) {
  ClearRect(s, 3, 2, 10, 28, kBoxAttr);
  DrawBox(s, 3, 2, 10, 28, 1, kBoxAttr);
  for (int i = 0; i < 6; ++i) PrintAt(s, kEntries[i].label, 4 + i, 5, kBoxAttr);
  ShowHint(s, 4, 8);
}

void PrintHighlight(Console& con, int row, int fg, int bg) {
  con.Locate(row, 3);
  con.SetColor(fg, bg);
  con.PrintItem(kEntries[row - 4].highlight);
  con.EndLine();
}

}  // namespace

void ShowKindChosen(Vantgen& v, PullDownKind kind) {
  DrawPullDown(v.screen);
  PrintHighlight(v.con, 4 + static_cast<int>(kind), 0, 15);
}

Next MenusPullDown(Vantgen& v) {
  Console& con = v.con;
  DrawPullDown(v.screen);

  int row = 4;
  for (;;) {
    PrintHighlight(con, row, 15, 5);
    const int key = ReadMenuKey(con);
    PrintHighlight(con, row, 0, 15);

    switch (key) {
      case 13: return Choose(v, row);
      case 72: --row; break;   // Up
      case 80: ++row; break;   // Down
      case 79:                 // End
      case 71: row = 9; break; // Home
      default: break;
    }
    if (row < 4) row = 9;
    if (row > 9) row = 4;
  }
}

}  // namespace vantori
