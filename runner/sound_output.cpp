#include "runner/sound_output.h"

#include <cstdlib>
#include <variant>

namespace vantori {
namespace {

bool Set(const char* value) { return value != nullptr && *value != '\0'; }

bool CodeSounds(const basic::Code& code) {
  for (const basic::Instr& instr : code) {
    if (std::holds_alternative<basic::BeepStmt>(instr.body) || std::holds_alternative<basic::SoundStmt>(instr.body) ||
        std::holds_alternative<basic::PlayStmt>(instr.body)) {
      return true;
    }
  }
  return false;
}

}  // namespace

bool WantsSoundCard(const SoundOptions& options, const char* ssh_connection, const char* ssh_tty) {
  switch (options.card) {
    case SoundOptions::Card::kOn:
      return true;
    case SoundOptions::Card::kOff:
      return false;
    case SoundOptions::Card::kAuto:
      break;
  }
  return !Set(ssh_connection) && !Set(ssh_tty);
}

bool UsesSpeaker(const basic::Program& program) {
  if (CodeSounds(program.module)) return true;
  for (const basic::SubProgram& sub : program.subs) {
    if (CodeSounds(sub.code)) return true;
  }
  return false;
}

SoundOutput::SoundOutput(const SoundOptions& options, bool program_sounds) {
  if (!options.wav.empty()) {
    wav_ = std::make_unique<pc::WavRecorder>(options.wav);
    speaker_ = wav_.get();
  }
  if (program_sounds && WantsSoundCard(options, std::getenv("SSH_CONNECTION"), std::getenv("SSH_TTY"))) {
    card_ = pc::AlsaSpeaker::Open();
  }
  if (card_ && wav_) {
    both_ = std::make_unique<pc::SpeakerPair>(*card_, *wav_);
    speaker_ = both_.get();
  } else if (card_) {
    speaker_ = card_.get();
  }
}

}  // namespace vantori
