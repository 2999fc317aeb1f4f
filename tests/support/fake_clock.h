// The clock of headless tests.
#pragma once

#include "console/screen/clock.h"

namespace vantori {

// A clock that moves only when told to. The headless terminal advances it
// when the program waits, so timed waits take no real time in tests.
class FakeClock : public Clock {
 public:
  TimePoint Now() const override { return now_; }
  void Advance(Duration d) { now_ += d; }

 private:
  TimePoint now_{};
};

}  // namespace vantori
