// The expected files of tests/golden by name, in order, so a table of
// cases covers every one of them and a new file joins the table by itself.
#pragma once

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "tests/support/file_bytes.h"

namespace vantori {

// The names (without ".bas") of the expected files in `dir`.
inline std::vector<std::string> GoldenNames(const std::filesystem::path& dir) {
  std::vector<std::string> names;
  for (const auto& item : std::filesystem::directory_iterator(dir)) {
    if (item.path().extension() == ".bas") names.push_back(item.path().stem().string());
  }
  std::sort(names.begin(), names.end());
  return names;
}

// The lines of the expected file `name` in `dir`, as vantgen writes them
// (CR LF after each).
inline std::vector<std::string> GoldenLines(const std::filesystem::path& dir, const std::string& name) {
  const std::string bytes = ReadBytes(dir / (name + ".bas"));
  std::vector<std::string> lines;
  for (std::size_t start = 0, end; (end = bytes.find("\r\n", start)) != std::string::npos; start = end + 2) {
    lines.push_back(bytes.substr(start, end - start));
  }
  return lines;
}

}  // namespace vantori
