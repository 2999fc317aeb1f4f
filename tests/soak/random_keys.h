// A seeded stream of the keys a person might press anywhere in vantgen:
// arrows, Home/End, Enter, Esc, F1-F12, digits, letters in both cases,
// Alt+letters, Backspace, and now and then a long typed line.
#pragma once

#include <cstdint>
#include <deque>
#include <random>
#include <string>

namespace vantori::soak {

class RandomKeys {
 public:
  explicit RandomKeys(std::uint64_t seed) : rng_(seed) {}

  // The next key text (a PC key text, before Caps Lock).
  std::string Next();

  // A number from 0 to n - 1, from the same seeded stream.
  int Below(int n) { return std::uniform_int_distribution<int>(0, n - 1)(rng_); }

 private:
  std::string OneKey();
  void QueueTypedLine(int length);

  std::mt19937_64 rng_;
  std::deque<std::string> typed_;  // the rest of a line being typed
  bool after_enter_ = false;
};

}  // namespace vantori::soak
