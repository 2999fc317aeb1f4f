// Numbers as the bytes a record or a binary file holds them in, as BASIC
// lays them out on a PC: integers and longs in two's complement, singles
// and doubles in IEEE form, least significant byte first. MKI$, MKL$, MKS$
// and MKD$ give these bytes; CVI, CVL, CVS and CVD read them back.
#pragma once

#include <string>
#include <string_view>

#include "basic/builtins/basic_number.h"

namespace vantori::basic {

// The bytes of `value` as a `type` holds it (2, 4, 4 or 8 of them).
// Overflow when it does not fit the type.
std::string NumberBytes(double value, NumberType type);

// The number the first bytes of `bytes` hold as a `type`. Illegal function
// call when there are fewer than the type takes.
double NumberFromBytes(std::string_view bytes, NumberType type);

// How many bytes a `type` takes.
std::size_t NumberSize(NumberType type);

}  // namespace vantori::basic
