// --wav FILE: what the program plays, written into a WAV file (16-bit mono
// PCM) as it is played. The sizes in the header are brought up to date after
// every note, so the file is whole however the program ends.
#pragma once

#include <cstdint>
#include <string>

#include "pc/speaker/speaker.h"
#include "pc/speaker/square_wave.h"

namespace vantori::pc {

// A WAV file that cannot be opened or written; `message` says why.
struct WavError {
  std::string message;
};

class WavRecorder : public Speaker {
 public:
  // The silence between two notes is recorded as it was, up to this long: a
  // program that waits an hour for a key between two beeps does not fill
  // the disk with it.
  static constexpr Clock::Duration kLongestSilence = std::chrono::seconds(2);

  // Creates or empties `path`. Throws WavError.
  explicit WavRecorder(const std::string& path, int rate = SquareWave::kDefaultRate);
  ~WavRecorder() override;
  WavRecorder(const WavRecorder&) = delete;
  WavRecorder& operator=(const WavRecorder&) = delete;

  // A recording is heard later, not now: BEEP still rings the bell.
  bool Audible() const override { return false; }
  void Play(const Note& note, Clock::TimePoint start) override;
  void Stop(Clock::TimePoint at) override;

  // Why the recording stopped short (a full disk), or "" while it is whole.
  const std::string& error() const { return error_; }

 private:
  void Render();
  void WriteSamples(const std::int16_t* samples, std::size_t count);
  void UpdateHeader();
  void Fail();  // from errno

  int fd_ = -1;
  SquareWave wave_;
  bool started_ = false;
  bool failed_ = false;         // a write failed: the rest is not recorded
  std::string error_;
  Clock::TimePoint origin_{};   // the clock's time of the recording's first sample
  Clock::TimePoint end_{};      // when the notes recorded so far end
  std::int64_t samples_ = 0;    // in the file
};

}  // namespace vantori::pc
