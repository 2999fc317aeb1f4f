// WaitKey: a blocking read of one new key as an integer key code.
#include <string>

#include "console/screen/console.h"
#include "console/pc/dos.h"

namespace vantori {

int WaitKey(Console& con) {
  // Keys typed before the question was asked must not answer it.
  con.DiscardTypeAhead();
  const std::string key = con.WaitForKey();
  if (key.empty()) return 0;
  const int ascii = static_cast<unsigned char>(key[0]);
  if (ascii != 0 || key.size() < 2) return ascii;
  return -static_cast<int>(static_cast<unsigned char>(key[1]));
}

}  // namespace vantori
