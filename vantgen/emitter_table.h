// The table of the five emitters, filled in where vantgen is put together:
// the screens below call the emitters only through it.
#pragma once

#include "generator/vantgen.h"

namespace vantori {

EmitterTable DefaultEmitters();

}  // namespace vantori
