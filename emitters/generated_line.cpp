#include "emitters/generated_line.h"

#include <stdexcept>

namespace vantori {

GeneratedLine& GeneratedLine::operator<<(std::string_view item) {
  text_ += item;
  return *this;
}

GeneratedLine& GeneratedLine::operator<<(long long value) {
  // std::to_string already puts the minus sign where BASIC puts it; the blank
  // takes its place for other numbers.
  if (value >= 0) text_ += ' ';
  text_ += std::to_string(value);
  text_ += ' ';
  return *this;
}

std::string Blanks(int k) {
  if (k < 0) throw std::invalid_argument("Blanks: negative count " + std::to_string(k));
  return std::string(static_cast<std::size_t>(k), ' ');
}

void AppendLines(std::vector<std::string>& lines, std::initializer_list<std::string_view> fixed) {
  for (std::string_view line : fixed) lines.emplace_back(line);
}

std::string FileBytes(const std::vector<std::string>& lines) {
  std::string bytes;
  for (const std::string& line : lines) {
    bytes += line;
    bytes += "\r\n";
  }
  return bytes;
}

}  // namespace vantori
