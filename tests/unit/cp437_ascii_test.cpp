// What a terminal whose locale cannot show UTF-8 (LANG=C) gets for each
// CP437 code: the screen must match what will be saved, so a character
// without an ASCII look-alike shows as "?", never as a blank.
#include "console/screen/cp437.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace vantori {
namespace {

TEST(Cp437ToAsciiTest, GivesLookAlikesAndAQuestionMarkForTheRest) {
  struct Case {
    std::string what;
    std::vector<int> codes;
    char shown;
  };
  const std::vector<Case> kCases = {
      {"blanks", {0, 32, 255}, ' '},
      {"vertical lines", {179, 186, 180, 185, 195, 204}, '|'},
      {"horizontal lines", {196, 205}, '-'},
      {"corners and crossings", {183, 187, 188, 191, 192, 197, 200, 201, 206, 217, 218}, '+'},
      {"blocks", {176, 177, 178, 219, 220, 221, 222, 223, 254}, '#'},
      {"letters without ASCII look-alikes", {130, 132, 142, 225, 227}, '?'},
      {"symbols", {156, 157, 241, 248, 251}, '?'},
      {"the glyphs of the control codes", {1, 8, 13, 27, 31, 127}, '?'},
  };
  for (const Case& c : kCases) {
    for (int code : c.codes) {
      EXPECT_EQ(Cp437ToAscii(static_cast<std::uint8_t>(code)), c.shown) << c.what << ", code " << code;
    }
  }
  for (int code = 33; code < 127; ++code) {
    EXPECT_EQ(Cp437ToAscii(static_cast<std::uint8_t>(code)), static_cast<char>(code));
  }
}

}  // namespace
}  // namespace vantori
