// A terminal without a terminal, for tests: it keeps what was presented,
// hands out a script of keys one per wait, and lets time pass on a fake
// clock. Waiting for a key when the script is used up ends the run
// (ScriptEnded), so a test runs a screen until its keys are spent.
#pragma once

#include <deque>
#include <string>
#include <vector>

#include "tests/support/fake_clock.h"
#include "console/screen/terminal.h"

namespace vantori {

// The headless terminal's script of keys is used up while the program waits
// for a key: the scripted run is over.
struct ScriptEnded {};

class HeadlessTerminal : public Terminal {
 public:
  explicit HeadlessTerminal(FakeClock& clock, std::vector<std::string> keys = {});

  // Queues more key texts (PC key texts, before Caps Lock), one per wait.
  void AddKeys(const std::vector<std::string>& keys);
  // Queues keys typed in one go, faster than the program reads them: they
  // all arrive at one wait, so those after the first are type-ahead.
  void AddKeysTogether(const std::vector<std::string>& keys);

  void Present(const TextScreen& screen) override;
  std::vector<std::string> Wait(Clock::Duration timeout, WaitPurpose purpose) override;
  bool WaitForInput(Clock::Duration timeout) override;
  void Sleep(Clock::Duration duration) override { clock_.Advance(duration); }
  void DiscardPending() override {}
  void Bell() override { ++bells_; }

  int bells() const { return bells_; }
  const TextScreen& presented() const { return presented_; }
  // Every screen presented that differed from the one before, in order.
  const std::vector<TextScreen>& frames() const { return frames_; }
  std::size_t keys_left() const { return keys_.size(); }

 private:
  struct ScriptedKey {
    std::string key;
    bool with_next = false;  // arrives at the same wait as the key after it
  };

  FakeClock& clock_;
  std::deque<ScriptedKey> keys_;
  TextScreen presented_;
  std::vector<TextScreen> frames_;
  int bells_ = 0;
};

}  // namespace vantori
