#include "emitters/emitters.h"
#include "generator/vantgen.h"

namespace vantori {

EmitterTable DefaultEmitters() {
  EmitterTable table;
  table.alt_key = EmitAltKeyMenu;
  table.fkey = EmitFkeyMenu;
  table.horizontal = EmitHorizontalMenu;
  table.numbers = EmitNumbersMenu;
  table.vertical = EmitVerticalMenu;
  return table;
}

}  // namespace vantori
