#include "pc/disk/dos_names.h"

#include <climits>
#include <cstddef>

#include "console/screen/ascii_case.h"
#include "console/screen/cp437.h"
#include "pc/disk/disk.h"

namespace vantori::pc {
namespace {


std::string UpperText(std::string_view text) {
  std::string upper(text);
  for (char& c : upper) c = AsciiUpper(c);
  return upper;
}

[[noreturn]] void BadFileName() { throw DiskError{"Bad file name"}; }

bool Glob(std::string_view pattern, std::string_view name) {
  // The classic two-pointer match: on a mismatch, the last * takes one
  // more character. Linear in the lengths, whatever the pattern.
  std::size_t p = 0, n = 0, star = std::string_view::npos, taken = 0;
  while (n < name.size()) {
    if (p < pattern.size() && (pattern[p] == '?' || AsciiUpper(pattern[p]) == AsciiUpper(name[n]))) {
      ++p;
      ++n;
    } else if (p < pattern.size() && pattern[p] == '*') {
      star = p++;
      taken = n;
    } else if (star != std::string_view::npos) {
      p = star + 1;
      n = ++taken;
    } else {
      return false;
    }
  }
  while (p < pattern.size() && pattern[p] == '*') ++p;
  return p == pattern.size();
}

}  // namespace

DosPath SplitDosPath(std::string_view name) {
  DosPath path;
  if (name.empty()) BadFileName();
  if (name.size() >= 2 && name[1] == ':' && ((name[0] >= 'A' && name[0] <= 'Z') || (name[0] >= 'a' && name[0] <= 'z'))) {
    name.remove_prefix(2);
    // "C:" alone, or "C:NAME", is the current directory of the drive,
    // which is this disk's.
  }
  if (!name.empty() && (name[0] == '\\' || name[0] == '/')) path.from_top = true;
  std::size_t at = 0;
  while (at <= name.size()) {
    std::size_t end = name.find_first_of("\\/", at);
    if (end == std::string_view::npos) end = name.size();
    const std::string_view part = name.substr(at, end - at);
    if (!part.empty()) {
      if (part.find('\0') != std::string_view::npos) BadFileName();
      // A program's names are CP437, as it prints them; the host's are UTF-8.
      std::string host = Utf8FromCp437(part);
      if (host.size() > NAME_MAX) BadFileName();
      path.parts.push_back(std::move(host));
    }
    at = end + 1;
  }
  return path;
}

bool HasWildcard(std::string_view part) { return part.find_first_of("*?") != std::string_view::npos; }

bool MatchesWildcard(std::string_view pattern, std::string_view name) {
  if (Glob(pattern, name)) return true;
  if (name.find('.') != std::string_view::npos) return false;
  // For a name without an extension, "NAME.*" (and so "*.*") and "NAME."
  // (and so "*.") stand for the name alone.
  if (pattern.size() >= 2 && pattern.substr(pattern.size() - 2) == ".*") {
    return Glob(pattern.substr(0, pattern.size() - 2), name);
  }
  if (!pattern.empty() && pattern.back() == '.') return Glob(pattern.substr(0, pattern.size() - 1), name);
  return false;
}

std::optional<DeviceName> DeviceNamed(std::string_view name) {
  const std::string upper = UpperText(name);
  struct Named {
    std::string_view name;
    Device device;
    int number;
  };
  // A device with a colon is named with it; CON, PRN and NUL are DOS's own
  // names, with or without one.
  static constexpr Named kDevices[] = {
      {"SCRN:", Device::kScreen, 0},  {"CONS:", Device::kScreen, 0},  {"CON", Device::kScreen, 0},
      {"CON:", Device::kScreen, 0},   {"KYBD:", Device::kKeyboard, 0}, {"NUL", Device::kNul, 0},
      {"NUL:", Device::kNul, 0},      {"LPT1:", Device::kPrinter, 1}, {"LPT2:", Device::kPrinter, 2},
      {"LPT3:", Device::kPrinter, 3}, {"PRN", Device::kPrinter, 1},   {"PRN:", Device::kPrinter, 1},
      {"COM1:", Device::kSerial, 1},  {"COM2:", Device::kSerial, 2},
  };
  for (const Named& named : kDevices) {
    if (named.name == upper) return DeviceName{named.device, named.number};
  }
  // COM1:9600,N,8,1 and the like: the port's settings follow its name.
  if (upper.rfind("COM1:", 0) == 0 || upper.rfind("COM2:", 0) == 0) {
    return DeviceName{Device::kSerial, upper[3] - '0'};
  }
  return std::nullopt;
}

}  // namespace vantori::pc
