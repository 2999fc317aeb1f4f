// libFuzzer target: the key decoder fed arbitrary terminal bytes.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string_view>

#include "tests/fuzz/key_decoder_checks.h"

// A fault aborts so that libFuzzer saves the input; the input is printed through Printable, so
// control and high bytes appear as \xNN and the log stays readable.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  const std::string fault = vantori::KeyDecoderFault(bytes);
  if (!fault.empty()) {
    std::fprintf(stderr, "key decoder fault: %s\nbytes: %s\n", fault.c_str(), vantori::Printable(bytes).c_str());
    std::abort();
  }
  return 0;
}
