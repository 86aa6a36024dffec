#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>

#include "ImageTestSupport.h"
#include "foundation/categories/ZXUImageHelper.h"
#include "foundation/categories/ZXUImageScenes.h"

using imagetest::gradient;
using imagetest::jpegQualities;

namespace {

struct SceneCase {
  long long scene;
  int width, height;
  int outWidth, outHeight;
  float quality;  // as the rule computes it
};

void PrintTo(const SceneCase& c, std::ostream* os) {
  *os << "scene " << c.scene << " " << c.width << "x" << c.height;
}

class UploadScenes : public ::testing::TestWithParam<SceneCase> {};

TEST_P(UploadScenes, DecideSizeAndQuality) {
  const auto& c = GetParam();
  const plat::Image picture = gradient(c.width, c.height);
  const plat::Data jpeg = zxu_dataWithScaledImageForScenes(picture, c.scene);
  ASSERT_FALSE(jpeg.empty());
  EXPECT_EQ(plat::Image::detectFormat(jpeg), plat::Image::Format::JPEG);
  EXPECT_THAT(jpegQualities(jpeg), ::testing::Contains(std::lround(double(c.quality) * 100)));

  const plat::Image scaled = zxu_scaleImageForScenes(picture, c.scene);
  EXPECT_EQ(scaled.pixelWidth(), c.outWidth);
  EXPECT_EQ(scaled.pixelHeight(), c.outHeight);
  EXPECT_EQ(scaled.scale(), 1);
  EXPECT_TRUE(scaled.samePixels(plat::Image::decode(jpeg)));  // the image rule decodes the same bytes
}

INSTANTIATE_TEST_SUITE_P(
    Table, UploadScenes,
    ::testing::Values(
        // Avatars: drawn into the square, quality from the area ratio.
        SceneCase{0, 320, 320, 640, 640, 0.51f * 0.5f}, SceneCase{0, 1280, 960, 640, 640, 0.51f},
        SceneCase{1, 70, 70, 140, 140, 0.51f * 0.5f},
        // Chat and microblog pictures: at most 960; long pictures keep their size.
        SceneCase{2, 1920, 1080, 960, 540, 0.51f}, SceneCase{2, 480, 480, 480, 480, 0.51f * 0.5f},
        SceneCase{2, 1000, 5000, 1000, 5000, 368640.0f / 5000000.0f},
        SceneCase{2, 300, 1200, 300, 1200, 0.4f},
        // Thumbnails: at most 200; long pictures cut three to one and fitted into 198.
        SceneCase{3, 100, 500, 66, 198, 0.51f}, SceneCase{3, 500, 100, 198, 66, 0.51f},
        SceneCase{3, 400, 300, 200, 150, 0.51f}, SceneCase{3, 100, 80, 100, 80, 0.51f * 0.5f},
        // Panoramas: at most 2048.
        SceneCase{4, 4096, 1024, 2048, 512, 0.51f}, SceneCase{4, 1000, 500, 1000, 500, 0.51f}));

TEST(UploadScenes, TheUploadedPictureShowsWhatTheOriginalShowed) {
  // Scaled: each quadrant keeps its colour and place.
  const plat::Image shrunk = plat::Image::decode(zxu_dataWithScaledImageForScenes(
      imagetest::quadrants(1920, 1080), ZXUImageCompressTypeWeiboAndIMOrigin));
  ASSERT_EQ(shrunk.pixelWidth(), 960);
  const struct {
    int x, y;
    imagetest::RGBA colour;
  } probes[] = {{240, 135, {255, 0, 0, 255}},
                {720, 135, {0, 255, 0, 255}},
                {240, 405, {0, 0, 255, 255}},
                {720, 405, {255, 255, 255, 255}}};
  for (const auto& p : probes) {
    for (int c = 0; c < 3; ++c)
      EXPECT_NEAR(shrunk.pixelAt(p.x, p.y)[c], p.colour[c], 12) << p.x << "," << p.y;
  }
  // Kept at its size: the pixels come back close to the original.
  const plat::Image original = gradient(600, 400);
  const plat::Image kept =
      plat::Image::decode(zxu_dataWithScaledImageForScenes(original, ZXUImageCompressTypePanorama));
  ASSERT_EQ(kept.pixelWidth(), 600);
  double error = 0;
  for (std::size_t i = 0; i < original.pixels().size(); ++i) {
    if (i % 4 != 3) error += std::abs(int(original.pixels()[i]) - int(kept.pixels()[i]));
  }
  EXPECT_LT(error / (600 * 400 * 3), 8.0);  // a different picture would be far off
}

TEST(UploadScenes, OtherScenesChangeNothing) {
  const plat::Image picture = gradient(30, 20);
  for (long long scene : {-1, 5, 100}) {
    EXPECT_TRUE(zxu_scaleImageForScenes(picture, scene).samePixels(picture)) << scene;
    EXPECT_TRUE(zxu_dataWithScaledImageForScenes(picture, scene).empty()) << scene;
  }
}

TEST(UploadScenes, QualityFollowsTheLinearSizeBelowTheReference) {
  EXPECT_FLOAT_EQ(zxu_imageQualityForAreaRatio(0.25f), 0.255f);
  EXPECT_FLOAT_EQ(zxu_imageQualityForAreaRatio(1), 0.51f);
  EXPECT_FLOAT_EQ(zxu_imageQualityForAreaRatio(9), 0.51f);
  EXPECT_DOUBLE_EQ(double(zxu_imageQualityForAreaRatio(4)), 0.5099999904632568);
}

TEST(BlogRule, FitsIntoTheListAndCutsLongPictures) {
  struct Case {
    int width, height, outWidth, outHeight;
  };
  const Case cases[] = {
      {200, 100, 200, 100},  // small enough
      {480, 240, 240, 120},  // fitted into 240
      {300, 900, 80, 240},   // three to one is still fitted
      {100, 500, 70, 240},   // a strip from the top
      {500, 100, 70, 14},    // fitted strip lower than 240: the cut leaves it
  };
  for (const auto& c : cases) {
    const plat::Image out = zxu_imageScaleForBlog(gradient(c.width, c.height));
    EXPECT_EQ(out.pixelWidth(), c.outWidth) << c.width << "x" << c.height;
    EXPECT_EQ(out.pixelHeight(), c.outHeight) << c.width << "x" << c.height;
    const plat::Data jpeg = dataWithImageScaleForBlog(gradient(c.width, c.height));
    EXPECT_THAT(jpegQualities(jpeg), ::testing::Contains(51));
  }
}

TEST(LongPictureRules, KeepTheSizeOrDrawIntoTheStrip) {
  const plat::Image picture = gradient(132, 396);
  const plat::Image same = zxu_imageCompressForLongImageWithEdgeSame(picture);
  EXPECT_EQ(same.pixelWidth(), 132);
  EXPECT_EQ(same.pixelHeight(), 396);
  const plat::Image strip = zxu_imageCompressForLongImageWithEdge66x198(picture);
  EXPECT_EQ(strip.pixelWidth(), 66);
  EXPECT_EQ(strip.pixelHeight(), 198);
  // Pictures that show small stay as they are; others are fitted.
  EXPECT_TRUE(zxu_imageMiddlePresent(picture, plat::Size{300, 800}).samePixels(picture));
  const plat::Image fitted = zxu_imageMiddlePresent(picture, plat::Size{100, 100});
  EXPECT_EQ(fitted.pixelWidth(), 33);
  EXPECT_EQ(fitted.pixelHeight(), 100);
}

TEST(Rotation, TurnsThePixelsAboutTheirCentre) {
  const plat::Image turned = zxu_rotateImage(imagetest::quadrants(100, 50), M_PI / 2);
  ASSERT_EQ(turned.pixelWidth(), 50);
  ASSERT_EQ(turned.pixelHeight(), 100);
  EXPECT_EQ(turned.scale(), 1);
  // A quarter turn clockwise: the bottom left comes to the top left.
  EXPECT_EQ(turned.pixelAt(10, 10), (imagetest::RGBA{0, 0, 255, 255}));
  EXPECT_EQ(turned.pixelAt(40, 10), (imagetest::RGBA{255, 0, 0, 255}));
  EXPECT_EQ(turned.pixelAt(40, 90), (imagetest::RGBA{0, 255, 0, 255}));
  EXPECT_EQ(turned.pixelAt(10, 90), (imagetest::RGBA{255, 255, 255, 255}));

  const plat::Image tilted = zxu_rotateImage(imagetest::quadrants(100, 100), M_PI / 4);
  EXPECT_EQ(tilted.pixelWidth(), 141);
  EXPECT_EQ(tilted.pixelAt(0, 0)[3], 0);  // corners of the bounding box stay transparent
}

}  // namespace
