#include "console/terminal/curses_terminal_type.h"

#include <curses.h>
#include <term.h>
#include <unistd.h>

#include <cstdlib>
#include <stdexcept>

#include "console/terminal/cell_look.h"

namespace vantori {
namespace {

// A terminfo string, or nothing when the terminal lacks it.
std::string Capability(const char* name) {
  const char* value = tigetstr(const_cast<char*>(name));
  if (value == nullptr || value == reinterpret_cast<char*>(-1)) return "";
  return value;
}

// A capability with its parameters filled in, or nothing without it.
std::string Filled(const std::string& capability, int a, int b = 0) {
  if (capability.empty()) return "";
  const char* filled = tiparm(capability.c_str(), a, b);
  return filled ? filled : "";
}

bool Flag(const char* name) { return tigetflag(const_cast<char*>(name)) > 0; }

}  // namespace

void CheckTerminalType() {
  const char* term = std::getenv("TERM");
  // Started from a service or a bare environment, TERM may be missing; quoting
  // an empty name would leave a newcomer guessing.
  if (term == nullptr || *term == '\0') {
    throw std::runtime_error("TERM is not set: it must name the terminal type, such as xterm-256color");
  }
  const std::string name = std::string("the terminal type \"") + term + "\"";
  int error = 0;
  if (setupterm(nullptr, STDOUT_FILENO, &error) != OK) throw std::runtime_error("cannot use " + name);
  const bool addressable = !Capability("cup").empty();
  const int colors = tigetnum(const_cast<char*>("colors"));
  del_curterm(cur_term);
  if (!addressable) throw std::runtime_error("cannot use " + name + ": it cannot place the cursor");
  if (colors < 8) throw std::runtime_error("cannot use " + name + ": it shows no colours");
}

std::string LeaveFullScreenCodes() { return Capability("sgr0") + Capability("cnorm") + Capability("rmcup"); }

DrawCodes TerminalDrawCodes(bool utf8, bool sixteen_colors) {
  DrawCodes codes;
  const std::string cup = Capability("cup");
  codes.move = [cup](int row, int col) { return Filled(cup, row - 1, col - 1); };
  const std::string setaf = Capability("setaf");
  const std::string setab = Capability("setab");
  // Older entries name colours in the CGA order, through setf and setb.
  const std::string setf = Capability("setf");
  const std::string setb = Capability("setb");
  codes.foreground = [=](int color) {
    if (!setaf.empty()) return Filled(setaf, color);
    return Filled(setf, SwapRedAndBlue(color) + (color & 8));
  };
  codes.background = [=](int color) {
    if (!setab.empty()) return Filled(setab, color);
    return Filled(setb, SwapRedAndBlue(color));
  };
  codes.reset = Capability("sgr0");
  codes.bold = Capability("bold");
  codes.blink = Capability("blink");
  codes.clear = Capability("clear");
  codes.hide_cursor = Capability("civis");
  codes.show_cursor = Capability("cnorm");
  codes.margins_off = Capability("rmam");
  codes.margins_on = Capability("smam");
  codes.auto_margins = Flag("am");
  codes.pending_wrap = Flag("xenl");
  codes.utf8 = utf8;
  codes.sixteen_colors = sixteen_colors;
  return codes;
}

}  // namespace vantori
