#pragma once
// The image-processing filters screens apply to pictures, on the CPU and deterministic.
//
// clampedGaussianBlur is the affine clamp ("CIAffineClamp", identity transform) followed by the
// Gaussian blur ("CIGaussianBlur"), rendered over the input's extent: every pixel outside the
// picture repeats the nearest edge pixel, so the edges do not fade, and the result has the
// input's pixel size, scale and orientation. Here the radius is the Gaussian's σ in pixels of the
// input; the kernel reaches ±3σ. Cost grows with pixels × radius: bound the input first
// (scaledToFit) when it comes from outside.

#include "platform/image/Image.h"

namespace plat {

class ImageFilter {
 public:
  static constexpr double kDefaultBlurRadius = 8;

  // An empty image (or a radius of 0 or less) comes back unchanged.
  static Image clampedGaussianBlur(const Image& image, double radius = kDefaultBlurRadius);
  // The image itself when it fits in maxWidth × maxHeight pixels, else a box-averaged copy that
  // keeps the aspect ratio and the scale and just fits. A bound of 0 or less leaves it unbounded.
  static Image scaledToFit(const Image& image, int maxWidth, int maxHeight);
};

}  // namespace plat
