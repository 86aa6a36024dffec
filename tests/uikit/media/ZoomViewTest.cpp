/*
 * Checks one page of the picture browser: how it fits and centres a picture, reacts to taps,
 * presses and rotations, shows download progress, and is emptied for reuse. The page asks its
 * delegate for the decoded image and for the queue on which it delays single taps, so the test
 * delegate provides both and counts what comes back. Time is moved by hand, which makes the delay
 * exact. Most expected numbers come from a page of 320 by 480 points.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "platform/app/Device.h"
#include "platform/notify/NotificationCenter.h"
#include "support/ui/UIDriver.h"
#include "uikit/media/MediaFixtures.h"
#include "uikit/media/browser/QYVMultiPhotoZoomView.h"

namespace {

constexpr double kPi = std::numbers::pi;

// Owns the queue of delayed calls that the page uses through a reference, so it has to outlive the
// page's pending work; the fixture holds it for the whole test.
class PageDelegate : public QYVMultiPhotoZoomViewDelegate {
 public:
  // Hands out just what is already decoded and starts no loading. An item without a picture, or a
  // null item, gives an empty image.
  plat::Image imageForPhoto(const QYVMultiPhotoPtr& photo) override {
    return photo ? photo->underlyingImage() : plat::Image();
  }
  void singleClickForQYVMultiPhotoZoomView() override { ++singleClicks; }
  void longPressForQYVMultiPhotoZoomView() override { ++longPresses; }
  void cancelPreviousPerformRequests() override { calls.cancelAll(); }
  void setPagingScrollEnabled(bool enabled) override { paging.push_back(enabled); }
  QYVDelayedCalls& delayedCalls() override { return calls; }

  int singleClicks = 0;
  int longPresses = 0;
  std::vector<bool> paging;
  QYVDelayedCalls calls;
};

// An item whose cancellations are counted.
class WatchedPhoto : public QYVMultiPhoto {
 public:
  WatchedPhoto() : QYVMultiPhoto(Private{}, plat::Image(), std::string("https://127.0.0.1:1/x.png")) {}
  // Counts without passing the call on to the base class, so the number is exactly how often the
  // page asked.
  void cancelAnyLoading() override { ++cancels; }
  int cancels = 0;
};

// The underlying image is set explicitly because that is what the test delegate returns; with it,
// the page can show the picture at once.
QYVMultiPhotoPtr loaded(const plat::Image& image) {
  auto photo = QYVMultiPhoto::photoWithImage(image);
  photo->setUnderlyingImage(image);
  return photo;
}

// Left half red, right half blue.
plat::Image twoColours(int w, int h) {
  // Four bytes a pixel, in the order red, green, blue, alpha. The cast comes first so that the
  // product is computed as size_t and not as int.
  plat::Data px(static_cast<std::size_t>(w) * h * 4);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      auto* p = &px[(static_cast<std::size_t>(y) * w + x) * 4];
      // At a width of 400, columns 0 to 199 are red and 200 to 399 blue, which lets a later check
      // see which way round the picture is.
      p[0] = x < w / 2 ? 255 : 0, p[1] = 0, p[2] = x < w / 2 ? 0 : 255, p[3] = 255;
    }
  return plat::Image::fromPixels(w, h, std::move(px));
}

class ZoomViewTest : public ScreenTest {
 protected:
  QYVMultiPhotoZoomViewPtr makePage(plat::Size size = {320, 480}) {
    auto page = QYVMultiPhotoZoomView::initWithZoomViewDelegate(delegate);
    page->setFrame({{0, 0}, size});
    window->addSubview(page);
    return page;
  }
  std::shared_ptr<PageDelegate> delegate = std::make_shared<PageDelegate>();
};

TEST_F(ZoomViewTest, PicturesAreFittedScaledAndCentred) {
  // The fit takes the smaller ratio of page to picture. For 100 by 50 that is min(320 / 100, 480 /
  // 50) = 3.2, so the view is laid out at 320 by 160 with a first zoom of 1, and its top is (480 -
  // 160) / 2 = 160. A large picture keeps its own size and gets a first zoom below 1 instead: 320
  // / 3000 leaves a height of 213.33, and the top, 133.33, is rounded down to 133.
  struct Case {
    const char* name;
    int w, h;
    bool tablet;
    plat::Size laidOut;  // the image view's own size
    double minZoom, maxZoom;
    plat::Rect shown;  // the image view's frame at the first zoom
  };
  // In the 600 point case the zoom still comes from the full width, 320 / 600, while the view is
  // 599 wide. It therefore shows 319.47 points across, and the remaining margin of 0.27 rounds
  // down to x = 0.
  const Case cases[] = {
      {"small is enlarged", 100, 50, false, {320, 160}, 1, 3, {{0, 160}, {320, 160}}},
      {"large is scaled down",
       3000,
       2000,
       false,
       {3000, 2000},
       320.0 / 3000,
       3,
       {{0, 133}, {320, 2000 * 320.0 / 3000}}},
      {"tablet zooms further", 100, 50, true, {320, 160}, 1, 4, {{0, 160}, {320, 160}}},
      {"600 points wide loses one",
       600,
       300,
       false,
       {599, 300},
       320.0 / 600,
       3,
       {{0, 160}, {599 * 320.0 / 600, 160}}},
  };
  for (const auto& c : cases) {
    auto facts = plat::Device::current();
    // Set in both directions on every round, so the tablet case does not carry over into the one
    // after it. The page is created afterwards and sees the right device.
    facts.idiom = c.tablet ? plat::DeviceFacts::Idiom::Pad : plat::DeviceFacts::Idiom::Phone;
    plat::Device::set(facts);
    auto page = makePage();
    auto photo = loaded(media_test::solidImage(c.w, c.h));
    page->setPhoto(photo);
    EXPECT_EQ(page->imageView()->bounds().size, c.laidOut) << c.name;
    EXPECT_DOUBLE_EQ(page->minimumZoomScale(), c.minZoom) << c.name;
    EXPECT_DOUBLE_EQ(page->maximumZoomScale(), c.maxZoom) << c.name;
    EXPECT_DOUBLE_EQ(page->zoomScale(), c.minZoom) << c.name;
    const auto frame = page->imageView()->frame();
    EXPECT_NEAR(frame.x(), c.shown.x(), 1e-6) << c.name;
    EXPECT_NEAR(frame.y(), c.shown.y(), 1e-6) << c.name;
    EXPECT_NEAR(frame.width(), c.shown.width(), 1e-6) << c.name;
    EXPECT_NEAR(frame.height(), c.shown.height(), 1e-6) << c.name;
    // The content is never smaller than the page, even where the picture is.
    EXPECT_GE(page->contentSize().width, 320) << c.name;
    EXPECT_GE(page->contentSize().height, 480) << c.name;
    EXPECT_EQ(page->ScaleFactor(), 1.0f) << c.name;
    page->removeFromSuperview();
  }
}

TEST_F(ZoomViewTest, ATallThumbnailSpansThePageWidthAndCannotTurn) {
  auto page = makePage({320, 240});
  const auto tall = media_test::solidImage(100, 400);
  page->setThumbPhoto(loaded(tall));
  // The picture is 4 times as high as wide, so at the page width of 320 it would be 1280 high,
  // which is 1280 / 240 = 5.333 pages. The view is laid out that much larger than the picture,
  // 533.33 by 2133.33, and the fitted zoom of 240 / 400 = 0.6 brings its width back to 320.
  EXPECT_NEAR(page->ScaleFactor(), 320.0 * 400 / 100 / 240, 1e-5);
  EXPECT_NEAR(page->imageView()->bounds().width(), 533.333, 1e-2);
  EXPECT_NEAR(page->imageView()->bounds().height(), 2133.333, 1e-2);
  EXPECT_NEAR(page->imageView()->frame().width(), 320, 1e-4);  // at the fitted zoom

  // The gesture itself succeeds; the page must ignore it for such a picture, leaving pixels and
  // angle as they were.
  ASSERT_TRUE(ui.rotate(page, kPi / 2)) << ui.lastFailure();
  EXPECT_EQ(page->imageView()->image().pixelWidth(), 100);
  EXPECT_EQ(page->appliedRotationAngle(), 0.0f);

  // A thumbnail of 600 points is shown whole.
  page->setThumbPhoto(loaded(media_test::solidImage(600, 100)));
  // Unlike a full picture of the same width, which is laid out at 599.
  EXPECT_EQ(page->imageView()->bounds().width(), 600);
}

TEST_F(ZoomViewTest, SingleTapsReportLateDoubleTapsZoomInAndOutLongPressesReportOnce) {
  auto page = makePage();
  page->setPhoto(loaded(media_test::solidImage(100, 50)));
  ASSERT_TRUE(ui.tap(page->imageView())) << ui.lastFailure();
  EXPECT_EQ(delegate->singleClicks, 0);
  // The single tap is held back for 200 ms so that a second tap can still cancel it. One
  // millisecond short of that nothing may be reported.
  time.advance(std::chrono::milliseconds(199));
  EXPECT_EQ(delegate->singleClicks, 0);
  time.advance(std::chrono::milliseconds(1));
  EXPECT_EQ(delegate->singleClicks, 1);

  ASSERT_TRUE(ui.doubleTap(page->imageView())) << ui.lastFailure();
  // A full second is well past the 200 ms, so a single tap left in the queue would have been
  // counted by now.
  time.advance(std::chrono::seconds(1));
  EXPECT_EQ(delegate->singleClicks, 1);    // the double tap dropped the pending single tap
  EXPECT_DOUBLE_EQ(page->zoomScale(), 2);  // (3 + 1) / 2
  ASSERT_TRUE(ui.doubleTap(page->imageView())) << ui.lastFailure();
  EXPECT_DOUBLE_EQ(page->zoomScale(), 1);

  ASSERT_TRUE(ui.longPress(page, 0.8)) << ui.lastFailure();
  EXPECT_EQ(delegate->longPresses, 1);
}

TEST_F(ZoomViewTest, RotationsSnapToQuarterTurnsAndTurnThePixelsByTheDifference) {
  struct Case {
    double degrees;
    float snapped;
  };
  // The first step of a gesture only starts it, so each gesture counts about 90 % of its turn.
  const Case cases[] = {{100, kPi / 2}, {60, kPi / 2}, {40, 0}, {170, kPi}, {-100, -kPi / 2}};
  for (const auto& c : cases) {
    auto page = makePage();
    page->setPhoto(loaded(media_test::solidImage(100, 50)));
    ASSERT_TRUE(ui.rotate(page->imageView(), c.degrees * kPi / 180)) << ui.lastFailure();
    EXPECT_FLOAT_EQ(page->appliedRotationAngle(), c.snapped) << c.degrees;
    EXPECT_FLOAT_EQ(page->rotationAngle(), c.snapped) << c.degrees;
    // The turn ends up in the pixels, so no rotation may remain on the page's transform.
    EXPECT_TRUE(page->transform().isIdentity());
    // A quarter turn swaps the sides, making 100 by 50 into 50 by 100; no turn or a half turn
    // keeps the width. The check allows one pixel for the redrawing.
    const bool quarter = std::abs(std::abs(c.snapped) - kPi / 2) < 1e-3;
    EXPECT_NEAR(page->imageView()->image().pixelWidth(), quarter ? 50 : 100, 1) << c.degrees;
    page->removeFromSuperview();
  }

  auto page = makePage();
  page->setPhoto(loaded(twoColours(400, 200)));
  ASSERT_TRUE(ui.rotate(page, kPi / 2));
  EXPECT_NEAR(page->imageView()->image().pixelWidth(), 200, 1);
  // The pixels are already turned by 90 degrees, so going to 180 must add just another 90.
  // Applying the whole 180 to them would give 270 and a width of 200 instead of 400.
  ASSERT_TRUE(ui.rotate(page, kPi / 2));
  EXPECT_FLOAT_EQ(page->appliedRotationAngle(), kPi);
  const auto turned = page->imageView()->image();
  EXPECT_NEAR(turned.pixelWidth(), 400, 1);
  // Byte 2 is blue and byte 0 is red. The samples lie a few pixels inside the edges, where the
  // redrawing cannot blend in the border.
  EXPECT_EQ(turned.pixelAt(5, turned.pixelHeight() / 2)[2], 255);  // blue now on the left
  EXPECT_EQ(turned.pixelAt(turned.pixelWidth() - 5, turned.pixelHeight() / 2)[0], 255);
}

TEST_F(ZoomViewTest, DownloadProgressOfItsOwnPictureShowsTheRingAndStopsPinching) {
  auto page = makePage();
  auto photo = QYVMultiPhoto::photoWithURL("https://127.0.0.1:1/p.png");
  auto other = QYVMultiPhoto::photoWithURL("https://127.0.0.1:1/q.png");
  page->setPhoto(photo);
  // The item travels in the notification as a plain object, and the page compares it with its own
  // to tell whose progress this is.
  auto post = [](const QYVMultiPhotoPtr& item, double progress) {
    plat::NotificationCenter::defaultCenter()->post(
        QYVMultiPhoto_PROGRESS_NOTIFICATION,
        plat::Value::dictionary(
            {{"progress", progress}, {"photo", std::static_pointer_cast<plat::Object>(item)}}));
  };
  // The notification goes out to every listener, so a page has to ignore the progress of a picture
  // it does not show.
  post(other, 0.9);
  ui.settle();
  EXPECT_TRUE(page->progressHUD()->isHidden());

  post(photo, 0.25);
  ui.settle();
  EXPECT_FALSE(page->progressHUD()->isHidden());
  EXPECT_FLOAT_EQ(page->lastProgress(), 0.25f);
  EXPECT_DOUBLE_EQ(page->progressHUD()->progress(), 0.25);
  EXPECT_FALSE(page->pinchGestureRecognizer()->isEnabled());

  // The image must be set before displayImage, since the page fetches it through the delegate
  // during that call.
  photo->setUnderlyingImage(media_test::solidImage(100, 50));
  page->displayImage();
  EXPECT_TRUE(page->progressHUD()->isHidden());
  EXPECT_TRUE(page->pinchGestureRecognizer()->isEnabled());
  // A last step of the download that reaches the page after its picture keeps the ring away.
  post(photo, 1.0);
  ui.settle();
  EXPECT_TRUE(page->progressHUD()->isHidden());
  EXPECT_TRUE(page->pinchGestureRecognizer()->isEnabled());
}

TEST_F(ZoomViewTest, RecyclingCancelsTheLoadingAndClearsThePage) {
  auto page = makePage();
  auto photo = std::make_shared<WatchedPhoto>();
  auto thumb = std::make_shared<WatchedPhoto>();
  page->setIndex(4);
  // Picture and thumbnail are separate items that may both be loading, so recycling has to cancel
  // each of them once.
  page->setPhoto(photo);
  page->setThumbPhoto(thumb);
  page->prepareForReuse();
  EXPECT_EQ(photo->cancels, 1);
  EXPECT_EQ(thumb->cancels, 1);
  // -1 marks a page that stands for no picture, so it cannot be taken for the page of index 4 any
  // more.
  EXPECT_EQ(page->index(), -1);
  EXPECT_EQ(page->photo(), nullptr);
  EXPECT_TRUE(page->imageView()->image().isEmpty());
}

}  // namespace
