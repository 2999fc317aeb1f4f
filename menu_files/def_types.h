// The DEFtype lines of a program (DEFINT A-Z and the like), which give the
// names without a type suffix their type from their first letter, line by
// line as BASIC reads them. A generated menu's plain names (row beside
// row%, set, keymove, its parameters) must be single precision: under
// DEFINT A-Z, row and row% are one variable and the menu breaks.
#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "menu_files/program_text.h"

namespace vantori {

// The type each letter gives: '!' single (BASIC's own default), '%'
// integer, '&' long, '#' double, '$' string; by letter A to Z.
struct DefTypes {
  std::array<char, 26> type;
  // The DEFtype line (from 0) that set a letter's type last, where one did.
  std::array<std::optional<std::size_t>, 26> set_by;
  DefTypes() { type.fill('!'); }
  bool AllSingle() const;
  // The first line that leaves a letter other than single, where one does.
  std::optional<std::size_t> FirstNotSingle() const;
};

// The types in force before line `end` of the program, after its DEFtype
// statements from the top.
DefTypes DefTypesBefore(const ProgramText& program, std::size_t end);

// Whether line `text` is "DEFSNG A-Z", in any case and spacing: the line
// vantgen puts before a menu SUB that would otherwise take other types.
bool IsSingleForAll(std::string_view text);
inline constexpr std::string_view kSingleForAll = "DEFSNG A-Z";

// The DEFtype lines that make `types` the types in force again after
// everything was made single: "DEFINT A-Z", "DEFSTR S", ...
std::vector<std::string> DefTypeLines(const DefTypes& types);

// `declare` (a DECLARE SUB line as vantgen writes it) with the type suffix
// "!" on each parameter that has none, so it names the SUB's types
// whatever DEFtype is in force where it stands.
std::string WithSingleSuffixes(const std::string& declare);

// Whether the parameters of the DECLARE line `got`, read under `at_declare`,
// have the types of the SUB's parameters `sub_line` read under `at_sub`,
// as BASIC checks them.
bool SameParameterTypes(std::string_view got, const DefTypes& at_declare, std::string_view sub_line,
                        const DefTypes& at_sub);

}  // namespace vantori
