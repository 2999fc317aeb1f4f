#include "console/terminal/curses_terminal_type.h"

#include <curses.h>
#include <term.h>
#include <unistd.h>

#include <cstdlib>
#include <stdexcept>

namespace vantori {
namespace {

// A terminfo string, or nothing when the terminal lacks it.
std::string Capability(const char* name) {
  const char* value = tigetstr(const_cast<char*>(name));
  if (value == nullptr || value == reinterpret_cast<char*>(-1)) return "";
  return value;
}

}  // namespace

void CheckTerminalType() {
  const char* term = std::getenv("TERM");
  const std::string name = std::string("the terminal type \"") + (term ? term : "") + "\"";
  int error = 0;
  if (setupterm(nullptr, STDOUT_FILENO, &error) != OK) throw std::runtime_error("cannot use " + name);
  const bool addressable = !Capability("cup").empty();
  const int colors = tigetnum(const_cast<char*>("colors"));
  del_curterm(cur_term);
  if (!addressable) throw std::runtime_error("cannot use " + name + ": it cannot place the cursor");
  if (colors < 8) throw std::runtime_error("cannot use " + name + ": it shows no colours");
}

std::string LeaveFullScreenCodes() { return Capability("sgr0") + Capability("cnorm") + Capability("rmcup"); }

}  // namespace vantori
