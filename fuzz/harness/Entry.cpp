/*
 * Passes each libFuzzer input on to the target's run as a view, without copying it.
 */
#include <cstddef>
#include <cstdint>

#include "harness/Target.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::run({reinterpret_cast<const char*>(data), size});
  return 0;
}
