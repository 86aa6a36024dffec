/*
 * Checks how the recent page shows its connection state and what its header buttons do. The page's
 * decorators form a chain: the one before the outermost handles the network bar, and the one
 * before that handles the title and buttons. Tests set the reachability and the IM status, let the
 * page settle and compare the bar and title with a table. The last test exercises a header tool
 * button alone, down to press, drag and lift.
 */
#include "im/ui/recent/IMPopUpMenuView.h"
#include "im/ui/recent/RecentHeadToolView.h"
#include "im/ui/recent/RecentHeaderViewDecorator.h"
#include "im/ui/recent/RecentNetWorkStatusDecorator.h"
#include "im/ui/recent/RecentNetworkFailedController.h"
#include "im/ui/recent/RecentTestSupport.h"
#include "platform/notify/NotificationCenter.h"

namespace {

using Status = plat::Reachability::Status;
using Strings = std::vector<std::string>;

class RecentHeaderAndNetworkTest : public RecentTest {
 protected:
  void SetUp() override {
    RecentTest::SetUp();
    // Appends, so that the strings already in the file stay. `resetResources` must follow, or
    // strings loaded earlier could still be used.
    std::ofstream(resources + "/IMSComponentBundle.bundle/en.lproj/Localizable.strings", std::ios::app)
        << R"txt("RecentListView_Unconnect" = "Not connected";
"RecentListView_Connecting" = "Connecting";
"RecentListView_Receiving" = "Receiving";
)txt";
    resetResources();
  }
  // Depends on the order of the decorator chain; if that order changes, the cast gives null and
  // the tests that use it break here.
  std::shared_ptr<RecentNetWorkStatusDecorator> network() {
    return std::dynamic_pointer_cast<RecentNetWorkStatusDecorator>(page->decorator()->previousDecorator());
  }
  std::shared_ptr<RecentHeaderViewDecorator> header() {
    return std::dynamic_pointer_cast<RecentHeaderViewDecorator>(network()->previousDecorator());
  }
  // The title as the bar shows it: the spinner's label ("*" marks the spinner), else the text.
  std::string shownTitle() {
    // The spinner counts as shown only if the bar's title view is the header's own, so some other
    // title view is not mistaken for it.
    const auto view = page->navigationItem().titleView();
    if (view && header()->titleLabel() && view == header()->titleView())
      return "*" + header()->titleLabel()->text();
    return page->navigationItem().title();
  }
  // Counts the bar instead of just looking for it, so that adding it twice would show up as 2.
  std::size_t bars() {
    const auto& caches = page->headerViewCaches();
    return static_cast<std::size_t>(std::count(caches.begin(), caches.end(), network()->networkFailedCell()));
  }
  // Sets the stored status as well as sending the callback, so code that asks the service and code
  // that listens see the same value.
  void status(std::int64_t s) {
    recent->status = s;
    recent->tell([&](IMSObserver& o) { o.onConnectionStatusChange(s); });
    ui->settle();
  }
};

// The cases run in order on one page, so each also tests the change from the state before it. That
// is why an unreachable network appears twice in a row: the second time must not add another bar.
TEST_F(RecentHeaderAndNetworkTest, TheBarAndTitleFollowReachabilityAndTheIMStatus) {
  start();
  person(1, 100, 2);
  open();
  const auto reachability = plat::Reachability::shared();
  struct Case {
    Status network;
    std::int64_t imstatus;
    std::size_t bars;
    std::string title;
  };
  // An unreachable network outranks the IM status: statuses 1 and 2 both give "Not connected".
  // Once the network is back the bar goes and the IM status picks the title. The 2 in "Chats(2)"
  // is the unread count of p1.
  const std::vector<Case> cases = {
      {Status::NotReachable, 1, 1, "Not connected"},  // no spinner
      {Status::NotReachable, 2, 1, "Not connected"},  // still once
      {Status::ReachableViaWiFi, 2, 0, "*Connecting"},
      {Status::ReachableViaWWAN, 3, 0, "*Connecting"},  // disconnected counts as connecting
      {Status::ReachableViaWiFi, 4, 0, "*Receiving"},
      {Status::ReachableViaWiFi, 1, 0, "Chats(2)"},  // the page's own title after a reload
      {Status::Unknown, 2, 1, "Not connected"},      // unknown counts as unreachable later on
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(plat::Reachability::toString(c.network) + " / " + std::to_string(c.imstatus));
    // The network is set first, because the IM status callback is what the settled result is read
    // after.
    reachability->setStatus(c.network);
    status(c.imstatus);
    EXPECT_EQ(bars(), c.bars);
    EXPECT_EQ(network()->hasHead(), c.bars == 1);
    EXPECT_EQ(shownTitle(), c.title);
  }
  // Status 1 leaves a spinner title to the page: with the page's own title already shown it is
  // only reloaded.
  reachability->setStatus(Status::ReachableViaWiFi);
  status(4);
  EXPECT_EQ(shownTitle(), "*Receiving");
  // The count is changed behind the page's back, so "Chats(5)" proves that status 1 makes the page
  // count again.
  page->recentMessages()[0]->setUnreadMessageAmount(5);
  status(1);
  EXPECT_EQ(shownTitle(), "Chats(5)");
  EXPECT_EQ(rows(), Strings{"p1"});
}

TEST_F(RecentHeaderAndNetworkTest, LoadingCountsUnknownAsReachableAndTheForegroundReevaluates) {
  start();
  // Set before `open()` because loading judges it differently: Unknown shows no bar here, but the
  // same value puts one up in the last case of the table above.
  plat::Reachability::shared()->setStatus(Status::Unknown);
  recent->status = 2;
  open();
  EXPECT_EQ(bars(), 0u);
  EXPECT_EQ(shownTitle(), "*Connecting");

  // Back in the foreground with the network gone: the bar and the unconnected title.
  plat::Reachability::shared()->setStatus(Status::NotReachable);
  plat::NotificationCenter::defaultCenter()->post(plat::kApplicationWillEnterForegroundNotification);
  ui->settle();
  EXPECT_EQ(bars(), 1u);
  EXPECT_EQ(shownTitle(), "Not connected");

  // The bar opens the help page, without the tab bar, under its title.
  ASSERT_TRUE(ui->tap(network()->networkFailedCell()->backgroundButton())) << ui->lastFailure();
  // The push has to finish before the top controller is the help page.
  ui->runAnimations();
  const auto help = std::dynamic_pointer_cast<RecentNetworkFailedController>(navigation->topViewController());
  ASSERT_TRUE(help);
  EXPECT_TRUE(help->hidesBottomBarWhenPushed());
  EXPECT_EQ(help->navigationItem().title(), "RecentNetworkFailedController_net_connect_disabled");
  ASSERT_TRUE(help->webView());
  // The help starts below the navigation bar and reaches the foot.
  EXPECT_EQ(help->webView()->frame().origin.y, 64);
  EXPECT_EQ(help->webView()->frame().size.height, help->view()->bounds().size.height - 64);
}

TEST_F(RecentHeaderAndNetworkTest, WithoutTheContactsPropertyOnlyTheRightButtonsShow) {
  // With this property false the left button is missing; the default start in the next test has
  // it. The two right buttons do not depend on it.
  start(R"([{"name": "im_chatlist_top_btn_visible", "value": false}])");
  open();
  EXPECT_EQ(page->navigationItem().rightBarButtonItems().size(), 2u);
  EXPECT_FALSE(page->navigationItem().leftBarButtonItem());
}

TEST_F(RecentHeaderAndNetworkTest, AllReadClosesTheSwipeRowAndClearsEveryBadgeAndTheButtonsOpenTheirPages) {
  start();
  person(1, 100, 3);
  person(2, 90, 120);
  open();
  EXPECT_EQ(page->navigationItem().rightBarButtonItems().size(), 2u);
  ASSERT_TRUE(page->navigationItem().leftBarButtonItem());
  EXPECT_EQ(cell(0)->badgeView()->text(), "3");
  page->tableView()->setEditing(true, false);
  // The right items are indexed from 0: the more button is 0 and the all-read button is 1.
  const auto readButton = page->navigationItem().rightBarButtonItems()[1];
  ASSERT_TRUE(ui->tap(readButton)) << ui->lastFailure();
  ui->settle();
  EXPECT_FALSE(page->tableView()->isEditing());
  // With nothing unread the title drops its count entirely instead of showing "Chats(0)".
  EXPECT_EQ(page->title(), "Chats");
  for (long row = 0; row < 2; ++row) {
    EXPECT_TRUE(cell(row)->badgeView()->isHidden());
    EXPECT_FALSE(cell(row)->isBadgeDragEnabled());
  }
  // The acknowledgements are made on the global queue, so they are counted after it has been
  // drained.
  drain(plat::DispatchQueue::global());
  const auto calls = recent->calls();
  EXPECT_EQ(
      std::count(calls.begin(), calls.end(), "read p1") + std::count(calls.begin(), calls.end(), "read p2"),
      2);

  // The contacts button opens the address book without the tab bar; the more button the menu.
  ASSERT_TRUE(ui->tap(page->navigationItem().leftBarButtonItem())) << ui->lastFailure();
  ui->runAnimations();
  EXPECT_EQ(navigation->topViewController()->className(), "AddressBookViewController");
  EXPECT_TRUE(navigation->topViewController()->hidesBottomBarWhenPushed());
  // Returns without animation, so the page is on top again and the next button can be tapped.
  navigation->popViewController(false);
  ui->settle();
  ASSERT_TRUE(ui->tap(page->navigationItem().rightBarButtonItems()[0])) << ui->lastFailure();
  ui->settle();
  ASSERT_TRUE(header()->popUpMenu());
  // The menu hangs on the window, not on the page's view.
  EXPECT_EQ(header()->popUpMenu()->superview().get(), window.get());
}

TEST_F(RecentHeaderAndNetworkTest, AToolButtonRunsItsBlockOnLiftOrCancelInsideAndCanStayPressed) {
  start();
  open();
  int taps = 0;
  const plat::Color normal(0, 0, 0, 1), pressed(1, 1, 1, 1);
  const double line = RecentHeadToolView::getSystemFontLineHeight(14);
  // The frame is a 44 point square for the image plus one line of text, so the title starts at y
  // 44. Both images are left empty.
  auto tool = RecentHeadToolView::initWithFrame({20, 100, 44, 44 + line}, {}, {}, "Groups", normal, pressed,
                                                [&] { ++taps; });
  page->view()->addSubview(tool);
  ui->settle();
  EXPECT_EQ(tool->titleLable()->frame().origin.y, 44);
  EXPECT_EQ(tool->imageView()->frame().size.height, 44);

  ASSERT_TRUE(ui->press(tool));
  EXPECT_EQ(tool->titleLable()->textColor(), pressed);
  EXPECT_TRUE(tool->imageView()->isHighlighted());
  ui->lift();
  EXPECT_EQ(taps, 1);
  EXPECT_EQ(tool->titleLable()->textColor(), normal);

  // A touch taken over by a drag of the page while still inside counts as a lift.
  auto pan = std::make_shared<plat::PanGestureRecognizer>();
  page->view()->addGestureRecognizer(pan);
  // Starts at (10, 10) inside the 44 point wide button and moves 12 points both ways to (22, 22),
  // still inside it when the drag takes over.
  ASSERT_TRUE(ui->press(tool, plat::Point{10, 10}));
  const plat::Point start = ui->fingerLocation();
  ui->moveFinger({start.x + 6, start.y + 6});
  ui->moveFinger({start.x + 12, start.y + 12});
  EXPECT_EQ(pan->state(), plat::GestureRecognizer::State::Began);
  // The block has run before the finger is lifted. The lift that follows must not run it again,
  // which the count of 3 after the next tap confirms.
  EXPECT_EQ(taps, 2);
  ui->lift();
  page->view()->removeGestureRecognizer(pan);

  // With this set the tap still runs the block, but the pressed colour stays afterwards.
  tool->setIsAlwaysHighlight(true);
  ASSERT_TRUE(ui->tap(tool));
  EXPECT_EQ(taps, 3);
  EXPECT_EQ(tool->titleLable()->textColor(), pressed);
}

}  // namespace
