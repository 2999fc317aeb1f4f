#include "emitters/save_chooser.h"

#include <string>
#include <string_view>

#include "console/screen/cp437.h"
#include "console/pc/direct_screen.h"
#include "console/pc/dos.h"
#include "emitters/generated_file.h"
#include "generator/hint_line.h"

namespace vantori {
namespace {

constexpr int kBoxAttr = 78;  // yellow on red

// The file's name as the box has room for it: without its directory, and
// a name longer than KORBELIN.BAS and one more character by its tail.
std::string ShownName(const std::string& file) {
  constexpr std::size_t kRoom = 13;
  const std::size_t slash = file.find_last_of('/');
  std::string name = slash == std::string::npos ? file : file.substr(slash + 1);
  if (name.size() > kRoom) name = "..." + name.substr(name.size() - (kRoom - 3));
  return name;
}

// The option texts the highlight moves over, 24 characters each.
std::string OptionText(int row, const std::string& save_text) {
  if (row != 19) return "  RETURN TO MAIN MENU   ";
  std::string text = "  " + save_text;
  text.resize(24, ' ');
  return text;
}

}  // namespace

bool ChooseSaveOrReturn(Vantgen& v, const std::string& file) {
  TextScreen& s = v.screen;
  Console& con = v.con;
  ClearRect(s, 18, 25, 22, 53, kBoxAttr);
  DrawBox(s, 18, 25, 22, 53, 2, kBoxAttr);
  ShowHint(s, 4, 8);
  // The file that SAVE writes: KORBELIN.BAS, or the file an edit came from.
  const std::string save_text = "SAVE TO " + ShownName(file);
  PrintAt(s, save_text, 19, 31, kBoxAttr);
  PrintAt(s, Cp437FromUtf8("╠═══════════════════════════╣"), 20, 25, kBoxAttr);
  PrintAt(s, "RETURN TO MAIN MENU", 21, 30, kBoxAttr);

  int row = 19;
  for (;;) {
    // The highlight is printed again on every poll until a key comes.
    std::string key;
    while (key.empty()) {
      con.Locate(row, 28, false);
      con.SetColor(15, 9);
      con.PrintItem(OptionText(row, save_text));
      con.EndLine();
      key = con.PollKey();
    }
    const int code = FirstCharCode(SubText(key, TextLength(key), 1));

    con.Locate(row, 28, false);
    con.SetColor(15, 4);
    con.PrintItem(OptionText(row, save_text));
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
