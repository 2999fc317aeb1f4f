// PlayTune and WaitTicks on a fake clock: each tune rings the bell once and
// takes its notes' ticks, after the wait for the next tick boundary. Tick k of
// the BIOS timer begins at k / 18.2065 seconds.
#include <chrono>
#include <cmath>
#include <string>

#include <gtest/gtest.h>

#include "console/screen/clock.h"
#include "console/screen/console.h"
#include "console/pc/dos.h"
#include "tests/support/headless_terminal.h"

namespace vantori {
namespace {

using namespace std::chrono_literals;

constexpr double kTicksPerSecond = 18.2065;
// Boundaries are whole nanoseconds; allow for that and for double rounding.
constexpr double kTolerance = 1e-6;

double Seconds(Clock::TimePoint t) { return std::chrono::duration<double>(t.time_since_epoch()).count(); }

double TickBoundary(double tick) { return tick / kTicksPerSecond; }

// A console on a fake clock that starts at `start` (since the clock's epoch).
struct TunePlayer {
  explicit TunePlayer(Clock::Duration start, std::vector<std::string> keys = {}) : term(clock, std::move(keys)) {
    clock.Advance(start);
  }
  FakeClock clock;
  HeadlessTerminal term;
  Console con{term, clock};
};

TEST(TuneTest, TuneSevenTakesTenTicksAfterTheFirstBoundary) {
  TunePlayer player(0s);  // the epoch is a tick boundary
  PlayTune(player.con, 7);
  // One whole tick to reach the next boundary, then ten one-tick notes.
  EXPECT_NEAR(Seconds(player.clock.Now()), TickBoundary(11), kTolerance);
  EXPECT_NEAR(Seconds(player.clock.Now()) - TickBoundary(1), 0.549, 0.001);
  EXPECT_EQ(player.term.bells(), 1);
}

struct TuneCase {
  int tune;
  int ticks;  // after the first boundary
  int bells;
};

class TuneDurationTest : public testing::TestWithParam<TuneCase> {};

TEST_P(TuneDurationTest, RingsOnceAndTakesItsTicksAfterTheNextBoundary) {
  const TuneCase& c = GetParam();
  // Mid-tick, long after the epoch: tick 18207 is the next boundary.
  TunePlayer player(1000s + 10ms);
  PlayTune(player.con, c.tune);
  EXPECT_NEAR(Seconds(player.clock.Now()), TickBoundary(18207 + c.ticks), kTolerance) << "tune " << c.tune;
  EXPECT_EQ(player.term.bells(), c.bells) << "tune " << c.tune;
}

INSTANTIATE_TEST_SUITE_P(AllTunes, TuneDurationTest,
                         testing::Values(TuneCase{1, 5, 1}, TuneCase{2, 5, 1}, TuneCase{3, 5, 1},
                                         TuneCase{4, 5, 1}, TuneCase{5, 5, 1}, TuneCase{6, 4, 1},
                                         TuneCase{7, 10, 1}, TuneCase{8, 8, 1}, TuneCase{9, 6, 1},
                                         TuneCase{10, 7, 1},
                                         // numbers outside 1-10 play nothing but still wait for the tick
                                         TuneCase{0, 0, 0}, TuneCase{11, 0, 0}, TuneCase{-1, 0, 0},
                                         TuneCase{32767, 0, 0}, TuneCase{-32768, 0, 0}));

TEST(TuneTest, StartedMidTickTheFirstWaitEndsAtTheBoundary) {
  TunePlayer player(20ms);
  PlayTune(player.con, 0);
  EXPECT_NEAR(Seconds(player.clock.Now()), TickBoundary(1), kTolerance);  // about 54.9 ms, not 20 + 54.9
  EXPECT_EQ(player.term.bells(), 0);
}

TEST(TuneTest, KeysTypedDuringATuneStayWaiting) {
  TunePlayer player(0s, {"x"});
  PlayTune(player.con, 7);
  EXPECT_NEAR(Seconds(player.clock.Now()), TickBoundary(11), kTolerance);
  EXPECT_EQ(player.con.PollKey(), "x");
}

TEST(WaitTicksTest, NoTicksOrFewerReturnsAtOnce) {
  for (int ticks : {0, -1, -32768}) {
    TunePlayer player(20ms);
    WaitTicks(player.con, ticks);
    EXPECT_EQ(player.clock.Now(), Clock::TimePoint(20ms)) << ticks << " ticks";
  }
}

TEST(WaitTicksTest, StartedOnABoundaryTheFirstTickIsWhole) {
  TunePlayer player(0s);
  WaitTicks(player.con, 1);
  EXPECT_NEAR(Seconds(player.clock.Now()), TickBoundary(1), kTolerance);
}

TEST(WaitTicksTest, BoundariesDoNotDriftOverManyTicks) {
  // 182,065 ticks are exactly 10,000 seconds; rounding each tick to whole
  // nanoseconds would be off by milliseconds by then.
  TunePlayer player(0s);
  for (int i = 0; i < 100; ++i) WaitTicks(player.con, 1);
  WaitTicks(player.con, 182'065 - 100);
  EXPECT_EQ(player.clock.Now(), Clock::TimePoint(10'000s));
}

TEST(WaitTicksTest, CountsCorrectlyOnAClockThatHasRunForMonths) {
  // 10^7 seconds (about 116 days of uptime) is tick 182,065,000 exactly;
  // counting ticks there must not overflow.
  TunePlayer player(10'000'000s);
  WaitTicks(player.con, 3);
  EXPECT_NEAR(Seconds(player.clock.Now()) - 10'000'000.0, 3 / kTicksPerSecond, kTolerance);
}

}  // namespace
}  // namespace vantori
