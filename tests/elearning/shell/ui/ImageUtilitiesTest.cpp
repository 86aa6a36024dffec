/*
 * Checks the picture helpers from bundle lookup to screen: placing image views, caching and
 * scaling downloads, filling views in the background, building server addresses and drawing. The
 * fixture writes small pictures into a sandboxed resources folder and serves one good and one
 * broken address from a loopback server. Both handlers raise the same counter, so a test tells a
 * cached answer from a fresh request by reading it. Pictures have distinct widths (7, 20 and 40),
 * which lets an assertion name its source by width alone. Background fills need the main queue to
 * be run before their result can be read.
 */
#include <gtest/gtest.h>

#include <atomic>

#include "elearning/shell/ui/CResultBoolean.h"
#include "elearning/shell/ui/ElearningResources.h"
#include "elearning/shell/ui/ElearningUiFixture.h"
#include "elearning/shell/ui/ElearningUiStartup.h"
#include "elearning/shell/ui/ImagePropertyChange.h"
#include "elearning/shell/ui/JWImgServer.h"
#include "elearning/shell/ui/WebCacheImageView.h"
#include "platform/webimage/PictureFailures.h"
#include "support/LoopbackHttpServer.h"
#include "support/ManualClockFixture.h"
#include "support/RunMainUntil.h"

namespace {

// Every byte is 0x80, alpha included, at four bytes a pixel. The cast comes first so that the
// whole product is computed as size_t.
std::string pngBytes(int w, int h) {
  plat::Data pixels(static_cast<std::size_t>(w) * h * 4, 0x80);
  const auto png = plat::Image::fromPixels(w, h, pixels).encodePNG();
  return std::string(png.begin(), png.end());
}

class ImageUtilitiesTest : public TempSandboxTest {
 protected:
  // Both handlers count before they answer, so a request for the broken address raises the counter
  // as well.
  void SetUp() override {
    resources.writeImage("elearning2Bundle.bundle/icon20.png", 20, 20);
    resources.writeImage("elearning2Bundle.bundle/default.png", 7, 7);
    server.get("/pic.png", [this](const LoopbackHttpRequest&, LoopbackHttpResponse& response) {
      ++hits;
      response.contentType = "image/png";
      response.body = pngBytes(40, 20);
    });
    server.get("/broken.png", [this](const LoopbackHttpRequest&, LoopbackHttpResponse& response) {
      ++hits;
      response.body = "not a picture";
    });
  }
  std::string url(const std::string& path) const { return server.baseUrl() + path; }

  TestResources resources{sandbox};
  LoopbackHttpServer server;
  // Atomic, so that a handler can count while the test body reads.
  std::atomic<int> hits{0};
};

TEST_F(ImageUtilitiesTest, ImageViewsArePlacedInTheirFrameByTheMode) {
  auto parent = std::make_shared<plat::View>(plat::Rect{{0, 0}, {320, 480}});
  struct Case {
    long long mode;
    plat::Rect frame;
    plat::Point origin;
  };
  // The picture is 20 by 20 in a 100 by 40 frame at (10, 10). Mode 2 sits right and centred: x =
  // 10 + 100 - 20 = 90, y = 10 + (40 - 20) / 2 = 20. Modes 4 and 5 go to the bottom left, y = 10 +
  // 40 - 20 = 30. Mode 0 centres both ways, x = 10 + (100 - 20) / 2 = 50, and 9 keeps the frame's
  // origin. An empty frame also keeps its origin; centring there would give (-5, -4).
  const Case cases[] = {
      {2, {{10, 10}, {100, 40}}, {90, 20}}, {4, {{10, 10}, {100, 40}}, {10, 30}},
      {5, {{10, 10}, {100, 40}}, {10, 30}}, {1, {{10, 10}, {100, 40}}, {10, 20}},
      {0, {{10, 10}, {100, 40}}, {50, 20}}, {9, {{10, 10}, {100, 40}}, {10, 10}},
      {0, {{5, 6}, {0, 0}}, {5, 6}},
  };
  for (const auto& c : cases) {
    auto view = JWImgServer::GetImgVwByImageName("icon20", parent, c.frame, c.mode);
    EXPECT_EQ(view->frame().origin, c.origin) << "mode " << c.mode;
    EXPECT_EQ(view->frame().size, (plat::Size{20, 20}));
    EXPECT_EQ(view->superview(), parent);
  }
  auto border = JWImgServer::GetBorderImgVwByImgName("icon20", parent, {{0, 0}, {100, 30}});
  // The border is added last yet comes first in the list, so it is inserted ahead of the views
  // from the loop and not appended.
  EXPECT_EQ(parent->subviews().front(), border);
  // The left cap is half the picture's width, 20 / 2 = 10.
  EXPECT_EQ(border->image().leftCapWidth(), 10);
}

TEST_F(ImageUtilitiesTest, BundleAndColourImages) {
  auto server = JWImgServer::shareInstance();
  EXPECT_EQ(server, JWImgServer::shareInstance());
  // The extension passed in does not change which picture is found.
  EXPECT_TRUE(server->getImageByName("icon20", "png").samePixels(server->getImageByName("icon20", "jpg")));
  const plat::Image red = server->createImageWithColor(plat::Color(1, 0, 0, 0.5));
  EXPECT_EQ(red.width(), 1);
  // Alpha 0.5 becomes 128 (127.5 rounded up), and red stays 255, so the colour reads back without
  // being multiplied by alpha.
  EXPECT_EQ(red.pixelAt(0, 0), (std::array<std::uint8_t, 4>{255, 0, 0, 128}));
  const plat::Image resizable = JWImgServer::GetImage("icon20", 1);
  // Insets of 9 on each side leave 20 - 18 = 2 points in the middle to stretch.
  EXPECT_EQ(resizable.capInsets(), (plat::Image::EdgeInsets{9, 9, 9, 9}));
  EXPECT_EQ(resizable.resizingMode(), plat::Image::ResizingMode::Stretch);
}

TEST_F(ImageUtilitiesTest, DownloadsThroughTheCacheAreReadOnce) {
  const appfw::ImageCache cache;
  const plat::Image first = JWImgServer::ImageFromUrl(url("/pic.png"), &cache);
  EXPECT_EQ(first.pixelWidth(), 40);
  const plat::Image second = JWImgServer::ImageFromUrl(url("/pic.png"), &cache);
  EXPECT_TRUE(second.samePixels(first));
  EXPECT_EQ(hits, 1);

  // Bytes that are no picture are not kept: the next call asks again.
  EXPECT_TRUE(JWImgServer::ImageFromUrl(url("/broken.png"), &cache).isEmpty());
  EXPECT_TRUE(JWImgServer::ImageFromUrl(url("/broken.png"), &cache).isEmpty());
  // One request for the good picture plus two for the broken one.
  EXPECT_EQ(hits, 3);
  EXPECT_TRUE(JWImgServer::ImageFromUrl(std::nullopt, &cache).isEmpty());
  // A null cache is accepted: the picture is still downloaded, just not looked up or kept.
  EXPECT_EQ(JWImgServer::ImageFromUrl(url("/pic.png"), nullptr).pixelWidth(), 40);
}

TEST_F(ImageUtilitiesTest, SizedDownloadsAreScaledBeforeTheyAreKept) {
  const appfw::ImageCache cache;
  const plat::Image scaled = ImageFromUrlSBySize(url("/pic.png"), &cache, {10, 5});
  EXPECT_EQ(scaled.pixelWidth(), 10);
  EXPECT_EQ(scaled.pixelHeight(), 5);
  // The second call finds the copy already scaled to 10 by 5, so the counter stays at 1.
  EXPECT_EQ(ImageFromUrlSBySize(url("/pic.png"), &cache, {10, 5}).pixelWidth(), 10);
  EXPECT_EQ(hits, 1);
  // Without a cache the size has no effect and the picture arrives at its full 40 pixels.
  EXPECT_EQ(ImageFromUrlSBySize(url("/pic.png"), nullptr, {10, 5}).pixelWidth(), 40);
}

TEST_F(ImageUtilitiesTest, FillingImageViewsInTheBackground) {
  ManualClockScope time;
  auto view = std::make_shared<plat::ImageView>();
  // With no address the view takes the named bundle picture, the one 7 points wide.
  JWImgServer::setImageViewContent_parentView(view, std::nullopt, "default.png", false);
  ASSERT_TRUE(support::runMainUntil(support::Pump::Settle, [&] { return view->image().width() == 7; }));

  JWImgServer::setImageViewContent_parentView(view, url("/broken.png"), "icon20", true);
  // A count of 1 only shows that the request has arrived. The answer may still be on its way, so
  // the test drains the remaining work before it looks at the view.
  ASSERT_TRUE(support::runMainUntil(support::Pump::Settle, [&] { return hits == 1; }));
  // The broken answer has been handled to the end: what the view showed stays.
  ASSERT_TRUE(support::runMainUntil(support::Pump::Settle, support::nothingLeftToRun));
  EXPECT_EQ(view->image().width(), 7);

  JWImgServer::setImageViewContent_parentView(view, url("/pic.png"), "icon20", true);
  ASSERT_TRUE(support::runMainUntil(support::Pump::Settle, [&] { return view->image().pixelWidth() == 40; }));

  const plat::Image fallback = imageFrombundle("icon20");
  // Unlike the call above, which left the old picture in place after a broken answer, this one
  // ends with the fallback passed in.
  GetImg(view, url("/broken.png"), fallback, false);
  ASSERT_TRUE(support::runMainUntil(support::Pump::Settle, [&] { return view->image().width() == 20; }));
}

TEST_F(ImageUtilitiesTest, ServerImageAddressesAskForThreePixelsPerPoint) {
  auto view = std::make_shared<plat::ImageView>(plat::Rect{{0, 0}, {60, 60}});
  // 60 points at three pixels each give 180. Type 6 leaves the address as it is.
  EXPECT_EQ(getChaImageUrl(*view, "http://img/a.png", 1), "http://img/a.png!f180x180.jpg");
  EXPECT_EQ(getChaImageUrl(*view, "http://img/a.png", 6), "http://img/a.png");
  view->setFrame({{0, 0}, {40.6, 20.2}});
  // Fractions are dropped before multiplying: 40.6 becomes 40 and then 120, where 40.6 * 3 would
  // give 121.
  EXPECT_EQ(getChaImageUrl(*view, "u", 1), "u!f120x60.jpg");
}

// A row with no picture (no address, or the "1" a train without a logo passes) shows its
// placeholder and asks for nothing; a picture's address is loaded at the view's size.
TEST_F(ImageUtilitiesTest, AViewWithoutAPictureAddressShowsItsPlaceholderAndAsksNothing) {
  std::vector<std::string> failed;
  plat::PictureFailures::setWitness(
      [&](const std::string& address, const plat::Error&) { failed.push_back(address); });
  const plat::Image placeholder = imageFrombundle("icon20");
  for (const char* none : {"", "1"}) {
    auto view = std::make_shared<plat::ImageView>(plat::Rect{{0, 0}, {10, 5}});
    GET(view, none, placeholder, 1);
    // Waits for pending work to finish, so that a request wrongly made would have had time to fail
    // and reach the witness.
    ASSERT_TRUE(support::runMainUntil(support::Pump::Settle, support::nothingLeftToRun));
    EXPECT_TRUE(view->image().samePixels(placeholder)) << none;
  }
  EXPECT_TRUE(failed.empty());
  auto view = std::make_shared<plat::ImageView>(plat::Rect{{0, 0}, {10, 5}});
  GET(view, url("/pic.png"), placeholder, 6);
  ASSERT_TRUE(support::runMainUntil(support::Pump::Settle, [&] { return view->image().pixelWidth() == 40; }));
  // The single hit belongs to the real address; the two empty rows added none.
  EXPECT_EQ(hits, 1);
  // The witness refers to the local list, so it is removed before that list goes away.
  plat::PictureFailures::setWitness(nullptr);
}

TEST(ImageDrawing, ScalingAndTheSeparatorBar) {
  plat::Data pixels(4 * 4 * 4, 0xFF);
  // The source is 4 by 4 pixels at scale 2, yet the result is exactly 10 by 6 pixels: the source's
  // scale does not multiply the target size.
  const plat::Image scaled = scaleToSize(plat::Image::fromPixels(4, 4, pixels, 2), {10, 6});
  EXPECT_EQ(scaled.pixelWidth(), 10);
  EXPECT_EQ(scaled.pixelHeight(), 6);

  // The height is the sum of both heights, 2 + 8 = 10, and the width is that of the second size.
  // The coloured mark begins at column 14 and lies at the top: row 0 is painted, row 2 is already
  // transparent.
  const plat::Image bar = ImgSeparatorStyle({20, 2}, {100, 8});
  EXPECT_EQ(bar.pixelWidth(), 100);
  EXPECT_EQ(bar.pixelHeight(), 10);
  EXPECT_EQ(bar.pixelAt(14, 0), (std::array<std::uint8_t, 4>{64, 149, 209, 255}));
  EXPECT_EQ(bar.pixelAt(13, 0)[3], 0);
  EXPECT_EQ(bar.pixelAt(14, 2)[3], 0);
}

}  // namespace

namespace {

TEST(CResultBooleanTest, OneBooleanAnswerMapsByName) {
  // Startup runs before the answer class is asked for by its name.
  elearningUiStartup();
  auto answer =
      appfw::ActiveObject::fromDictionary("CResultBoolean", plat::Value::fromJSON(R"({"Result": true})"));
  auto result = std::dynamic_pointer_cast<CResultBoolean>(answer);
  ASSERT_TRUE(result);
  EXPECT_TRUE(result->Result().boolValue());
  // A missing key gives a null value and not false, so a caller can tell no answer from a negative
  // one.
  EXPECT_TRUE(std::dynamic_pointer_cast<CResultBoolean>(
                  appfw::ActiveObject::fromDictionary("CResultBoolean", plat::Value::dictionary()))
                  ->Result()
                  .isNull());
}

}  // namespace
