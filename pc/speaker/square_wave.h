// The sound the PC speaker made: a square wave at the note's frequency,
// rendered note after note as 16-bit samples, a piece at a time so a note of
// an hour costs no more memory than one of a second.
//
// Each note ends on the sample nearest to where the notes so far end in
// time, so lengths never drift however many notes follow one another. The
// wave runs on from one tone into the next without a break; where a tone
// starts from silence or stops into it, it rises or falls over a millisecond
// instead of jumping, which would click.
#pragma once

#include <cstddef>
#include <cstdint>

#include "pc/speaker/note.h"

namespace vantori::pc {

class SquareWave {
 public:
  static constexpr int kDefaultRate = 48000;
  // Tones above this cannot be heard; a program plays one as a pause
  // (SOUND 32767 is BASIC's way of writing a rest).
  static constexpr double kHighestTone = 20000;

  explicit SquareWave(int rate = kDefaultRate);

  int rate() const { return rate_; }

  // The note whose samples come next, after the current one's.
  void Begin(const Note& note);
  // A silence that ends the sound (the tone before falls away in it).
  void BeginSilence(Clock::Duration length) { Begin(Note{0, {}, length}); }
  // Writes up to `room` samples of the current note; returns how many. 0
  // once the note is done.
  std::size_t Fill(std::int16_t* out, std::size_t room);
  std::size_t SamplesLeft() const { return static_cast<std::size_t>(note_end_ - written_); }
  // Whether the last sample written was sounding (a tone that has not
  // fallen away), so a silence after it needs its fall.
  bool Sounding() const { return level_ > 0; }
  // How long the fall after a tone is.
  Clock::Duration Fall() const;
  // A fresh start: nothing sounding, the count of time from zero.
  void Reset();

 private:
  std::int64_t SampleAt(std::int64_t nanos) const;

  int rate_;
  std::int64_t ramp_;          // samples of a rise or a fall
  std::int64_t num_, den_;     // samples per nanosecond, as a reduced fraction
  std::int64_t elapsed_ = 0;   // nanoseconds of the notes begun so far
  std::int64_t written_ = 0;   // samples written
  std::int64_t sound_end_ = 0;  // the sample where the current tone stops
  std::int64_t fall_from_ = 0;  // the sample where it starts to fall
  std::int64_t note_end_ = 0;   // the sample where the current note ends
  double step_ = 0;             // of the phase per sample, in cycles
  double phase_ = 0;            // in cycles, 0 to 1
  double level_ = 0;            // 0 to 1: the rise and fall
};

}  // namespace vantori::pc
