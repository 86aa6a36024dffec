// The following and fan lists: their titles, paging in twenties below the last follow record,
// the rows with the mutual mark, and where a row tap goes.
#include <gtest/gtest.h>

#include "PersonFixture.h"
#include "platform/base/TextFormat.h"
#include "platform/notify/Reachability.h"
#include "platform/ui/Button.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/TextMetrics.h"
#include "social/me/sdk/MeServiceManager.h"
#include "social/microblog/person/MicroblogFriendshipTableViewCell.h"
#include "social/microblog/person/MicroblogFriendshipViewController.h"
#include "social/microblog/person/MicroblogPersonHomeViewController.h"
#include "uikit/QYVLoadFailureView.h"
#include "uikit/QYVLoadMoreContentView.h"
#include "uikit/QYVPullToRefresh.h"

namespace {

using plat::Value;
using List = MicroblogFriendshipViewController;

// Each lookup of a single user gives "Ann" with the uid asked for, from the cache or the net
// alike, so a title can be predicted whichever path the page takes. The array lookup gives no
// value.
class FixedNames : public MeUserProtocol {
 public:
  MeUserNameItem getUserNameCache(std::uint64_t uid, plat::Error* = nullptr) override {
    MeUserNameItem item;
    item.uid = uid;
    item.name = "Ann";
    return item;
  }
  std::optional<MeUserNameItem> getVisitorNameCache(std::uint64_t uid, bool, plat::Error*) override {
    return getUserNameCache(uid);
  }
  std::optional<MeUserNameItem> getVisitorNameNet(std::uint64_t uid, plat::Error*) override {
    return getUserNameCache(uid);
  }
  std::optional<std::vector<MeUserNameItem>> getVisitorNameArrayNet(
      const std::optional<std::vector<std::uint64_t>>&, plat::Error*) override {
    return std::nullopt;
  }
};

class FriendshipTest : public PersonTest {
 protected:
  // The name service is replaced before a page exists, and the destructor drops the shared manager
  // so that later suites do not get these names.
  FriendshipTest() { MeServiceManager::currentManager()->setUserService(std::make_shared<FixedNames>()); }
  ~FriendshipTest() override { MeServiceManager::resetShared(); }

  // The page is built through the screen factory, as a route would do it. `type` 1 is the
  // following list and 0 the fan list. The "42" given as `userName` differs from "Ann", so a title
  // with "Ann" proves that the lookup was used.
  std::shared_ptr<List> make(std::uint64_t uid, std::int64_t type, std::uint64_t vOrgId = 0) {
    List::registerScreen();
    return std::dynamic_pointer_cast<List>(MicroblogScreenFactory::create(
        List::kScreen,
        Value::dictionary(
            {{"userId", uid}, {"userName", "42"}, {"type", type}, {"orgId", 3}, {"vOrgId", vOrgId}})));
  }
  static std::vector<MicroblogFriendshipUserInfo> rows(std::size_t count, std::uint64_t firstId = 1) {
    std::vector<MicroblogFriendshipUserInfo> out;
    for (std::size_t i = 0; i < count; ++i) {
      MicroblogFriendshipUserInfo row;
      // `friendID` identifies the follow record and serves as the paging cursor, while `userID` is
      // the person. They are 1000 apart so that a mix-up shows: `rows(2)` gives records 1 and 2
      // for users 1001 and 1002.
      row.friendID = firstId + i;
      row.userID = 1000 + firstId + i;
      row.fansNumber = 5;
      row.idolsNumber = 6;
      out.push_back(row);
    }
    return out;
  }
  // Runs until the list service has been asked `count` times.
  bool asked(std::size_t count) {
    // The count covers the whole test, not one page, since the fake keeps the calls of earlier
    // pages. The wait accepts more calls than asked for, so tests that need an exact number check
    // the size as well.
    return until([&] { return friendships->lists.size() >= count; });
  }
  // Gives -1 when there is no load-more control or its content is another view. The tests expect 0
  // while paging is open and 1 when it is closed.
  static long long noMoreFlag(const List& list) {
    const auto control = PullToRefresh::loadMoreControl(*list.contentTableView());
    const auto view =
        control ? std::dynamic_pointer_cast<QYVLoadMoreContentView>(control->containView()) : nullptr;
    return view ? view->loadMoreFlag() : -1;
  }
};

TEST_F(FriendshipTest, TheTitleNamesTheListKindAndThePersonOnceTheNameLookupAnswers) {
  for (const auto& [type, key] :
       {std::pair{1, List::kFollowingTitleKey}, std::pair{0, List::kFansTitleKey}}) {
    const auto list = make(kOther, type);
    showPage(list);
    const std::string format = text(key);
    // The title is waited for because the name arrives after the page is shown. `text(key)` is the
    // format and "Ann" fills it.
    ASSERT_TRUE(until([&] { return list->navigationItem().title() == plat::formatText(format, {"Ann"}); }))
        << list->navigationItem().title();
    // Takes the page off the window before the next one is shown, so the two do not overlap.
    window->setRootViewController(nullptr);
    ui.settle();
  }
  // No person: the signed-in user, by the display name.
  signInWithToken(kMe);
  UCManager::getCurrentUser()->user()->setNickName("Me Myself");
  // A uid of 0 means no person was given, and the page must put the signed-in user's id in its
  // place, both in `uid()` and in the request.
  const auto mine = make(0, 1);
  showPage(mine);
  // The two pages of the loop above have made their requests too, so this page's request is the
  // third.
  ASSERT_TRUE(asked(3));
  EXPECT_EQ(mine->uid(), kMe);
  EXPECT_EQ(mine->navigationItem().title(), plat::formatText(text(List::kFollowingTitleKey), {"Me Myself"}));
  ASSERT_FALSE(friendships->lists.empty());
  EXPECT_EQ(friendships->lists.back().uid, kMe);
}

TEST_F(FriendshipTest, PagesOfTwentyKeepLoadMoreOpenAndAShorterOrEmptyPageClosesIt) {
  const auto list = make(kOther, 1);
  showPage(list);
  ASSERT_TRUE(asked(1));
  ASSERT_EQ(friendships->lists.size(), 1u);
  const auto& first = friendships->lists[0];
  EXPECT_EQ(first.what, "following");
  EXPECT_EQ(first.uid, kOther);
  EXPECT_EQ(first.maxid, 0u);
  EXPECT_EQ(first.size, 20u);
  EXPECT_EQ(first.orgId, 3u);
  // The page takes the answer within this call, so the rows can be checked on the next line
  // without a wait.
  friendships->lists[0].success(rows(20));
  EXPECT_EQ(list->dataArray().size(), 20u);
  EXPECT_EQ(list->contentTableView()->numberOfRows(0), 20);
  EXPECT_EQ(noMoreFlag(*list), 0);

  list->loadMoreData();
  ASSERT_EQ(friendships->lists.size(), 2u);
  // The cursor is the last row's `friendID`, which is 20 for `rows(20)`, and not its `userID`
  // 1020.
  EXPECT_EQ(friendships->lists[1].maxid, 20u);
  // Records 21 to 39 bring the total to 39. Nineteen is one short of the page size, the nearest
  // count that must close paging.
  friendships->lists[1].success(rows(19, 21));
  EXPECT_EQ(list->dataArray().size(), 39u);
  EXPECT_EQ(list->dataArray().back().friendID, 39u);
  EXPECT_EQ(noMoreFlag(*list), 1);

  // A refresh replaces every row; an empty answer leaves an empty table with paging closed.
  list->loadData();
  ASSERT_EQ(friendships->lists.size(), 3u);
  EXPECT_EQ(friendships->lists[2].maxid, 0u);
  friendships->lists[2].success({});
  EXPECT_TRUE(list->dataArray().empty());
  EXPECT_EQ(noMoreFlag(*list), 1);
  list->loadMoreData();
  // Paging is closed, so the load-more above sends nothing and the count stays at three.
  EXPECT_EQ(friendships->lists.size(), 3u);
}

// A first page that failed, or was not asked for without a network, says so under the empty
// list; its button pulls again and the rows take it away. A failed refresh of rows keeps them.
TEST_F(FriendshipTest, AFailedOrOfflineFirstPageSaysSoAndItsButtonPullsAgain) {
  for (const bool offline : {false, true}) {
    SCOPED_TRACE(offline ? "offline" : "server error");
    // The fake outlives both rounds, so its calls are cleared to let each round count from zero.
    friendships->lists.clear();
    if (offline) plat::Reachability::shared()->setStatus(plat::Reachability::Status::NotReachable);
    const auto list = make(kOther, 1);
    showPage(list);
    ui.runAnimations();  // the pull-down's animation runs the first load
    // Offline this page does not ask at all, so there is no stored call to fail.
    if (!offline) {
      ASSERT_TRUE(asked(1));
      friendships->lists[0].failure(plat::Error("NSURLErrorDomain", -1011));
    }
    ui.settle();
    const auto failure = QYVLoadFailureView::shownIn(*list->contentTableView());
    ASSERT_TRUE(failure) << ui.describe();
    // The failure view must come up both after a request that failed and when no request was sent.
    EXPECT_EQ(friendships->lists.size(), offline ? 0u : 1u);

    plat::Reachability::shared()->setStatus(plat::Reachability::Status::ReachableViaWiFi);
    // The two rounds reach this point with one call or none, so the later waits count from this
    // number.
    const std::size_t before = friendships->lists.size();
    ASSERT_TRUE(ui.tap(failure->retryButton())) << ui.lastFailure();
    ASSERT_TRUE(asked(before + 1));
    friendships->lists.back().success(rows(2));
    ui.settle();
    EXPECT_EQ(list->contentTableView()->numberOfRows(0), 2);
    EXPECT_FALSE(QYVLoadFailureView::shownIn(*list->contentTableView()));

    // Two rows are on show now. The failed refresh must leave them alone, and the failure view is
    // for an empty list, so it stays away.
    list->loadData();
    ASSERT_TRUE(asked(before + 2));
    friendships->lists.back().failure(plat::Error("NSURLErrorDomain", -1011));
    EXPECT_FALSE(QYVLoadFailureView::shownIn(*list->contentTableView())) << "the rows stay";
  }
}

TEST_F(FriendshipTest, AFailedPageKeepsTheRowsAndALateLoadMoreAfterARefreshChangesNothing) {
  const auto list = make(kOther, 0);
  showPage(list);
  ASSERT_TRUE(asked(1));
  EXPECT_EQ(friendships->lists[0].what, "fans");
  friendships->lists[0].success(rows(20));
  // Call 1 is this load-more and call 2 the refresh after it. The refresh is answered first, so
  // the older answer comes in late.
  list->loadMoreData();
  list->loadData();
  friendships->lists[2].success(rows(3, 100));
  friendships->lists[1].success(rows(20, 21));
  // Had the late page been appended there would be 23 rows. Three means the refresh made the older
  // request void.
  EXPECT_EQ(list->dataArray().size(), 3u);
  list->loadData();
  friendships->lists[3].failure(plat::Error("test", 1));
  EXPECT_EQ(list->dataArray().size(), 3u);
}

// The three parts share one fake, so the waits go up from 1 to 3 as each new page makes its
// request.
TEST_F(FriendshipTest, ARowTapOpensTheHomePageOrTheConfiguredPageAndNothingInAVirtualOrganisation) {
  auto list = make(kOther, 1);
  showPage(list);
  ASSERT_TRUE(asked(1));
  friendships->lists[0].success(rows(2));
  ASSERT_TRUE(ui.selectRow(list->contentTableView(), 0, 1));
  ui.settle();
  const auto home = std::dynamic_pointer_cast<MicroblogPersonHomeViewController>(
      list->navigationController()->topViewController());
  ASSERT_TRUE(home);
  // Row 1 is the second record, whose user is 1000 + 1 + 1 = 1002. A page that passed on the
  // follow record's id would give 2.
  EXPECT_EQ(home->uid(), 1002u);
  EXPECT_EQ(home->orgId(), 3u);
  EXPECT_TRUE(home->hidesBottomBarWhenPushed());
  window->setRootViewController(nullptr);
  ui.settle();

  // A `vOrgId` other than 0 makes this the list of a virtual organisation, where the tap is
  // accepted by the table but must not push a page.
  list = make(kOther, 1, 9);
  showPage(list);
  ASSERT_TRUE(asked(2));
  friendships->lists.back().success(rows(2));
  ASSERT_TRUE(ui.selectRow(list->contentTableView(), 0, 0));
  ui.settle();
  EXPECT_EQ(list->navigationController()->topViewController(), list);
  window->setRootViewController(nullptr);
  ui.settle();

  // With an address set here a row tap goes to that component page instead of the built-in home
  // page. It is set before the page is made.
  setSettings([](MicroBlogSettingValues& v) {
    v.PROPERTY_PAGE_MICROBLOG_ON_CLICK_AVATAR = "cmp://com.jw.vqj.webviewcomponent/person";
  });
  list = make(kOther, 1);
  showPage(list);
  ASSERT_TRUE(asked(3));
  friendships->lists.back().success(rows(2));
  ASSERT_TRUE(ui.selectRow(list->contentTableView(), 0, 0));
  ui.settle();
  // The record is guarded by its mutex, so the lock is held while its pages are read, here until
  // the test ends.
  std::lock_guard lock(componentRecord().mutex);
  ASSERT_EQ(componentRecord().pages.size(), 1u);
  // The user's id is added to the configured address as the `uid` query value. Row 0 is user 1001.
  EXPECT_EQ(componentRecord().pages[0], "cmp://com.jw.vqj.webviewcomponent/person?uid=1001");
}

TEST_F(FriendshipTest, TheMutualMarkIsRightAlignedTwentyFromTheEdgeAndShortensTheName) {
  const double screen = plat::Screen::main().bounds().size.width;
  const auto cell = MicroblogFriendshipTableViewCell::create();
  auto row = rows(1)[0];
  row.isFollowed = true;
  row.isFollowedMe = true;
  cell->drawCellWithInfo(row);
  const auto mark = cell->relationLabel();
  EXPECT_EQ(mark->text(), text(MicroblogFriendshipTableViewCell::kRelationKey));
  const double width = plat::TextMetrics::width(mark->text(), mark->font());
  // The mark is placed from its measured text width so that its right edge stays 20 from the
  // screen's edge, whatever the language. On a screen 375 wide, a mark of 50 starts at 305.
  EXPECT_DOUBLE_EQ(mark->frame().origin.x, screen - width - 20);
  EXPECT_DOUBLE_EQ(mark->frame().size.width, width);
  // The avatar's holder starts at 4 and is as wide as the row is high, so it ends at 4 + 64 = 68.
  const double holderRight = 4 + MicroblogFriendshipTableViewCell::getCellHeight();
  // The name fills the space between holder and mark, less 10. With the mark at 305 that is 305 -
  // 68 - 10 = 227.
  EXPECT_DOUBLE_EQ(cell->userNameLabel()->frame().size.width, mark->frame().origin.x - holderRight - 10);
  // The name and the mark line up 5 below the avatar's own top, not against the row's top edge.
  EXPECT_DOUBLE_EQ(cell->userNameLabel()->frame().origin.y, 9 + 5);
  EXPECT_DOUBLE_EQ(mark->frame().origin.y, 9 + 5);
  EXPECT_EQ(cell->fansNumLabel()->text(), "粉丝 5");
  // `followersNumLabel` shows `idolsNumber`, the people this user follows. The fans are in the
  // other label.
  EXPECT_EQ(cell->followersNumLabel()->text(), "关注 6");

  // The same cell is drawn again, as happens when a table reuses it. The mark needs both
  // directions, so with one gone its text must be cleared and not left over from the last row.
  row.isFollowedMe = false;
  cell->drawCellWithInfo(row);
  EXPECT_EQ(mark->text(), "");
  // Without a mark the name runs to 20 from the screen's edge: on a screen 375 wide, 375 - 20 - 68
  // - 10 = 277.
  EXPECT_DOUBLE_EQ(cell->userNameLabel()->frame().size.width, screen - 20 - holderRight - 10);
  EXPECT_EQ(MicroblogFriendshipTableViewCell::getCellHeight(), 64);
}

}  // namespace
