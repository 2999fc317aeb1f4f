// The horizontal-bar count chooser: seven items across the screen.
#include <string_view>

#include "console/screen/cp437.h"
#include "console/pc/direct_screen.h"
#include "generator/choices_made.h"
#include "generator/hint_line.h"
#include "generator/menu_key.h"
#include "generator/vantgen.h"

namespace vantori {
namespace {

constexpr int kBarAttr = 47;  // bright white on green

constexpr std::string_view kItemLine =
    "  2 ENTRIES  3 ENTRIES  4 ENTRIES  5 ENTRIES  6 ENTRIES  7 ENTRIES MAIN MENU";

// The highlight for a position (its column). Each count's highlight starts
// one column left of its words in the item line; MAIN MENU's lines up.
std::string_view HighlightText(int position) {
  switch (position) {
    case 3: return " 2 ENTRIES ";
    case 14: return " 3 ENTRIES ";
    case 25: return " 4 ENTRIES ";
    case 36: return " 5 ENTRIES ";
    case 47: return " 6 ENTRIES ";
    case 58: return " 7 ENTRIES ";
    default: return " MAIN MENU ";
  }
}

void DrawChooser(TextScreen& s) {
  ClearRect(s, 14, 1, 18, 80, kBarAttr);
  DrawBox(s, 14, 1, 18, 80, 1, kBarAttr);
  PrintAt(s, Cp437FromUtf8("├──────────────────────────────────────────────────────────────────────────────┤"), 16, 1, kBarAttr);
  PrintAt(s, kItemLine, 15, 3, kBarAttr);
  ShowHint(s, 1, 6);
}

void PrintHighlight(Console& con, int position, int fg, int bg) {
  con.Locate(15, position, false);
  con.SetColor(fg, bg);
  con.PrintItem(HighlightText(position));
  con.EndLine();
}

}  // namespace

// As Right leaves it, from 2 entries to `count`: each item the highlight
// passed keeps its highlight text.
void ShowHorizontalCountChosen(Vantgen& v, int count) {
  DrawChooser(v.screen);
  for (int n = 2; n <= count; ++n) PrintHighlight(v.con, 3 + (n - 2) * 11, 15, 2);
}

Next HorizontalCountChooser(Vantgen& v) {
  Console& con = v.con;
  DrawChooser(v.screen);

  int position = 3;
  for (;;) {
    PrintHighlight(con, position, 15, 4);
    const int key = ReadMenuKey(con);
    PrintHighlight(con, position, 15, 2);

    switch (key) {
      case 13:
        if (position == 69) return Go(MainMenu);
        return GoEmit(v.emit.horizontal, (position - 3) / 11 + 2);
      case 75: position -= 11; break;  // Left
      case 77: position += 11; break;  // Right
      case 71:                         // Home
      case 79: position = 69; break;   // End
      default: break;
    }
    if (position < 3) position = 69;
    if (position > 69) position = 3;
  }
}

}  // namespace vantori
