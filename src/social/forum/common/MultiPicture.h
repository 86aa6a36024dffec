#pragma once
// One remote picture of a forum picture grid. The cells that fill it put the content-service
// download addresses of the picture's entry in `image_big` (size 960) and `image_small` (size 160).

#include <cstdint>
#include <string>

struct MultiPicture {
  std::int64_t _id = 0;  // not read by the grid
  double image_width = 0;
  double image_height = 0;
  std::string image_small;      // thumbnails, and a single picture in normal mode
  std::string image_big;        // a single picture in single-big mode
  std::string image_ext;        // the file type, such as "gif"
  std::int64_t image_type = 0;  // 1: a panorama
  std::string image_web_url;    // not read by the grid

  static constexpr std::int64_t kPanoramaType = 1;
};
