#include <gtest/gtest.h>

#include "platform/ui/CollectionView.h"
#include "support/ui/UIDriver.h"

using namespace plat;

namespace {

class Tiles : public CollectionViewDataSource, public CollectionViewDelegate {
 public:
  long numberOfItems(CollectionView&, long) override { return count; }
  CollectionViewCellPtr cellForItem(CollectionView& view, IndexPath p) override {
    auto cell = view.dequeueReusableCell("Tile", p);
    cell->setTag(p.item());
    return cell;
  }
  void didSelectItem(CollectionView&, IndexPath p) override { picked.push_back(p.item()); }
  bool shouldSelectItem(CollectionView&, IndexPath p) override { return p.item() != 1; }
  long count = 7;
  std::vector<long> picked;
};

class CollectionViewTest : public ScreenTest {};

TEST_F(CollectionViewTest, FlowLayoutFillsLinesAndJustifiesFullOnes) {
  auto layout = std::make_shared<CollectionViewFlowLayout>();
  layout->itemSize = {70, 60};
  layout->minimumInteritemSpacing = 10;
  layout->minimumLineSpacing = 5;
  layout->sectionInset = {10, 10, 10, 10};
  layout->headerReferenceSize = {0, 30};
  auto view = std::make_shared<CollectionView>(Rect{{0, 0}, {320, 400}}, layout);
  view->registerCellClass<CollectionViewCell>("Tile");
  auto tiles = std::make_shared<Tiles>();
  view->setDataSource(tiles);
  view->setDelegate(tiles);
  window->addSubview(view);
  ui.settle();
  // 300 points of room: four tiles (310 with gaps) do not fit, three do; a full line spreads
  // its 90 spare points into two gaps of 45; the last line keeps 10-point gaps.
  EXPECT_EQ(view->frameForItem({0, 0}), (Rect{{10, 40}, {70, 60}}));
  EXPECT_EQ(view->frameForItem({0, 1}), (Rect{{125, 40}, {70, 60}}));
  EXPECT_EQ(view->frameForItem({0, 3}), (Rect{{10, 105}, {70, 60}}));
  EXPECT_EQ(view->frameForItem({0, 6}), (Rect{{10, 170}, {70, 60}}));
  EXPECT_EQ(view->contentSize(), (Size{320, 240}));
  EXPECT_EQ(view->visibleCells().size(), 7u);

  ASSERT_TRUE(ui.tap(view->cellForItem({0, 1})));  // refused
  ASSERT_TRUE(ui.tap(view->cellForItem({0, 4})));
  EXPECT_EQ(tiles->picked, (std::vector<long>{4}));
  EXPECT_TRUE(view->cellForItem({0, 4})->isSelected());

  // A short last line of two keeps the spread line's 45-point gap: its tiles stand under the
  // first two columns instead of packing to the left.
  tiles->count = 8;
  view->reloadData();
  ui.settle();
  EXPECT_EQ(view->frameForItem({0, 6}), (Rect{{10, 170}, {70, 60}}));
  EXPECT_EQ(view->frameForItem({0, 7}), (Rect{{125, 170}, {70, 60}}));

  // A last line as full as the lines above is spread as they are, also when it is a section's
  // only line: three tiles stand in the same three columns in every section.
  tiles->count = 3;
  view->reloadData();
  ui.settle();
  EXPECT_EQ(view->frameForItem({0, 1}), (Rect{{125, 40}, {70, 60}}));
  EXPECT_EQ(view->frameForItem({0, 2}), (Rect{{240, 40}, {70, 60}}));
  // A section of one short line takes the spacing its full line would have: its two tiles
  // stand in the first two columns too.
  tiles->count = 2;
  view->reloadData();
  ui.settle();
  EXPECT_EQ(view->frameForItem({0, 1}), (Rect{{125, 40}, {70, 60}}));
}

}  // namespace
