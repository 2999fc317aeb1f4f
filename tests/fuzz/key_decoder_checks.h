// Checks that hold for whatever bytes a terminal sends: shared by the fuzz
// target and the seeded random-bytes test.
#pragma once

#include <string>
#include <string_view>

namespace vantori {

// "" when `key` has one of the forms a program may receive: one character
// (never NUL, never DEL, which arrives as Backspace 8), or NUL plus the scan
// code of a key in the key table (or of Shift+Tab 15 and Ctrl+@ 3, which the
// decoder adds). Otherwise what is wrong with it.
std::string KeyTextFault(std::string_view key);

// Decodes `bytes` whole, byte by byte, and with the Esc delay running out at
// points chosen from the bytes, and checks every key text, that the decoder
// holds at most one unfinished key at any time, that pieces decode as the
// whole does, and that Flush() leaves nothing pending. "" when all hold,
// else the first fault found.
std::string KeyDecoderFault(std::string_view bytes);

// The bytes written out readably (\xNN for anything not printable), for
// failure messages.
std::string Printable(std::string_view bytes);

}  // namespace vantori
