#pragma once
// One picture of a post as the attachment grid shows it, and the server preview of a video.

#include <cstdint>
#include <string>

#include "platform/image/Image.h"

struct MicroBlogImage {
  std::int64_t _id = 0;  // no operation fills it
  double image_width = 0;
  double image_height = 0;
  std::string image_small;  // the 160-pixel rendition's address
  std::string image_big;    // the 960-pixel rendition's address
  std::string image_ext;
  std::int64_t image_type = 0;  // the grid treats 1 specially
  std::string image_web_url;    // no operation fills it
  plat::Image image;
};
