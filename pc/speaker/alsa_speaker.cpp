#include "pc/speaker/alsa_speaker.h"

#include <alsa/asoundlib.h>
#include <pthread.h>
#include <signal.h>

#include <algorithm>
#include <cerrno>
#include <vector>

#include "pc/speaker/square_wave.h"

namespace vantori::pc {
namespace {

// The device's buffer: long enough that a busy machine does not starve it,
// short enough that a note starts soon after its statement.
constexpr unsigned kLatencyMicros = 50'000;
// How close to the end of what is written a tone still sounding is let fall.
constexpr Clock::Duration kMargin = std::chrono::milliseconds(5);
// A silence between two notes longer than this is never written: the device
// has stopped by then, and the next note starts the sound afresh.
constexpr Clock::Duration kLongestGap = std::chrono::seconds(1);
// The most the end of a run waits for the music that has been played on the
// program's clock to leave the device.
constexpr Clock::Duration kLongestFinish = std::chrono::milliseconds(150);

using Steady = std::chrono::steady_clock;

// ALSA writes its complaints to standard error, which is the terminal the
// program draws on.
void Quiet(const char*, int, const char*, int, const char*, ...) {}

// Signals belong to the program's own thread, whose handlers wake its
// waits; the sound's thread, and the threads ALSA's plug-ins start, leave
// them to it.
class SignalsBlocked {
 public:
  SignalsBlocked() {
    sigset_t all;
    sigfillset(&all);
    pthread_sigmask(SIG_BLOCK, &all, &saved_);
  }
  ~SignalsBlocked() { pthread_sigmask(SIG_SETMASK, &saved_, nullptr); }
  SignalsBlocked(const SignalsBlocked&) = delete;
  SignalsBlocked& operator=(const SignalsBlocked&) = delete;

 private:
  sigset_t saved_;
};

// The device starts as soon as a period is written, not once its whole
// buffer is full, so a short note plays at once.
bool StartAfterAPeriod(snd_pcm_t* pcm, snd_pcm_uframes_t period) {
  snd_pcm_sw_params_t* sw = nullptr;
  snd_pcm_sw_params_alloca(&sw);
  return snd_pcm_sw_params_current(pcm, sw) >= 0 && snd_pcm_sw_params_set_start_threshold(pcm, sw, period) >= 0 &&
         snd_pcm_sw_params(pcm, sw) >= 0;
}

}  // namespace

// What the sound's thread has written and how it gets more to the device.
class AlsaSpeaker::Stream {
 public:
  explicit Stream(AlsaSpeaker& speaker)
      : speaker_(speaker), pcm_(speaker.pcm_), wave_(speaker.rate_), chunk_(speaker.period_) {}

  bool running() const { return running_; }
  // When the notes written end, on the program's clock.
  Clock::TimePoint end() const { return end_; }

  // How long what was written still plays: what the device says it holds,
  // and at least what the samples written since the sound started add up
  // to, for a device that takes them faster than it plays them (a sound
  // server's, the null device).
  Clock::Duration Buffered() const {
    snd_pcm_sframes_t frames = 0;
    if (snd_pcm_delay(pcm_, &frames) < 0 || frames < 0) frames = 0;
    const auto held = std::chrono::duration<double>(static_cast<double>(frames) / speaker_.rate_);
    const auto written = std::chrono::duration<double>(static_cast<double>(frames_) / speaker_.rate_);
    const auto left = std::max(held, std::chrono::duration<double>(started_ + written - Steady::now()));
    return std::chrono::duration_cast<Clock::Duration>(std::max(left, std::chrono::duration<double>::zero()));
  }

  // Writes `queued` after what was written: at once after the note before
  // when it follows that one, after its silence when it comes later, from
  // the lead's silence when the device had stopped. False when a stop or
  // the end interrupted it.
  bool Write(const Queued& queued) {
    if (!running_) {
      snd_pcm_prepare(pcm_);
      started_ = Steady::now();
      frames_ = 0;
      wave_.Reset();
      wave_.BeginSilence(kLead);
      if (!Render()) return false;
      end_ = queued.start;
      running_ = true;
      first_pending_ = true;
    } else if (queued.start > end_) {
      wave_.BeginSilence(std::min(queued.start - end_, kLongestGap));
      if (!Render()) return false;
    }
    wave_.Begin(queued.note);
    end_ = std::max(end_, queued.start) + queued.note.length;
    if (!Render()) return false;
    // Less than the start threshold written: the device starts now.
    if (snd_pcm_state(pcm_) == SND_PCM_STATE_PREPARED) snd_pcm_start(pcm_);
    return true;
  }

  // The tone that ended the music falls away instead of stopping dead.
  void Fall() {
    if (!wave_.Sounding()) return;
    end_ += wave_.Fall();
    wave_.BeginSilence(wave_.Fall());
    Render();
    if (snd_pcm_state(pcm_) == SND_PCM_STATE_PREPARED) snd_pcm_start(pcm_);
  }

  // Lets what was written play to its end, a short while, then stops.
  void Finish() {
    if (!running_) return;
    Fall();
    std::this_thread::sleep_for(std::min(Buffered() + kMargin, kLongestFinish));
    Halt();
  }

  // Drops what the device holds: it is silent at once.
  void Halt() {
    snd_pcm_drop(pcm_);
    wave_.Reset();
    running_ = false;
  }

 private:
  bool Render() {
    while (const std::size_t n = wave_.Fill(chunk_.data(), chunk_.size())) {
      if (!Send(chunk_.data(), n)) return false;
    }
    return true;
  }

  // Blocks while the device is full, a period at the most; a stop or the
  // end is seen between periods.
  bool Send(const std::int16_t* samples, std::size_t count) {
    while (count > 0) {
      if (speaker_.interrupt_) return false;
      if (broken_) return true;  // the device is gone: the music goes on unheard
      const snd_pcm_sframes_t n = snd_pcm_writei(pcm_, samples, count);
      if (n == -EAGAIN || n == -EINTR) continue;
      if (n < 0) {
        // An underrun (the machine was too busy to keep up) or a device that
        // was suspended starts again; one that was unplugged does not.
        if (snd_pcm_recover(pcm_, static_cast<int>(n), 1) < 0) broken_ = true;
        started_ = Steady::now();
        frames_ = 0;
        continue;
      }
      frames_ += n;
      samples += n;
      count -= static_cast<std::size_t>(n);
      if (first_pending_ && wave_.Sounding()) {
        first_pending_ = false;
        if (speaker_.on_first_write_) speaker_.on_first_write_();
      }
    }
    return true;
  }

  AlsaSpeaker& speaker_;
  snd_pcm_t* pcm_;
  SquareWave wave_;
  std::vector<std::int16_t> chunk_;
  bool running_ = false;        // the device plays, or has samples to play
  bool first_pending_ = false;  // the first samples of a sound are still to be written
  bool broken_ = false;
  Clock::TimePoint end_{};      // when the notes written end, on the program's clock
  Steady::time_point started_{};  // when the sound started, on the machine's clock
  std::int64_t frames_ = 0;     // written since then
};

std::unique_ptr<AlsaSpeaker> AlsaSpeaker::Open(const std::string& device) {
  snd_lib_error_set_handler(Quiet);
  const SignalsBlocked blocked;
  snd_pcm_t* pcm = nullptr;
  // Without waiting for a device another program holds.
  if (snd_pcm_open(&pcm, device.c_str(), SND_PCM_STREAM_PLAYBACK, SND_PCM_NONBLOCK) < 0) return nullptr;
  const int rate = SquareWave::kDefaultRate;
  snd_pcm_uframes_t buffer = 0;
  snd_pcm_uframes_t period = 0;
  if (snd_pcm_nonblock(pcm, 0) < 0 ||
      snd_pcm_set_params(pcm, SND_PCM_FORMAT_S16, SND_PCM_ACCESS_RW_INTERLEAVED, 1, rate, 1, kLatencyMicros) < 0 ||
      snd_pcm_get_params(pcm, &buffer, &period) < 0 || period == 0 || !StartAfterAPeriod(pcm, period)) {
    snd_pcm_close(pcm);
    return nullptr;
  }
  return std::unique_ptr<AlsaSpeaker>(new AlsaSpeaker(pcm, rate, period));
}

AlsaSpeaker::AlsaSpeaker(_snd_pcm* pcm, int rate, unsigned long period) : pcm_(pcm), rate_(rate), period_(period) {
  const SignalsBlocked blocked;
  thread_ = std::thread([this] { Run(); });
}

AlsaSpeaker::~AlsaSpeaker() {
  {
    const std::lock_guard lock(mutex_);
    quit_ = true;
    interrupt_ = true;
  }
  wake_.notify_one();
  thread_.join();
  snd_pcm_close(pcm_);
}

void AlsaSpeaker::Play(const Note& note, Clock::TimePoint start) {
  {
    const std::lock_guard lock(mutex_);
    queue_.push_back({note, start});
  }
  wake_.notify_one();
}

void AlsaSpeaker::Stop(Clock::TimePoint at) {
  {
    const std::lock_guard lock(mutex_);
    queue_.clear();
    stop_ = true;
    stop_at_ = at;
    interrupt_ = true;
  }
  wake_.notify_one();
}

void AlsaSpeaker::Run() {
  Stream stream(*this);
  std::unique_lock lock(mutex_);
  const auto asked = [this] { return !queue_.empty() || stop_ || quit_; };
  for (;;) {
    if (!asked() && stream.running()) {
      // What is written plays on; a note that comes meanwhile follows it
      // without a gap. Near its end a tone still sounding falls away, and
      // once all has played the device is stopped.
      const Clock::Duration left = stream.Buffered();
      if (wake_.wait_for(lock, std::max(left - kMargin, Clock::Duration::zero()), asked)) continue;
      lock.unlock();
      stream.Fall();
      const Clock::Duration tail = stream.Buffered() + kMargin;
      lock.lock();
      if (wake_.wait_for(lock, tail, asked)) continue;
      stream.Halt();
      continue;
    }
    wake_.wait(lock, asked);
    if (quit_) {
      // What the program's clock has played already still leaves the
      // device (the lead's worth), and the last tone falls away.
      interrupt_ = false;
      lock.unlock();
      stream.Finish();
      return;
    }
    if (stop_) {
      stop_ = false;
      interrupt_ = false;
      const Clock::TimePoint at = stop_at_;
      lock.unlock();
      // Music still to come by the program's clock is cut at once; music
      // that has ended by it plays out its last few milliseconds.
      if (stream.end() > at) stream.Halt();
      lock.lock();
      continue;
    }
    const Queued next = queue_.front();
    queue_.pop_front();
    lock.unlock();
    stream.Write(next);
    lock.lock();
  }
}

}  // namespace vantori::pc
