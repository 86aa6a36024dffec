#include "elearning/exam/helpers/UIImage+BlurGlass.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>

#include "platform/ui/Screen.h"
#include "support/ui/UIDriver.h"

namespace {

// Left half white, right half black: an edge the blur must soften.
plat::Image halves(int width, int height, double scale) {
  plat::Data rgba(static_cast<std::size_t>(width) * height * 4);
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) {
      std::uint8_t* p = &rgba[(static_cast<std::size_t>(y) * width + x) * 4];
      const std::uint8_t v = x < width / 2 ? 255 : 0;
      p[0] = p[1] = p[2] = v;
      p[3] = 255;
    }
  return plat::Image::fromPixels(width, height, std::move(rgba), scale);
}

class BlurGlassTest : public ScreenTest {};

TEST_F(BlurGlassTest, BoxSizeFollowsTheRadiusInPixelsAndIsOdd) {
  EXPECT_EQ(BlurGlass::boxSize(40), 75);  // radius 20 on a 2× screen
  EXPECT_EQ(BlurGlass::boxSize(1), 3);    // 1.88 rounds to 2, made odd
}

TEST_F(BlurGlassTest, WithoutRadiusThePictureIsRedrawnUnderTheTint) {
  const auto picture = halves(20, 10, plat::Screen::main().scale());
  const auto out = BlurGlass::imgBluredWithRadius(picture, 0, plat::Color::white(0, 0.5), 1.8);
  ASSERT_EQ(out.pixelWidth(), 20);
  EXPECT_NEAR(out.pixelAt(0, 0)[0], 128, 1);  // white under half black
  EXPECT_EQ(out.pixelAt(19, 0)[0], 0);
  EXPECT_EQ(out.pixelAt(9, 5)[0], out.pixelAt(0, 5)[0]);  // the edge stays sharp
}

TEST_F(BlurGlassTest, TheBlurSoftensEdgesAndTheMaskLimitsIt) {
  const double scale = plat::Screen::main().scale();
  const auto picture = halves(80, 40, scale);
  const auto blurred = BlurGlass::imgBluredWithRadius(picture, 4, std::nullopt, 1);
  ASSERT_EQ(blurred.pixelWidth(), 80);
  const int beside = blurred.pixelAt(39, 20)[0];
  EXPECT_LT(beside, 250);  // the white side darkens next to the black half
  EXPECT_GT(beside, 100);
  EXPECT_EQ(blurred.pixelAt(0, 20)[0], 255);  // far from the edge nothing changes

  // An opaque top half of the mask: the lower half keeps the sharp picture.
  plat::Data mask(static_cast<std::size_t>(80) * 40 * 4, 0);
  for (int y = 0; y < 20; ++y)
    for (int x = 0; x < 80; ++x)
      mask[(static_cast<std::size_t>(y) * 80 + x) * 4 + 3] = 255;
  const auto maskImage = plat::Image::fromPixels(80, 40, std::move(mask), scale);
  const auto masked = BlurGlass::imgBluredWithRadius(picture, 4, std::nullopt, 1, &maskImage);
  EXPECT_EQ(masked.pixelAt(39, 5)[0], blurred.pixelAt(39, 5)[0]);
  EXPECT_EQ(masked.pixelAt(39, 35)[0], 255);
}

TEST_F(BlurGlassTest, TheDefaultDarkensAndKeepsTheSizeInPoints) {
  const auto picture = halves(40, 20, 1);  // 40×20 points at scale 1
  const auto out = BlurGlass::imgWithBlur(picture);
  EXPECT_DOUBLE_EQ(out.width(), 40);
  EXPECT_DOUBLE_EQ(out.scale(), plat::Screen::main().scale());
  EXPECT_LT(out.pixelAt(0, 0)[0], 110);  // white under black at 0.6
  EXPECT_TRUE(BlurGlass::imgWithBlur(plat::Image()).isEmpty());
}

}  // namespace
