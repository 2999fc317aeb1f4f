// korbelin, the alternate key sample, run headless: its bar after start, the
// keys that end it and the keys it ignores.
#include <ostream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "console/screen/keys.h"
#include "tests/screens/sample_fixture.h"

namespace vantori {
namespace {

using namespace test_keys;

constexpr int kMenu = 31;  // bright white on blue (15 on 9)

// Row 1 in bright white on blue: the teams and Quit at their columns, every
// other cell the code 0 that blanked the row; rows 2-25 blank.
void ExpectBar(const SampleRun& run) {
  std::string row(80, '\0');
  const struct {
    int col;
    std::string text;
  } kTexts[] = {{2, "Phillies"}, {12, "Cubs"},    {22, "Mets"},  {32, "eXpos"},
                {42, "marLins"}, {52, "piraTes"}, {62, "cArds"}, {72, "Quit"}};
  for (const auto& t : kTexts) row.replace(static_cast<std::size_t>(t.col - 1), t.text.size(), t.text);
  for (int col = 1; col <= 80; ++col) {
    const Cell want{static_cast<std::uint8_t>(row[static_cast<std::size_t>(col - 1)]), kMenu};
    EXPECT_EQ(run.screen().At(1, col), want)
        << "col " << col << ": expected " << DescribeCell(want) << ", found "
        << DescribeCell(run.screen().At(1, col));
  }
  for (int r = 2; r <= 25; ++r) run.ExpectText(r, 1, std::string(80, ' '), 7);
}

TEST(Korbelin, StartShowsTheTeamsAndQuitOnTheTopRow) {
  SampleRun run(korbelin::RunKorbelin, {});
  EXPECT_EQ(run.end, SampleRun::End::kWaiting);
  ExpectBar(run);
  EXPECT_EQ(run.term.presented(), run.screen());
}

// The eight Alt keys end the program, and so do the ordinary characters with
// their codes, since only the last character counts.
const SampleKeyCase kEndingKeys[] = {
    {"AltQ", ExtendedKey(16)}, {"AltP", ExtendedKey(25)}, {"AltC", ExtendedKey(46)},
    {"AltM", ExtendedKey(50)}, {"AltX", ExtendedKey(45)}, {"AltL", ExtendedKey(38)},
    {"AltT", ExtendedKey(20)}, {"AltA", ExtendedKey(30)},
    {"FullStop", "."},         {"Digit2", "2"},           {"Minus", "-"},
    {"Ampersand", "&"},        {"CtrlP", "\x10"},         {"CtrlY", "\x19"},
    {"CtrlT", "\x14"},         {"Code30", "\x1e"},
};

class KorbelinEndingKeys : public testing::TestWithParam<SampleKeyCase> {};

TEST_P(KorbelinEndingKeys, EndTheProgramWithTheBarLeftAsItWas) {
  SampleRun run(korbelin::RunKorbelin, {GetParam().key});
  EXPECT_EQ(run.end, SampleRun::End::kStopped);
  EXPECT_EQ(run.status, 0);
  ExpectBar(run);
}
INSTANTIATE_TEST_SUITE_P(Keys, KorbelinEndingKeys, testing::ValuesIn(kEndingKeys), CaseName{});

TEST(Korbelin, OtherKeysAreIgnored) {
  const SampleRun start(korbelin::RunKorbelin, {});
  SampleRun run(korbelin::RunKorbelin,
                {"q", "Q", "p", "P", "c", "1", "3", ",", kUp, kDown, kLeft, kRight, kEnter, "\x1b",
                 F(1), ExtendedKey(48) /* Alt+B */, ExtendedKey(17) /* Alt+W */});
  EXPECT_EQ(run.end, SampleRun::End::kWaiting);
  EXPECT_EQ(run.screen(), start.screen());
}

}  // namespace
}  // namespace vantori
