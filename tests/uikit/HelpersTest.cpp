/*
 * Checks the colour, image, view, table and screen helpers by calling them directly and comparing
 * plain results, with no screen driver involved. The image tests share a small pipeline: halves()
 * paints a two-colour source, a helper redraws it, and isRed() and isBlue() judge single pixels of
 * the outcome. Sizes are given in points but pixelAt() takes pixels, so at scale 2 the coordinates
 * double. The device facts are shared state, which is why the image fixture resets them before
 * each test and the metrics test puts them back at its end.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "platform/app/Device.h"
#include "platform/image/Image.h"
#include "platform/ui/Layer.h"
#include "platform/ui/TableView.h"
#include "support/ui/UIDriver.h"
#include "uikit/QYVCommon.h"
#include "uikit/QYVHexColors.h"
#include "uikit/QYVImageHelpers.h"
#include "uikit/QYVTableViewUtil.h"
#include "uikit/QYVViewHelpers.h"

namespace {

using plat::Color;
using plat::Image;

// The accepted form is exactly three or six hex digits after at most one leading hash. Four or
// seven digits, a letter past f, a hash in the middle and empty text all give no colour.
TEST(QYVHexColors, AcceptsSixOrThreeDigitsWithOrWithoutTheHash) {
  const struct {
    const char* text;
    bool white;
  } cases[] = {{"fff", true},      {"#fff", true},  {"ffffff", true},  {"#FFFFFF", true}, {"#ffff", false},
               {"fffffff", false}, {"#ggg", false}, {"12#abc", false}, {"", false},       {"#", false}};
  for (const auto& c : cases) {
    const auto color = qyv_colorWithHexString(c.text);
    if (c.white) {
      // ASSERT leaves the whole test here, so an empty result is never dereferenced on the next
      // line.
      ASSERT_TRUE(color) << c.text;
      EXPECT_EQ(*color, Color(1, 1, 1)) << c.text;
    } else {
      EXPECT_FALSE(color) << c.text;
    }
  }
  const auto half = qyv_colorWithHexString("#fff", 0.5);
  ASSERT_TRUE(half);
  EXPECT_EQ(half->alpha(), 0.5);
  const auto mixed = qyv_colorWithHexString("#1A2b3C");
  ASSERT_TRUE(mixed);
  EXPECT_EQ(*mixed, qyv_colorWith8BitRed(0x1a, 0x2b, 0x3c));
}

TEST(QYVHexColors, WritesComponentsCutTowardsZero) {
  // Half of 255 is 127.5, which is cut to 127, or 7f; rounding would give 80.
  EXPECT_EQ(qyv_hexValuesFromUIColor(Color(0.5, 0, 1)), "7f00ff");
  EXPECT_EQ(qyv_hexValuesFromUIColor(Color::whiteColor()), "ffffff");
  EXPECT_FALSE(qyv_hexValuesFromUIColor(std::nullopt));
  EXPECT_EQ(qyv_hexStringTransformFromThreeCharacters("#a1c"), "#aa11cc");
  // Only text with the hash is expanded; without it the input comes back unchanged.
  EXPECT_EQ(qyv_hexStringTransformFromThreeCharacters("a1c"), "a1c");
  EXPECT_EQ(qyv_hexValueToUnsigned("0x1f"), 31u);
  // Text that is no hex number gives 0, so the result alone does not tell it from a real zero.
  EXPECT_EQ(qyv_hexValueToUnsigned("zz"), 0u);
}

// A 100 × 50 picture at scale 1: red on the left half, blue on the right.
Image halves() {
  plat::Data rgba(100 * 50 * 4);
  for (int y = 0; y < 50; ++y) {
    for (int x = 0; x < 100; ++x) {
      // Rows follow each other with four bytes a pixel: x = 50, y = 1 starts at (100 + 50) * 4 =
      // 600.
      auto* p = &rgba[(static_cast<std::size_t>(y) * 100 + x) * 4];
      p[0] = x < 50 ? 255 : 0;
      p[2] = x < 50 ? 0 : 255;
      p[3] = 255;
    }
  }
  return Image::fromPixels(100, 50, std::move(rgba));
}

// The colour limits leave room for blending when a picture is redrawn, but alpha must be full.
// Green is not looked at.
bool isRed(std::array<std::uint8_t, 4> p) {
  return p[0] > 200 && p[2] < 50 && p[3] == 255;
}
bool isBlue(std::array<std::uint8_t, 4> p) {
  return p[2] > 200 && p[0] < 50 && p[3] == 255;
}

class ImageHelpers : public ::testing::Test {
 protected:
  ImageHelpers() { plat::Device::reset(); }  // a screen of scale 2
};

TEST_F(ImageHelpers, FitKeepsProportionsAndNeverEnlarges) {
  const Image source = halves();
  const Image same = qyv_imageWithImageScaledToFitToSize(source, {400, 400});
  EXPECT_TRUE(same.samePixels(source));

  // The smaller ratio wins: min(50 / 100, 50 / 50) = 0.5 gives 50 × 25 points, which is 100 × 50
  // pixels at the screen's scale.
  const Image fitted = qyv_imageWithImageScaledToFitToSize(source, {50, 50});
  EXPECT_EQ(fitted.width(), 50);
  EXPECT_EQ(fitted.height(), 25);
  EXPECT_EQ(fitted.scale(), 2);
  EXPECT_TRUE(isRed(fitted.pixelAt(10, 25)));
  EXPECT_TRUE(isBlue(fitted.pixelAt(90, 25)));
}

TEST_F(ImageHelpers, FillCoversTheTargetCentredOnTheAxisThatOverflows) {
  // Factor 1 (the height ratio): the picture is drawn at (-25, 0, 100, 50) on a 50 × 50 canvas,
  // so the left 25 points show red and the right 25 blue.
  const Image filled = qyv_imageWithImageScaledToFillToSize(halves(), {50, 50});
  EXPECT_EQ(filled.width(), 50);
  EXPECT_EQ(filled.height(), 50);
  EXPECT_TRUE(isRed(filled.pixelAt(10, 50)));
  // The canvas is 100 pixels wide, so the seam lies at pixel 50; 45 and 55 test it closely from
  // both sides.
  EXPECT_TRUE(isRed(filled.pixelAt(45, 50)));
  EXPECT_TRUE(isBlue(filled.pixelAt(55, 50)));
  EXPECT_TRUE(isBlue(filled.pixelAt(95, 50)));
}

TEST_F(ImageHelpers, ColourFillsRoundCornersAndFramesWorkOnPixels) {
  const Image fill = qyv_imageWithColor(Color::redColor(), {2, 3});
  EXPECT_EQ(fill.pixelWidth(), 4);
  EXPECT_EQ(fill.pixelHeight(), 6);
  EXPECT_TRUE(isRed(fill.pixelAt(3, 5)));

  const Image square = qyv_imageWithColor(Color::blueColor(), {20, 20});  // 40 × 40 pixels
  const Image rounded = qyv_roundedCornerImage(square, 5, 0);
  EXPECT_EQ(rounded.pixelWidth(), 40);
  EXPECT_EQ(rounded.scale(), 2);
  EXPECT_EQ(rounded.pixelAt(0, 0)[3], 0);  // cut away
  EXPECT_EQ(rounded.pixelAt(39, 39)[3], 0);
  EXPECT_TRUE(isBlue(rounded.pixelAt(20, 0)));  // an edge between corners stays
  EXPECT_TRUE(isBlue(rounded.pixelAt(20, 20)));

  const Image framed = qyv_imageWithSize(square, {20, 20});
  // Halfway down the left edge, away from the corners, so only a frame can make it clear.
  EXPECT_EQ(framed.pixelAt(0, 20)[3], 0);  // the clear one-point frame
  EXPECT_TRUE(isBlue(framed.pixelAt(20, 20)));
}

TEST(QYVViewHelpers, RotationRunsOnceUntilStopped) {
  auto view = std::make_shared<plat::View>();
  qyv_startRotate(*view);
  // A second start must still leave a single animation under the key, so callers need not ask
  // whether the view already turns.
  qyv_startRotate(*view);
  ASSERT_EQ(view->layer().animationKeys(), std::vector<std::string>{kQYVRotateAnimationKey});
  const auto* rotation = view->layer().animationForKey(kQYVRotateAnimationKey);
  EXPECT_EQ(rotation->keyPath, "transform.rotation");
  EXPECT_TRUE(rotation->repeatsForever());
  qyv_stopRotate(*view);
  EXPECT_TRUE(view->layer().animationKeys().empty());
}

TEST(QYVViewHelpers, ViewControllerOfARootViewIsTheEnclosingController) {
  auto outer = std::make_shared<plat::ViewController>();
  auto inner = std::make_shared<plat::ViewController>();
  outer->view()->addSubview(inner->view());
  auto label = std::make_shared<plat::View>();
  inner->view()->addSubview(label);
  // The search starts beyond the view's own controller: a controller's root view yields the outer
  // one, while a view inside it yields inner.
  EXPECT_EQ(QYVviewcontroller::viewController(*inner->view()), outer);
  EXPECT_EQ(QYVviewcontroller::viewController(*label), inner);
}

// A data source whose row count the test changes between reloads.
class Rows : public plat::TableViewDataSource {
 public:
  long rows = 3;
  long numberOfRows(plat::TableView&, long) override { return rows; }
  std::shared_ptr<plat::TableViewCell> cellForRow(plat::TableView&, plat::IndexPath) override {
    return std::make_shared<plat::TableViewCell>();
  }
};

TEST(QYVTableViewUtil, KeepsVisibleRowsInPlace) {
  auto table = std::make_shared<plat::TableView>(plat::Rect{{0, 0}, {320, 200}});
  auto rows = std::make_shared<Rows>();
  table->setDataSource(rows);
  table->reloadData();
  qyv_scrollsToBottom(*table, false);  // 3 rows of 44 are shorter than the frame
  // The rows take 3 * 44 = 132 of 200 points; aligning their end with the frame would need an
  // offset of -68, so the table stays at 0.
  EXPECT_EQ(table->contentOffset().y, 0);

  rows->rows = 10;  // 440 high
  table->reloadData();
  qyv_scrollsToBottom(*table, false);
  EXPECT_EQ(table->contentOffset().y, 440 - 200);

  rows->rows = 15;  // 220 more above what was visible
  qyv_reloadDataWithoutScroll(*table);
  // The offset grows by the added height, 5 * 44 = 220, so the distance to the end of the content
  // is kept.
  EXPECT_EQ(table->contentOffset().y, 240 + 220);
}

TEST(QYVCommon, MetricsFollowTheScreenButKeepTheLayoutWidth) {
  auto facts = plat::Device::current();
  facts.screenWidth = 375;
  facts.screenHeight = 667;
  // The new facts must be in place before the metrics are set up from them on the next line.
  plat::Device::set(facts);
  qyv_initialUIScreenParam();
  EXPECT_EQ(kUIScreen_Width, 320);
  EXPECT_EQ(kUIScreen_Height, 667);
  EXPECT_EQ(kUIScreen_AppHeight, 667);
  // The height less the top bar: 667 - 64 = 603.
  EXPECT_EQ(kUIScreen_AppContentHeight, 603);
  EXPECT_EQ(kUIScreen_TopBarHeight, 64);
  EXPECT_EQ(kUIScreen_TopBarContentY, 20);
  plat::Device::reset();
}

}  // namespace
