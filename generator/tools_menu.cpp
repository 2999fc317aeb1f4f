#include "generator/vantgen.h"

namespace vantori {

// TEMPORARY: the Tools menu is not written yet; until it is, Enter on TOOLS
// returns to the main menu.
Next ToolsMenu(Vantgen&) { return Go(MainMenu); }

}  // namespace vantori
