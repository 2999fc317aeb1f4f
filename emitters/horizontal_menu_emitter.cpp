// The horizontal bar emitter: entries typed on row 17 of the horizontal
// chooser's box, then the SUB HorizontalMenu written to KORBELIN.BAS.
#include "emitters/emitters.h"
#include "emitters/entry_prompt.h"
#include "emitters/generated_file.h"
#include "emitters/horizontal_menu_text.h"
#include "emitters/save_chooser.h"

namespace vantori {

Next EmitHorizontalMenu(Vantgen& v, int n) {
  // A refused entry is asked again over what was typed: the line is not
  // blanked first, the new label covering the start of the old text.
  const EntryPrompt prompt{
      .row = 17, .label_col = 30, .label_attr = 33, .input_col = 37, .fg = 1, .bg = 2,
      .max_length = 10, .fit_length = 10,
      .erase = [](TextScreen&) {}};
  CollectEntries(v, n, prompt);
  if (!ChooseSaveOrReturn(v)) return Go(MainMenu);
  return WriteGeneratedFile(v, HorizontalMenuText(v.entries, n));
}

}  // namespace vantori
