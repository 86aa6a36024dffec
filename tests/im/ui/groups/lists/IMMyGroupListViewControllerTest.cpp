/*
 * Opens the two-tab group page through the shared screen registry and drives it with simulated
 * taps. Selecting a segment has to move several things together: the selected index, the attached
 * child view, the indicator bar and the search bar the page reports. The tests let pending work
 * settle after an action before they read state, since one tap touches the page, its children and
 * the navigation stack. Searching, the add menu and the back button are checked against that same
 * page.
 */
#include "im/ui/groups/lists/IMMyGroupListViewController.h"
#include "im/ui/groups/lists/MyGroupsScreens.h"
#include "im/ui/groups/lists/MyGroupsTestSupport.h"
#include "platform/ui/BarButtonItem.h"
#include "platform/ui/NavigationItem.h"

namespace {

class MyGroupListTest : public MyGroupsTest {
 protected:
  // Installs the screens before asking IMScreens for the page, and puts a source screen below it
  // so that going back has somewhere to land. The null check is an EXPECT because ASSERT macros
  // cannot be used in a function that returns a value.
  std::shared_ptr<IMMyGroupListViewController> openPage() {
    installMyGroupsScreens();
    auto page = std::dynamic_pointer_cast<IMMyGroupListViewController>(
        IMScreens::shared().myGroupListViewController());
    EXPECT_TRUE(page);
    showSource();
    navigation->pushViewController(page, false);
    settleAll();
    return page;
  }
  // Tests attachment, not visibility: a child counts as shown only while its root view is a direct
  // subview of the page's view.
  static bool shows(const std::shared_ptr<IMMyGroupListViewController>& page,
                    const plat::ViewControllerPtr& child) {
    return child->view()->superview() == page->view();
  }
};

TEST_F(MyGroupListTest, ItOpensOnTheRecentGroupChats) {
  auto page = openPage();
  EXPECT_TRUE(page->hidesBottomBarWhenPushed());
  EXPECT_EQ(page->navigationItem().title(), T("AddrBookView_header_lb_Title_Group"));
  const auto segment = page->segmentControl();
  // Stops the test here on a wrong count, since the next checks index into the array.
  ASSERT_EQ(segment->segmentArray().size(), 2u);
  EXPECT_EQ(segment->segmentArray()[0]->titleForState(plat::kStateNormal),
            T("IMMyGroupListViewControllerRecent_Group_Chat"));
  EXPECT_EQ(segment->segmentArray()[1]->titleForState(plat::kStateNormal),
            T("IMMyGroupListViewControllerRecent_My_All_Group"));
  EXPECT_EQ(page->selectedIndex(), 0);
  EXPECT_EQ(page->currentViewController(), page->recentGroupListViewController());
  EXPECT_TRUE(shows(page, page->recentGroupListViewController()));
  EXPECT_FALSE(shows(page, page->groupListViewController()));
  EXPECT_EQ(page->searchBar(), page->recentGroupListViewController()->searchComponent()->searchBar());
  // The indicator is 2 high at y 42, so it ends at y 44, and it spans one of two segments: a
  // control 320 wide gives a bar 160 wide.
  EXPECT_EQ(page->selectImageView()->frame(), (plat::Rect{{0, 42}, {segment->frame().width() / 2, 2}}));
  // Both children sit below the segment control and know it.
  EXPECT_EQ(page->recentGroupListViewController()->view()->frame().minY(), segment->frame().maxY());
  EXPECT_EQ(page->recentGroupListViewController()->searchComponent()->segmentController(), segment);
  EXPECT_EQ(page->groupListViewController()->segmentControl(), segment);
  // The search is presented over the whole page, not over the child that owns the search bar.
  EXPECT_EQ(page->recentGroupListViewController()->searchController()->searchContentsController(), page);
  EXPECT_EQ(page->groupListViewController()->searchController()->searchBar(),
            page->groupListViewController()->searchGroupBar());
}

TEST_F(MyGroupListTest, SwitchingSwapsTheChildMovesTheIndicatorAndRedirectsTheSearchBar) {
  auto page = openPage();
  const auto segment = page->segmentControl();
  const auto all = page->groupListViewController();
  ASSERT_TRUE(ui->tap(segment->segmentArray()[1])) << ui->lastFailure();
  settleAll();
  EXPECT_EQ(page->selectedIndex(), 1);
  EXPECT_EQ(page->currentViewController(), all);
  EXPECT_TRUE(shows(page, all));
  EXPECT_FALSE(shows(page, page->recentGroupListViewController()));
  EXPECT_EQ(all->view()->frame(), page->recentGroupListViewController()->view()->frame());
  EXPECT_TRUE(all->isCurrentViewShow());
  // Index 1 puts the indicator's left edge one half-width in, so x is 160 for a control 320 wide.
  EXPECT_EQ(page->selectImageView()->frame().minX(), segment->frame().width() / 2);
  EXPECT_EQ(page->searchBar(), all->searchGroupBar());
  // The selected segment again changes nothing.
  ASSERT_TRUE(ui->tap(segment->segmentArray()[1]));
  settleAll();
  ASSERT_TRUE(ui->tap(segment->segmentArray()[0]));
  settleAll();
  EXPECT_EQ(page->currentViewController(), page->recentGroupListViewController());
  EXPECT_EQ(page->selectImageView()->frame().minX(), 0);
  EXPECT_FALSE(all->isCurrentViewShow());
  // Three taps leave two records: tapping the segment that is already selected adds none, and
  // neither does opening the page on index 0.
  EXPECT_EQ(tracked(), (std::vector<std::string>{"我的所有群", "最近群聊"}));
}

TEST_F(MyGroupListTest, TheAddMenuTogglesAndTheKeyboardGoesFirst) {
  auto page = openPage();
  const auto add = page->navigationItem().rightBarButtonItem();
  ASSERT_TRUE(add);
  EXPECT_TRUE(add->isEnabled());
  // Focus goes to the search field first, so that the tap on the add button has a keyboard to
  // dismiss.
  ASSERT_TRUE(page->searchBar()->becomeFirstResponder());
  ASSERT_TRUE(ui->tap(add)) << ui->lastFailure();
  ui->settle();
  ASSERT_TRUE(page->popUpMenu());
  EXPECT_FALSE(page->searchBar()->searchField()->isFirstResponder());
  const auto menu = page->popUpMenu();
  ASSERT_TRUE(menu);
  // The menu hangs from the window instead of the page's view.
  EXPECT_EQ(menu->superview().get(), window.get());
  ASSERT_EQ(menu->menuItems().size(), 2u);
  EXPECT_EQ(menu->menuItems()[0].flag, IMPopUpMenuView::kSearchGroup);
  EXPECT_EQ(menu->menuItems()[1].flag, IMPopUpMenuView::kStartGroupChat);
  // The menu's cover lies over the bar now: the add button's action closes it.
  page->rightAddButtonClick();
  // The menu leaves its superview through an animation, so that has to run before the check. The
  // page still holds the same menu object afterwards, only detached.
  ui->runAnimations();
  ui->settle();
  EXPECT_EQ(page->popUpMenu(), menu);
  EXPECT_FALSE(menu->superview());
}

TEST_F(MyGroupListTest, SearchingInEitherChildHidesTheSegmentControlAndLiftsTheList) {
  auto page = openPage();
  for (const long index : {0, 1}) {
    page->changeToIndex(index);
    settleAll();
    const auto child = page->currentViewController();
    // Taken before the search starts. The list's top rises by 24 and its height grows by 24, so
    // the bottom edge stays put: y 44 with height 460 becomes y 20 with height 484, both ending at
    // 504.
    const plat::Rect rest = child->view()->frame();
    ASSERT_TRUE(ui->tap(page->searchBar()->searchField())) << ui->lastFailure();
    EXPECT_TRUE(page->segmentControl()->isHidden()) << index;
    EXPECT_EQ(child->view()->frame(), (plat::Rect{{0, rest.minY() - 24}, {rest.width(), rest.height() + 24}}))
        << index;
    ASSERT_TRUE(ui->tap(page->searchBar()->cancelButton())) << ui->lastFailure();
    settleAll();
    EXPECT_FALSE(page->segmentControl()->isHidden()) << index;
    EXPECT_EQ(child->view()->frame(), rest) << index;
  }
}

TEST_F(MyGroupListTest, BackIsRecordedAndPopsThePage) {
  auto page = openPage();
  ASSERT_TRUE(ui->tap(page->navigationItem().leftBarButtonItem())) << ui->lastFailure();
  settleAll();
  // Only the page itself is popped; the two screens below it remain.
  EXPECT_EQ(stackClasses(), (std::vector<std::string>{"home", "source"}));
  EXPECT_EQ(tracked(), std::vector<std::string>{"返回"});
}

}  // namespace
