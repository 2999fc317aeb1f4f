// A speaker for tests: it keeps the notes it is given, with their starts
// on the program's clock, and the times it was stopped.
#pragma once

#include <vector>

#include "pc/speaker/speaker.h"

namespace vantori::runner_test {

class RecordingSpeaker : public pc::Speaker {
 public:
  struct Played {
    pc::Note note;
    Clock::TimePoint start;
  };

  explicit RecordingSpeaker(bool audible = true) : audible_(audible) {}
  bool Audible() const override { return audible_; }
  void Play(const pc::Note& note, Clock::TimePoint start) override { played.push_back({note, start}); }
  void Stop(Clock::TimePoint at) override { stops.push_back(at); }

  std::vector<Played> played;
  std::vector<Clock::TimePoint> stops;

 private:
  bool audible_;
};

}  // namespace vantori::runner_test
