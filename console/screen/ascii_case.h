// Letters compared as DOS compares names and BASIC its keywords: A-Z and
// a-z alike, every other byte (CP437's accented letters too) as it is.
#pragma once

#include <cstddef>
#include <string_view>

namespace vantori {

inline char AsciiUpper(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }

inline bool SameIgnoringCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (AsciiUpper(a[i]) != AsciiUpper(b[i])) return false;
  }
  return true;
}

}  // namespace vantori
