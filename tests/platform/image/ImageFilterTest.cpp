// The clamped Gaussian blur and the bounded copy: sizes kept, edges not faded, light spread
// symmetrically, and huge pictures reduced before any blur.
#include <gtest/gtest.h>

#include "platform/image/ImageFilter.h"

namespace {

plat::Image filled(int width, int height, std::uint8_t value) {
  return plat::Image::fromPixels(width, height,
                                 plat::Data(std::size_t(width) * std::size_t(height) * 4, value), 2);
}

TEST(ImageFilter, TheBlurKeepsTheExtentDoesNotFadeTheEdgesAndSpreadsLightEvenly) {
  // A uniform picture stays uniform up to its edges: the clamp repeats the edge pixels.
  const auto uniform = plat::ImageFilter::clampedGaussianBlur(filled(9, 7, 180));
  ASSERT_EQ(uniform.pixelWidth(), 9);
  ASSERT_EQ(uniform.pixelHeight(), 7);
  EXPECT_EQ(uniform.scale(), 2);
  EXPECT_TRUE(uniform.samePixels(filled(9, 7, 180)));

  // One white pixel in black spreads the same way to each side and loses its peak.
  plat::Data pixels(21 * 21 * 4, 0);
  for (std::size_t i = 3; i < pixels.size(); i += 4)
    pixels[i] = 255;
  for (int c = 0; c < 3; ++c)
    pixels[(10 * 21 + 10) * 4 + std::size_t(c)] = 255;
  const auto spot = plat::ImageFilter::clampedGaussianBlur(plat::Image::fromPixels(21, 21, pixels), 2);
  EXPECT_LT(spot.pixelAt(10, 10)[0], 255);
  EXPECT_GT(spot.pixelAt(10, 10)[0], spot.pixelAt(12, 10)[0]);
  EXPECT_GT(spot.pixelAt(12, 10)[0], 0);
  EXPECT_EQ(spot.pixelAt(12, 10), spot.pixelAt(8, 10));
  EXPECT_EQ(spot.pixelAt(10, 12), spot.pixelAt(10, 8));
  EXPECT_EQ(spot.pixelAt(0, 0)[0], 0);

  EXPECT_TRUE(plat::ImageFilter::clampedGaussianBlur(plat::Image()).isEmpty());
}

TEST(ImageFilter, ALargePictureIsReducedToItsBoundKeepingItsShape) {
  const auto big = filled(400, 200, 90);
  const auto bounded = plat::ImageFilter::scaledToFit(big, 100, 100);
  EXPECT_EQ(bounded.pixelWidth(), 100);
  EXPECT_EQ(bounded.pixelHeight(), 50);
  EXPECT_TRUE(bounded.samePixels(filled(100, 50, 90)));
  EXPECT_EQ(plat::ImageFilter::scaledToFit(big, 400, 0).pixelWidth(), 400);  // already fits
}

}  // namespace
