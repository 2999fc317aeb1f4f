// fistral, the number choice sample, run headless: its screen after start,
// the keys that end it and the keys it ignores.
#include <ostream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "console/screen/keys.h"
#include "tests/screens/sample_fixture.h"

namespace vantori {
namespace {

using namespace test_keys;

constexpr int kMenu = 97;  // blue on brown (1 on 14)

void ExpectMenu(const SampleRun& run) {
  run.ExpectSegments({
      {5, 40, Blocks(25), kMenu},
      {6, 40, "█   1   QUICKBASIC      █", kMenu},
      {7, 40, "█   2   POWERBASIC      █", kMenu},
      {8, 40, "█   3   VISUAL BASIC    █", kMenu},
      {9, 40, "█   4   TRUE BASIC      █", kMenu},
      {10, 40, "█   5   GW BASIC        █", kMenu},
      {11, 40, "█   6   Z BASIC         █", kMenu},
      {12, 40, "█   7   VB FOR DOS      █", kMenu},
      {13, 40, "█   8   GFA BASIC       █", kMenu},
      {14, 40, "█   9   LIBERTY BASIC   █", kMenu},
      {15, 40, "█   0   EXIT PROGRAM    █", kMenu},
      {16, 40, Blocks(25), kMenu},
  });
}

TEST(Fistral, StartShowsTheSolidBoxOverTheBackdrop) {
  SampleRun run(fistral::RunFistral, {});
  EXPECT_EQ(run.end, SampleRun::End::kWaiting);
  ExpectBackdropOutside(run, Rect{5, 40, 16, 64});
  ExpectMenu(run);
  EXPECT_EQ(run.term.presented(), run.screen());
}

// The ten digits end the program, and so do the Alt keys whose scan code is
// a digit's character code, since only the last character counts.
const SampleKeyCase kEndingKeys[] = {
    {"Digit1", "1"}, {"Digit2", "2"}, {"Digit3", "3"}, {"Digit4", "4"},
    {"Digit5", "5"}, {"Digit6", "6"}, {"Digit7", "7"}, {"Digit8", "8"},
    {"Digit9", "9"}, {"Digit0", "0"},
    {"AltB", ExtendedKey(48)}, {"AltN", ExtendedKey(49)}, {"AltM", ExtendedKey(50)},
};

class FistralEndingKeys : public testing::TestWithParam<SampleKeyCase> {};

TEST_P(FistralEndingKeys, EndTheProgramWithTheMenuLeftAsItWas) {
  SampleRun run(fistral::RunFistral, {GetParam().key});
  EXPECT_EQ(run.end, SampleRun::End::kStopped);
  EXPECT_EQ(run.status, 0);
  ExpectMenu(run);
  ExpectBackdropOutside(run, Rect{5, 40, 16, 64});
}
INSTANTIATE_TEST_SUITE_P(Keys, FistralEndingKeys, testing::ValuesIn(kEndingKeys), CaseName{});

// Letters, arrows, Enter, Esc, function keys and Alt keys outside 48-57
// change nothing; the program still waits.
TEST(Fistral, OtherKeysAreIgnored) {
  const SampleRun start(fistral::RunFistral, {});
  SampleRun run(fistral::RunFistral,
                {"a", "Q", "/", ":", kUp, kDown, kLeft, kRight, kHome, kEnd, kEnter, "\x1b", F(1),
                 F(10), ExtendedKey(47) /* Alt+V */, ExtendedKey(16) /* Alt+Q */});
  EXPECT_EQ(run.end, SampleRun::End::kWaiting);
  EXPECT_EQ(run.screen(), start.screen());
}

}  // namespace
}  // namespace vantori
