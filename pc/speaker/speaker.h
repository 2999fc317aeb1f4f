// The seam between a BASIC program and its speaker: notes in, samples out.
// The interpreter hands over each note with the time it starts on the
// program's clock; what the samples reach (the sound card, a WAV file,
// nothing) is the speaker's own business, and tests put a recorder here.
#pragma once

#include "console/screen/clock.h"
#include "pc/speaker/note.h"

namespace vantori::pc {

class Speaker {
 public:
  virtual ~Speaker() = default;

  // Whether what is played can be heard. Where it cannot, BEEP rings the
  // terminal's bell instead.
  virtual bool Audible() const = 0;

  // Plays `note` from `start`: right after the note before it when `start`
  // is when that one ends, else after a silence. Returns at once.
  virtual void Play(const Note& note, Clock::TimePoint start) = 0;

  // Whatever has not played by `at` (now, on the program's clock) is
  // dropped and the sound stops at once.
  virtual void Stop(Clock::TimePoint at) = 0;
};

// No sound at all: no device, an SSH session, or silence asked for.
class SilentSpeaker : public Speaker {
 public:
  bool Audible() const override { return false; }
  void Play(const Note&, Clock::TimePoint) override {}
  void Stop(Clock::TimePoint) override {}
};

// Two speakers that play the same: the sound card and a WAV recording.
class SpeakerPair : public Speaker {
 public:
  SpeakerPair(Speaker& first, Speaker& second) : first_(first), second_(second) {}
  bool Audible() const override { return first_.Audible() || second_.Audible(); }
  void Play(const Note& note, Clock::TimePoint start) override {
    first_.Play(note, start);
    second_.Play(note, start);
  }
  void Stop(Clock::TimePoint at) override {
    first_.Stop(at);
    second_.Stop(at);
  }

 private:
  Speaker& first_;
  Speaker& second_;
};

}  // namespace vantori::pc
