// The section list page in its drawer host: the page parameter, children made on first
// choice, re-taps that refresh, the indicator, the back button; and the side menu: rows, the
// unread badge and poll, the jumps, and the create button.
#include <gtest/gtest.h>

#include "SectionListsFixture.h"
#include "platform/notify/NotificationCenter.h"
#include "social/forum/common/BXWDNavigationController.h"
#include "social/forum/common/ForumComponentHelper.h"
#include "social/forum/messagebox/MyMessageBoxService.h"
#include "social/forum/postlist/ForumListPages.h"
#include "social/forum/sdk/ForumCounterProtocol.h"
#include "social/forum/sections/ForumSectionsScreens.h"
#include "social/forum/sections/SectionListMoreView.h"
#include "social/forum/sections/SectionListRightCell.h"
#include "social/forum/sections/SectionListRightSideViewController.h"
#include "social/forum/sections/SectionListViewController.h"
#include "social/interaction/CmtIrtServiceManager.h"

namespace {

// A child page that records how its parent drives it.
class IndexedPage : public RecordedPage, public ForumIndexedPage {
 public:
  using RecordedPage::RecordedPage;
  // Only the index is logged, so a test can check how often and with which tab the parent drove
  // the page.
  void changeIndex(long index) override { tabs.push_back(index); }
  void refreshTableView() override { ++refreshes; }
  std::vector<long> tabs;
  int refreshes = 0;
};

// The forum counter answers when the test says so.
class FakeCounters : public ForumCounterProtocol {
 public:
  // The failure callback is dropped: a request to this double either succeeds through answer() or
  // stays pending.
  void getUnreadCounter(forum::Success<ForumUnreadCounter> success, forum::Failure) override {
    pending.push_back(std::move(success));
  }
  // Answers all waiting requests with one thread count; the other counter fields keep their
  // defaults. With nothing pending it does nothing.
  void answer(std::uint32_t threads) {
    ForumUnreadCounter counter;
    counter.threadNum = threads;
    // The waiting replies are moved out before any of them runs. A reply that asks again then adds
    // to the emptied list, not to the one being walked, and waits for the next answer().
    auto all = std::move(pending);
    pending.clear();
    for (const auto& reply : all)
      reply(counter);
  }
  std::vector<forum::Success<ForumUnreadCounter>> pending;
};

}  // namespace

// Adds the drawer host to the section list fixture. The two child pages are replaced by recorders
// while the list page, the host and the menu are the real ones, so the tests see the calls the
// real page makes on its children.
class SectionListPageTest : public SectionListsTest {
 protected:
  SectionListPageTest() {
    // The real screens go in first, so that their registration cannot replace a recorder set below
    // under the same name.
    ForumSectionsScreens::registerScreens();
    for (const char* name :
         {SectionListViewController::kHotClassName, SectionListViewController::kSubscriptionClassName})
      ForumScreenFactory::registerScreen(name, [this, name](const plat::Value& arguments) {
        // The factory also keeps the new page in a fixture member. The name is compared as a
        // std::string, since two character pointers would be compared by address.
        auto page = std::make_shared<IndexedPage>(name, arguments);
        (std::string(name) == SectionListViewController::kHotClassName ? hot : timeline) = page;
        return page;
      });
    for (const char* name : {"SearchSectionViewController", "MySectionAndPostViewController",
                             "MyMessageBoxViewController", "SectionCreateViewController"})
      recordScreen(name);
    ForumServiceManager::currentManager()->setCounterService(counters);
    // With no interaction counter set, the unread totals come from the forum counter alone: an
    // answer of 5 threads must read as 5 in the menu.
    CmtIrtServiceManager::currentManager()->setCounterService(nullptr);
    // The message box service is shared by the whole process. It is reset before and after each
    // test so that a running poll or an old count does not carry over.
    MyMessageBoxService::resetShared();
  }
  // The pages are taken down and settled first, while the services they use still exist. The
  // shared services follow, and the base destructor then resets the screen factory and the
  // settings.
  ~SectionListPageTest() override {
    window->setRootViewController(nullptr);
    ui.settle();
    MyMessageBoxService::resetShared();
    CmtIrtServiceManager::resetShared();
  }

  // The host as the "forumHotSectionList" page opens it: pushed over a first page.
  std::shared_ptr<SectionListViewController> open(const std::string& pageId, bool pushed = true) {
    // The page parameter goes in through the constructor, and the bottom bar flag is set before
    // the push, because navigation reads the flag when it shows the host.
    host = std::make_shared<BXWDNavigationController>(pageId);
    host->setHidesBottomBarWhenPushed(true);
    if (pushed) {
      // A plain page lies under the host, so there is something to go back to. Without it the host
      // is the root of the stack.
      navigation = ui.showInNavigation(std::make_shared<plat::ViewController>());
      navigation->pushViewController(host, false);
    } else {
      navigation = ui.showInNavigation(host);
    }
    ui.settle();
    // The cast gives null when the centre is missing or of another class; a test that uses the
    // page after a bad open would crash unless it asserts first.
    return std::dynamic_pointer_cast<SectionListViewController>(
        host->drawerController()->centerViewController());
  }
  // Needs a host from open(). The opening is animated, so the animation is run to its end before
  // the menu is read.
  std::shared_ptr<SectionListRightSideViewController> openDrawer() {
    host->drawerController()->open();
    ui.runAnimations();
    ui.settle();
    return std::dynamic_pointer_cast<SectionListRightSideViewController>(
        host->drawerController()->rightViewController());
  }
  // Layout comes first so that the table has made its cells. The result is null for a row without
  // a cell or with a cell of another class, and the callers use it unchecked.
  std::shared_ptr<SectionListRightCell> row(SectionListRightSideViewController& menu, long index) {
    menu.tableView()->layoutIfNeeded();
    return std::dynamic_pointer_cast<SectionListRightCell>(menu.tableView()->cellForRow({0, index}));
  }

  // Shared with the service manager: the page asks through the manager and the test answers
  // through this pointer.
  std::shared_ptr<FakeCounters> counters = std::make_shared<FakeCounters>();
  std::shared_ptr<BXWDNavigationController> host;
  std::shared_ptr<plat::NavigationController> navigation;
  // The latest children the factory made. These are owning pointers, so a child outlives its page
  // until the member is reset or overwritten.
  std::shared_ptr<IndexedPage> hot;
  std::shared_ptr<IndexedPage> timeline;
};

// "3" chooses the second segment and makes no hot page. "2" chooses the first segment with hot tab
// 1. An unknown "7" and an empty parameter both fall back to the first segment with tab 0.
TEST_F(SectionListPageTest, ThePageParameterChoosesTheSegmentAndTheHotTab) {
  struct Case {
    std::string page;
    long long segment;
    bool hotMade;
    std::vector<long> hotTabs;
  };
  for (const Case& c :
       {Case{"3", 1, false, {}}, Case{"2", 0, true, {1}}, Case{"7", 0, true, {0}}, Case{"", 0, true, {0}}}) {
    // Clears what the case before left, so that a non-null member means this case made the child.
    hot.reset();
    timeline.reset();
    const auto page = open(c.page);
    ASSERT_TRUE(page) << c.page;
    EXPECT_EQ(page->segmentControl()->selectIndex(), c.segment) << c.page;
    EXPECT_EQ(page->hasHotCommunityController(), c.hotMade) << c.page;
    // Exactly one of the two children exists after opening, so this is the opposite of the hot
    // check.
    EXPECT_EQ(page->hasMyGroupViewController(), !c.hotMade) << c.page;
    if (hot) {
      EXPECT_EQ(hot->tabs, c.hotTabs) << c.page;
    }
    // The old host leaves the window before the next case opens its own.
    window->setRootViewController(nullptr);
    ui.settle();
  }
}

// Opening with "3" makes the timeline alone. The hot page comes with the first switch to segment
// 0, and later switches reuse it.
TEST_F(SectionListPageTest, ChildrenAreMadeOnFirstChoiceAndReTapsRefreshThem) {
  const auto page = open("3");
  ASSERT_TRUE(timeline);
  // The timeline sits one page width to the right, in the second place of the sideways scroll
  // view.
  EXPECT_EQ(timeline->view()->frame().x(), page->view()->frame().width());
  // A tap on the segment already chosen arrives through its own delegate call, which refreshes the
  // child and does not switch.
  page->segmentedControlDidClickCurrentIndex(*page->segmentControl(), 1);
  EXPECT_EQ(timeline->refreshes, 1);

  page->segmentedControlDidChangeToIndex(*page->segmentControl(), 0);
  ui.runAnimations();
  ASSERT_TRUE(hot);
  // A hot page made by a segment change also gets its tab once, with the default 0.
  EXPECT_EQ(hot->tabs, (std::vector<long>{0}));
  EXPECT_EQ(hot->view()->frame(), (plat::Rect{0, 0, page->contentScrollView()->frame().width(),
                                              page->contentScrollView()->frame().height()}));
  // A second hot page would overwrite the member through the factory, so comparing it with this
  // pointer shows whether the first was kept.
  const auto firstHot = hot;
  page->segmentedControlDidChangeToIndex(*page->segmentControl(), 1);
  page->segmentedControlDidChangeToIndex(*page->segmentControl(), 0);
  EXPECT_EQ(hot, firstHot);
  page->segmentedControlDidClickCurrentIndex(*page->segmentControl(), 0);
  EXPECT_EQ(hot->refreshes, 1);
  // The timeline stays at its one earlier refresh: a re-tap reaches only the child of the tapped
  // segment.
  EXPECT_EQ(timeline->refreshes, 1);
}

TEST_F(SectionListPageTest, TheSegmentsSitInTheHeaderAndTheIndicatorFollowsTheOffset) {
  const auto page = open("1");
  const double W = page->view()->frame().width();
  // W / 7 and W * 3 / 4 are not exact in binary, so the frame is compared with a tolerance.
  EXPECT_NEAR_RECT(page->segmentControl()->frame(), (plat::Rect{W / 7, 20, W * 3 / 4, 44}));
  EXPECT_EQ(page->segmentControl()->superview().get(),
            static_cast<plat::View*>(page->navigationHeader().get()));
  // Hidden bottom bar: the content area reaches the bottom.
  EXPECT_EQ(page->contentScrollView()->frame(), (plat::Rect{0, 64, W, page->view()->frame().height() - 64}));
  // A drag cannot move the content; the test therefore moves the offset itself, without animation,
  // and reads the indicator straight after.
  EXPECT_FALSE(page->contentScrollView()->isScrollEnabled());
  page->contentScrollView()->setContentOffset({W / 2, 0}, false);
  // The indicator's share of the control equals the offset's share of the content, which is 2W
  // wide. Half a page gives W/2 / 2W = 1/4 of the control's width; a full page would give 1/2, the
  // start of the second segment.
  EXPECT_DOUBLE_EQ(page->segmentControl()->scrollImageView()->frame().x(),
                   W / 2 / (2 * W) * page->segmentControl()->frame().width());
  EXPECT_EQ(page->segmentControl()->scrollImageView()->frame().y(), 39);
}

TEST_F(SectionListPageTest, TheBackButtonShowsOnlyWhenThePageWasPushed) {
  auto page = open("1", true);
  EXPECT_TRUE(page->isShowBackButton());
  EXPECT_FALSE(page->navigationHeader()->leftButton()->isHidden());
  window->setRootViewController(nullptr);
  ui.settle();
  // Here the host is the root of the stack, so the button has no page to lead back to and is
  // hidden.
  page = open("1", false);
  EXPECT_FALSE(page->isShowBackButton());
  EXPECT_TRUE(page->navigationHeader()->leftButton()->isHidden());
}

TEST_F(SectionListPageTest, TheMenuHasThreeRowsAndItsBadgeFollowsTheUnreadTotal) {
  const auto page = open("1");
  // Opening the page alone must not start the poll.
  EXPECT_FALSE(MyMessageBoxService::instance()->isChecking());
  const auto menu = openDrawer();
  ASSERT_TRUE(menu);
  // The poll starts with the first opening of the drawer.
  EXPECT_TRUE(MyMessageBoxService::instance()->isChecking());
  // While the drawer is open the page behind it takes no touches.
  EXPECT_FALSE(page->view()->isUserInteractionEnabled());
  ASSERT_EQ(menu->tableView()->numberOfRows(0), 3);
  for (long i = 0; i < 3; ++i)
    EXPECT_EQ(menu->tableView()->rectForRow({0, i}).height(), 50);
  EXPECT_TRUE(row(*menu, 0)->countBadgeView()->isHidden());
  EXPECT_TRUE(row(*menu, 1)->countBadgeView()->isHidden());
  EXPECT_EQ(row(*menu, 0)->titleLable()->text(),
            ForumComponentHelper::localizedString(SectionListRightSideViewController::kFirstTitleKey));

  struct Case {
    std::uint32_t unread;
    std::string badge;
  };
  // 99 is the last count shown as a number, and 100 turns into "99+". Zero comes last, so it
  // proves that a badge already shown is hidden and emptied again.
  for (const Case& c : {Case{5, "5"}, Case{99, "99"}, Case{100, "99+"}, Case{0, ""}}) {
    // Asks by hand instead of waiting for the poll's next turn. answer() then serves this request
    // together with any other still waiting.
    MyMessageBoxService::instance()->getUnreadCountFromNet();
    counters->answer(c.unread);
    EXPECT_EQ(menu->unreadCount(), c.unread);
    // The cell is looked up again after each answer, since an update of the table may have put
    // another one in its place.
    const auto cell = row(*menu, 2);
    EXPECT_EQ(cell->countBadgeView()->text(), c.badge) << c.unread;
    EXPECT_EQ(cell->countBadgeView()->isHidden(), c.badge.empty()) << c.unread;
    if (c.badge.empty()) continue;
    // The badge starts past the title's last character.
    cell->layoutIfNeeded();
    // The badge and the title each report bounds in their own coordinates, so both are converted
    // to the cell's before their edges are compared.
    const auto badge = cell->countBadgeView()->convertRectTo(cell->countBadgeView()->bounds(), cell.get());
    const auto title = cell->titleLable()->convertRectTo(cell->titleLable()->bounds(), cell.get());
    EXPECT_GE(badge.x(), title.maxX()) << c.unread;
  }
}

// The same teardown is run twice, with a user and without one. The results of open() and
// openDrawer() are not kept, because a local pointer would hold the page or the menu alive.
TEST_F(SectionListPageTest, FreeingTheMenuLeavesThePollOfASignedInUserRunning) {
  open("1");
  openDrawer();
  // The window, the host and the navigation controller all hold on to the pages, so all three let
  // go before the queued work is run.
  window->setRootViewController(nullptr);
  host.reset();
  navigation.reset();
  ui.settle();
  EXPECT_TRUE(MyMessageBoxService::instance()->isChecking());

  // The poll is still running from the first half. With nobody signed in, freeing the menu has to
  // stop it.
  UCManager::setCurrentUser(nullptr);
  open("1");
  openDrawer();
  window->setRootViewController(nullptr);
  host.reset();
  navigation.reset();
  ui.settle();
  EXPECT_FALSE(MyMessageBoxService::instance()->isChecking());
}

TEST_F(SectionListPageTest, RowsPushTheirPagesAndTheDrawerStaysOpen) {
  open("1");
  const auto menu = openDrawer();
  struct Case {
    long row;
    std::string page;
    bool nextHidden;
  };
  // The search page hides the navigation bar and the other two show it, which is what the third
  // field says.
  for (const Case& c :
       {Case{0, "SearchSectionViewController", true}, Case{1, "MySectionAndPostViewController", false},
        Case{2, "MyMessageBoxViewController", false}}) {
    // Emptied for each row, so that a size of one means this tap opened exactly one page.
    opened.clear();
    ui.selectRow(menu->tableView(), 0, c.row);
    ui.runAnimations();
    ASSERT_EQ(opened.size(), 1u) << c.row;
    EXPECT_EQ(opened[0]->className(), c.page);
    EXPECT_EQ(navigation->viewControllers().back(), opened[0]);
    EXPECT_TRUE(opened[0]->hidesBottomBarWhenPushed());
    // The page gets the opposite of the menu's flag: the search row sets isNextNavHidden to true
    // and passes isBeforeNavHidden as false.
    EXPECT_EQ(opened[0]->arguments["isBeforeNavHidden"].boolValue(), !c.nextHidden) << c.page;
    EXPECT_EQ(menu->isNextNavHidden(), c.nextHidden) << c.page;
    EXPECT_EQ(host->drawerController()->drawerState(), BXWDrawerController::Open);
    // The row is deselected after the tap, so it is not still marked when the user returns to the
    // open drawer.
    EXPECT_FALSE(menu->tableView()->indexPathForSelectedRow());
    // Back to the menu, so that the next row pushes from the same state.
    navigation->popViewController(false);
    ui.settle();
  }
  opened.clear();
  ASSERT_TRUE(menu->createButton());
  ASSERT_TRUE(ui.tap(menu->createButton()));
  ui.runAnimations();
  ASSERT_EQ(opened.size(), 1u);
  EXPECT_EQ(opened[0]->className(), "SectionCreateViewController");
  EXPECT_TRUE(opened[0]->arguments["isBeforeNavHidden"].boolValue());
}

TEST_F(SectionListPageTest, TheCreateButtonFollowsTheComponentSettingWithItsGeometry) {
  open("1");
  auto menu = openDrawer();
  const double W = menu->view()->frame().width();
  const double H = menu->view()->frame().height();
  // The host hides the bottom bar, so the menu has no 49-point bar to leave room for.
  EXPECT_EQ(menu->tableView()->frame(), (plat::Rect{30, 50, W - 30, H - 130}));
  ASSERT_TRUE(menu->footerView());
  const double bottom = menu->tableView()->frame().maxY();
  // With the table ending at H - 80, the footer is 80 - 49 = 31 points high, and the button below
  // starts at (31 - 30) / 2 = 0.5.
  EXPECT_EQ(menu->footerView()->frame(), (plat::Rect{30, bottom, W - 30, H - bottom - 49}));
  const auto footer = menu->footerView()->frame();
  EXPECT_EQ(menu->createButton()->frame(),
            (plat::Rect{40, (footer.height() - 30) / 2, footer.width() - 80, 35}));
  window->setRootViewController(nullptr);
  ui.settle();

  // The current settings are copied and one flag is changed, so the others keep their values. This
  // is done before the page opens; the base fixture resets the settings afterwards.
  auto settings = ForumComponentSettings::current();
  settings.ForumSectionCreateButtonShow = false;
  ForumComponentSettings::set(settings);
  open("1");
  menu = openDrawer();
  // With the setting off, the footer and the button are not made at all, rather than made and
  // hidden.
  EXPECT_FALSE(menu->footerView());
  EXPECT_FALSE(menu->createButton());
}

TEST_F(SectionListPageTest, TheDropDownMenuClosesAndRunsTheRowsCallback) {
  auto container = std::make_shared<plat::View>(plat::Rect{0, 0, 300, 400});
  std::vector<std::string> ran;
  // Each row gets a new menu, because choosing a row takes the menu out of its container.
  for (long row = 0; row < 3; ++row) {
    auto more = SectionListMoreView::create({0, 0, 300, 400});
    more->setCreateSectionBlock([&] { ran.push_back("create"); });
    more->setSearchSectionBlock([&] { ran.push_back("search"); });
    more->setJumpToMessageBoxBlock([&] { ran.push_back("box"); });
    container->addSubview(more);
    // The panel keeps 4 points from the right edge: 198 + 98 = 296 of 300.
    EXPECT_EQ(more->backView()->frame(), (plat::Rect{198, 0, 98, 100}));
    more->tableView()->layoutIfNeeded();
    EXPECT_DOUBLE_EQ(more->tableView()->rectForRow({0, 0}).height(), 90.0 / 3);
    more->didSelectRow(*more->tableView(), {0, row});
    EXPECT_FALSE(more->superview());
  }
  // Three entries in row order show that each row ran its own callback once and no other.
  EXPECT_EQ(ran, (std::vector<std::string>{"create", "search", "box"}));
}
