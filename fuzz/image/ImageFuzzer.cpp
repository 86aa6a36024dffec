// Picture bytes from outside (PNG and JPEG, told apart by their signature).
#include <cstddef>
#include <cstdint>

#include "platform/image/Image.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const plat::Data bytes(data, data + size);
  plat::Error error;
  const plat::Image image = plat::Image::decode(bytes, 1, &error);
  (void)image;
  return 0;
}
