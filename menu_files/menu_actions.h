// The programmer's own actions in a menu they wired in: what stands in place
// of the END that vantgen writes on each choice's line (IF ... THEN END, or
// CASE n: END), kept with its entry when the menu is written again.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "menu_files/menu_content.h"

namespace vantori {

// A line of vantgen's text that ends a choice with END: its index in the
// lines given, and its entry (1 to count, 0 for the fixed last entry).
struct ChoiceLine {
  std::size_t index = 0;
  int entry = 0;
};

// The choice lines of the kind's text (module-level lines and SUB, or the
// SUB alone), as vantgen writes them with END on each: found after the
// SELECT CASE keymove line, one for each entry and one for the last.
std::vector<ChoiceLine> ChoiceLinesOf(const std::vector<std::string>& lines, MenuKind kind);

// The choice line `want` (vantgen's, with END) with `action` in place of END.
std::string WithAction(const std::string& want, std::string_view action);

// What stands in place of END on `got`, the choice line vantgen writes as
// `want`: everything after THEN (or the CASE's colon) up to the comment
// vantgen writes on that line, where it writes one, else to the line's end;
// empty where that is END itself. Nothing when the rest of the line does
// not read as `want` does, or no action stands there.
std::optional<std::string> ActionOn(std::string_view got, std::string_view want);

// `lines` (the kind's text, END on each choice) with the actions of
// `actions` put in: entry i takes entry i's action, the last entry its own.
// The actions of entries beyond the count go to `dropped`, quoted.
std::vector<std::string> WithActions(std::vector<std::string> lines, const MenuContent& actions,
                                     std::vector<std::string>* dropped = nullptr);

}  // namespace vantori
