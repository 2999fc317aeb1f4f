// What vantgen's screens look like in a terminal: texts at their rows and
// columns, and the colours the terminal shows for them.
#pragma once

#include <string>
#include <string_view>

#include "tests/e2e/tmux_session.h"

namespace vantori::e2e {

// ANSI colour numbers as the terminal reports them. The program's CGA
// colours arrive as these (CGA blue 1 is ANSI blue 4, CGA red 4 is ANSI 1).
enum AnsiColour : int {
  kAnsiBlack = 0,
  kAnsiRed = 1,
  kAnsiGreen = 2,
  kAnsiBlue = 4,
  kAnsiMagenta = 5,
  kAnsiCyan = 6,
  kAnsiWhite = 7,  // the CGA light grey
};

// Bright white shows as colour 15, or as white in bold on terminals with
// eight colours.
bool IsBrightWhiteOn(const Cell& cell, int ansi_background);
// True when every cell of the span is bright white on that background.
bool SpanIsBrightWhiteOn(const Screen& screen, int row, int col, int length,
                         int ansi_background);

// The hint line's messages, shown on row 23.
inline constexpr std::string_view kHintLeftRight =
    " Move LEFT ARROW OR RIGHT ARROW over selection choice then press ENTER ";
inline constexpr std::string_view kHintNumber =
    " PRESS A NUMBER FROM 2 TO 9 TO SELECT MENU ENTRIES ";
inline constexpr std::string_view kHintFunctionKey =
    " PRESS FUNCTION KEYS FROM 2 TO 9 TO SELECT MENU ENTRIES ";
inline constexpr std::string_view kHintUpDown =
    " Move UP ARROW OR DOWN ARROW over selection choice then press ENTER ";
inline constexpr std::string_view kHintTypeEntry =
    " TYPE IN ENTRY AND THEN PRESS ENTER FOR NEXT ENTRY ";

bool ShowsHint(const Screen& screen, std::string_view message, int col);

// The bar's items and the column where each highlight text begins.
enum class BarItem { kNone, kMenus, kTools, kExit, kSeveral };
BarItem HighlightedBarItem(const Screen& screen);
BarItem BarItemAt(int position);  // 10, 30, 50
std::string ToString(BarItem item);

// The title screen with its frame, bar, banner, hint and version lines and
// nothing drawn over it (no pull-down, no chooser).
bool ShowsTitleScreen(const Screen& screen);

// The MENUS pull-down with the highlight on `row` (4-9).
bool ShowsPullDown(const Screen& screen, int row);
// The vertical chooser with the highlight on `row` (5-13).
bool ShowsVerticalChooser(const Screen& screen, int row);
bool ShowsNumbersChooser(const Screen& screen);
bool ShowsFunctionKeyChooser(const Screen& screen);
// The horizontal chooser with the highlight at column `position` (3-69).
bool ShowsHorizontalChooser(const Screen& screen, int position);

// Where an emitter asks for its entries.
enum class EntryKind { kVertical, kNumbers, kFunctionKey, kHorizontal };
struct EntryField {
  int row;
  int label_col;
  int text_col;  // the first typed character, after the prompt's blank
};
EntryField EntryFieldOf(EntryKind kind);
std::string EntryLabel(int entry);  // "ENTRY 3.............."
bool ShowsEntryPrompt(const Screen& screen, EntryKind kind, int entry);

// The alternate-key emitter's questions on its hot-letter grid, all on row
// 20: the count, entry i, and the hot-letter position of entry i in the
// first and the second pass.
enum class AltQuestion { kCount, kEntry, kShownAt, kKeyAt };
// The column where the answer's first character goes.
int AltAnswerCol(AltQuestion question);
bool ShowsAltKeyQuestion(const Screen& screen, AltQuestion question, int entry);

// The save chooser with the highlight on `row` (19 or 21).
bool ShowsSaveChooser(const Screen& screen, int row);

bool ShowsClosingScreen(const Screen& screen);

// Letters as they arrive while Caps Lock is on: the case swapped.
std::string WithCapsLock(std::string_view typed);

}  // namespace vantori::e2e
