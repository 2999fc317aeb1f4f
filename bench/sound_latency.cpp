#include "bench/sound_latency.h"

#include <stdlib.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <thread>

#include "basic/interpreter/interpreter.h"
#include "basic/reader/reader.h"
#include "console/screen/console.h"
#include "pc/speaker/alsa_speaker.h"
#include "tests/support/fake_clock.h"
#include "tests/support/headless_terminal.h"

namespace vantori::bench {
namespace {

using Steady = std::chrono::steady_clock;

// One run: the program on a headless console (its wait on a fake clock),
// the sound on `speaker`; the milliseconds until the first samples were
// written, or a negative number when none were within a second.
double OneRun(pc::AlsaSpeaker& speaker) {
  std::atomic<Steady::rep> written{0};
  speaker.OnFirstWrite([&written] { written = Steady::now().time_since_epoch().count(); });
  const basic::Program program = basic::ReadProgram("SOUND 440, 2\r\nEND\r\n");
  FakeClock clock;
  HeadlessTerminal terminal(clock);
  Console console(terminal, clock);
  const Steady::time_point start = Steady::now();
  basic::RunBasicProgram(program, console, {}, nullptr, &speaker);
  const Steady::time_point deadline = start + std::chrono::seconds(1);
  while (written == 0 && Steady::now() < deadline) std::this_thread::sleep_for(std::chrono::microseconds(200));
  if (written == 0) return -1;
  return std::chrono::duration<double, std::milli>(Steady::duration(written.load()) - start.time_since_epoch()).count();
}

}  // namespace

SoundLatency MeasureSoundLatency(int runs) {
  SoundLatency latency{"default device", {}};
  const std::filesystem::path config = std::filesystem::temp_directory_path() / "vantori-bench-asound.conf";
  if (!pc::AlsaSpeaker::Open()) {
    std::ofstream(config) << "pcm.!default { type null }\n";
    setenv("ALSA_CONFIG_PATH", config.c_str(), 1);
    latency.device = "null device (no default device opened)";
  }
  for (int i = 0; i < runs; ++i) {
    // A speaker of its own each run, so each sound starts from silence.
    std::unique_ptr<pc::AlsaSpeaker> speaker = pc::AlsaSpeaker::Open();
    if (!speaker) break;
    const double ms = OneRun(*speaker);
    if (ms >= 0) latency.ms.push_back(ms);
  }
  unsetenv("ALSA_CONFIG_PATH");
  std::error_code ignored;
  std::filesystem::remove(config, ignored);
  return latency;
}

}  // namespace vantori::bench
