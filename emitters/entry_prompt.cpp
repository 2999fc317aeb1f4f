#include "emitters/entry_prompt.h"

#include <string>
#include <string_view>

#include "console/pc/direct_screen.h"
#include "console/pc/dos.h"
#include "generator/hint_line.h"

namespace vantori {
namespace {

std::string ReadEntry(Vantgen& v, int i, const EntryPrompt& p, std::string_view typed) {
  PrintAt(v.screen, "ENTRY " + IntToText(i) + std::string(14, '.'), p.row, p.label_col,
          p.label_attr);
  v.con.Locate(p.row, p.input_col);
  v.con.SetColor(p.fg, p.bg);
  return v.con.ReadLine(typed);
}

}  // namespace

void CollectEntries(Vantgen& v, int n, const EntryPrompt& p, const EntryList* offered) {
  ShowHint(v.screen, 5, 17);
  for (int i = 1; i <= n; ++i) {
    v.entries[i] = ReadEntry(v, i, p, offered ? (*offered)[i] : "");
    if (TextLength(v.entries[i]) <= p.max_length) continue;
    do {
      PlayTune(v.con, 7);
      p.erase(v.screen);
      ShowHint(v.screen, 6, 20);
      const std::string refused = offered ? v.entries[i] : "";
      v.entries[i] = ReadEntry(v, i, p, refused);
      v.con.Pause(1);
      ShowHint(v.screen, 5, 17);
    } while (TextLength(v.entries[i]) > p.fit_length);
  }
}

}  // namespace vantori
