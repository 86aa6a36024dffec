// The image cropper stand-in (what it crops and whom it tells) and the HUD's completion after a
// hide.
#include <gtest/gtest.h>

#include "platform/ui/Button.h"
#include "platform/ui/ImageCropViewController.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/ProgressHUD.h"
#include "platform/ui/ReadingTime.h"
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

// A text stays its caller's delay, or as long as it takes to read where that is longer: 1 s,
// then 60 ms a Chinese character and 1/15 s any other, capped at 5 s (a longer delay is kept).
TEST_F(ImageCropAndHUDTest, ATextHUDStaysUntilItsTextCanBeRead) {
  std::string longText;
  for (int i = 0; i < 14; ++i)
    longText += "请稍后再试";  // 70 characters: 5.2 s to read
  struct Case {
    std::string text;
    double delay;
    double shown;
  };
  const Case cases[] = {
      {"保存成功", 1.5, 1.5},  // short: the delay
      {"Saved", 2, 2},
      {"密码只能包含字母、数字和~!@#$%^&*()", 1, 1 + 12 * 0.06 + 11.0 / 15},  // longer
      {"The number is registered already.", 1, 1 + 33.0 / 15},
      {"第一行\n第二行", 1, 1 + 6 * 0.06},  // a line end takes no time
      {longText, 1, 5},                     // capped
      {longText, 8, 8},                     // a delay above the cap is kept
  };
  for (const auto& c : cases)
    EXPECT_NEAR(ReadingTime::secondsToShow(c.text, c.delay), c.shown, 1e-9) << c.text;

  // Hidden after 1 s, the rule stays 2.45 s; a busy HUD with the same text goes after 1 s.
  const auto text = ProgressHUD::showHUDAddedTo(window, false);
  text->setMode(ProgressHUD::Mode::Text);
  text->setLabelText(cases[2].text);
  text->hide(false, 1);
  const auto busy = ProgressHUD::showHUDAddedTo(window, false);
  busy->setLabelText(cases[2].text);
  busy->hide(false, 1);
  time.advance(1s);
  EXPECT_FALSE(busy->isShown());
  EXPECT_TRUE(text->isShown());
  time.advance(1450ms);
  EXPECT_TRUE(text->isShown());
  time.advance(10ms);
  EXPECT_FALSE(text->isShown());
}

// A toast too long for one line wraps and shows every word, in its main text as in its details.
TEST_F(ImageCropAndHUDTest, ALongToastShowsItsWordsWhole) {
  const std::string words = "The Internet connection appears to be offline. Check the network settings.";
  const auto toast = ProgressHUD::showHUDAddedTo(window, false);
  toast->setMode(ProgressHUD::Mode::Text);
  toast->setLabelText(words);
  toast->layoutIfNeeded();
  const auto lines = toast->label()->displayedLines();
  ASSERT_GT(lines.size(), 1u);
  std::string shown;
  for (const auto& line : lines) {
    EXPECT_FALSE(line.truncated) << line.text;
    shown += line.text;
  }
  std::string joined = words;
  std::erase(joined, ' ');
  std::erase(shown, ' ');
  EXPECT_EQ(shown, joined);
  EXPECT_LE(toast->label()->frame().maxX(), window->bounds().width());
}

// A notice whose page leaves the window (its screen closes as it says 成功) stays on the window
// until it has been read; a HUD that waits for its page, or one taken out itself, leaves with it.
TEST_F(ImageCropAndHUDTest, ANoticeOutlivesThePageItWasShownOn) {
  const auto page = std::make_shared<View>(window->bounds());
  window->addSubview(page);
  const auto notice = ProgressHUD::showHUDAddedTo(page, false);
  notice->setMode(ProgressHUD::Mode::Text);
  notice->setLabelText("成功");
  notice->setRemoveFromSuperViewOnHide(true);
  notice->hide(false, 1.0);  // 1.12 s to read
  const auto busy = ProgressHUD::showHUDAddedTo(page, false);
  busy->hide(false, 1.0);
  time.advance(500ms);
  page->removeFromSuperview();
  ui.settle();
  EXPECT_EQ(notice->superview().get(), window.get());
  EXPECT_TRUE(notice->isShown());
  EXPECT_EQ(notice->frame(), window->bounds());
  EXPECT_EQ(busy->superview().get(), page.get());
  EXPECT_FALSE(busy->window());
  time.advance(610ms);
  EXPECT_TRUE(notice->isShown());
  time.advance(20ms);
  EXPECT_FALSE(notice->isShown());
  EXPECT_FALSE(notice->superview());

  // Hidden and taken out before its page goes, it stays out.
  window->addSubview(page);
  const auto gone = ProgressHUD::showHUDAddedTo(page, false);
  gone->setMode(ProgressHUD::Mode::Text);
  gone->hide(false, 1.0);
  gone->removeFromSuperview();
  page->removeFromSuperview();
  ui.settle();
  EXPECT_FALSE(gone->superview());
}

// A notice only tells, so the page under it keeps its taps while it reads; a HUD that waits for
// its caller (busy, or a text saying what is under way) holds the page.
TEST_F(ImageCropAndHUDTest, ANoticeLetsEveryTapThroughAndAWaitingHUDHoldsThem) {
  int taps = 0;
  const auto button = std::make_shared<Button>(Rect{{100, 200}, {120, 44}});
  button->addTarget([&](Control&) { ++taps; }, kTouchUpInside);
  window->addSubview(button);
  const auto hud = ProgressHUD::showHUDAddedTo(window, false);
  hud->setMode(ProgressHUD::Mode::Text);
  hud->setLabelText("登录中");
  EXPECT_FALSE(ui.tap(button));  // waits for its caller
  hud->setLabelText("正在清空聊天记录…");
  hud->hide(false, 30);  // a wait with a bound
  EXPECT_FALSE(ui.tap(button));
  hud->setLabelText("缓存已清除");
  hud->hide(false, 1.5);
  ASSERT_TRUE(ui.tap(button)) << ui.lastFailure();
  EXPECT_EQ(taps, 1);
  EXPECT_TRUE(hud->isShown());  // the tap went through; the text still reads out its time
  hud->show(false);             // shown again, it waits for its caller again
  EXPECT_FALSE(ui.tap(button));
  hud->setNotice(true);  // its owner's own timer hides it
  ASSERT_TRUE(ui.tap(button)) << ui.lastFailure();

  hud->setMode(ProgressHUD::Mode::Indeterminate);
  hud->hide(false, 1.5);  // a busy HUD holds the page until it goes
  EXPECT_FALSE(ui.tap(button));
  EXPECT_EQ(taps, 2);
  hud->hide(false);
  ASSERT_TRUE(ui.tap(button)) << ui.lastFailure();
  EXPECT_EQ(taps, 3);
}

}  // namespace
