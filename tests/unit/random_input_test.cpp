// Seeded random bytes through the key decoder and through line input, with
// the checks the fuzz targets make: a short, repeatable stand-in for fuzzing
// in the normal suite.
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <random>
#include <string>
#include <string_view>

#include "tests/fuzz/key_decoder_checks.h"
#include "tests/fuzz/line_input_checks.h"

namespace vantori {
namespace {

// Plain random bytes seldom form an escape sequence or a UTF-8 character, so
// half the pieces come from what terminals send for keys.
constexpr std::array<std::string_view, 22> kPieces = {
    "\x1b", "\x1b[", "\x1bO", "\x1b[[", "~", ";", "1;5", "$", "^", "0", "1", "2", "5", "A",
    "\x7f", "\b", "\r", "\xc3", "\xa9", "\xe2\x94", "\x80", "\xf0\x9f",
};

std::string RandomBytes(std::mt19937& random, std::size_t max_length) {
  std::string bytes;
  const std::size_t length = std::uniform_int_distribution<std::size_t>(0, max_length)(random);
  while (bytes.size() < length) {
    if (random() % 2) {
      bytes += kPieces[random() % kPieces.size()];
    } else {
      bytes += static_cast<char>(random() % 256);
    }
  }
  return bytes;
}

TEST(RandomInputTest, KeyDecoderGivesOnlyKeyTableFormsAndHoldsOneUnfinishedKey) {
  const std::uint32_t seed = 11;
  std::mt19937 random(seed);
  for (int run = 0; run < 20000; ++run) {
    const std::string bytes = RandomBytes(random, 64);
    const std::string fault = KeyDecoderFault(bytes);
    ASSERT_EQ(fault, "") << "seed " << seed << ", run " << run << ", bytes " << Printable(bytes);
  }
}

TEST(RandomInputTest, LineInputAnswersWhatWasTyped) {
  const std::uint32_t seed = 11;
  std::mt19937 random(seed);
  for (int run = 0; run < 3000; ++run) {
    std::string data(3, '\0');
    for (char& c : data) c = static_cast<char>(random() % 256);
    // Enough keys now and then to fill a line past its 255 characters.
    data += RandomBytes(random, run % 10 == 0 ? 700 : 60);
    const std::string fault = LineInputFault(data);
    ASSERT_EQ(fault, "") << "seed " << seed << ", run " << run << ", bytes " << Printable(data);
  }
}

}  // namespace
}  // namespace vantori
