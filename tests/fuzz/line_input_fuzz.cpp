// libFuzzer target: a text or number question fed arbitrary bytes as keys.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string_view>

#include "tests/fuzz/key_decoder_checks.h"
#include "tests/fuzz/line_input_checks.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  const std::string fault = vantori::LineInputFault(bytes);
  if (!fault.empty()) {
    std::fprintf(stderr, "line input fault: %s\nbytes: %s\n", fault.c_str(), vantori::Printable(bytes).c_str());
    std::abort();
  }
  return 0;
}
