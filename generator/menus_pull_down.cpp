// The MENUS pull-down: the five menu kinds and the way back.
#include <array>
#include <string_view>

#include "console/pc/direct_screen.h"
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

}  // namespace

Next MenusPullDown(Vantgen& v) {
  TextScreen& s = v.screen;
  Console& con = v.con;
  ClearRect(s, 3, 2, 10, 28, kBoxAttr);
  DrawBox(s, 3, 2, 10, 28, 1, kBoxAttr);
  for (int i = 0; i < 6; ++i) PrintAt(s, kEntries[i].label, 4 + i, 5, kBoxAttr);
  ShowHint(s, 4, 8);

  int row = 4;
  for (;;) {
    const std::string_view text = kEntries[row - 4].highlight;
    con.Locate(row, 3);
    con.SetColor(15, 5);
    con.PrintItem(text);
    con.EndLine();

    const int key = ReadMenuKey(con);

    con.Locate(row, 3);
    con.SetColor(0, 15);
    con.PrintItem(text);
    con.EndLine();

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
