// One note of the speaker, as the music language and SOUND give it.
#pragma once

#include "console/screen/clock.h"

namespace vantori::pc {

// A tone of `hertz` that sounds for `sounding` and is silent for the rest of
// `length`; hertz 0 is a pause. A note after it starts when `length` ends.
struct Note {
  double hertz = 0;
  Clock::Duration sounding{};
  Clock::Duration length{};

  bool operator==(const Note&) const = default;
};

// The speaker's timer ticks 18.2065 times a second: SOUND's durations are
// counted in them.
inline constexpr double kTicksPerSecond = 18.2065;

}  // namespace vantori::pc
