// A locale in force for one category while a test runs: one the system has
// installed, or else one made for the test with localedef in a temporary
// folder (found through LOCPATH). The previous locale comes back at the end.
#pragma once

#include <functional>
#include <string>
#include <vector>

namespace vantori {

struct LocaleRecipe {
  int category;                        // LC_NUMERIC, LC_CTYPE ...
  std::vector<std::string> installed;  // names tried first, in order
  // What localedef makes when none fits: a definition given as text, or
  // else the name of one of the system's sources (such as "en_US").
  std::string definition;
  std::string source;
  std::string charmap;  // such as "ISO-8859-1"
  // True when the locale now in force is the one the test needs.
  std::function<bool()> fits;
};

class TestLocale {
 public:
  explicit TestLocale(LocaleRecipe recipe);
  ~TestLocale();
  TestLocale(const TestLocale&) = delete;
  TestLocale& operator=(const TestLocale&) = delete;

  // False when no installed locale fits and localedef could not make one.
  bool active() const { return active_; }

 private:
  bool Use(const std::string& name);

  LocaleRecipe recipe_;
  std::string saved_;
  std::string made_dir_;
  bool active_ = false;
};

}  // namespace vantori
