#pragma once
// Facts about a video file at a file address: its duration, its first frame and its size.

#include <cstdint>
#include <string>

#include "platform/image/Image.h"

class ZXUVideoUtility {
 public:
  // Seconds, read without precise timing; 0 when the file cannot be read as a movie.
  static double videoDurationWithURL(const std::string& fileURL);
  // The frame at 0 (timescale 30) with the track's preferred transform applied; an empty image
  // when no frame can be made.
  static plat::Image previewImageWithURL(const std::string& fileURL);
  // Bytes of the file at the address's path; 0 when its attributes cannot be read.
  static std::uint64_t videoSizeWithURL(const std::string& fileURL);
};
