// The picture strip of the input panel as a person uses it: the tiles it shows for the chosen
// pictures, the add tile, the count line, taps and the delete buttons.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "ForumScreenFixture.h"
#include "platform/base/TextFormat.h"
#include "social/forum/common/ForumComponentHelper.h"
#include "social/forum/common/ForumPanelPicturesView.h"

namespace {

using ItemUpdate = plat::CollectionView::ItemUpdate;

// Builds n images of 4 × 4 pixels at four bytes a pixel, which makes the 64 bytes. Picture i is
// named "p" plus i, so after a delete a test can read from the names which picture moved where.
std::vector<plat::Image> pictures(int n) {
  std::vector<plat::Image> list;
  for (int i = 0; i < n; ++i)
    list.push_back(plat::Image::fromPixels(4, 4, plat::Data(64, static_cast<std::uint8_t>(i)))
                       .withName("p" + std::to_string(i)));
  return list;
}

// Writes each call down as a short text in the order it arrives. With `picks` false it declines
// the add action: it records nothing and returns false, and the strip then reports the tap as an
// ordinary tile.
class RecordingHost : public ForumPanelPicturesViewDelegate {
 public:
  explicit RecordingHost(bool picks) : picks_(picks) {}
  bool pickPhotoButtonClicked() override {
    if (picks_) heard.push_back("pick");
    return picks_;
  }
  void showPhotoAtIndex(long index) override { heard.push_back("show:" + std::to_string(index)); }
  void deletePhotoAtIndex(long index) override {
    heard.push_back("delete:" + std::to_string(index));
    // Counts the tile updates at the moment of the call. Reading the count after the tap could not
    // tell whether the host or the tiles came first.
    if (strip) updatesWhenHeard = strip->pictureCollectionView()->itemUpdates().size();
  }
  std::vector<std::string> heard;
  std::shared_ptr<ForumPanelPicturesView> strip;
  // Starts at a count no test expects, so a delete that never reached the host cannot pass for the
  // expected 0.
  std::size_t updatesWhenHeard = 99;

 private:
  bool picks_;
};

class ForumPanelPicturesViewTest : public ForumScreenTest {
 protected:
  // The base fixture is built first, so the sandbox, the forum texts and the narrow screen are in
  // place before the strip is created.
  ForumPanelPicturesViewTest() {
    page->view()->addSubview(strip);
    host->strip = strip;
    strip->setPicDelegate(host);
    ui.show(page);
  }
  // Counts the add tile too, so it can be one more than `pic_count()`.
  long tiles() { return strip->pictureCollectionView()->numberOfItems(0); }
  // Settles the screen first so that the cells exist for the current pictures. Gives nullptr when
  // there is no cell at i or it is of another type.
  std::shared_ptr<ForumPanelPictureCell> tile(long i) {
    ui.settle();
    return std::dynamic_pointer_cast<ForumPanelPictureCell>(
        strip->pictureCollectionView()->cellForItem({0, i}));
  }
  // The count line expected for a number of chosen pictures out of nine: 8 gives the numbers 8 and
  // 1, in that order.
  std::string tip(long chosen) {
    return plat::formatText(ForumComponentHelper::localizedString(ForumPanelPicturesView::kTipKey),
                            {std::to_string(chosen), std::to_string(9 - chosen)});
  }

  std::shared_ptr<plat::ViewController> page = std::make_shared<plat::ViewController>();
  std::shared_ptr<ForumPanelPicturesView> strip = ForumPanelPicturesView::create({0, 200, kWidth, 216});
  std::shared_ptr<RecordingHost> host = std::make_shared<RecordingHost>(true);
};

TEST_F(ForumPanelPicturesViewTest, BuildsTheStripAndItsCountLine) {
  // The tiles take the top 150 points and the count line begins 16 below them, at 166.
  EXPECT_EQ(strip->pictureCollectionView()->frame(), (plat::Rect{0, 0, kWidth, 150}));
  EXPECT_EQ(strip->tipLabel()->frame(), (plat::Rect{0, 166, kWidth, 18}));
  const auto& layout = *strip->pictureCollectionView()->layout();
  EXPECT_EQ(layout.scrollDirection, plat::CollectionViewFlowLayout::ScrollDirection::Horizontal);
  EXPECT_EQ(layout.itemSize, (plat::Size{90, 130}));
}

TEST_F(ForumPanelPicturesViewTest, EightPicturesGiveNineTilesWithTheAddTileLast) {
  strip->setPicturesArray(pictures(8));
  // `pic_count()` leaves the add tile out, while `picturesArray()` holds its image as the last
  // entry: 8 pictures, 9 entries.
  EXPECT_EQ(strip->pic_count(), 8);
  EXPECT_EQ(tiles(), 9);
  EXPECT_EQ(strip->picturesArray().back().name(), "post_image_add.png");
  EXPECT_EQ(strip->tipLabel()->text(), tip(8));
  // The literal text pins the wording and the order of the numbers, which a comparison with
  // `tip(8)` alone would not.
  EXPECT_EQ(strip->tipLabel()->text(), "8 chosen, 1 more allowed");
  const auto first = tile(0);
  ASSERT_TRUE(first);
  EXPECT_FALSE(first->deleteButton()->isHidden());
  EXPECT_EQ(first->backImageView()->image().name(), "p0");
  // In a tile of 90 × 130 the picture leaves 12 points free at the top and at the right. The
  // 24-point button is centred on the picture's top right corner, at (78, 12).
  EXPECT_EQ(first->backImageView()->frame(), (plat::Rect{0, 12, 78, 118}));
  EXPECT_EQ(first->deleteButton()->frame(), (plat::Rect{66, 0, 24, 24}));
}

TEST_F(ForumPanelPicturesViewTest, NinePicturesLeaveNoAddTileAndNoneShowsOnlyIt) {
  // Nine is the limit, so the add tile gives up its place and the count of tiles stays at nine.
  strip->setPicturesArray(pictures(9));
  EXPECT_EQ(tiles(), 9);
  EXPECT_EQ(strip->picturesArray().back().name(), "p8");
  EXPECT_EQ(strip->tipLabel()->text(), tip(9));
  EXPECT_EQ(strip->pictureCollectionView()->layout()->sectionInset, (plat::EdgeInsets{20, 15, 0, 15}));

  // No list at all counts as zero pictures. The add tile remains, without a delete button because
  // there is nothing to remove.
  strip->setPicturesArray(std::nullopt);
  EXPECT_EQ(strip->pic_count(), 0);
  EXPECT_EQ(tiles(), 1);
  EXPECT_TRUE(tile(0)->deleteButton()->isHidden());
  EXPECT_EQ(tile(0)->backImageView()->contentMode(), plat::ContentMode::ScaleToFill);
}

TEST_F(ForumPanelPicturesViewTest, CentresAShortRow) {
  strip->setPicturesArray(pictures(1));
  const auto& layout = *strip->pictureCollectionView()->layout();
  // One picture and the add tile take 90 + 5 + 90 = 185 points of the 320, and half of the
  // remaining 135 is the left inset of 67.5.
  EXPECT_EQ(layout.sectionInset, (plat::EdgeInsets{20, 67.5, 0, 0}));
  ui.settle();
  EXPECT_EQ(strip->pictureCollectionView()->frameForItem({0, 0}).x(), 67.5);
  EXPECT_EQ(strip->pictureCollectionView()->frameForItem({0, 1}).x(), 67.5 + 95);
}

// A delete from a full strip is two changes in one batch, so the count goes from nine to nine
// without a state between.
TEST_F(ForumPanelPicturesViewTest, DeletingOneOfNineTellsTheHostFirstAndBringsTheAddTileBack) {
  strip->setPicturesArray(pictures(9));
  const auto second = tile(1);
  ASSERT_TRUE(second);
  ASSERT_TRUE(ui.tap(second->deleteButton())) << ui.lastFailure();
  EXPECT_EQ(host->heard, (std::vector<std::string>{"delete:1"}));
  EXPECT_EQ(host->updatesWhenHeard, 0u) << "the host hears before the tiles move";
  const auto& updates = strip->pictureCollectionView()->itemUpdates();
  ASSERT_EQ(updates.size(), 2u);
  EXPECT_EQ(updates[0].kind, ItemUpdate::Kind::Delete);
  EXPECT_EQ(updates[0].indexPath, (plat::IndexPath{0, 1}));
  EXPECT_EQ(updates[1].kind, ItemUpdate::Kind::Insert);
  // The insert counts positions after the delete: the eight pictures left take 0 to 7, and the add
  // tile goes to 8.
  EXPECT_EQ(updates[1].indexPath, (plat::IndexPath{0, 8}));
  EXPECT_EQ(updates[0].batch, 1);
  EXPECT_EQ(updates[1].batch, 1);
  EXPECT_EQ(strip->pic_count(), 8);
  EXPECT_EQ(tiles(), 9);
  // The pictures behind the deleted one move up by one place.
  EXPECT_EQ(strip->picturesArray()[1].name(), "p2");
  EXPECT_EQ(strip->picturesArray().back().name(), "post_image_add.png");
  EXPECT_EQ(strip->tipLabel()->text(), tip(8));
}

// Below the limit the add tile is already there, so three tiles become two and nothing is
// inserted.
TEST_F(ForumPanelPicturesViewTest, DeletingWithAnAddTileOnlyDeletes) {
  strip->setPicturesArray(pictures(2));
  ASSERT_TRUE(ui.tap(tile(0)->deleteButton())) << ui.lastFailure();
  const auto& updates = strip->pictureCollectionView()->itemUpdates();
  ASSERT_EQ(updates.size(), 1u);
  EXPECT_EQ(updates[0].kind, ItemUpdate::Kind::Delete);
  EXPECT_EQ(tiles(), 2);
  EXPECT_EQ(strip->picturesArray()[0].name(), "p1");
}

TEST_F(ForumPanelPicturesViewTest, TapsOnTilesReachTheHost) {
  strip->setPicturesArray(pictures(1));
  // With one picture, tile 1 is the add tile. The host accepts the pick, so no "show:1" follows.
  ASSERT_TRUE(ui.tap(tile(1))) << ui.lastFailure();
  ASSERT_TRUE(ui.tap(tile(0))) << ui.lastFailure();
  EXPECT_EQ(host->heard, (std::vector<std::string>{"pick", "show:0"}));

  auto viewer = std::make_shared<RecordingHost>(false);
  strip->setPicDelegate(viewer);
  ASSERT_TRUE(ui.tap(tile(1))) << ui.lastFailure();
  // The index equals the number of pictures, so a host that declines the pick must expect an index
  // just past its own list.
  EXPECT_EQ(viewer->heard, (std::vector<std::string>{"show:1"}))
      << "a host without the add action sees the tile";
}

}  // namespace
