#include "emitters/entry_prompt.h"

#include <string>

#include "console/direct_screen.h"
#include "console/dos.h"
#include "generator/hint_line.h"

namespace vantori {
namespace {

std::string ReadEntry(Vantgen& v, int i, const EntryPrompt& p) {
  PrintAt(v.screen, "ENTRY " + IntToText(i) + std::string(14, '.'), p.row, p.label_col,
          p.label_attr);
  v.con.Locate(p.row, p.input_col);
  v.con.SetColor(p.fg, p.bg);
  return v.con.ReadLine();
}

}  // namespace

void CollectEntries(Vantgen& v, int n, const EntryPrompt& p) {
  ShowHint(v.screen, 5, 17);
  for (int i = 1; i <= n; ++i) {
    v.entries[i] = ReadEntry(v, i, p);
    if (TextLength(v.entries[i]) <= p.max_length) continue;
    do {
      PlayTune(v.con, 7);
      p.erase(v.screen);
      ShowHint(v.screen, 6, 20);
      v.entries[i] = ReadEntry(v, i, p);
      v.con.Pause(1);
      ShowHint(v.screen, 5, 17);
    } while (TextLength(v.entries[i]) > p.fit_length);
  }
}

}  // namespace vantori
