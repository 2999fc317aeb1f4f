// PLAY's music language: a string of commands in, the notes it plays out.
// The settings a string leaves (octave, length, tempo, style, foreground or
// background) stay for the next PLAY.
#pragma once

#include <string_view>
#include <vector>

#include "pc/speaker/note.h"

namespace vantori::pc {

struct MusicState {
  enum class Style { kNormal, kLegato, kStaccato };  // MN, ML, MS
  int octave = 4;    // O, 0-6
  int length = 4;    // L, 1-64: a note is 1/length of a whole note
  int tempo = 120;   // T, 32-255 quarter notes a minute
  Style style = Style::kNormal;
  bool background = false;  // MB; MF is the default

  bool operator==(const MusicState&) const = default;
};

// A string the language does not take: BASIC's "Illegal function call".
// X and = are among them: they take a variable through VARPTR$, which the
// reader refuses by name, so no string that reaches here can hold one.
struct MusicError {};

// The frequency of note 1-84 of the table BASIC uses: N1 is O0 C, N84 is
// O6 B, and O2 A (N34) is 440 Hz.
double NoteHertz(int number);

// The notes of `text`, pauses as notes of 0 Hz. Blanks (and semicolons)
// between commands are passed over; letters may be small. Throws
// MusicError; `state` changes only when the whole string is good, so a bad
// string plays nothing and changes nothing.
std::vector<Note> ParseMusic(std::string_view text, MusicState& state);

}  // namespace vantori::pc
