// What shows the TextScreen and hands over the keys a person types: the
// ncursesw terminal in the programs, the headless twin in tests.
#pragma once

#include <string>
#include <vector>

#include "console/screen/clock.h"
#include "console/screen/text_screen.h"

namespace vantori {

// Why the program waits: for a key (a poll, a line, "any key"), or for time to
// pass (a pause, a tune). The headless terminal ends a scripted run when the
// program waits for a key that the script no longer has.
enum class WaitPurpose { kKey, kTime };

class Terminal {
 public:
  virtual ~Terminal() = default;

  // Shows the screen, sending only what changed since the last call; an
  // unchanged screen costs nothing.
  virtual void Present(const TextScreen& screen) = 0;

  // Waits up to `timeout` (Clock::Duration::max(): without a time limit) for
  // keys and returns those that arrived, each as a PC key text (one
  // character, or character 0 plus the scan code), before Caps Lock is
  // applied. Returns early once a key has arrived, with at most a few hundred
  // keys: the rest stays in the terminal until asked for.
  virtual std::vector<std::string> Wait(Clock::Duration timeout, WaitPurpose purpose) = 0;

  // Waits up to `timeout` until a key is waiting, without taking it, so the
  // key stays for whoever reads next (even a program run after this one).
  // True when one is waiting.
  virtual bool WaitForInput(Clock::Duration timeout) = 0;

  // Lets `duration` pass without taking any input: for a program that has
  // keys enough waiting already. The real terminal also wakes for signals; a
  // terminal on a fake clock moves the clock.
  virtual void Sleep(Clock::Duration duration) = 0;

  // Drops input that has arrived but was not yet taken (type-ahead).
  virtual void DiscardPending() = 0;

  // The program takes no more keys: whatever is typed from now on is for the
  // program that runs next, and arrives as that program's terminal mode would
  // have it. A terminal that changes nothing on arrival has nothing to do.
  virtual void LeaveKeysToTheNextProgram() {}

  // Sounds the bell once: the stand-in for the PC speaker.
  virtual void Bell() = 0;
};

}  // namespace vantori
