// The key step of every menu of the front end.
#pragma once

#include "console/screen/console.h"

namespace vantori {

// Polls until a key comes and returns the code of the LAST character of its
// text: an ordinary key's ASCII code, an extended key's scan code. A menu thus
// cannot tell an extended key from the character with the same code (with
// Caps Lock on, k acts as Left and m as Right).
int ReadMenuKey(Console& con);

}  // namespace vantori
