// The terminal of the soak: it hands vantgen a seeded random key whenever it
// waits for one, lets time pass on a fake clock, and watches how the program
// waits: how many steps (presents, waits, sleeps) each key takes, and how
// deep the stack is at every wait.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "console/screen/terminal.h"
#include "tests/soak/random_keys.h"
#include "tests/support/fake_clock.h"

namespace vantori::soak {

// The walk has handed out all its keys.
struct WalkEnded {};

// A fault the soak found; its text says what and where.
class SoakFault : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

struct SoakLimits {
  long keys = 10000;
  // Steps the program may take between two keys before it counts as hung.
  long steps_per_key = 5000;
  // How far below the walk's own frame a wait may be; screens piling up on
  // the stack go past it within a few hundred menus.
  std::uintptr_t stack_bytes = 64 * 1024;
  // Frames at a wait, counted from the thread's start. Vantgen's deepest
  // wait is well under this.
  int stack_frames = 64;
};

class SoakTerminal : public Terminal {
 public:
  // `stack_base`: an address in the frame that runs vantgen. `before_key`
  // runs before every key is handed out (the checks of the files).
  SoakTerminal(std::uint64_t seed, SoakLimits limits, FakeClock& clock, const void* stack_base,
               std::function<void()> before_key);

  void Present(const TextScreen& screen) override;
  std::vector<std::string> Wait(Clock::Duration timeout, WaitPurpose purpose) override;
  bool WaitForInput(Clock::Duration timeout) override;
  void Sleep(Clock::Duration duration) override;
  void DiscardPending() override { pending_.reset(); }
  void Bell() override {}

  long keys_handed() const { return keys_handed_; }
  long most_steps_for_a_key() const { return most_steps_; }
  std::uintptr_t deepest_stack() const { return deepest_stack_; }
  int deepest_frames() const { return deepest_frames_; }
  // The last key handed out, for the failure report.
  const std::string& last_key() const { return last_key_; }

 private:
  void Step();
  std::string TakeKey();

  RandomKeys keys_;
  SoakLimits limits_;
  FakeClock& clock_;
  std::uintptr_t stack_base_;
  std::function<void()> before_key_;
  std::optional<std::string> pending_;  // a key WaitForInput saw arrive
  std::string last_key_;
  long keys_handed_ = 0;
  long steps_since_key_ = 0;
  long most_steps_ = 0;
  std::uintptr_t deepest_stack_ = 0;
  int deepest_frames_ = 0;
  std::map<std::vector<void*>, int> depth_at_site_;
};

// A key text as a person reads it: "Down", "F11", "Alt+Q", "'a'", "Enter".
std::string DescribeKey(const std::string& key);

}  // namespace vantori::soak
