// The title screen with its menu bar: MENUS, TOOLS, EXIT Vantori.
#include <array>
#include <string>
#include <string_view>

#include "console/screen/cp437.h"
#include "console/pc/direct_screen.h"
#include "generator/choices_made.h"
#include "generator/hint_line.h"
#include "generator/menu_key.h"
#include "generator/vantgen.h"

namespace vantori {
namespace {

constexpr int kTitleAttr = 31;  // bright white on blue

// The product name in block letters, columns 3-78. The first row is printed
// again on rows 14, 15 and 16.
constexpr std::array<std::string_view, 8> kBanner = {
    "                                                                            ",
    "    ██    ██    ████    ██    ██  ████████   ██████   ███████    ██████     ",
    "    ██    ██   ██  ██   ███   ██     ██     ██    ██  ██    ██     ██       ",
    "    ██    ██  ██    ██  ████  ██     ██     ██    ██  ██    ██     ██       ",
    "     ██  ██   ████████  ██ ██ ██     ██     ██    ██  ███████      ██       ",
    "     ██  ██   ██    ██  ██  ████     ██     ██    ██  ██  ██       ██       ",
    "      ████    ██    ██  ██   ███     ██     ██    ██  ██   ██      ██       ",
    "       ██     ██    ██  ██    ██     ██      ██████   ██    ██   ██████     ",
};

constexpr std::string_view kBarLine =
    "║         MENUS                TOOLS                   EXIT Vantori            ║";
constexpr std::string_view kSeparator =
    "╟──────────────────────────────────────────────────────────────────────────────╢";

void DrawTitleScreen(Vantgen& v) {
  TextScreen& s = v.screen;
  v.con.ClearScreen();
  PaintRect(s, 1, 1, 25, 80, kTitleAttr);
  DrawBox(s, 1, 1, 25, 80, 2, kTitleAttr);
  for (int i = 0; i < 8; ++i) PrintAt(s, Cp437FromUtf8(kBanner[i]), 6 + i, 3, kTitleAttr);
  for (int row = 14; row <= 16; ++row) PrintAt(s, Cp437FromUtf8(kBanner[0]), row, 3, kTitleAttr);
  PrintAt(s, Cp437FromUtf8(kBarLine), 2, 1, kTitleAttr);
  PrintAt(s, Cp437FromUtf8(kSeparator), 3, 1, kTitleAttr);
  PrintAt(s, Cp437FromUtf8(kSeparator), 21, 1, kTitleAttr);
  ShowHint(s, 1, 6);
  if (!v.hint_note.empty()) {
    ShowHintText(s, v.hint_note);
    v.hint_note.clear();
  }
  PrintAt(s, " VERSION " VANTORI_VERSION " FOR QUICKBASIC AND QBASIC", 18, 40, kTitleAttr);
  PrintAt(s, "KESTRAVEN SOFTWARE", 19, 48, kTitleAttr);
  PrintAt(s, "P.O. BOX 2718, FENWICK HOLLOW ND 58999", 20, 42, kTitleAttr);
}

// The highlight texts start where their bar position says, which is not
// quite where the bar line has the words: MENUS and EXIT move once
// highlighted.
std::string_view HighlightText(int position) {
  switch (position) {
    case 10: return "  MENUS             ";
    case 30: return "  TOOLS             ";
    default: return "   EXIT Vantori          ";
  }
}

void PrintHighlight(Console& con, int position) {
  con.Locate(2, position);
  con.SetColor(15, 4);
  con.PrintItem(HighlightText(position));
  con.EndLine();
}

// The highlight printed again in the bar's colours, where it moved from.
void PrintLeftBehind(Console& con, int position) {
  con.Locate(2, position, false);
  con.SetColor(15, 9);
  con.PrintItem(HighlightText(position));
  con.EndLine();
}

}  // namespace

void ShowMenusChosen(Vantgen& v) {
  DrawTitleScreen(v);
  PrintLeftBehind(v.con, 10);
}

Next MainMenu(Vantgen& v) {
  DrawTitleScreen(v);
  Console& con = v.con;
  int position = 10;
  for (;;) {
    PrintHighlight(con, position);
    const int key = ReadMenuKey(con);
    PrintLeftBehind(con, position);

    switch (key) {
      case 13:
        if (position == 10) return Go(MenusPullDown);
        if (position == 30) return Go(ToolsMenu);
        return Go(ExitScreen);
      case 75: position -= 20; break;  // Left
      case 77: position += 20; break;  // Right
      case 71:                         // Home
      case 79: position = 50; break;   // End
      default: break;
    }
    if (position < 10) position = 50;
    if (position > 50) position = 10;
  }
}

}  // namespace vantori
