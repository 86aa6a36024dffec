#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "ImageTestSupport.h"
#include "foundation/categories/ZXUImageHelper.h"
#include "platform/app/Device.h"
#include "platform/files/Bundle.h"
#include "support/TempSandbox.h"

using imagetest::gradient;
using imagetest::RGBA;

namespace {

class ImageHelper : public TempSandboxTest {
 protected:
  ~ImageHelper() override { plat::Device::reset(); }
  static void setScreen(double width, double height, double scale) {
    auto facts = plat::Device::current();
    facts.screenWidth = width;
    facts.screenHeight = height;
    facts.screenScale = scale;
    plat::Device::set(facts);
  }
  // Writes a PNG of width × height pixels into the bundle's resources.
  void resource(const std::string& name, int width, int height) {
    const std::string folder = sandbox.path("bundle");
    std::filesystem::create_directories(folder);
    plat::Bundle::main().setResourcePath(folder);
    const plat::Data png = gradient(width, height).encodePNG();
    std::ofstream(folder + "/" + name, std::ios::binary)
        .write(reinterpret_cast<const char*>(png.data()), png.size());
  }
};

TEST_F(ImageHelper, ScalingToASizeUsesTheImagesScaleOnlyOnHighResolutionScreens) {
  struct Case {
    double screenScale, imageScale;
    int pixels;
    double scale;
  };
  for (const Case c : {Case{2, 2, 1280, 2}, Case{2, 1, 640, 1}, Case{1, 2, 640, 1}}) {
    setScreen(375, 667, c.screenScale);
    const plat::Image out = zxu_imageScaleToSize(gradient(100, 60, c.imageScale), plat::Size{640, 640});
    EXPECT_EQ(out.pixelWidth(), c.pixels) << c.screenScale << " " << c.imageScale;
    EXPECT_EQ(out.pixelHeight(), c.pixels);
    EXPECT_EQ(out.scale(), c.scale);
  }
}

TEST_F(ImageHelper, ProportionalScalingFitsAndEnlarges) {
  struct Case {
    int width, height;
    plat::Size target;
    int outWidth, outHeight;
  };
  const Case cases[] = {
      {100, 50, {200, 200}, 200, 100},  // smaller images are enlarged
      {1920, 1080, {960, 960}, 960, 540},
      {300, 1000, {240, 240}, 72, 240},
  };
  for (const auto& c : cases) {
    const plat::Image out = zxu_imageScaleWithSameProportion(gradient(c.width, c.height), c.target);
    EXPECT_EQ(out.pixelWidth(), c.outWidth) << c.width << "x" << c.height;
    EXPECT_EQ(out.pixelHeight(), c.outHeight) << c.width << "x" << c.height;
    EXPECT_EQ(out.scale(), 1);
  }
  const plat::Image same = gradient(40, 30);
  EXPECT_TRUE(zxu_imageScaleWithSameProportion(same, plat::Size{40, 30}).samePixels(same));
  EXPECT_EQ(zxu_imageScaleWithSameProportion(plat::Image(), plat::Size{40, 30}).isEmpty(), true);
}

TEST_F(ImageHelper, ShrinkingAveragesInsteadOfPickingPixels) {
  // One-pixel stripes of black and white become grey, not black or white.
  plat::Data rgba(64 * 64 * 4);
  for (int i = 0; i < 64 * 64; ++i) {
    const std::uint8_t v = (i % 64) % 2 ? 255 : 0;
    rgba[i * 4] = rgba[i * 4 + 1] = rgba[i * 4 + 2] = v;
    rgba[i * 4 + 3] = 255;
  }
  const plat::Image out =
      zxu_imageScaleWithSameProportion(plat::Image::fromPixels(64, 64, rgba), plat::Size{8, 8});
  for (int x = 0; x < 8; ++x)
    EXPECT_NEAR(out.pixelAt(x, 4)[0], 128, 2) << x;
}

TEST_F(ImageHelper, CuttingTakesTheTopLeftPixels) {
  const plat::Image picture = imagetest::quadrants(100, 60);
  const plat::Image cut = zxu_imageScaleCut(picture, plat::Size{50, 30});
  ASSERT_EQ(cut.pixelWidth(), 50);
  ASSERT_EQ(cut.pixelHeight(), 30);
  EXPECT_EQ(cut.pixelAt(0, 0), (RGBA{255, 0, 0, 255}));
  EXPECT_EQ(cut.pixelAt(49, 29), (RGBA{255, 0, 0, 255}));
  EXPECT_TRUE(zxu_imageScaleCut(picture, plat::Size{101, 10}).samePixels(picture));  // wider than the image
  EXPECT_TRUE(zxu_imageScaleCut(picture, plat::Size{10, 61}).samePixels(picture));
}

TEST_F(ImageHelper, CompressingStopsAtTheFirstQualityWithinTheBudget) {
  const plat::Image picture = gradient(120, 80);
  const plat::Data best = picture.encodeJPEG(1.0);
  const plat::Image fits = zxu_imageCompress(picture, static_cast<long long>(best.size()));
  EXPECT_TRUE(fits.samePixels(plat::Image::decode(best)));
  const plat::Image lower = zxu_imageCompress(picture, static_cast<long long>(best.size()) - 1);
  EXPECT_FALSE(lower.samePixels(plat::Image::decode(best)));
  EXPECT_EQ(lower.pixelWidth(), 120);
  // Not even the lowest quality fits: the picture itself.
  EXPECT_TRUE(zxu_imageCompress(picture, 10).samePixels(picture));
}

TEST_F(ImageHelper, ScaledAndResizedImagesUseTheScreenScale) {
  setScreen(375, 667, 2);
  const plat::Image half = zxu_scaleImage(gradient(100, 40), 0.5f);
  EXPECT_EQ(half.width(), 50);
  EXPECT_EQ(half.pixelWidth(), 100);
  EXPECT_EQ(half.scale(), 2);

  const plat::Image red = plat::Image::fromPixels(10, 10, plat::Data(400, 255));
  const plat::Image framed = zxu_reSizeImage(red, plat::Size{10, 10});
  ASSERT_EQ(framed.pixelWidth(), 20);
  EXPECT_EQ(framed.pixelAt(1, 1)[3], 0);  // a transparent border of one point (two pixels)
  EXPECT_EQ(framed.pixelAt(10, 1)[3], 0);
  EXPECT_EQ(framed.pixelAt(2, 2), (RGBA{255, 255, 255, 255}));
  EXPECT_EQ(framed.pixelAt(17, 17), (RGBA{255, 255, 255, 255}));
  EXPECT_EQ(framed.pixelAt(18, 18)[3], 0);
}

TEST_F(ImageHelper, BundleImagesPickTheirResolutionVariant) {
  struct Case {
    const char* name;
    std::vector<std::pair<std::string, int>> files;  // name, side in pixels
    double screenScale;
    double points;  // width of the answer; 0: nothing
  };
  const Case cases[] = {
      {"only.png", {{"only@2x.png", 40}}, 2, 20},  // only high resolution: halved
      {"only.png", {{"only@2x.png", 40}}, 1, 20},
      {"both.png", {{"both.png", 20}, {"both@2x.png", 40}}, 2, 20},
      {"both.png", {{"both.png", 24}, {"both@2x.png", 40}}, 1, 24},  // low-resolution screen: plain file
      {"plain.png", {{"plain.png", 30}}, 2, 30},
      {"missing.png", {}, 2, 0},
  };
  for (const auto& c : cases) {
    std::filesystem::remove_all(sandbox.path("bundle"));
    for (const auto& [file, side] : c.files)
      resource(file, side, side);
    setScreen(375, 667, c.screenScale);
    const plat::Image image = zxu_imageFileNamed(c.name);
    EXPECT_EQ(image.width(), c.points) << c.name << " at " << c.screenScale;
    EXPECT_EQ(image.isEmpty(), c.points == 0) << c.name;
  }
}

TEST_F(ImageHelper, ScreenSizedBundleImages) {
  resource("launch.png", 32, 48);
  resource("launch-568h@2x.png", 64, 114);
  resource("launch@2x.png", 64, 96);
  struct Case {
    double width, height;
    const char* name;
    int pixelHeight;
  };
  const Case cases[] = {
      {320, 568, "launch.png", 114}, {320, 480, "launch.png", 96},
      {375, 667, "launch.png", 48},  {320, 568, "launch-568h@2x.png", 114},  // already named for the screen
      {320, 568, "none.png", 0},
  };
  for (const auto& c : cases) {
    setScreen(c.width, c.height, 2);
    EXPECT_EQ(zxu_imageWithFile(c.name).pixelHeight(), c.pixelHeight)
        << c.width << "x" << c.height << " " << c.name;
  }
}

}  // namespace
