#include <gtest/gtest.h>

#include "ImageTestSupport.h"
#include "foundation/categories/ZXUImageColor.h"
#include "platform/app/Device.h"

using imagetest::RGBA;

namespace {

// A 10 × 10 point image: an opaque grey disc-like square in the middle on transparency.
plat::Image shape(std::uint8_t grey = 128) {
  plat::Data rgba(10 * 10 * 4, 0);
  for (int y = 3; y < 7; ++y) {
    for (int x = 3; x < 7; ++x) {
      std::uint8_t* p = &rgba[(y * 10 + x) * 4];
      p[0] = p[1] = p[2] = grey;
      p[3] = 255;
    }
  }
  return plat::Image::fromPixels(10, 10, std::move(rgba));
}

class ImageColor : public ::testing::Test {
 protected:
  ~ImageColor() override { plat::Device::reset(); }
};

TEST_F(ImageColor, TintingKeepsTheShapeAndItsTransparency) {
  const plat::Color red(1, 0, 0);
  const plat::Image tinted = zxu_imageWithTintColor(shape(), red);
  ASSERT_EQ(tinted.pixelWidth(), 20);  // the screen's scale
  EXPECT_EQ(tinted.scale(), 2);
  EXPECT_EQ(tinted.pixelAt(10, 10), (RGBA{255, 0, 0, 255}));
  EXPECT_EQ(tinted.pixelAt(1, 1)[3], 0);

  // Overlay keeps the image's shading: a dark shape gives a darker tint than a light one.
  const plat::Color violet(0.4, 0.2, 0.9);
  const auto dark = zxu_imageWithGradientTintColor(shape(40), violet).pixelAt(10, 10);
  const auto light = zxu_imageWithGradientTintColor(shape(220), violet).pixelAt(10, 10);
  EXPECT_EQ(dark[3], 255);
  EXPECT_LT(dark[0], light[0]);
  EXPECT_EQ(zxu_imageWithGradientTintColor(shape(), red).pixelAt(1, 1)[3], 0);

  EXPECT_TRUE(zxu_imageWithTintColor(shape(), std::nullopt).samePixels(shape()));
}

TEST_F(ImageColor, ColouringARectangleTouchesOnlyVisiblePixels) {
  const plat::Image source = shape().withScale(2).withOrientation(plat::Image::Orientation::Right);
  const plat::Image out = zxu_imageWithColor(source, plat::Color(0, 0, 1), plat::Rect{{0, 0}, {2.5, 2.5}},
                                             0.5);  // points: 5 pixels
  EXPECT_EQ(out.scale(), 2);
  EXPECT_EQ(out.orientation(), plat::Image::Orientation::Right);
  ASSERT_EQ(out.pixelWidth(), 10);
  EXPECT_EQ(out.pixelAt(0, 0)[3], 0);  // transparent stays transparent
  const auto painted = out.pixelAt(4, 4);
  EXPECT_EQ(painted[3], 255);
  EXPECT_NEAR(painted[0], 64, 2);
  EXPECT_NEAR(painted[2], 191, 2);
  EXPECT_EQ(out.pixelAt(6, 6), (RGBA{128, 128, 128, 255}));  // outside the rectangle
}

TEST_F(ImageColor, SolidColourImagesAndStretchableInsets) {
  const plat::Image solid = zxu_imageWithColor(plat::Color(0, 1, 0, 0.5), plat::Size{3, 2});
  ASSERT_EQ(solid.pixelWidth(), 6);
  ASSERT_EQ(solid.pixelHeight(), 4);
  EXPECT_EQ(solid.pixelAt(5, 3), (RGBA{0, 255, 0, 128}));

  const plat::Image bar = plat::Image::fromPixels(20, 10, plat::Data(20 * 10 * 4, 255));
  struct Case {
    plat::EdgeInsets asked;
    plat::Image::EdgeInsets used;
  };
  const Case cases[] = {
      {{0, 0, 0, 0}, {0, 0, 9, 19}},  // one row and one column in the middle stretch
      {{2, 3, 0, 0}, {2, 3, 7, 16}},
      {{2, 3, 4, 0}, {2, 3, 4, 0}},  // kept when the bottom or the right is set
  };
  for (const auto& c : cases) {
    const plat::Image s = zxu_stretchableImageWithCapInsets(bar, c.asked);
    EXPECT_TRUE(s.isResizable());
    EXPECT_EQ(s.capInsets(), c.used);
  }
}

}  // namespace
