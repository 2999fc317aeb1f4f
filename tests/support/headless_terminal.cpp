/*
 * Runs a scripted test terminal: keys queue as entries, each Wait hands out the front key plus any
 * chained to it by with_next, and an empty script advances the fake clock instead, except a key
 * wait, which throws ScriptEnded.
 */
#include "tests/support/headless_terminal.h"

#include "console/screen/program_errors.h"

namespace vantori {

HeadlessTerminal::HeadlessTerminal(FakeClock& clock, std::vector<std::string> keys) : clock_(clock) {
  AddKeys(keys);
}

void HeadlessTerminal::AddKeys(const std::vector<std::string>& keys) {
  for (const auto& key : keys) keys_.push_back({key});
}

void HeadlessTerminal::AddKeysTogether(const std::vector<std::string>& keys) {
  for (const auto& key : keys) keys_.push_back({key, true});
  // Clearing the flag on the group's last key stops the chain there, so a key queued later arrives
  // at its own wait.
  if (!keys.empty()) keys_.back().with_next = false;
}

void HeadlessTerminal::Present(const TextScreen& screen) {
  if (frames_.empty() || !(frames_.back() == screen)) frames_.push_back(screen);
  presented_ = screen;
}

std::vector<std::string> HeadlessTerminal::Wait(Clock::Duration timeout, WaitPurpose purpose) {
  if (!keys_.empty()) {
    std::vector<std::string> arrived;
    bool with_next = true;
    while (with_next && !keys_.empty()) {
      arrived.push_back(std::move(keys_.front().key));
      with_next = keys_.front().with_next;
      keys_.pop_front();
    }
    return arrived;
  }
  if (purpose == WaitPurpose::kKey) throw ScriptEnded{};
  clock_.Advance(timeout);
  return {};
}

bool HeadlessTerminal::WaitForInput(Clock::Duration timeout) {
  // The key stays queued; only Wait takes it.
  if (!keys_.empty()) return true;
  clock_.Advance(timeout);
  return false;
}

}  // namespace vantori
