// Turns the bytes a terminal sends for typed keys into PC key texts (see
// console/keys.h): "A" for A, "\0H" for Up, "\0;" for F1, "\x82" for é.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace vantori {

// A pure parser of the terminal's input bytes: no I/O and no clock.
//
// Typed characters are read in the character set of the locale in force
// (LC_CTYPE): é is one byte under ISO-8859-1 and two under UTF-8, and gives
// CP437 130 either way. The C locale, which names no character set beyond
// ASCII, is read as UTF-8.
//
// Bytes may arrive split anywhere, even inside an escape sequence or a UTF-8
// character; the keys come out the same as if everything had arrived at once.
//
// A lone Esc cannot be told from the start of an escape sequence or of
// Alt+letter until time has passed, so the caller waits for the Esc delay
// (about 25 ms) after bytes that leave Pending() true, and calls Flush() when
// nothing more came.
//
// Terminals disagree on the sequences for Home, End and F1-F4, so every common
// form is accepted: CSI (Esc [), SS3 (Esc O), the "~" forms of VT220 and
// rxvt, and the Linux console's Esc [ [ A-E. Modifier parameters (Esc [1;5A,
// Esc [5;2~) are ignored: the key counts as itself, since a PC program reads
// Ctrl+Up as Up here. A complete sequence that names no known key is dropped
// as a whole, so its bytes never arrive as typed characters.
//
// Beyond the basic keys, the decoder also gives Shift+Tab (Esc [Z) as the PC's
// extended code 15, Ctrl+@ (byte 0) as the PC's extended code 3, and the
// application-keypad keys (Esc O M, Esc O j ... Esc O y) as the characters
// printed on them.
class KeyDecoder {
 public:
  // Takes more input bytes and returns the keys they complete, in order.
  std::vector<std::string> Feed(std::string_view bytes);

  // True when the bytes fed so far end inside an unfinished key: a lone Esc,
  // Esc [ without its final byte, half a UTF-8 character ...
  bool Pending() const;

  // The bytes of the unfinished key, kept until it completes or is flushed:
  // at most one key's start (empty while a too-long sequence is skipped).
  std::string_view Unfinished() const { return pending_; }

  // Ends the unfinished key once the Esc delay passed without more bytes.
  // A lone Esc is the Esc key (27), Esc followed by a letter is Alt+letter
  // (only Esc O can still be waiting: it may begin an SS3 sequence). Anything
  // else unfinished, such as half an escape sequence or half a UTF-8
  // character, is dropped.
  std::vector<std::string> Flush();

 private:
  void TakeByte(char byte, std::vector<std::string>& keys);
  void DecodePending(std::vector<std::string>& keys);

  std::string pending_;  // the start of a key that is not complete yet
  // Set when a control sequence grew longer than any key's: the rest of it,
  // up to its final byte, is dropped without being kept.
  bool skipping_sequence_ = false;
};

}  // namespace vantori
