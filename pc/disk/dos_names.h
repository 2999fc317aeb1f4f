// Names as DOS programs write them, apart from any file: the parts of a
// path, the device names BASIC knows, and wildcards. What the names lead to
// on the host is host_disk's.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vantori::pc {

// A path split into its parts: "\" or "/" between them, an optional drive
// letter in front ("C:"; every letter is the one disk). `from_top`: it
// starts at the disk's top directory (a drive letter with "\", or "\").
// The parts are host text (UTF-8), "." and ".." kept as written.
struct DosPath {
  bool from_top = false;
  std::vector<std::string> parts;
};

// Throws DiskError("Bad file name") for an empty name, a character no host
// name can hold (code 0), or a part longer than a host name may be.
DosPath SplitDosPath(std::string_view name);

// Whether `part` holds * or ?.
bool HasWildcard(std::string_view part);

// Whether `name` matches `pattern`: * any run of characters, ? any one,
// letters without regard to case. As in DOS, "*.*" matches a name without
// a dot too, and so does "NAME.*" the bare "NAME"; "*." matches only names
// without one.
bool MatchesWildcard(std::string_view pattern, std::string_view name);

// The devices BASIC opens by name.
enum class Device { kScreen, kKeyboard, kNul, kPrinter, kSerial };
struct DeviceName {
  Device device;
  int number = 0;  // LPT1: to LPT3: (PRN is 1), COM1:, COM2:
};
// The device `name` names ("SCRN:", "cons:", "CON", "LPT2:", "PRN", "NUL"),
// if it names one.
std::optional<DeviceName> DeviceNamed(std::string_view name);

}  // namespace vantori::pc
