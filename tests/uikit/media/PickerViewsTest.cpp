/*
 * Puts the album drop-down list, the photo cell and the camera cell into a test window and checks
 * their placement, images and callbacks. Each test builds a view, adds it to the fixture's window,
 * settles the layout and then drives it with taps through the UI driver. Recording delegates keep
 * what the views report, so a test can compare the calls and their order afterwards.
 */
#include <gtest/gtest.h>

#include "platform/app/Device.h"
#include "platform/ui/CollectionView.h"
#include "support/TempSandbox.h"
#include "support/ui/UIDriver.h"
#include "uikit/media/MediaFixtures.h"
#include "uikit/media/picker/QYVAssetAdditions.h"
#include "uikit/media/picker/QYVDropDownListView.h"
#include "uikit/media/picker/QYVImagePickerCell.h"
#include "uikit/media/picker/QYVImagePickerLogic.h"

namespace {

// Both callbacks write into one vector of strings, so a test can check the order between a
// selection and the end, which two separate counters could not show.
class ListOwner : public QYVDropDownListDelegate {
 public:
  void dropDownList(QYVDropDownListView&, plat::IndexPath indexPath) override {
    calls.push_back("select " + std::to_string(indexPath.row));
  }
  void dropDownListDidFinishDropDown(QYVDropDownListView&) override { calls.push_back("finish"); }
  std::vector<std::string> calls;
};

class CellOwner : public QYVImagePickerCellDelegate {
 public:
  // Keeps the bare address for an identity check; the test must hold the cell for as long as it
  // compares it.
  void updateStateForCell(QYVImagePickerCell& cell) override { tapped.push_back(&cell); }
  std::vector<QYVImagePickerCell*> tapped;
};

class PickerViewsTest : public ScreenTest {
 protected:
  std::vector<std::string> titles(int n) {
    std::vector<std::string> list;
    for (int i = 0; i < n; ++i)
      list.push_back("Album " + std::to_string(i));
    return list;
  }
  TempSandbox sandbox;
  std::shared_ptr<ListOwner> owner = std::make_shared<ListOwner>();
};

// The heights follow from 44 points a row: 3 titles give 132, 2 give 88, and 8 would give 352 but
// stop at 6 * 44 = 264. Scrolling is expected just where rows are cut off. The table is 18 points
// narrower than its back view, 9 on each side.
TEST_F(PickerViewsTest, TheDropDownListShowsAtMostSixRowsWherePlaced) {
  struct Case {
    long type;
    int titles;
    plat::Rect back, table;
    bool scrolls;
  };
  // The main screen is 375 points wide.
  const Case cases[] = {
      {QYVDropDownListView::kLeft, 3, {{0, 64}, {142, 132}}, {{9, 64}, {124, 132}}, false},
      {QYVDropDownListView::kRight, 8, {{235, 59}, {142, 264}}, {{244, 64}, {124, 264}}, true},
      {QYVDropDownListView::kCentre, 2, {{117.5, 64}, {142, 88}}, {{126.5, 69}, {124, 88}}, false},
  };
  for (const auto& c : cases) {
    auto list = QYVDropDownListView::initWithType(c.type, titles(c.titles));
    window->addSubview(list);
    ui.settle();
    EXPECT_EQ(list->frame(), window->bounds());
    EXPECT_EQ(list->tableBackView()->frame(), c.back) << c.type;
    EXPECT_EQ(list->tableView()->frame(), c.table) << c.type;
    EXPECT_EQ(list->tableView()->isScrollEnabled(), c.scrolls) << c.type;
    // The height is capped, not the data: with 8 titles the table still holds 8 rows.
    EXPECT_EQ(list->tableView()->numberOfRows(0), c.titles);
    list->removeFromSuperview();
  }
}

TEST_F(PickerViewsTest, ARowReportsBeforeTheEndAndATapOutsideOnlyEnds) {
  auto list = QYVDropDownListView::initWithType(QYVDropDownListView::kLeft, titles(3));
  list->setDelegate(owner);
  window->addSubview(list);
  ui.settle();
  ASSERT_TRUE(ui.selectRow(list->tableView(), 0, 1)) << ui.lastFailure();
  EXPECT_EQ(owner->calls, (std::vector<std::string>{"select 1", "finish"}));
  EXPECT_EQ(list->superview(), nullptr);

  // Both lists report to the same owner, so the first list's calls must go before the second is
  // checked.
  owner->calls.clear();
  auto again = QYVDropDownListView::initWithType(QYVDropDownListView::kLeft, titles(3));
  again->setDelegate(owner);
  window->addSubview(again);
  ui.settle();
  ASSERT_TRUE(ui.tap(again->backTapView())) << ui.lastFailure();
  EXPECT_EQ(owner->calls, std::vector<std::string>{"finish"});
  EXPECT_EQ(again->superview(), nullptr);

  // A released owner is not called.
  auto orphan = QYVDropDownListView::initWithType(QYVDropDownListView::kLeft, titles(1));
  {
    // The block ends the owner's life before the list is shown. The list must therefore not rely
    // on its delegate still existing when the tap closes it.
    auto gone = std::make_shared<ListOwner>();
    orphan->setDelegate(gone);
  }
  window->addSubview(orphan);
  ui.settle();
  ASSERT_TRUE(ui.tap(orphan->backTapView()));
  EXPECT_EQ(orphan->superview(), nullptr);
}

TEST_F(PickerViewsTest, RowsShowTitlesAndImagesWhenGiven) {
  auto text = QYVDropDownListView::initWithType(QYVDropDownListView::kLeft, titles(2));
  window->addSubview(text);
  ui.settle();
  auto cell = text->tableView()->cellForRow(plat::IndexPath::forRow(1, 0));
  ASSERT_TRUE(cell);
  EXPECT_EQ(cell->textLabel()->text(), "Album 1");
  // The list was built from titles alone, so its rows must carry no picture.
  EXPECT_TRUE(cell->imageView()->image().isEmpty());
}

TEST_F(PickerViewsTest, PhotoCellsShowTheAssetsThumbnailAndReportTheirMark) {
  media_test::addToAlbum("Camera Roll", "a.png", 300, 200);
  // The asset is built by hand, so its URL and path must name the same album and file as the
  // fixture call above.
  auto asset = std::make_shared<plat::Asset>(plat::AssetType::Photo,
                                             plat::AssetsLibrary::assetURLFor("Camera Roll", "a.png"),
                                             plat::AssetsLibrary::rootPath() + "/Camera Roll/a.png");
  auto cellOwner = std::make_shared<CellOwner>();
  auto cell = std::make_shared<QYVImagePickerCell>(plat::Rect{{0, 0}, {100, 100}});
  cell->setDelegate(cellOwner);
  window->addSubview(cell);
  cell->setAsset(asset);
  EXPECT_EQ(cell->imageView()->image().pixelWidth(), plat::Asset::kThumbnailSide);  // made, not attached
  EXPECT_TRUE(qyv_adaptiveThumbnail(*asset).isEmpty());
  // A width of 7 cannot be mistaken for the thumbnail the cell made itself, so the width tells
  // which of the two is shown.
  setQyv_adaptiveThumbnail(*asset, media_test::solidImage(7, 7));
  cell->setAsset(asset);  // the same object: unchanged
  EXPECT_EQ(cell->imageView()->image().pixelWidth(), plat::Asset::kThumbnailSide);
  // Clearing the asset first makes the next call a real change. Without it the cell would see the
  // same object again and keep its old picture, as just checked.
  cell->setAsset(nullptr);
  cell->setAsset(asset);
  EXPECT_EQ(cell->imageView()->image().pixelWidth(), 7);

  ui.settle();
  // The button keeps 2 points from the top and right edges: 100 - 2 - 32 = 66.
  EXPECT_EQ(cell->circleButton()->frame(), (plat::Rect{{66, 2}, {32, 32}}));
  cell->setChoosed(true);
  EXPECT_EQ(cell->circleButton()->choiceMask()->image().name(),
            "QYVImagePickerControllerBundle.bundle/QYV_PictureSelected.png");
  ASSERT_TRUE(ui.tap(cell->circleButton())) << ui.lastFailure();
  EXPECT_EQ(cellOwner->tapped, std::vector<QYVImagePickerCell*>{cell.get()});
}

TEST_F(PickerViewsTest, TheCameraCellOpensTheCameraOnlyWithAnAction) {
  auto cell = std::make_shared<QYVImagePickerCameraCell>(plat::Rect{{0, 0}, {100, 100}});
  window->addSubview(cell);
  ui.settle();
  ASSERT_TRUE(ui.tap(cell->button())) << ui.lastFailure();  // nothing happens
  int opened = 0;
  // The action holds a reference to the local counter, so the cell must not be tapped after this
  // test's scope has ended.
  cell->setOpenCameraAction([&] { ++opened; });
  ASSERT_TRUE(ui.tap(cell->button()));
  EXPECT_EQ(opened, 1);
  EXPECT_EQ(QYVImagePickerLogic::localizedString("QYVImagePickerController_Preview"), "预览");
}

}  // namespace
