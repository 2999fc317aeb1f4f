#include <algorithm>
#include <cctype>

#include "console/program_runner.h"

namespace vantori {

void ShowRuntimeError(Console& console, const RuntimeError& error, const std::string& module) {
  std::string upper = module;
  std::transform(upper.begin(), upper.end(), upper.begin(),
                 [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
  if (console.screen().cursor_col != 1) console.EndLine();
  console.PrintItem(error.message() + " in module " + upper + ", " + error.place());
  console.EndLine();
  console.PrintItem("Hit any key to return to system");
  console.DiscardTypeAhead();
  console.WaitForKey();
}

}  // namespace vantori
