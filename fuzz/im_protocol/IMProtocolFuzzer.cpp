// libFuzzer entry: bytes to the envelope and every schema message parser.
#include <cstddef>
#include <cstdint>

#include "IMProtocolFuzzInput.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  IMProtocolFuzzOne(data, size);
  return 0;
}
