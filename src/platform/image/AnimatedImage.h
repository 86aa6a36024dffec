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

  AnimatedImage() = default;
  // A still picture: one frame.
  explicit AnimatedImage(Image still) : frames{std::move(still)}, delays{0} {}

  std::vector<Image> frames;
  std::vector<double> delays;  // seconds, one per frame

  bool isEmpty() const { return frames.empty(); }
  // The first frame (an empty image when there are none).
  Image image() const { return frames.empty() ? Image() : frames.front(); }
  bool isAnimated() const { return frames.size() > 1; }
  static bool isGIF(const Data& bytes);
  // The time of one cycle.
  double duration() const;

  // Decodes GIF, PNG or JPEG bytes; empty with the error when they cannot be.
  static AnimatedImage decode(const Data& bytes, double scale = 1, Error* error = nullptr);
};

}  // namespace plat
