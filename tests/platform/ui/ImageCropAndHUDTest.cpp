// The image cropper stand-in (what it crops and whom it tells) and the HUD's completion after a
// hide.
#include <gtest/gtest.h>

#include "platform/ui/ImageCropViewController.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/ProgressHUD.h"
#include "support/ui/UIDriver.h"

using namespace plat;
using namespace std::chrono_literals;

namespace {

// Each pixel's red is its column and its green its row.
Image gradient(int width, int height) {
  Data rgba;
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x)
      rgba.insert(rgba.end(), {static_cast<std::uint8_t>(x), static_cast<std::uint8_t>(y), 0, 255});
  return Image::fromPixels(width, height, std::move(rgba), 2);
}

class RecordingCropDelegate : public ImageCropViewControllerDelegate {
 public:
  void imageCropViewControllerDidCancelCrop(ImageCropViewController&) override { ++cancels; }
  void imageCropViewControllerDidCropImage(ImageCropViewController&, const Image& image) override {
    crops.push_back(image);
  }
  int cancels = 0;
  std::vector<Image> crops;
};

class ImageCropAndHUDTest : public ScreenTest {};

TEST_F(ImageCropAndHUDTest, TheCropperHandsOverTheCentredSquareOfThePicture) {
  for (const auto& [width, height, left, top] :
       {std::tuple{6, 4, 1, 0}, std::tuple{3, 5, 0, 1}, std::tuple{2, 2, 0, 0}}) {
    SCOPED_TRACE(std::to_string(width) + "x" + std::to_string(height));
    const Image square = ImageCropViewController::centredSquare(gradient(width, height));
    const int side = std::min(width, height);
    ASSERT_EQ(square.pixelWidth(), side);
    ASSERT_EQ(square.pixelHeight(), side);
    EXPECT_EQ(square.scale(), 2);
    for (int y = 0; y < side; ++y)
      for (int x = 0; x < side; ++x)
        ASSERT_EQ(square.pixelAt(x, y),
                  (std::array<std::uint8_t, 4>{static_cast<std::uint8_t>(x + left),
                                               static_cast<std::uint8_t>(y + top), 0, 255}));
  }
  EXPECT_TRUE(ImageCropViewController::centredSquare(Image()).isEmpty());
}

TEST_F(ImageCropAndHUDTest, TheCropperTellsItsDelegateAndLeavesClosingToItsOpener) {
  const auto delegate = std::make_shared<RecordingCropDelegate>();
  auto cropper =
      std::make_shared<ImageCropViewController>(gradient(6, 4), ImageCropViewController::CropMode::Circle);
  cropper->setDelegate(delegate);
  const auto navigation = ui.showInNavigation(cropper);
  ui.runAnimations();
  ASSERT_TRUE(ui.tap(cropper->chooseButton())) << ui.lastFailure();
  ASSERT_EQ(delegate->crops.size(), 1u);
  EXPECT_TRUE(delegate->crops[0].samePixels(ImageCropViewController::centredSquare(gradient(6, 4))));
  ASSERT_TRUE(ui.tap(cropper->cancelButton())) << ui.lastFailure();
  EXPECT_EQ(delegate->cancels, 1);
  EXPECT_EQ(navigation->topViewController(), cropper);
}

TEST_F(ImageCropAndHUDTest, AHUDsCompletionRunsOnceWhenItHasGone) {
  const auto hud = ProgressHUD::showHUDAddedTo(window, true);
  int done = 0;
  hud->setCompletionBlock([&] { ++done; });
  hud->hide(true, 1);
  time.advance(900ms);
  EXPECT_EQ(done, 0);
  time.advance(100ms);
  EXPECT_EQ(done, 0);  // fading out
  ui.runAnimations();
  EXPECT_EQ(done, 1);

  // Shown again before the fade has ended, it waits for the next hide.
  hud->setCompletionBlock([&] { ++done; });
  hud->show(false);
  hud->hide(true);
  hud->show(false);
  ui.runAnimations();
  EXPECT_EQ(done, 1);
  hud->hide(false);
  EXPECT_EQ(done, 2);
  hud->show(false);
  hud->hide(false);
  EXPECT_EQ(done, 2);
}

}  // namespace
