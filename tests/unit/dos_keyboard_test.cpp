// WaitKey: one new key as an ASCII code or minus its scan code.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "console/screen/clock.h"
#include "console/screen/console.h"
#include "console/pc/dos.h"
#include "tests/support/headless_terminal.h"
#include "console/screen/program_errors.h"

namespace vantori {
namespace {

std::string Extended(int scan_code) { return std::string(1, '\0') + static_cast<char>(scan_code); }

struct WaitKeyCase {
  std::string key;
  int expected;
};

class WaitKeyTest : public testing::TestWithParam<WaitKeyCase> {};

TEST_P(WaitKeyTest, GivesTheAsciiCodeOrMinusTheScanCode) {
  FakeClock clock;
  HeadlessTerminal term(clock, {GetParam().key});
  Console con(term, clock);
  EXPECT_EQ(WaitKey(con), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Keys, WaitKeyTest,
                         testing::Values(WaitKeyCase{"a", 97}, WaitKeyCase{"Z", 90},
                                         WaitKeyCase{"\r", 13}, WaitKeyCase{"\x1B", 27},
                                         WaitKeyCase{"\x82", 130},  // é: CP437 codes are not negative
                                         WaitKeyCase{Extended(72), -72},    // Up
                                         WaitKeyCase{Extended(80), -80},    // Down
                                         WaitKeyCase{Extended(71), -71},    // Home
                                         WaitKeyCase{Extended(59), -59},    // F1
                                         WaitKeyCase{Extended(68), -68},    // F10
                                         WaitKeyCase{Extended(16), -16},    // Alt+Q
                                         WaitKeyCase{Extended(134), -134}));  // F12

TEST(WaitKeyTypeAheadTest, AKeyTypedEarlierIsDiscardedAndANewOneAwaited) {
  FakeClock clock;
  HeadlessTerminal term(clock, {"a", "b"});
  Console con(term, clock);
  ASSERT_TRUE(con.KeyWaiting());  // "a" has been typed and is waiting
  EXPECT_EQ(WaitKey(con), 'b');
}

TEST(WaitKeyTypeAheadTest, WaitsForAKeyWhenOnlyTypeAheadWasThere) {
  FakeClock clock;
  HeadlessTerminal term(clock, {"a"});
  Console con(term, clock);
  ASSERT_TRUE(con.KeyWaiting());
  // The only key was typed ahead; WaitKey must wait for another, which the
  // script no longer has.
  EXPECT_THROW(WaitKey(con), ScriptEnded);
}

}  // namespace
}  // namespace vantori
