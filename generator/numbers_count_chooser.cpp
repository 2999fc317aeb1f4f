// The number-choice count chooser: a list answered by a digit.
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

// Rows 4-11 from column 26; each is followed directly by "numbers entries".
constexpr std::array<std::string_view, 8> kCounts = {
    "  2 = two ", "  3 = three ", "  4 = four ",  "  5 = five ",
    "  6 = six ", "  7 = seven ", "  8 = eight ", "  9 = nine ",
};

void DrawChooser(TextScreen& s) {
  ClearRect(s, 3, 25, 15, 56, 127);
  DrawBox(s, 3, 25, 15, 56, 1, 127);
  for (int i = 0; i < 8; ++i) {
    PrintAt(s, std::string(kCounts[i]) + "numbers entries", 4 + i, 26, 112);
  }
  PrintAt(s, "  0 = return to Vantori menu  ", 12, 26, 31);
  PrintAt(s, Cp437FromUtf8("├──────────────────────────────┤"), 13, 25, 127);
  ShowHint(s, 2, 17);
}

}  // namespace

// A digit alone chooses: nothing was highlighted.
void ShowNumbersCountChosen(Vantgen& v) { DrawChooser(v.screen); }

Next NumbersCountChooser(Vantgen& v) {
  DrawChooser(v.screen);
  for (;;) {
    const int key = ReadMenuKey(v.con);
    if (key >= 50 && key <= 57) return GoEmit(v.emit.numbers, key - 48);  // 2-9
    if (key == 48) return Go(MainMenu);                                   // 0
  }
}

}  // namespace vantori
