#include "generator/menu_key.h"

#include "console/screen/keys.h"

namespace vantori {

int ReadMenuKey(Console& con) {
  std::string key;
  while (key.empty()) key = con.PollKey();
  return KeyCodeOf(key);
}

}  // namespace vantori
