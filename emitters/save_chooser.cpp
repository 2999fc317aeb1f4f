#include "emitters/save_chooser.h"

#include <string_view>

#include "console/screen/cp437.h"
#include "console/pc/direct_screen.h"
#include "console/pc/dos.h"
#include "emitters/generated_file.h"
#include "generator/hint_line.h"

namespace vantori {
namespace {

constexpr int kBoxAttr = 78;  // yellow on red

std::string_view OptionText(int row) {
  return row == 19 ? "  SAVE TO KORBELIN.BAS  " : "  RETURN TO MAIN MENU   ";
}

}  // namespace

bool ChooseSaveOrReturn(Vantgen& v, const std::string& file) {
  TextScreen& s = v.screen;
  Console& con = v.con;
  ClearRect(s, 18, 25, 22, 53, kBoxAttr);
  DrawBox(s, 18, 25, 22, 53, 2, kBoxAttr);
  ShowHint(s, 4, 8);
  PrintAt(s, "SAVE TO KORBELIN.BAS", 19, 31, kBoxAttr);
  PrintAt(s, Cp437FromUtf8("╠═══════════════════════════╣"), 20, 25, kBoxAttr);
  PrintAt(s, "RETURN TO MAIN MENU", 21, 30, kBoxAttr);

  int row = 19;
  for (;;) {
    // The highlight is printed again on every poll until a key comes.
    std::string key;
    while (key.empty()) {
      con.Locate(row, 28, false);
      con.SetColor(15, 9);
      con.PrintItem(OptionText(row));
      con.EndLine();
      key = con.PollKey();
    }
    const int code = FirstCharCode(SubText(key, TextLength(key), 1));

    con.Locate(row, 28, false);
    con.SetColor(15, 4);
    con.PrintItem(OptionText(row));
    con.EndLine();

    switch (code) {
      case 13:
        if (row == 19) {
          con.OpenOutput(file);
          return true;
        }
        return false;
      case 72: row -= 2; break;  // Up
      case 80: row += 2; break;  // Down
      case 71:                   // Home
      case 79: row = 17; break;  // End: wraps to RETURN TO MAIN MENU
      default: break;
    }
    if (row < 19) row = 21;
    else if (row > 21) row = 19;
  }
}

}  // namespace vantori
