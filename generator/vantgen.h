// What vantgen's screens share: the console, the entry list, and the table of
// emitters the choosers hand their count to.
//
// A screen never returns to the screen that opened it. Each screen is a
// function that returns the next screen to run; one loop runs them, so the
// stack never grows however many menus a run generates.
#pragma once

#include <functional>
#include <string>
#include <utility>

#include "console/screen/console.h"
#include "generator/entry_list.h"

namespace vantori {

struct Vantgen;

// The next screen to run. The program ends only through END (StopProgram).
struct Next {
  std::function<Next(Vantgen&)> run;
};

// The emitters, one per menu kind. The choosers call them through this table
// with the entry count as a value, which lets tests watch what they hand over.
struct EmitterTable {
  std::function<Next(Vantgen&)> alt_key;
  std::function<Next(Vantgen&, int)> fkey;
  std::function<Next(Vantgen&, int)> horizontal;
  std::function<Next(Vantgen&, int)> numbers;
  std::function<Next(Vantgen&, int)> vertical;
};

// The emitters live above these screens; the program fills the table in
// where it is put together.
struct Vantgen {
  Vantgen(Console& c, EmitterTable emitters) : con(c), screen(c.screen()), emit(std::move(emitters)) {}

  Console& con;
  TextScreen& screen;
  EntryList entries;
  EmitterTable emit;
  // The emitters close the string constants they would leave open.
  bool closed_strings = false;
  // What the next drawing of the main menu says on the hint line in place of
  // its own hint, once: what a SAVE into a program wrote.
  std::string hint_note;
};

// Screens that every path may go to.
Next MainMenu(Vantgen& v);
Next ExitScreen(Vantgen& v);
Next MenusPullDown(Vantgen& v);
Next ToolsMenu(Vantgen& v);
Next FkeyCountChooser(Vantgen& v);
Next HorizontalCountChooser(Vantgen& v);
Next NumbersCountChooser(Vantgen& v);
Next VerticalCountChooser(Vantgen& v);

// Helpers for returning a screen.
inline Next Go(Next (*screen)(Vantgen&)) { return Next{screen}; }
inline Next GoEmit(std::function<Next(Vantgen&, int)> emitter, int count) {
  return Next{[emitter = std::move(emitter), count](Vantgen& v) { return emitter(v, count); }};
}

// Start-up: clears the screen, switches Caps Lock on, and runs the screens
// from `first` (the main menu, unless a flow starts elsewhere) on until the
// program ends. `closed_strings`: every menu of the run is written with its
// string constants closed.
void RunVantgen(Console& con, const EmitterTable& emitters, Next first = Go(MainMenu), bool closed_strings = false);

// Runs screens from `first` until one ends the program (or, in tests, until
// a screen returns no next screen).
void RunScreens(Vantgen& v, Next first);

}  // namespace vantori
