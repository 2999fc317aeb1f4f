#include "tests/support/test_locale.h"

#include <stdlib.h>

#include <clocale>
#include <cstdlib>
#include <filesystem>
#include <fstream>

namespace vantori {

TestLocale::TestLocale(LocaleRecipe recipe) : recipe_(std::move(recipe)) {
  saved_ = std::setlocale(recipe_.category, nullptr);
  for (const std::string& name : recipe_.installed) {
    if (Use(name)) return;
  }
  std::string dir = (std::filesystem::temp_directory_path() / "vantori-locale-XXXXXX").string();
  if (mkdtemp(dir.data()) == nullptr) return;
  made_dir_ = dir;
  std::string source = recipe_.source;
  if (!recipe_.definition.empty()) {
    source = dir + "/made.def";
    std::ofstream(source) << recipe_.definition;
  }
  const std::string command =
      "localedef -c -i " + source + " -f " + recipe_.charmap + " " + dir + "/xx_XX >/dev/null 2>&1";
  if (std::system(command.c_str()) == -1) return;
  setenv("LOCPATH", dir.c_str(), 1);
  Use("xx_XX");
}

TestLocale::~TestLocale() {
  std::setlocale(recipe_.category, saved_.c_str());
  if (!made_dir_.empty()) {
    unsetenv("LOCPATH");
    std::filesystem::remove_all(made_dir_);
  }
}

bool TestLocale::Use(const std::string& name) {
  active_ = std::setlocale(recipe_.category, name.c_str()) != nullptr && recipe_.fits();
  return active_;
}

}  // namespace vantori
