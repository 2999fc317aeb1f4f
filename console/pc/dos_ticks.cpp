// WaitTicks: waiting for the PC's BIOS timer tick, counted on the console's
// clock. The timer ticks 18.2065 times a second; tick k begins at k/18.2065
// seconds after the clock's epoch, so tick boundaries do not drift however
// many waits follow one another, and a wait begun mid-tick ends at the next
// boundary, as on the PC.
#include <chrono>
#include <cstdint>

#include "console/screen/clock.h"
#include "console/screen/console.h"
#include "console/pc/dos.h"

namespace vantori {
namespace {

// 18.2065 ticks a second is 182,065 ticks every 10^13 nanoseconds. Times are
// split into whole periods and a remainder so that no product overflows 64
// bits, however long the clock has been running.
constexpr std::int64_t kTicksPerPeriod = 182'065;
constexpr std::int64_t kNanosPerPeriod = 10'000'000'000'000;

std::int64_t FloorDiv(std::int64_t a, std::int64_t b) {
  const std::int64_t q = a / b;
  return (a % b != 0 && (a < 0) != (b < 0)) ? q - 1 : q;
}

std::int64_t CeilDiv(std::int64_t a, std::int64_t b) { return -FloorDiv(-a, b); }

// The number of the tick running at `t`.
std::int64_t TickAt(Clock::TimePoint t) {
  const std::int64_t ns = std::chrono::duration_cast<std::chrono::nanoseconds>(t.time_since_epoch()).count();
  const std::int64_t periods = FloorDiv(ns, kNanosPerPeriod);
  const std::int64_t rest = ns - periods * kNanosPerPeriod;
  return periods * kTicksPerPeriod + rest * kTicksPerPeriod / kNanosPerPeriod;
}

// The first instant that belongs to tick `tick` (rounded up, so that
// TickAt(TickStart(k)) is k).
Clock::TimePoint TickStart(std::int64_t tick) {
  const std::int64_t periods = FloorDiv(tick, kTicksPerPeriod);
  const std::int64_t rest = tick - periods * kTicksPerPeriod;
  const std::chrono::nanoseconds ns(periods * kNanosPerPeriod + CeilDiv(rest * kNanosPerPeriod, kTicksPerPeriod));
  return Clock::TimePoint(std::chrono::ceil<Clock::Duration>(ns));
}

}  // namespace

void WaitTicks(Console& con, int ticks) {
  if (ticks <= 0) return;
  const Clock::TimePoint deadline = TickStart(TickAt(con.clock().Now()) + ticks);
  con.WaitUntil(deadline);
}

}  // namespace vantori
