#pragma once
// The seeded movies (a microblog post's video, a course's video lesson): one plain video track of
// so many seconds, written by the platform's own movie writer so the app's players read them as
// they read the real services' files.

#include <cstdint>
#include <string>

class DevMovies {
 public:
  // MP4 bytes of a movie of `seconds` seconds at width x height whose first frame is the colour
  // 0xRRGGBB, titled `title` when one is given; "" when it cannot be written.
  static std::string plain(std::int64_t seconds, int width, int height, std::uint32_t rgb,
                           const std::string& title = "");
};
