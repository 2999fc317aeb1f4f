// The routines that paint straight into the screen's cells: text at a place
// and colour, box frames, and rectangles blanked, filled or recoloured; and
// the Caps Lock switch. They never move the cursor nor change the colour the
// cursor services print with, do not scroll and do not interpret control
// characters.
//
// An attribute of 255 is the keep value: PrintAt, DrawBox, ClearRect and
// FillRect then write only the characters. PaintRect has no keep value.
// Arguments are BASIC integers of which the low byte is used, so callers may
// pass -1 for 255.
#pragma once

#include <string_view>

#include "console/screen/console.h"
#include "console/screen/text_screen.h"

namespace vantori {

inline constexpr int kKeepAttr = 255;

// Writes the text (CP437 bytes) into consecutive cells from (row, col); a text
// longer than the rest of its row goes on at column 1 of the next row.
void PrintAt(TextScreen& screen, std::string_view text, int row, int col, int attr);

// Draws the frame of the rectangle in a box style: 1 single, 2 double,
// 3 double horizontals with single verticals, 4 single horizontals with
// double verticals; any other style's low byte is used for all six
// characters. The inside is not touched.
void DrawBox(TextScreen& screen, int top, int left, int bottom, int right, int style, int attr);

// Every cell of the rectangle becomes a blank in attr.
void ClearRect(TextScreen& screen, int top, int left, int bottom, int right, int attr);

// Every cell of the rectangle becomes `character` in attr. There is one
// display page, so any page value writes to the screen.
void FillRect(TextScreen& screen, int top, int left, int bottom, int right, int attr,
              int character, int page);

// Every cell of the rectangle gets attr; the characters stay.
void PaintRect(TextScreen& screen, int top, int left, int bottom, int right, int attr);

void CapsLockOn(Console& console);
void CapsLockOff(Console& console);

}  // namespace vantori
