#include "tests/soak/soak_terminal.h"

#include <execinfo.h>

#include <algorithm>
#include <utility>

namespace vantori::soak {

SoakTerminal::SoakTerminal(std::uint64_t seed, SoakLimits limits, FakeClock& clock, const void* stack_base,
                           std::function<void()> before_key)
    : keys_(seed),
      limits_(limits),
      clock_(clock),
      stack_base_(reinterpret_cast<std::uintptr_t>(stack_base)),
      before_key_(std::move(before_key)) {}

// Counts one step of the program between two keys and measures the stack
// where the program waits. Not inlined, so its frame is where it was called.
[[gnu::noinline]] void SoakTerminal::Step() {
  const auto here = reinterpret_cast<std::uintptr_t>(__builtin_frame_address(0));
  const std::uintptr_t depth = stack_base_ > here ? stack_base_ - here : 0;
  deepest_stack_ = std::max(deepest_stack_, depth);
  // Frames, too: a screen loop that piles up screens adds frames on every
  // menu, however small each is.
  void* frames[256];
  const int frame_count = backtrace(frames, 256);
  deepest_frames_ = std::max(deepest_frames_, frame_count);
  // The same place of waiting (the same innermost calls) must always be
  // the same number of frames down: deeper means screens left below it.
  const std::vector<void*> site(frames, frames + std::min(frame_count, 8));
  const auto [seen, first_time] = depth_at_site_.emplace(site, frame_count);
  if (!first_time && seen->second != frame_count) {
    throw SoakFault("a screen waits " + std::to_string(frame_count) + " frames down where it waited " +
                    std::to_string(seen->second) + " frames down before, after " + std::to_string(keys_handed_) +
                    " keys (last key " + DescribeKey(last_key_) + "): screens pile up on the stack");
  }
  if (frame_count > limits_.stack_frames) {
    throw SoakFault("the stack grew to " + std::to_string(frame_count) + " frames after " +
                    std::to_string(keys_handed_) + " keys (last key " + DescribeKey(last_key_) + ")");
  }
  if (depth > limits_.stack_bytes) {
    throw SoakFault("the stack grew to " + std::to_string(depth) + " bytes after " +
                    std::to_string(keys_handed_) + " keys (last key " + DescribeKey(last_key_) + ")");
  }
  if (++steps_since_key_ > limits_.steps_per_key) {
    throw SoakFault("no key taken in " + std::to_string(steps_since_key_) + " steps after key " +
                    std::to_string(keys_handed_) + " (" + DescribeKey(last_key_) + "): a hang");
  }
}

std::string SoakTerminal::TakeKey() {
  if (keys_handed_ >= limits_.keys) throw WalkEnded{};
  before_key_();
  most_steps_ = std::max(most_steps_, steps_since_key_);
  steps_since_key_ = 0;
  ++keys_handed_;
  last_key_ = keys_.Next();
  return last_key_;
}

void SoakTerminal::Present(const TextScreen&) { Step(); }

std::vector<std::string> SoakTerminal::Wait(Clock::Duration timeout, WaitPurpose purpose) {
  Step();
  if (pending_) {
    std::vector<std::string> arrived{std::move(*pending_)};
    pending_.reset();
    return arrived;
  }
  // A wait for a key with no time limit always gets one. A timed wait
  // sometimes ends empty (a poll that finds nothing, a tune played out), and
  // now and then a key arrives during a tune or a pause.
  const bool timed = timeout != Clock::Duration::max();
  const bool key_arrives = purpose == WaitPurpose::kKey ? !timed || keys_.Below(5) != 0 : keys_.Below(10) == 0;
  if (key_arrives) return {TakeKey()};
  if (timed) clock_.Advance(timeout);
  return {};
}

bool SoakTerminal::WaitForInput(Clock::Duration timeout) {
  Step();
  const bool forever = timeout == Clock::Duration::max();
  if (!pending_ && (forever || keys_.Below(3) == 0)) pending_ = TakeKey();
  if (pending_) return true;
  if (timeout != Clock::Duration::max()) clock_.Advance(timeout);
  return false;
}

void SoakTerminal::Sleep(Clock::Duration duration) {
  Step();
  clock_.Advance(duration);
}

std::string DescribeKey(const std::string& key) {
  if (key.size() == 2 && key[0] == '\0') return "scan code " + std::to_string(static_cast<unsigned char>(key[1]));
  if (key == "\r") return "Enter";
  if (key == "\x1b") return "Esc";
  if (key == "\b") return "Backspace";
  return "'" + key + "'";
}

}  // namespace vantori::soak
