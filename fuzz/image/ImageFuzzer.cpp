// Picture bytes from outside (PNG, JPEG and GIF, told apart by their signature): the still
// picture and, for GIF, every frame composed on the ones before it.
#include <cstddef>
#include <cstdint>

#include "platform/image/AnimatedImage.h"
#include "platform/image/Image.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const plat::Data bytes(data, data + size);
  plat::Error error;
  const plat::Image image = plat::Image::decode(bytes, 1, &error);
  (void)image;
  const plat::AnimatedImage frames = plat::AnimatedImage::decode(bytes, 1, &error);
  (void)frames;
  return 0;
}
