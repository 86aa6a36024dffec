/*
 * Checks the strip of an activity's photos and the progress ring on a single photo tile. The strip
 * draws from imageArray when refreshImagesView is called, so a test fills the array, refreshes and
 * settles before it reads anything. The ring test works on one cell alone and uses the manual
 * clock for the delayed part of the reset.
 */
#include <chrono>

#include "platform/ui/Layer.h"
#include "social/activity/ui/ActivityPhotoCell.h"
#include "social/activity/ui/ActivityPhotoView.h"
#include "social/activity/ui/ActivityScreenFixture.h"
#include "social/activity/ui/CircularProgressView.h"

namespace {

ActivityImage image(const std::string& id) {
  ActivityImage i;
  i.imgageId = id;
  return i;
}

class PhotoViewsTest : public ActivityScreenTest {};

TEST_F(PhotoViewsTest, TheStripIs101HighAndSaysWhenItHasNoPhotos) {
  auto strip = ActivityPhotoView::initWithFrame({{5, 10}, {365, 0}});
  window->addSubview(strip);
  // The frame was given a height of 0, so the 101 is the strip's own doing.
  EXPECT_DOUBLE_EQ(strip->frame().height(), 101);
  strip->refreshImagesView();
  ui.settle();
  EXPECT_FALSE(strip->noResultLabel()->isHidden());
  strip->imageArray = {image("a"), image("b")};
  strip->refreshImagesView();
  ui.settle();
  EXPECT_TRUE(strip->noResultLabel()->isHidden());
}

TEST_F(PhotoViewsTest, ThumbnailsAreSmallAndTheBrowserGetsLargeAddresses) {
  auto strip = ActivityPhotoView::initWithFrame({{5, 10}, {365, 0}});
  window->addSubview(strip);
  strip->imageArray = {image("a"), image("b")};
  std::vector<std::string> handed;
  long index = -1;
  strip->onSelectImageBlock = [&](const std::vector<std::string>& addresses, long i) {
    handed = addresses;
    index = i;
  };
  strip->refreshImagesView();
  ui.settle();
  // The same kind of address is built in two sizes: 160 for the thumbnails in the strip and 640
  // for the browser.
  const auto small = ActivityPhotoView::addressOf(image("a"), 160);
  const auto large = ActivityPhotoView::addressOf(image("b"), 640);
  ASSERT_TRUE(small && large);
  ASSERT_FALSE(strip->requestedThumbnails().empty());
  EXPECT_EQ(strip->requestedThumbnails().front(), *small);
  strip->didSelectItem(*strip->collectionView(), plat::IndexPath::forItem(1, 0));
  ASSERT_EQ(handed.size(), 2u);
  // A tap hands over the addresses of all photos together with the tapped position, so 1 stands
  // for photo "b".
  EXPECT_EQ(handed[1], *large);
  EXPECT_EQ(index, 1);

  // The title row hands the photos on, and does nothing without a block.
  ASSERT_TRUE(ui.tap(strip->moreButton()));
  std::size_t shown = 0;
  strip->onMoreBlock = [&](const std::vector<ActivityImage>& images) { shown = images.size(); };
  ASSERT_TRUE(ui.tap(strip->moreButton()));
  EXPECT_EQ(shown, 2u);
}

TEST_F(PhotoViewsTest, TheRingOfATileAndItsReset) {
  ActivityPhotoCell cell({{0, 0}, {80, 80}});
  // Without a block there is nothing to upload, so no ring is made.
  cell.startUploadWithBlock(nullptr);
  EXPECT_EQ(cell.circleView(), nullptr);
  int ran = 0;
  cell.startUploadWithBlock([&](ActivityPhotoCell&) { ++ran; });
  // The block runs inside the call itself, so the count is 1 before any settling.
  EXPECT_EQ(ran, 1);
  const auto ring = cell.circleView();
  ASSERT_NE(ring, nullptr);
  // The ring is 20 points square and centred in the tile: (80 - 20) / 2 is 30.
  EXPECT_EQ(ring->frame(), (plat::Rect{{30, 30}, {20, 20}}));
  const auto progress = ring->progressLayer();
  // Inset by half the line width, 3 / 2, so the stroke stays inside the ring: 20 - 3 leaves 17,
  // and half of that is the radius of 8.5.
  EXPECT_EQ(progress->frame(), (plat::Rect{{1.5, 1.5}, {17, 17}}));
  ASSERT_EQ(progress->path().elements.size(), 1u);
  EXPECT_DOUBLE_EQ(progress->path().elements[0].radius, 8.5);
  EXPECT_EQ(progress->lineJoin(), plat::ShapeLayer::LineJoin::Bevel);
  EXPECT_DOUBLE_EQ(progress->lineWidth(), 3);

  cell.setProgress(0.5);
  EXPECT_FALSE(progress->isHidden());
  EXPECT_DOUBLE_EQ(progress->strokeEnd(), 0.5);
  cell.setProgress(0);
  EXPECT_TRUE(progress->isHidden());
  // Progress 0 hides the layer at once but leaves the stroke at 0.5; it returns to 0 a moment
  // later, within the 100 ms that pass below.
  EXPECT_DOUBLE_EQ(progress->strokeEnd(), 0.5);
  time.advance(std::chrono::milliseconds(100));
  ui.settle();
  EXPECT_DOUBLE_EQ(progress->strokeEnd(), 0);

  cell.removeProgrousView();
  EXPECT_EQ(cell.circleView(), nullptr);
  // Removing a ring that is already gone must do nothing.
  cell.removeProgrousView();
}

}  // namespace
