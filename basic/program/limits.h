// How large a program vantrun reads and how much it lets one run use. A
// generated menu is far inside every bound; a damaged or hostile file meets
// one of them and stops with BASIC's own message instead of running the
// process out of stack or memory.
#pragma once

#include <cstddef>

namespace vantori::basic {

// A file larger than this is refused before it is read further ("Out of
// memory"): QBasic could not load one either, and a generated menu is a few
// kilobytes.
inline constexpr std::size_t kMaxFileBytes = std::size_t{1} << 20;
// QBasic's longest line ("Line too long"). It also bounds how many
// operators one expression can hold.
inline constexpr std::size_t kMaxLineLength = 255;

// Nesting of parentheses, signs, operators and blocks, counted together
// while a statement is read ("Expression too complex" or "Blocks nested too
// deeply" past it).
inline constexpr int kMaxNesting = 200;
// Running recurses once per level of nesting in each active SUB. The levels
// of all active calls together may not pass this ("Out of stack space"):
// the deepest SUB the reader takes can still call itself a few times, and
// the machine stack keeps room to spare even in a build with sanitizers.
inline constexpr int kMaxRunLevels = 2000;
// GOSUB's return addresses take the stack too: this many of them, in all
// active procedures together, count as one level of the bound above.
inline constexpr int kGosubsPerLevel = 8;

// The largest record a TYPE may declare, in bytes as LEN counts them; and
// the paths of its fields together ("a.b.c" for each), which every
// variable of the record names. Records of records double with each level:
// the bound is checked as each TYPE is declared, never by counting.
inline constexpr std::size_t kMaxRecordBytes = 65535;
inline constexpr std::size_t kMaxRecordPathBytes = std::size_t{4} << 20;

// BASIC's longest string.
inline constexpr std::size_t kMaxStringLength = 32767;
// All strings of a run together ("Out of string space").
inline constexpr std::size_t kMaxStringSpace = std::size_t{32} << 20;
// All variables and array elements of a run together ("Out of memory").
inline constexpr std::size_t kMaxVariableSpace = std::size_t{16} << 20;

}  // namespace vantori::basic
