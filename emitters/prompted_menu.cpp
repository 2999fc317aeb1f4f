#include "emitters/prompted_menu.h"

#include "emitters/generated_file.h"
#include "emitters/save_chooser.h"

namespace vantori {

Next AskEntriesAndSave(Vantgen& v, int n, const EntryPrompt& prompt, MenuTextFunction text,
                       const EntryList* offered, const std::string& file) {
  CollectEntries(v, n, prompt, offered);
  if (!ChooseSaveOrReturn(v, file)) return Go(MainMenu);
  return WriteGeneratedFile(v, text(v.entries, n));
}

}  // namespace vantori
