// vantrun's reader and interpreter fed a file of arbitrary bytes: shared by
// the fuzz target and the seeded random test of mutated menus.
#pragma once

#include <string>
#include <string_view>

namespace vantori {

// Reads `bytes` as a BASIC file and, when it reads, runs it headless with a
// few keys and a bounded number of statements. Every file must end as a
// read error or a BASIC run-time error with one of BASIC's messages and a
// line of the file, as END on a line of the file, or by waiting for a key
// the script does not have: never with another exception (the sanitizers
// and the fuzzer's own limits catch crashes, stack overflows, memory
// growth and hangs). "" when all hold, else the fault.
std::string BasicRunFault(std::string_view bytes);

}  // namespace vantori
