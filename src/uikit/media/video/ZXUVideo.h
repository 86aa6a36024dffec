#pragma once
// One recorded video as it travels from the record page to the chat and the microblog composer:
// where the file is, how long it plays, its size and its first frame.

#include <cstdint>
#include <string>

#include "platform/image/Image.h"

struct ZXUVideo {
  std::string filePath;
  double duration = 0;     // seconds
  std::uint64_t size = 0;  // bytes
  plat::Image previewImage;
};
