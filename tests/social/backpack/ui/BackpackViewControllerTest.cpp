#include <gtest/gtest.h>

#include "GridFixture.h"
#include "social/backpack/ui/BackpackViewController.h"

namespace {

class BackpackViewControllerTest : public GridTest {
 protected:
  std::shared_ptr<BackpackViewController> openMain(bool pushed) {
    main = std::make_shared<BackpackViewController>();
    if (pushed) {
      nav = ui.showInNavigation(std::make_shared<plat::ViewController>());
      nav->pushViewController(main, false);
    } else {
      nav = ui.showInNavigation(main);
    }
    ui.settle();
    ui.runAnimations();
    return main;
  }
  double indicatorX() const { return main->segmentedControl()->scrollImageView()->frame().origin.x; }

  std::shared_ptr<BackpackViewController> main;
};

TEST_F(BackpackViewControllerTest, AsARootItHasNoBackButton) {
  openMain(false);
  EXPECT_FALSE(main->navigationItem().leftBarButtonItem());
  EXPECT_EQ(main->navigationItem().titleView(), main->segmentedControl());
  EXPECT_EQ(main->title(), text("BPMyBackpackViewController_Title"));
  ASSERT_TRUE(main->myBackPackController());
  EXPECT_FALSE(main->giftBoxController());
  EXPECT_EQ(main->mainScrollView()->frame(), (plat::Rect{0, 64, 375, 667 - 64}));
  EXPECT_EQ(main->selectedLabel()->text(), text("BackpackViewController_Segment_Title_Myback"));
  window->setRootViewController(nullptr);
  ui.settle();
  openMain(true);
  EXPECT_TRUE(main->navigationItem().leftBarButtonItem());
}

TEST_F(BackpackViewControllerTest, SegmentsScrollThePagerAndPagesFollowTheSwipe) {
  openMain(true);
  const auto backSwipe = nav->interactivePopGestureRecognizer();
  main->segmentedControlDidChangeToIndex(*main->segmentedControl(), 1);
  ui.runAnimations();
  EXPECT_EQ(main->mainScrollView()->contentOffset().x, 375);
  ASSERT_TRUE(main->giftBoxController());
  EXPECT_EQ(main->giftBoxController()->view()->frame().minX(), 375);
  EXPECT_FALSE(backSwipe->isEnabled());
  EXPECT_DOUBLE_EQ(indicatorX(), 0.5 * 160 + 80 * 0.5 - 80 * 0.5);
  EXPECT_EQ(main->selectedLabel()->text(), text("BackpackViewController_Segment_Title_Giftbox"));

  // Back to my items: a selected gift voice is let go.
  main->giftBoxController()->setPlayItem(std::make_shared<BPGiftBox>());
  main->segmentedControlDidChangeToIndex(*main->segmentedControl(), 0);
  ui.runAnimations();
  EXPECT_EQ(main->mainScrollView()->contentOffset().x, 0);
  EXPECT_FALSE(main->giftBoxController()->playItem());
  EXPECT_TRUE(backSwipe->isEnabled());
  EXPECT_DOUBLE_EQ(indicatorX(), 0);

  // A drag past the middle selects the other segment at once; the page follows once it settles.
  // (The pages' own tables would take the finger; the pager's paging is what is driven here.)
  main->myBackPackController()->view()->setUserInteractionEnabled(false);
  main->giftBoxController()->view()->setUserInteractionEnabled(false);
  ASSERT_TRUE(ui.pan(main->mainScrollView(), {-200, 0})) << ui.lastFailure();
  ui.runAnimations();
  EXPECT_EQ(main->segmentedControl()->selectIndex(), 1);
  EXPECT_EQ(main->selectedLabel()->text(), text("BackpackViewController_Segment_Title_Giftbox"));
  EXPECT_EQ(main->mainScrollView()->contentOffset().x, 375);
  EXPECT_FALSE(backSwipe->isEnabled());
  // Released between the pages: the segment is the page where paging stopped.
  ASSERT_TRUE(ui.pan(main->mainScrollView(), {150, 0}));
  ui.runAnimations();
  const double settled = main->mainScrollView()->contentOffset().x;
  EXPECT_TRUE(settled == 0 || settled == 375) << settled;
  EXPECT_EQ(main->segmentedControl()->selectIndex(), static_cast<long long>(settled / 375));
  EXPECT_EQ(backSwipe->isEnabled(), settled == 0);
}

TEST_F(BackpackViewControllerTest, TheBarKeepsTheBackpackLookWhileTheDetailIsUp) {
  setPage(0, pageOf(1));
  openMain(true);
  grid = main->myBackPackController();
  waitForLoads(1);
  grid->onClickItem(grid->dataArray()[0]);
  ui.settle();
  EXPECT_TRUE(main->isBackpackNavForNext());
  EXPECT_TRUE(nav->navigationBar()->backgroundImage().isEmpty());
  grid->onSendItem(grid->dataArray()[0]);
  ui.runAnimations();
  EXPECT_FALSE(main->isBackpackNavForNext());
  EXPECT_EQ(nav->topViewController()->title(), text("BPMyBackpackViewController_Title_SelectPeople"));
}

}  // namespace

TEST_F(BackpackViewControllerTest, TheSelectedLabelLiesOverTheSelectedSegmentsTitle) {
  openMain(true);
  // The label rides on the indicator over the segment's own title: the two texts must meet,
  // or the title shows beside itself.
  const auto title = main->segmentedControl()->segmentArray()[0]->titleLabel();
  const auto label = main->selectedLabel();
  const plat::Rect under = title->convertRectTo(title->bounds(), nullptr);
  const plat::Rect over = label->convertRectTo(label->bounds(), nullptr);
  EXPECT_EQ(title->text(), label->text());
  EXPECT_DOUBLE_EQ(under.midX(), over.midX());
  EXPECT_DOUBLE_EQ(under.midY(), over.midY());
}
