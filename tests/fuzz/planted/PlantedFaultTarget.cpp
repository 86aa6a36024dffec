// A decoder with a planted fault: an input that starts with "PLANT" is read one byte past its
// end, the kind of fault the sanitizers catch in a real decoder.
#include <cstddef>
#include <cstdint>
#include <cstring>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  volatile std::uint8_t sum = 0;
  const bool planted = size >= 5 && std::memcmp(data, "PLANT", 5) == 0;
  for (std::size_t i = 0; i < size + (planted ? 1 : 0); ++i)
    sum = sum + data[i];
  return sum == 0 ? 0 : 0;
}
