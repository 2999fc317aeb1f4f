// How soon a SOUND statement reaches the sound card: from the start of a
// one-statement program to its first sample written to the device.
#pragma once

#include <string>
#include <vector>

namespace vantori::bench {

struct SoundLatency {
  std::string device;             // the device measured
  std::vector<double> ms;         // one figure a run; empty when none opened
};

// `runs` runs on the machine's default device, or, where none opens, on a
// null device of the benchmark's own configuration.
SoundLatency MeasureSoundLatency(int runs);

}  // namespace vantori::bench
