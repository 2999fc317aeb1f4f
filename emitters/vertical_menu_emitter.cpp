// The vertical bar emitter: entries typed on row 16 of the vertical chooser's
// box, then the SUB VerticalMenu written to KORBELIN.BAS.
#include "console/pc/direct_screen.h"
#include "emitters/emitters.h"
#include "emitters/entry_prompt.h"
#include "emitters/generated_file.h"
#include "emitters/save_chooser.h"
#include "emitters/vertical_menu_text.h"

namespace vantori {

Next EmitVerticalMenu(Vantgen& v, int n) {
  const EntryPrompt prompt{
      .row = 16, .label_col = 27, .label_attr = 95, .input_col = 34, .fg = 15, .bg = 13,
      .max_length = 14, .fit_length = 18,
      .erase = [](TextScreen& s) { ClearRect(s, 16, 27, 16, 53, 95); }};
  CollectEntries(v, n, prompt);
  if (!ChooseSaveOrReturn(v)) return Go(MainMenu);
  return WriteGeneratedFile(v, VerticalMenuText(v.entries, n));
}

}  // namespace vantori
