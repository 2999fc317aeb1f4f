// libFuzzer target: vantrun's reader and interpreter fed arbitrary files.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string_view>

#include "tests/fuzz/basic_run_checks.h"

// A non-empty fault is printed to stderr and abort() ends the process, which libFuzzer records as
// a crash and keeps the input for; returning 0 lets the next input run.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  const std::string fault = vantori::BasicRunFault(bytes);
  if (!fault.empty()) {
    std::fprintf(stderr, "BASIC run fault: %s\n", fault.c_str());
    std::abort();
  }
  return 0;
}
