#include "pc/speaker/square_wave.h"

#include <algorithm>
#include <chrono>
#include <numeric>

namespace vantori::pc {
namespace {

// A square wave at full scale is harsh and loud beside other sounds; a
// quarter of it is about as loud as ordinary music.
constexpr double kAmplitude = 8192;

std::int64_t Nanos(Clock::Duration d) { return std::chrono::duration_cast<std::chrono::nanoseconds>(d).count(); }

}  // namespace

SquareWave::SquareWave(int rate) : rate_(rate), ramp_(std::max(1, rate / 1000)) {
  const std::int64_t g = std::gcd(static_cast<std::int64_t>(rate), std::int64_t{1'000'000'000});
  num_ = rate / g;
  den_ = 1'000'000'000 / g;
}

void SquareWave::Reset() {
  elapsed_ = written_ = sound_end_ = fall_from_ = note_end_ = 0;
  phase_ = level_ = 0;
}

Clock::Duration SquareWave::Fall() const {
  return std::chrono::duration_cast<Clock::Duration>(std::chrono::nanoseconds(ramp_ * den_ / num_ + 1));
}

// Rounded to the nearest sample; samples of nanoseconds times the reduced
// rate stay within 64 bits for decades of sound.
std::int64_t SquareWave::SampleAt(std::int64_t nanos) const { return (nanos * num_ + den_ / 2) / den_; }

void SquareWave::Begin(const Note& note) {
  const std::int64_t start = note_end_;
  const Clock::Duration sounding = std::clamp(note.sounding, Clock::Duration::zero(), note.length);
  const bool tone = note.hertz > 0 && note.hertz <= kHighestTone && sounding > Clock::Duration::zero();
  sound_end_ = tone ? SampleAt(elapsed_ + Nanos(sounding)) : start;
  elapsed_ += Nanos(note.length);
  note_end_ = std::max(SampleAt(elapsed_), start);
  // A tone that fills its note runs straight into the next one; one with a
  // rest after it falls away before its end, so the rest is silent.
  fall_from_ = sound_end_ < note_end_ ? std::max(start, sound_end_ - ramp_) : sound_end_;
  if (tone) step_ = note.hertz / rate_;
}

std::size_t SquareWave::Fill(std::int16_t* out, std::size_t room) {
  const double change = 1.0 / static_cast<double>(ramp_);
  std::size_t n = 0;
  for (; n < room && written_ < note_end_; ++n, ++written_) {
    const bool rising = written_ < sound_end_ && written_ < fall_from_;
    level_ = rising ? std::min(1.0, level_ + change) : std::max(0.0, level_ - change);
    if (level_ == 0) {
      out[n] = 0;
      phase_ = 0;  // the next tone starts on a fresh cycle
      continue;
    }
    out[n] = static_cast<std::int16_t>((phase_ < 0.5 ? kAmplitude : -kAmplitude) * level_);
    phase_ += step_;
    if (phase_ >= 1) phase_ -= 1;
  }
  return n;
}

}  // namespace vantori::pc
