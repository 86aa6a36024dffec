// The square page: what the global and the scoped square show, the strip's entries and height,
// the advertisements and pinned items as their answers come, and what their taps open.
#include <gtest/gtest.h>

#include "MicroblogSquareFixture.h"
#include "platform/notify/NotificationCenter.h"
#include "platform/notify/Reachability.h"
#include "platform/ui/Button.h"
#include "social/microblog/common/MicroBlogComponentSettings.h"
#include "social/microblog/common/MicroblogSquareStorageManager.h"
#include "social/microblog/service/MicroblogNotificationNames.h"
#include "social/microblog/square/MicroblogAdCacheManager.h"
#include "social/microblog/square/MicroblogHotListViewController.h"
#include "social/microblog/square/MicroblogPublicViewController.h"
#include "uikit/QYVLoadFailureView.h"

namespace {

using plat::Value;
using namespace std::chrono_literals;

// Runs one square page over fake services whose recorded calls each test answers by hand, so a
// test decides which answer arrives, when, and whether it fails. The constructor installs the
// fakes before a page exists; open() then shows a page, and refreshStarted() fails its first
// timeline call so that the refresh's call becomes square->calls[1]. From there tests answer
// posts, advertisements, pinned items and strip entries through separate fakes and read the result
// from the table. Component settings outlive a page, so the destructor resets them.
class MicroblogSquarePageTest : public MicroblogSquareTest {
 protected:
  MicroblogSquarePageTest() {
    MicroblogServiceManager::currentManager()->setTimeLineService(square);
    MeServiceManager::currentManager()->setMyPageItemsService(pages);
    // The advertisement lists below are dated noon on 2 May, one day after this clock. Moving the
    // clock past that date would upset the closed-list test, which counts on its stored list still
    // being valid.
    setNow(2026, 5, 1, 12, 0);
  }

  // The first page's answer: twenty posts, more than a screen holds.
  void answerTwentyPosts() {
    // The posts run from r0 with 100 down to r19 with 81, newest first.
    std::vector<MicroblogInfo> many;
    for (int i = 0; i < 20; ++i)
      many.push_back(record("r" + std::to_string(i), 100 - i));
    // Index 1 is the refresh's call, so refreshStarted() has to run before this helper.
    square->calls[1].success(page(many));
    // A failed assertion here returns from this helper only; callers wrap it in
    // ASSERT_NO_FATAL_FAILURE to end the test as well.
    ASSERT_TRUE(
        support::runMainUntil([&] { return square_->microBlogs() && square_->microBlogs()->size() == 20; }));
  }
  ~MicroblogSquarePageTest() override { MicroBlogComponentSettings::reset(); }

  static void settings(bool squareViewShow, bool hotWeiboHide = false) {
    // Starts from the current values and changes two of them, so other settings keep what they
    // had. A call with one argument also puts the hot list's hide flag back to false.
    auto values = MicroBlogComponentSettings::current();
    values.PROPERTY_SQUAREVIEW_SHOW = squareViewShow;
    values.PROPERTY_HOTLIST_HIDE = hotWeiboHide;
    MicroBlogComponentSettings::set(values);
  }
  // Two zero ids open the global square, and 3 with 9 a scoped one. Each call replaces square_ and
  // nav, which the other helpers read, so they act on the page opened last.
  std::shared_ptr<MicroblogPublicViewController> open(std::uint64_t orgId = 0, std::uint64_t vOrgId = 0) {
    square_ = std::make_shared<MicroblogPublicViewController>();
    square_->initWithOrgId(orgId, vOrgId);
    nav = ui.showInNavigation(square_);
    ui.settle();
    return square_;
  }
  // The first load fails and its pull to refresh starts: the refresh's requests are out.
  void refreshStarted() {
    ASSERT_FALSE(square->calls.empty());
    square->calls[0].failure(plat::Error("test", 1));
    // Animations have to be played while waiting, as the refresh that sends the second call begins
    // with the pull control.
    ASSERT_TRUE(support::runMainUntil([&] {
      ui.runAnimations();
      return square->calls.size() >= 2;
    }));
  }
  // Section 0 holds the advertisements, section 1 the pinned items and section 2 the posts.
  long rows(long section) { return square_->tableView()->numberOfRows(section); }
  static MicroblogHotInfo pinned(const std::string& id, std::int64_t topType = 0) {
    MicroblogHotInfo info;
    info.top_id = id;
    info.top_type = topType;
    info.title = "t " + id;
    info.content = "c " + id;
    return info;
  }
  // Has to run before open() for the page to find the list in the cache. A closeFlag of 0 marks a
  // list that the user cannot close; an isClose of 1 marks one already closed.
  void storeAds(std::int64_t closeFlag, std::int64_t isClose) {
    MicroblogADList list(meList(2, iso(2026, 5, 2, 12, 0), closeFlag));
    list.isClose = isClose;
    MicroblogAdCacheManager::saveMicroblogADListWithADList(list, "microblog");
  }
  // Each inner vector becomes one category, so {{}} gives a page with one empty category, which is
  // not the same as a page with no category.
  static MeCategoryItemList configuration(std::vector<std::vector<MeMypageItemInfo>> categories) {
    MeCategoryItemList page;
    page.pageName = "squarepage";
    for (auto& items : categories)
      page.categoryArray.push_back(MeCategoryInfo{"c", std::move(items)});
    return page;
  }
  static MeMypageItemInfo item(const std::string& id, std::int64_t type, const std::string& addition = "") {
    MeMypageItemInfo info;
    info.uuid = id;
    info.itemName = "entry " + id;
    // Type 1 gets a web address and other types a component address, both ending in the id, so a
    // test can tell from an opened address which entry it came from.
    info.adressString = type == 1 ? "https://web.test/" + id : "cmp://rar.od.irodov.news/" + id;
    info.type = type;
    info.addition = addition;
    return info;
  }

  std::shared_ptr<FakeSquareTimeline> square = std::make_shared<FakeSquareTimeline>();
  std::shared_ptr<FakePages> pages = std::make_shared<FakePages>();
  std::shared_ptr<MicroblogPublicViewController> square_;
  std::shared_ptr<plat::NavigationController> nav;
};

// The strip is switched on and an open advertisement list is stored, so both would have something
// to show. Their absence, and the lack of any request for them, therefore comes from the scope 3/9
// alone.
TEST_F(MicroblogSquarePageTest, AScopedSquareShowsPostsOnly) {
  settings(true);
  storeAds(1, 0);
  open(3, 9);
  refreshStarted();
  EXPECT_TRUE(ads->calls.empty());
  EXPECT_TRUE(square->hot.empty());
  EXPECT_TRUE(pages->pages.empty());
  square->calls[1].success(page({record("a", 5)}));
  ASSERT_TRUE(rowsBecome(*square_, {"a"}));
  EXPECT_FALSE(square_->tableView()->tableHeaderView());
  EXPECT_EQ(rows(0), 0);
  EXPECT_EQ(rows(1), 0);
  EXPECT_EQ(rows(2), 1);
}

// A square whose first posts failed, from the server or for want of a network, says so under the
// list; its button pulls again and the posts take it away.
TEST_F(MicroblogSquarePageTest, AFailedFirstPageSaysSoAndItsButtonPullsAgain) {
  for (const int code : {-1011, -1009}) {
    SCOPED_TRACE(code == -1009 ? "offline" : "server error");
    // refreshStarted() answers by index. Without this, calls[0] in the second round would still be
    // the first page's request.
    square->calls.clear();
    open(3, 9);
    refreshStarted();
    square->calls[1].failure(plat::Error("NSURLErrorDomain", code));
    ui.settle();
    const auto failure = QYVLoadFailureView::shownIn(*square_->tableView());
    ASSERT_TRUE(failure) << ui.describe();

    // The count is taken before the tap, so the wait below ends only on a request the button
    // caused.
    const std::size_t before = square->calls.size();
    ASSERT_TRUE(ui.tap(failure->retryButton())) << ui.lastFailure();
    ASSERT_TRUE(support::runMainUntil([&] {
      ui.runAnimations();
      return square->calls.size() > before;
    }));
    square->calls.back().success(page({record("a", 5)}));
    ASSERT_TRUE(rowsBecome(*square_, {"a"}));
    EXPECT_FALSE(QYVLoadFailureView::shownIn(*square_->tableView()));
  }
}

// Opened offline, the square shows the stored list and its refresh fails: the network's return
// asks again, quietly, and the latest list replaces the stored one without a pull.
TEST_F(MicroblogSquarePageTest, AStoredListWhoseRefreshFailedLoadsTheLatestWhenTheNetworkReturns) {
  const auto reachability = plat::Reachability::shared();
  reachability->startMonitoring();
  // Set before the page opens, so that the later switch to WiFi is a change of status the page can
  // react to.
  reachability->setStatus(plat::Reachability::Status::NotReachable);
  open();
  ASSERT_FALSE(square->calls.empty());
  // This answer plays the stored list; the refresh that follows it is calls[1].
  square->calls[0].success(page({record("old", 5)}));
  ASSERT_TRUE(support::runMainUntil([&] {
    ui.runAnimations();
    return square->calls.size() >= 2;
  }));
  ASSERT_TRUE(rowsBecome(*square_, {"old"}));
  square->calls[1].failure(plat::Error("NSURLErrorDomain", -1009));
  ui.settle();
  // With a list already on screen the failure view stays away, unlike the empty square in the test
  // above.
  EXPECT_FALSE(QYVLoadFailureView::shownIn(*square_->tableView()));
  const std::size_t before = square->calls.size();

  reachability->setStatus(plat::Reachability::Status::ReachableViaWiFi);
  // No animations are played in this wait, unlike the one above: the request has to go out without
  // a pull to refresh.
  ASSERT_TRUE(support::runMainUntil([&] { return square->calls.size() > before; }));
  square->calls.back().success(page({record("new", 6), record("old", 5)}));
  ASSERT_TRUE(rowsBecome(*square_, {"new", "old"}));
}

TEST_F(MicroblogSquarePageTest, WithoutTheStripAdsAndPinsStillShowAndRefreshStoresTheNewestId) {
  settings(false);
  open();
  refreshStarted();
  // With the strip off, its entries are not even requested, while advertisements and pinned items
  // still are.
  EXPECT_TRUE(pages->pages.empty());
  ASSERT_EQ(ads->calls.size(), 1u);
  ads->calls[0].success(meList(2, iso(2026, 5, 2, 12, 0)));
  ASSERT_EQ(square->hot.size(), 1u);
  square->hot[0]({pinned("p1")});
  EXPECT_FALSE(square_->tableView()->tableHeaderView());
  EXPECT_EQ(rows(0), 1);
  EXPECT_EQ(rows(1), 1);

  // The posts carry 41 and 40. The first becomes the stored newest id, "41", and the last is the
  // bound for the next page, 40.
  square->calls[1].success(page({record("a", 41), record("b", 40)}));
  ASSERT_TRUE(rowsBecome(*square_, {"a", "b"}));
  EXPECT_EQ(MicroBlogComponentHelper::microblogMaxId(), "41");
  EXPECT_EQ(rows(2), 2);

  // The next page is asked below the last post.
  square_->loadMoreData();
  ASSERT_EQ(square->calls.back().what, "older");
  EXPECT_EQ(square->calls.back().maxid, 40u);
}

TEST_F(MicroblogSquarePageTest, TheStripHeightFollowsTheFontStepAndTheAds) {
  settings(true);
  setFONT_LEVEL_INDEX(2);
  open();
  refreshStarted();
  // No category known and none of the built-in components installed: an empty strip.
  ASSERT_EQ(pages->pages.size(), 1u);
  pages->pages[0].failure(plat::Error("test", 1));
  ASSERT_TRUE(square_->squareHeaderView());
  EXPECT_EQ(square_->tableView()->tableHeaderView(), square_->squareHeaderView());
  // At font step 2 the strip is 94 high. Advertisements add 10 to the whole strip, giving 104,
  // while its background stays at 94, so the extra 10 is a gap.
  EXPECT_EQ(square_->squareHeaderView()->frame().size.height, 94);
  // After a failed request the built-in list exists but is empty; a server answer leaves it unset,
  // as the next test checks at its end.
  ASSERT_TRUE(square_->defaultSquareArray());
  EXPECT_TRUE(square_->defaultSquareArray()->empty());
  EXPECT_TRUE(square_->squareHeaderView()->itemViewArray().empty());

  ads->calls[0].success(meList(1, iso(2026, 5, 2, 12, 0)));
  EXPECT_EQ(square_->squareHeaderView()->frame().size.height, 104);
  EXPECT_EQ(square_->squareHeaderView()->bgView()->frame().size.height, 94);
  // The font step is not part of the page and would carry over to later tests.
  setFONT_LEVEL_INDEX(0);
}

TEST_F(MicroblogSquarePageTest, ServerEntriesAreBuiltOffMainAssignedOnMainAndStored) {
  settings(true);
  open();
  refreshStarted();
  ASSERT_EQ(pages->pages.size(), 1u);
  // Only the first category fills the strip, hence two entries. Messages are asked across both
  // categories: entries 1 and 3 have an address and entry 2 has none, hence two requests.
  pages->pages[0].success(
      configuration({{item("1", 1, R"({"need_login": 0, "msg_url": "https://msg.test/1"})"), item("2", 2)},
                     {item("3", 1, R"({"msg_url": "https://msg.test/3"})")}}),
      true);
  // Nothing is assigned before the main queue takes the built entries.
  EXPECT_FALSE(square_->categoyItemList());
  ASSERT_TRUE(support::runMainUntil([&] { return square_->categoyItemList().has_value(); }));
  EXPECT_EQ(square_->microblogSquareItemArray().size(), 2u);
  EXPECT_EQ(square_->squareHeaderView()->itemViewArray().size(), 2u);
  EXPECT_TRUE(MicroblogSquareStorageManager::getMicroblogSquareList());
  // Every category's message addresses are asked; an answer with news marks its entry.
  ASSERT_EQ(pages->messages.size(), 2u);
  EXPECT_EQ(pages->messages[0].first, "https://msg.test/1");
  EXPECT_EQ(pages->messages[1].first, "https://msg.test/3");
  // The has_tip flag is enough to mark the entry, even with a message count of 0.
  pages->messages[0].second(Value::dictionary({{"has_tip", 1}, {"msg_count", 0}}));
  EXPECT_FALSE(square_->squareHeaderView()->itemViewArray()[0]->tipImageView()->image().name().empty());

  // A first category that is empty: an empty strip, and no built-in entries.
  pages->pages[0].success(configuration({{}}), true);
  ASSERT_TRUE(support::runMainUntil([&] { return square_->microblogSquareItemArray().empty(); }));
  EXPECT_TRUE(square_->squareHeaderView()->itemViewArray().empty());
  EXPECT_FALSE(square_->defaultSquareArray());
}

TEST_F(MicroblogSquarePageTest, AClosedListStaysAwayAndOnlyAClosableListCloses) {
  settings(false);
  // The stored list could be closed and already has been, so neither opening the page nor
  // refreshing it may bring it back.
  storeAds(1, 1);
  open();
  EXPECT_FALSE(square_->adList());
  refreshStarted();
  EXPECT_TRUE(ads->calls.empty());  // the stored list is still valid
  EXPECT_FALSE(square_->adList());
  EXPECT_EQ(rows(0), 0);

  // A list with close flag 0 cannot be closed.
  std::filesystem::remove(MicroblogAdCacheManager::getFilePath());
  square_->getADInfo();
  ASSERT_EQ(ads->calls.size(), 1u);
  ads->calls[0].success(meList(2, iso(2026, 5, 2, 12, 0), 0));
  ASSERT_TRUE(square_->adList());
  square_->deleteBtnClick();
  EXPECT_TRUE(square_->adList());
}

TEST_F(MicroblogSquarePageTest, PinnedItemsArrivingWhileScrolledKeepThePostsInPlace) {
  settings(false);
  open();
  refreshStarted();
  ASSERT_NO_FATAL_FAILURE(answerTwentyPosts());
  // The twenty posts give the table enough height to be scrolled to 200.
  square_->tableView()->setContentOffset({0, 200});
  const std::vector<MicroblogHotInfo> items = {pinned("p1"), pinned("p2")};
  square->hot[0](items);
  // The pinned items go in above the posts and push them down by the cells' height. The offset has
  // to grow by the same amount for the reader to keep seeing the same post.
  EXPECT_EQ(square_->tableView()->contentOffset().y,
            200 + MicroblogHotTopCell::calculateTopCellHeightWithArray(items));
}

// Back from the composer on a square scrolled down, the new post shows whole below the bar; on a
// square at its top the ads and pinned items above the posts stay in view.
TEST_F(MicroblogSquarePageTest, ANewPostShowsWholeOnAScrolledSquareAndLeavesASquareAtItsTop) {
  settings(false);
  open();
  refreshStarted();
  ads->calls[0].success(meList(2, iso(2026, 5, 2, 12, 0)));
  square->hot[0]({pinned("p1")});
  ASSERT_NO_FATAL_FAILURE(answerTwentyPosts());
  const auto table = square_->tableView();
  const auto newPost = [&](const std::string& postTime) {
    auto queued = draft(postTime);
    plat::NotificationCenter::defaultCenter()->post(mb_notification::kAddNewMicroBlog, Value(queued));
    ui.settle();
    // Compares pointers: the first row must be the very object the notification carried, not an
    // equal copy.
    ASSERT_EQ(square_->microBlogs()->front(), queued);
  };

  const double postsTop = table->rectForRow({2, 0}).minY();
  // Lands 300 past the top of the first post, so a post inserted there would begin above the
  // visible part.
  table->setContentOffset({0, postsTop + 300});
  newPost("1.0");
  // The inset is the part the bar covers, so the visible top is the offset plus the inset. With a
  // first post at 400 and an inset of 64, the offset would have to be 336.
  EXPECT_EQ(table->contentOffset().y + table->contentInset().top, table->rectForRow({2, 0}).minY())
      << "the new post's head is above what the list shows";

  table->setContentOffset({0, 0});
  // The new post goes in below the advertisements and pinned items, and the offset must stay at 0
  // to keep those in view.
  newPost("2.0");
  EXPECT_EQ(table->contentOffset().y, 0);
}

TEST_F(MicroblogSquarePageTest, AClickOffItemGoesAndAHotPostWithoutUrlOpensItsPeriod) {
  settings(false);
  open();
  refreshStarted();
  auto off = pinned("p1");
  off.isClickOff = true;
  auto hotPost = pinned("p2", 1);
  hotPost.sec_type = 5;
  square->hot[0]({off, hotPost});
  // A click-off item leaves the page's list as soon as it is clicked; the other item keeps its
  // place.
  square_->clickListWithHotInfo(off);
  ASSERT_EQ(square_->hotWeiboList().size(), 1u);
  EXPECT_EQ(square_->hotWeiboList()[0].top_id, "p2");

  // The item has no address, so its sec_type picks the hot list's period: 5 selects index 2.
  square_->clickListWithHotInfo(hotPost);
  ui.settle();
  const auto hot = std::dynamic_pointer_cast<MicroblogHotListViewController>(nav->topViewController());
  ASSERT_TRUE(hot);
  EXPECT_EQ(hot->currentSelectIndex(), 2);

  // The next answer brings the item back.
  square_->reloadMicroBlogHotList();
  // The removal is not remembered across answers: the same two items bring the count back to 2.
  square->hot.back()({off, hotPost});
  EXPECT_EQ(square_->hotWeiboList().size(), 2u);
}

TEST_F(MicroblogSquarePageTest, AGuestMustSignInForAnEntryThatNeedsIt) {
  settings(true);
  UCManager::setCurrentUser(nullptr);
  open();
  auto needs = MicroblogSquareCategoryItemInfo(item("1", 1, R"({"need_login": 1})"));
  auto open_ = MicroblogSquareCategoryItemInfo(item("2", 1, R"({"need_login": 0})"));
  // The entry that needs sign-in is clicked first and the wait ends on a recorded page. A count of
  // 1 that names entry 2 shows that the first click opened nothing.
  square_->onClickItemViewToJump(needs);
  square_->onClickItemViewToJump(open_);
  ASSERT_TRUE(support::runMainUntil([&] {
    std::lock_guard lock(componentRecord().mutex);
    return !componentRecord().pages.empty();
  }));
  std::lock_guard lock(componentRecord().mutex);
  ASSERT_EQ(componentRecord().pages.size(), 1u);
  // The entry's address travels percent-encoded inside the page address, so its slash appears as
  // %2F.
  EXPECT_NE(componentRecord().pages[0].find("web.test%2F2"), std::string::npos) << componentRecord().pages[0];
}

TEST_F(MicroblogSquarePageTest, AnAdOpensItsPageOrItsWebAddressAndAnUnknownPageIsToldSo) {
  settings(false);
  open();
  MicroblogADItemInfo blank;
  // An address of spaces counts as none: nothing opens and no failure text shows.
  blank.cmpAddress = "  ";
  square_->clickForAdItemView(blank);
  EXPECT_TRUE(hudTextsUnder(square_->view()).empty());

  MicroblogADItemInfo unknown;
  // The component address is tried even though a web address is present, and its failure shows
  // exactly one text.
  unknown.cmpAddress = "cmp://nobody.here/page";
  unknown.webAddress = "https://ads.test/fallback";
  square_->clickForAdItemView(unknown);
  EXPECT_EQ(hudTextsUnder(square_->view()),
            (std::vector<std::string>{
                MicroBlogComponentHelper::localizedString(MicroblogPublicViewController::kCmpFailKey)}));

  MicroblogADItemInfo web;
  web.webAddress = "https://ads.test/w";
  square_->clickForAdItemView(web);
  ASSERT_TRUE(support::runMainUntil([&] {
    std::lock_guard lock(componentRecord().mutex);
    return !componentRecord().pages.empty();
  }));
  std::lock_guard lock(componentRecord().mutex);
  EXPECT_NE(componentRecord().pages[0].find("ads.test"), std::string::npos) << componentRecord().pages[0];
}

}  // namespace
