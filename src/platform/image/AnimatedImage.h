#pragma once
// A picture with frames: an animated GIF, each frame as it shows (the earlier frames it builds
// on composed in, as the format's disposal and transparency say), with how long it stays. A
// still picture (PNG, JPEG, a one-frame GIF) is one frame. Image::decode of a GIF gives its
// first frame.

#include <vector>

#include "platform/image/Image.h"

namespace plat {

struct AnimatedImage {
  // A GIF frame without a delay (or under 20 ms) stays this long, as browsers show them.
  static constexpr double kDefaultDelay = 0.1;

  std::vector<Image> frames;
  std::vector<double> delays;  // seconds, one per frame

  bool isEmpty() const { return frames.empty(); }
  // The time of one cycle.
  double duration() const;

  // Decodes GIF, PNG or JPEG bytes; empty with the error when they cannot be.
  static AnimatedImage decode(const Data& bytes, double scale = 1, Error* error = nullptr);
};

}  // namespace plat
