// vantgen's command line beyond --help and --version: --edit [FILE] and
// --make KIND [OPTION...] [ENTRY...].
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "menu_files/menu_content.h"

namespace vantori {

inline constexpr std::string_view kVantgenUsage =
    "usage: vantgen [--help | --version | --edit [FILE] | --make KIND [OPTION...] [ENTRY...]]";

struct EditRequest {
  std::string file = "KORBELIN.BAS";
};

struct MakeRequest {
  MenuKind kind = MenuKind::kVertical;
  std::vector<std::string> entries;  // as given (UTF-8)
  bool entries_from_input = false;   // none given, or "-": one per line of standard input
  std::optional<std::vector<int>> hot;
  std::string output = "KORBELIN.BAS";  // "-": standard output
};

struct VantgenCommand {
  std::optional<EditRequest> edit;
  std::optional<MakeRequest> make;
};

// A command line vantgen does not take; the message says why.
struct CommandLineError {
  std::string message;
};

// Whether the arguments (without the program's name) ask for --edit or
// --make, which ParseVantgenCommand reads; anything else is the plain
// program's (--help, --version, or nothing).
bool IsFileCommand(const std::vector<std::string>& args);

// Throws CommandLineError.
VantgenCommand ParseVantgenCommand(const std::vector<std::string>& args);

}  // namespace vantori
