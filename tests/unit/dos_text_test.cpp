// The text routines: first character code, SubText's edge cases, integers as
// decimal text.
#include <cstdint>
#include <limits>
#include <string>

#include <gtest/gtest.h>

#include "console/pc/dos.h"

namespace vantori {
namespace {

TEST(DosTextTest, FirstCharCodeGivesTheCodeOfTheFirstCharacter) {
  EXPECT_EQ(FirstCharCode(""), -1);
  EXPECT_EQ(FirstCharCode("A"), 65);
  EXPECT_EQ(FirstCharCode("AB"), 65);
  // An extended key text (0, then the scan code) gives 0; callers look at
  // its last character instead.
  EXPECT_EQ(FirstCharCode(std::string("\0H", 2)), 0);
  // CP437 codes above 127 are not negative.
  EXPECT_EQ(FirstCharCode("\xC9"), 201);
  EXPECT_EQ(FirstCharCode("\xFF"), 255);
}

TEST(DosTextTest, TextLengthCountsBytesIncludingZeros) {
  EXPECT_EQ(TextLength(""), 0);
  EXPECT_EQ(TextLength("HELLO"), 5);
  EXPECT_EQ(TextLength(std::string("\0P", 2)), 2);
}

struct SubTextCase {
  const char* text;
  int start;
  int count;
  const char* expected;
};

class SubTextTest : public testing::TestWithParam<SubTextCase> {};

TEST_P(SubTextTest, TakesThePartAtStart) {
  const SubTextCase& c = GetParam();
  EXPECT_EQ(SubText(c.text, c.start, c.count), c.expected)
      << "SubText(\"" << c.text << "\", " << c.start << ", " << c.count << ")";
}

INSTANTIATE_TEST_SUITE_P(Hello, SubTextTest,
                         testing::Values(
                             // text     start count  result
                             SubTextCase{"HELLO", 1, 5, "HELLO"},
                             SubTextCase{"HELLO", 0, 2, "HE"},      // start 0 counts as 1
                             SubTextCase{"HELLO", 4, 10, "LO"},     // count beyond the end
                             SubTextCase{"HELLO", 5, 1, "O"},       // the last character
                             SubTextCase{"HELLO", 2, -1, "ELLO"},   // negative count: the rest
                             SubTextCase{"HELLO", 2, 0, ""},        // nothing asked for
                             SubTextCase{"HELLO", 6, 1, ""},        // just past the end
                             SubTextCase{"HELLO", 100, 1, ""},
                             SubTextCase{"HELLO", -1, 3, ""},       // negative start counts as beyond
                             SubTextCase{"", 0, 1, ""},             // any start on the empty text
                             SubTextCase{"", 1, 1, ""},
                             SubTextCase{"", -1, -1, ""}));

struct NumberTextCase {
  std::int32_t value;
  const char* expected;
};

class LongToTextTest : public testing::TestWithParam<NumberTextCase> {};

TEST_P(LongToTextTest, WritesDigitsWithAMinusAndNoBlanks) {
  EXPECT_EQ(LongToText(GetParam().value), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Values, LongToTextTest,
                         testing::Values(NumberTextCase{0, "0"}, NumberTextCase{7, "7"},
                                         NumberTextCase{-1, "-1"}, NumberTextCase{10, "10"},
                                         NumberTextCase{-32768, "-32768"},
                                         NumberTextCase{1'000'000'000, "1000000000"},
                                         NumberTextCase{std::numeric_limits<std::int32_t>::max(), "2147483647"},
                                         NumberTextCase{std::numeric_limits<std::int32_t>::min(), "-2147483648"}));

TEST(DosTextTest, LongToTextOfTheMostNegativeValueHasElevenCharacters) {
  EXPECT_EQ(LongToText(std::numeric_limits<std::int32_t>::min()).size(), 11u);
}

TEST(DosTextTest, IntToTextWritesSixteenBitValues) {
  EXPECT_EQ(IntToText(0), "0");
  EXPECT_EQ(IntToText(7), "7");
  EXPECT_EQ(IntToText(-32768), "-32768");
  EXPECT_EQ(IntToText(32767), "32767");
}

}  // namespace
}  // namespace vantori
