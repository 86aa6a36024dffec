// The my-sections-and-posts page: which child and tab it opens on, its lazy children, the
// segment taps, paging by hand, the tab bar and the bar hand-over on leaving.

#include <gtest/gtest.h>

#include "PostPagesFixture.h"
#include "social/forum/post/MySectionAndPostViewController.h"
#include "social/forum/postlist/ForumListPages.h"

namespace {

// A child page double: records its tab and refreshes.
class TabbedChild : public plat::ViewController, public ForumIndexedPage {
 public:
  explicit TabbedChild(std::string name) : name_(std::move(name)) {}
  // Returns the registered name, so a test can tell which of the two children the page made.
  std::string className() const override { return name_; }
  // Each call is kept in order, so a check against a list of one also proves that the tab was set
  // just once.
  void changeIndex(long index) override { tabs.push_back(index); }
  void refreshTableView() override { ++refreshes; }
  std::string name_;
  std::vector<long> tabs;
  int refreshes = 0;
};

// Puts doubles in place of the two child screens and keeps each one in made, in the order of
// creation. The page gets its children through ForumScreenFactory, so a test can see when a child
// is made and how many there are.
class MySectionAndPostPageTest : public PostPagesTest {
 protected:
  void SetUp() override {
    PostPagesTest::SetUp();
    for (const char* name : {"MyGroupViewController", "PostListViewController"})
      ForumScreenFactory::registerScreen(name, [this, name](const plat::Value&) {
        auto child = std::make_shared<TabbedChild>(name);
        made.push_back(child);
        return child;
      });
  }
  std::shared_ptr<MySectionAndPostViewController> open(long pageId, bool hidesTabBar = true) {
    auto page = std::make_shared<MySectionAndPostViewController>(pageId);
    // Set before the page is shown, because the height of its content depends on it.
    page->setHidesBottomBarWhenPushed(hidesTabBar);
    navigation = ui.showInNavigation(page);
    ui.settle();
    return page;
  }
  std::shared_ptr<TabbedChild> child(const plat::ViewControllerPtr& page) {
    return std::dynamic_pointer_cast<TabbedChild>(page);
  }

  std::vector<std::shared_ptr<TabbedChild>> made;
  std::shared_ptr<plat::NavigationController> navigation;
};

TEST_F(MySectionAndPostPageTest, EachTabIdOpensItsSegmentAndChildTabWithOnlyThatChildMade) {
  struct Case {
    long pageId;
    long long segment;
    const char* child;
    long tab;
  };
  // Ids 0 and 1 open the first segment on tab 0 or 1, and ids 2 and 3 do the same for the second
  // segment. An id outside that range, here 9, falls back to segment 0 and tab 0.
  for (const Case c : {Case{0, 0, "MyGroupViewController", 0}, Case{1, 0, "MyGroupViewController", 1},
                       Case{2, 1, "PostListViewController", 0}, Case{3, 1, "PostListViewController", 1},
                       Case{9, 0, "MyGroupViewController", 0}}) {
    // Drops the doubles of the case before, so the size check counts one page's children only.
    made.clear();
    const auto page = open(c.pageId);
    ASSERT_TRUE(page->segmentControl()) << c.pageId;
    EXPECT_EQ(page->segmentControl()->selectIndex(), c.segment) << c.pageId;
    ASSERT_EQ(made.size(), 1u) << c.pageId;
    EXPECT_EQ(made[0]->className(), c.child) << c.pageId;
    EXPECT_EQ(made[0]->tabs, std::vector<long>{c.tab}) << c.pageId;
    EXPECT_TRUE(made[0]->hidesBottomBarWhenPushed());
    EXPECT_EQ(made[0]->parentViewController(), page.get());
    // The offset is read only after the animations have run: segment 0 stands at 0 and segment 1
    // at one page width.
    ui.runAnimations();
    EXPECT_DOUBLE_EQ(page->contentScrollView()->contentOffset().x, double(c.segment) * kWidth) << c.pageId;
  }
}

TEST_F(MySectionAndPostPageTest, TheOtherChildIsMadeOnceWhenChosenAndTheCurrentSegmentRefreshes) {
  const auto page = open(0);
  ASSERT_EQ(made.size(), 1u);
  auto& control = *page->segmentControl();
  // The first tap on a segment makes its child, placed one page width to the right.
  ASSERT_TRUE(ui.tap(control.segmentArray()[1])) << ui.lastFailure();
  ui.runAnimations();
  ASSERT_EQ(made.size(), 2u);
  EXPECT_EQ(made[1]->className(), "PostListViewController");
  EXPECT_DOUBLE_EQ(made[1]->view()->frame().x(), kWidth);
  EXPECT_EQ(page->postListViewController(), made[1]);

  // A tap on the segment already chosen refreshes its child. One refresh after two taps shows that
  // the first tap only switched.
  ASSERT_TRUE(ui.tap(control.segmentArray()[1])) << ui.lastFailure();
  EXPECT_EQ(made[1]->refreshes, 1);
  // The first tap goes back without a refresh and the second refreshes, so the count is 1 and not
  // 2.
  ASSERT_TRUE(ui.tap(control.segmentArray()[0])) << ui.lastFailure();
  ASSERT_TRUE(ui.tap(control.segmentArray()[0])) << ui.lastFailure();
  EXPECT_EQ(made[0]->refreshes, 1);
  EXPECT_EQ(made.size(), 2u);

  // Paging by hand to the posts changes the segment and makes nothing new.
  page->contentScrollView()->setContentOffset({kWidth, 0});
  // Moving the offset in code does not report the end of a swipe, so the test calls the delegate
  // method itself.
  page->scrollViewDidEndDecelerating(*page->contentScrollView());
  EXPECT_EQ(control.selectIndex(), 1);
  // The marker stands at half the control's width, where the second of the two segments begins.
  EXPECT_DOUBLE_EQ(control.scrollImageView()->frame().x(), control.frame().width() / 2);
  EXPECT_EQ(made.size(), 2u);
}

TEST_F(MySectionAndPostPageTest, WithTheTabBarShownTheContentIs49PointsShorter) {
  const auto hidden = open(0, true);
  const double tall = hidden->contentScrollView()->frame().height();
  // This replaces the navigation, but the first page stays alive through its pointer, so its frame
  // can still be read.
  const auto shown = open(0, false);
  EXPECT_DOUBLE_EQ(tall - shown->contentScrollView()->frame().height(), 49);
  EXPECT_DOUBLE_EQ(hidden->contentScrollView()->frame().y(), 64);
  // One width for each of the two children, side by side.
  EXPECT_DOUBLE_EQ(hidden->contentScrollView()->contentSize().width, 2 * kWidth);
}

TEST_F(MySectionAndPostPageTest, APageFromTheDrawerHidesTheBarAgainWhenPopped) {
  const auto root = std::make_shared<OpenedPage>("Drawer", plat::Value());
  navigation = ui.showInNavigation(root);
  navigation->setNavigationBarHidden(true, false);
  auto page = std::make_shared<MySectionAndPostViewController>(0);
  // Tells the page that the bar was hidden before. It still shows the bar while it is on top, and
  // hides it again on the way back.
  page->setIsBeforeNavHidden(true);
  page->setHidesBottomBarWhenPushed(true);
  navigation->pushViewController(page, false);
  ui.settle();
  EXPECT_FALSE(navigation->isNavigationBarHidden());
  page->leftHeaderButtonClick();
  ui.runAnimations();
  ui.settle();
  EXPECT_EQ(navigation->topViewController(), root);
  EXPECT_TRUE(navigation->isNavigationBarHidden());

  // Through the page address the bar stays shown.
  auto addressed = std::make_shared<MySectionAndPostViewController>(2);
  // isBeforeNavHidden is not set for this page, so the pop leaves the bar shown although it was
  // hidden before the push.
  addressed->setHidesBottomBarWhenPushed(true);
  navigation->pushViewController(addressed, false);
  ui.settle();
  addressed->leftHeaderButtonClick();
  ui.runAnimations();
  ui.settle();
  EXPECT_FALSE(navigation->isNavigationBarHidden());
}

}  // namespace
