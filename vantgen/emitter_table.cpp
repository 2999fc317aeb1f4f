#include "vantgen/emitter_table.h"

#include "emitters/emitters.h"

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
