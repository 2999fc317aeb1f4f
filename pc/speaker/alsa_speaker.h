// The speaker through the sound card: ALSA's default device (which reaches
// PipeWire or PulseAudio where they run), fed by a thread of its own so the
// program never waits for the sound card and the sound never waits for the
// program.
//
// The thread sleeps until a note comes, writes it from a period's worth of
// silence on, and keeps the notes that follow one another in one unbroken
// stream. Once the last note has played the device is stopped and the
// thread sleeps again without a time limit: waiting with nothing to play
// costs no wake-ups.
#pragma once

#include <atomic>
#include <condition_variable>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

#include "pc/speaker/speaker.h"

struct _snd_pcm;

namespace vantori::pc {

class AlsaSpeaker : public Speaker {
 public:
  // Notes are heard this long after their time on the program's clock, so
  // that a PLAY statement that follows one which has just ended still
  // finds sound in the device to follow on from.
  static constexpr Clock::Duration kLead = std::chrono::milliseconds(20);

  // Opens `device` for playing; nullptr where it does not open (no sound
  // card, no permission, no sound server). ALSA's own messages are kept off
  // the terminal.
  static std::unique_ptr<AlsaSpeaker> Open(const std::string& device = "default");
  // Lets the last few milliseconds of what has played by the program's
  // clock leave the device (it lags by kLead), then closes it.
  ~AlsaSpeaker() override;
  AlsaSpeaker(const AlsaSpeaker&) = delete;
  AlsaSpeaker& operator=(const AlsaSpeaker&) = delete;

  bool Audible() const override { return true; }
  void Play(const Note& note, Clock::TimePoint start) override;
  // Cuts the sound at once where notes still play by the program's clock
  // at `at`; music that has ended by then plays out its lead.
  void Stop(Clock::TimePoint at) override;

  // For the benchmark: called on the sound's thread each time the first
  // samples of a sound that starts from silence have been written.
  void OnFirstWrite(std::function<void()> call) { on_first_write_ = std::move(call); }

 private:
  struct Queued {
    Note note;
    Clock::TimePoint start;
  };
  class Stream;

  AlsaSpeaker(_snd_pcm* pcm, int rate, unsigned long period);
  void Run();

  _snd_pcm* pcm_;
  const int rate_;
  const unsigned long period_;  // frames the device takes at a time
  std::function<void()> on_first_write_;

  std::mutex mutex_;
  std::condition_variable wake_;
  std::deque<Queued> queue_;
  bool stop_ = false;
  Clock::TimePoint stop_at_{};
  bool quit_ = false;
  // Set with stop_ or quit_: the thread leaves the note it is writing.
  std::atomic<bool> interrupt_{false};
  std::thread thread_;
};

}  // namespace vantori::pc
