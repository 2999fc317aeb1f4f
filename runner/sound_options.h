// vantrun's sound options: whether the sound card plays, and the WAV file
// that records what the program plays.
#pragma once

#include <string>

namespace vantori {

struct SoundOptions {
  enum class Card {
    kAuto,  // the sound card, unless in an SSH session
    kOn,    // --sound: the sound card even in an SSH session
    kOff,   // --no-sound: never the sound card
  };
  Card card = Card::kAuto;
  std::string wav;  // --wav FILE; empty: none
};

// Whether the sound card is tried. In an SSH session (SSH_CONNECTION or
// SSH_TTY set) the sound card is the server's and its speakers are not the
// user's, so only --sound asks for it there.
bool WantsSoundCard(const SoundOptions& options, const char* ssh_connection, const char* ssh_tty);

}  // namespace vantori
