// A generated menu inside a whole program: found by its SUB ... END SUB
// block among the program's main part, its other SUBs and FUNCTIONs and its
// comments, and put back (or put in) by changing that block and its DECLARE
// line alone.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "menu_files/menu_content.h"
#include "menu_files/menu_file_reader.h"
#include "menu_files/program_text.h"

namespace vantori {

// Where a menu's SUB stands in its program (lines counted from 0).
struct MenuPlace {
  std::size_t sub_line = 0;    // its SUB line
  std::size_t line_count = 0;  // from the SUB line to END SUB, both included
  std::string name;            // the SUB's name as its SUB line writes it
  std::optional<std::size_t> declare_line;
  MenuContent content;          // what the menu held when found, the programmer's actions included
  bool closed_strings = false;  // the form it was found in
  // The DEFtype line that leaves the menu's plain names other than single
  // precision (DEFINT A-Z: row and row% one variable), where no DEFSNG A-Z
  // line before the SUB undoes it: the menu does not work until written
  // again, which puts that line in.
  std::optional<std::size_t> breaking_def_type;
};

struct FoundMenu {
  enum class Outcome {
    kFound,
    kNotAMenu,   // the SUB looked for does not read back: `problem`
    kNoSuchSub,  // no SUB of the name asked for
    kNoMenu,     // no name asked for, and no SUB reads back as a menu
    kSeveral,    // no name asked for, and several SUBs do: `names`
  };
  Outcome outcome = Outcome::kNoMenu;
  std::optional<MenuContent> content;
  bool closed_strings = false;  // the form found
  MenuPlace place;
  ReadBackProblem problem;         // kNotAMenu: `line` counts the file's lines from 1
  std::vector<std::string> names;  // kSeveral: "VerticalMenu (line 40)", in the file's order
};

// Finds the menu SUB named `name` (as BASIC compares names, ignoring case),
// or, without a name, the one SUB of the program that reads back as a menu.
// Where none does, a SUB under one of the names vantgen gives is the one the
// problem is told of. A DECLARE line for the SUB, where the program has one,
// must be the one vantgen writes for it.
FoundMenu FindMenu(const ProgramText& program, std::optional<std::string_view> name);

// The program's bytes with the menu at `place` replaced by the emitter's
// `generated` lines under the place's SUB name, open or closed, each entry
// keeping the action the programmer put on its choice line (a new entry
// gets END; the actions of entries the new count drops go to `dropped`);
// its DECLARE line, where it has one, changed only where it no longer
// matches. Where DEFtype lines in force would give the menu's plain names
// another type, a DEFSNG A-Z line goes before its SUB and the DEFtype lines
// that bring those types back after its END SUB, for the SUBs that follow;
// the DECLARE line then names each parameter's type. Where the menu and
// its form are as they were found and nothing is missing, the program's
// bytes are given back as they were.
std::string ProgramWithMenu(ProgramText program, const MenuPlace& place, const std::vector<std::string>& generated,
                            bool closed_strings, std::vector<std::string>* dropped = nullptr);

struct MenuPutIn {
  std::optional<std::string> bytes;  // the program with the menu
  ReadBackProblem problem;           // otherwise: the line (from 1) that stands in the way
  bool sub_found = false;            // the problem is with a SUB of the menu's name, left as it is
  std::vector<std::string> dropped{};  // actions of a replaced menu's entries that the new count drops
};

// The program with the menu of `content` put in under the kind's own SUB
// name: a SUB of that name is replaced only when it reads back as a menu;
// where there is none, the DECLARE line goes after the last DECLARE or
// DEFtype line of the main part (or at the top, or not at all where the
// program has vantgen's DECLARE line for it already) and the SUB at the end,
// kept from the DEFtype lines in force as ProgramWithMenu does.
MenuPutIn ProgramWithMenuPutIn(const ProgramText& program, const MenuContent& content, bool closed_strings);

}  // namespace vantori
