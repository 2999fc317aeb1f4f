#include "emitters/emitters.h"
#include "generator/vantgen.h"

namespace vantori {

EmitterTable DefaultEmitters() {
  EmitterTable table;
  table.vertical = EmitVerticalMenu;
  table.numbers = EmitNumbersMenu;
  // TEMPORARY: the alternate-key, function-key and horizontal emitters are
  // not written yet; until they are, choosing them returns to the main menu.
  table.alt_key = [](Vantgen&) { return Go(MainMenu); };
  table.fkey = [](Vantgen&, int) { return Go(MainMenu); };
  table.horizontal = [](Vantgen&, int) { return Go(MainMenu); };
  return table;
}

}  // namespace vantori
