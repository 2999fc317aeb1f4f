// The text routines: first character code, length, part of a text, and
// integers as decimal text.
#include <cstdint>
#include <string>
#include <string_view>

#include "console/pc/dos.h"

namespace vantori {

int FirstCharCode(std::string_view text) {
  if (text.empty()) return -1;
  return static_cast<unsigned char>(text.front());
}

int TextLength(std::string_view text) { return static_cast<int>(text.size()); }

std::string SubText(std::string_view text, int start, int count) {
  if (start == 0) start = 1;
  const int length = TextLength(text);
  if (start < 0 || start > length) return {};
  const int remaining = length - start + 1;
  const int taken = (count < 0 || count > remaining) ? remaining : count;
  return std::string(text.substr(static_cast<std::size_t>(start - 1), static_cast<std::size_t>(taken)));
}

std::string LongToText(std::int32_t value) {
  const bool negative = value < 0;
  // The magnitude as an unsigned value, so the most negative value has one.
  std::uint32_t magnitude = static_cast<std::uint32_t>(value);
  if (negative) magnitude = 0u - magnitude;
  std::string reversed;
  do {
    reversed.push_back(static_cast<char>('0' + magnitude % 10u));
    magnitude /= 10u;
  } while (magnitude != 0u);
  if (negative) reversed.push_back('-');
  return std::string(reversed.rbegin(), reversed.rend());
}

std::string IntToText(int value) { return LongToText(static_cast<std::int32_t>(value)); }

}  // namespace vantori
