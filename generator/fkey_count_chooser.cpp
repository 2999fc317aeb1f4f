// The function-key count chooser: a grid of F2-F10, answered by the key alone.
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

constexpr int kGridAttr = 33;  // blue on green

// Rows 12-20 from column 17.
constexpr std::array<std::string_view, 9> kGrid = {
    "┌─────┬─────┬─────┬─────┬─────┬─────┬─────┬─────┬─────┐",
    "│ F 2 │ F 3 │ F 4 │ F 5 │ F 6 │ F 7 │ F 8 │ F 9 │ F10 │",
    "│ key │ key │ key │ key │ key │ key │ key │ key │ key │",
    "├─────┼─────┼─────┼─────┼─────┼─────┼─────┼─────┼─────┤",
    "│  2  │  3  │  4  │  5  │  6  │  7  │  8  │  9  │MAIN │",
    "│items│items│items│items│items│items│items│items│ MENU│",
    "├─────┴─────┴─────┴─────┴─────┴─────┴─────┴─────┴─────┤",
    "│                                                     │",
    "└─────────────────────────────────────────────────────┘",
};

void DrawChooser(TextScreen& s) {
  PaintRect(s, 13, 13, 17, 70, kGridAttr);
  for (int i = 0; i < 9; ++i) PrintAt(s, Cp437FromUtf8(kGrid[i]), 12 + i, 17, kGridAttr);
  ShowHint(s, 3, 14);
}

}  // namespace

// A key alone chooses: nothing was highlighted.
void ShowFkeyCountChosen(Vantgen& v) { DrawChooser(v.screen); }

Next FkeyCountChooser(Vantgen& v) {
  DrawChooser(v.screen);
  for (;;) {
    const int key = ReadMenuKey(v.con);
    if (key >= 60 && key <= 67) return GoEmit(v.emit.fkey, key - 58);  // F2-F9
    if (key == 68) return Go(MainMenu);                                 // F10
  }
}

}  // namespace vantori
