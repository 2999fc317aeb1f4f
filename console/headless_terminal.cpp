#include "console/headless_terminal.h"

#include "console/program_errors.h"

namespace vantori {

HeadlessTerminal::HeadlessTerminal(FakeClock& clock, std::vector<std::string> keys)
    : clock_(clock), keys_(keys.begin(), keys.end()) {}

void HeadlessTerminal::AddKeys(const std::vector<std::string>& keys) {
  keys_.insert(keys_.end(), keys.begin(), keys.end());
}

void HeadlessTerminal::Present(const TextScreen& screen) {
  if (frames_.empty() || !(frames_.back() == screen)) frames_.push_back(screen);
  presented_ = screen;
}

std::vector<std::string> HeadlessTerminal::Wait(Clock::Duration timeout, WaitPurpose purpose) {
  if (!keys_.empty()) {
    std::vector<std::string> key{std::move(keys_.front())};
    keys_.pop_front();
    return key;
  }
  if (purpose == WaitPurpose::kKey) throw ScriptEnded{};
  clock_.Advance(timeout);
  return {};
}

bool HeadlessTerminal::WaitForInput(Clock::Duration timeout) {
  if (!keys_.empty()) return true;
  clock_.Advance(timeout);
  return false;
}

}  // namespace vantori
