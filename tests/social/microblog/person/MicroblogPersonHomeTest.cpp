// The personal home page as its owner, other signed-in users and visitors use it: the header,
// the navigation buttons, follow and unfollow, the counters, circle names, drafts and the
// send-flower button another component supplies.
#include <gtest/gtest.h>

#include "PersonFixture.h"
#include "platform/base/TextFormat.h"
#include "platform/ui/BarButtonItem.h"
#include "platform/ui/NavigationController.h"
#include "rest/VXRExtraErrorInfo.h"
#include "social/microblog/common/MicroblogCircleListStoreManager.h"
#include "social/microblog/person/MicroblogFriendshipViewController.h"
#include "social/microblog/person/MicroblogPersonHomeViewController.h"
#include "social/microblog/service/MicroblogNotificationNames.h"
#include "usercenter/sdk/UCECircleAvatarView.h"

namespace {

using plat::Value;
using Page = MicroblogPersonHomeViewController;

// Service requests are recorded and stay open until the test answers them by hand, so a test picks
// the moment and the order of each reply. The helpers below cover the usual start: open() shows a
// page, firstScreen() brings it to its pull refresh, answerCounters() replies to the newest
// counters request.
class PersonHomeTest : public PersonTest {
 protected:
  // The screen has to be registered before the factory can create it by name. The cast gives null
  // if the factory returns some other type. The orgId of 3 set here is the value the tests expect
  // back in the recorded requests.
  std::shared_ptr<Page> make(std::uint64_t uid) {
    Page::registerScreen();
    return std::dynamic_pointer_cast<Page>(MicroblogScreenFactory::create(
        Page::kScreen, Value::dictionary({{"userId", uid}, {"orgId", 3}, {"vOrgId", 0}})));
  }
  // Signed in as kMe, the page of `uid` shown, the background user read done.
  std::shared_ptr<Page> open(std::uint64_t uid, bool pushed = true, Value extras = Value::dictionary()) {
    // Signing in and storing the user come before the page is made, so the page finds both when it
    // loads. A test of a visitor calls make() and showPage() itself instead.
    signInWithToken(kMe);
    knownUser(uid, std::move(extras));
    auto page = make(uid);
    showPage(page, pushed);
    // Three ends are accepted: no header at all, a name label that is shown, or a background image
    // that has been set. The last one covers a hidden header, whose name label stays hidden for
    // good. EXPECT is used because ASSERT needs a function returning void.
    EXPECT_TRUE(until([&] {
      return !page->headerView() || !page->headerView()->nameLabel()->isHidden() ||
             !page->headerView()->infoBgView()->image().name().empty();
    }));
    return page;
  }
  // A null view counts as not visible. Just the view's own flag is read, so a hidden parent does
  // not make its child invisible here.
  static bool visible(const plat::ViewPtr& view) { return view && !view->isHidden(); }
  void answerCounters(std::uint32_t follows, std::uint32_t fans, bool followed, bool followsMe) {
    // Guards back() below against an empty list. A failed ASSERT leaves only this helper; the test
    // that called it runs on.
    ASSERT_FALSE(users->counters.empty());
    MicroblogUserCounterInfo info;
    info.followedNum = follows;
    info.fansNum = fans;
    info.isFollowed = followed;
    info.isFolloweMe = followsMe;
    users->counters.back().success(info);
  }
  // The pull refresh starts after the cached first screen answers.
  void firstScreen(Page& page, MicroblogDetailList list = {}) {
    // Request 0 is the cached read and request 1 the forced refresh, which does not start until
    // request 0 is answered. On return, request 1 and the counters request are still open, so
    // tests go on with calls[1] and answerCounters().
    ASSERT_TRUE(until([&] { return !personTimeline->calls.empty(); }));
    personTimeline->calls[0].success(list);
    ASSERT_TRUE(until([&] { return personTimeline->calls.size() >= 2 && !users->counters.empty(); }));
    (void)page;
  }
  // Gives the first button of the sheet, which is the follow or unfollow action. With no sheet, or
  // one without buttons, it gives an empty text, so a comparison fails instead of reading past the
  // end.
  std::string sheetButton() {
    const auto alert = ui.currentAlert();
    return alert && !alert->buttons.empty() ? alert->buttons[0] : "";
  }
};

// The more button needs both another person's page and a pushed one. The chat button needs these
// two and IM as well, so of the four cases just the last shows both.
TEST_F(PersonHomeTest, TheNavigationButtonsShowOnlyOnAnotherPersonsPushedPageAndChatOnlyWithIM) {
  struct Case {
    const char* name;
    std::uint64_t uid;
    bool pushed, im, more, chat;
  };
  // IM stays installed once it is: the cases without it come first.
  for (const Case c : {Case{"another, no IM", kOther, true, false, true, false},
                       Case{"own page", kMe, true, true, false, false},
                       Case{"tab root of another", kOther, false, true, false, false},
                       Case{"another, IM", kOther, true, true, true, true}}) {
    SCOPED_TRACE(c.name);
    if (c.im) installIM();
    const auto page = open(c.uid, c.pushed);
    ASSERT_TRUE(page->moreButton());
    EXPECT_EQ(visible(page->moreButton()), c.more);
    EXPECT_EQ(visible(page->chatButton()), c.chat);
    const auto items = page->navigationItem().rightBarButtonItems();
    // Both bar items exist in each case, including those where nothing shows: the page hides the
    // custom views and leaves the item list alone. A check on the number of items would therefore
    // say nothing about visibility.
    ASSERT_EQ(items.size(), 2u);
    EXPECT_EQ(items[0]->customView(), page->moreButton());
    EXPECT_EQ(page->navigationItem().title(), text(Page::kTitleKey));
    // Takes the page off the window and lets its pending work finish before the next case opens
    // another one in the same window.
    window->setRootViewController(nullptr);
    ui.settle();
  }
}

TEST_F(PersonHomeTest, AHiddenHeaderShowsOnlyTheBackgroundAndAsksNoFlowerButton) {
  // A button is on offer from the start, so the missing flowerView below proves that the page did
  // not ask, not that nobody had one to give.
  personEvents().flowerButton = std::make_shared<plat::View>(plat::Rect{0, 0, 50, 20});
  const auto page = open(kOther, true, Value::dictionary({{"weibo_header_hide", "1"}}));
  // open() may return as soon as the background is set, so the hidden state of the content is
  // awaited separately.
  ASSERT_TRUE(
      until([&] { return page->shouldHideHeadContent() && page->headerView()->avatarView()->isHidden(); }));
  const auto& header = *page->headerView();
  for (const plat::ViewPtr& v :
       std::vector<plat::ViewPtr>{header.avatarView(), header.nameLabel(), header.followsBtn(),
                                  header.fansBtn(), header.timeLineImageView()})
    EXPECT_TRUE(v->isHidden());
  // This is a pushed page of another person, where the more button would otherwise show; the
  // hidden header takes it away too.
  EXPECT_FALSE(visible(page->moreButton()));
  EXPECT_EQ(personEvents().count("button"), 0u);
  EXPECT_FALSE(page->flowerView());
}

// The first request finds no supplier and leaves flowerView null, so the next header update asks
// again. Once a button has come, later updates keep it and the count stays at 2. Refreshes are
// counted apart from this, one for each load.
TEST_F(PersonHomeTest, TheFlowerButtonIsAskedUntilOneComesAndEveryRefreshTellsTheFlowerComponent) {
  const auto page = open(kOther);
  ASSERT_TRUE(until([&] { return personEvents().count("button") == 1; }));
  EXPECT_FALSE(page->flowerView());
  // The whole dictionary is compared, so an extra key in the request would fail here as well as a
  // wrong uid.
  EXPECT_EQ(personEvents().heard[0].second, Value::dictionary({{"uid", kOther}}));

  const auto user = knownUser(kOther);
  // The origin of 99, 99 is there to be replaced: the page moves the button to x 10 and to the
  // avatar's y, and keeps its 50 by 20 size.
  auto button = std::make_shared<plat::View>(plat::Rect{99, 99, 50, 20});
  personEvents().flowerButton = button;
  page->setHeaderViewInfoWithUserInfo(user);
  EXPECT_EQ(page->flowerView(), button);
  EXPECT_EQ(button->frame(), (plat::Rect{10, page->headerView()->avatarView()->frame().origin.y, 50, 20}));
  EXPECT_EQ(button->superview().get(), page->headerView().get());
  page->setHeaderViewInfoWithUserInfo(user);
  EXPECT_EQ(personEvents().count("button"), 2u);

  firstScreen(*page);
  // The pull refresh that firstScreen() waits for has sent the first message; the direct
  // loadData() below sends the second.
  EXPECT_EQ(personEvents().count("refresh"), 1u);
  page->loadData();
  EXPECT_EQ(personEvents().count("refresh"), 2u);
}

TEST_F(PersonHomeTest, WithTheTitleBarHiddenThereIsNoHeaderButCountersStillSetTheRelation) {
  // The setting is in place before the page is made, so the header is missing from the first
  // display on.
  setSettings([](MicroBlogSettingValues& v) { v.PROPERTY_MICROBLOG_HOMEPAGE_TITLEBAR_HIDE = true; });
  signInWithToken(kMe);
  const auto page = make(kOther);
  showPage(page);
  EXPECT_FALSE(page->headerView());
  EXPECT_FALSE(page->tableView()->tableHeaderView());
  firstScreen(*page);
  // They follow the signed-in user but are not followed back, which gives relation 2. The result
  // must reach the page although there is no header to show the figures 3 and 4.
  answerCounters(3, 4, false, true);
  EXPECT_EQ(page->relation(), 2u);
  EXPECT_EQ(personEvents().count("button"), 0u);
  // The refresh did run in firstScreen(), yet with no header the flower component hears nothing of
  // it.
  EXPECT_EQ(personEvents().count("refresh"), 0u);
  EXPECT_EQ(users->counters[0].uid, kOther);
  EXPECT_EQ(users->counters[0].orgId, 3u);
}

// The relation is a sum of two flags: 1 when the signed-in user follows this person, 2 when this
// person follows back. The sheet looks at the first flag alone, so 3 and 1 offer unfollow while 2
// and 0 offer follow.
TEST_F(PersonHomeTest, TheRelationComesFromBothFlagsAndTheSheetOffersTheMatchingAction) {
  const auto page = open(kOther);
  firstScreen(*page);
  struct Case {
    bool followed, followsMe;
    std::uint64_t relation;
    const char* offer;
  };
  for (const Case c : {Case{true, true, 3, Page::kUnfollowKey}, Case{true, false, 1, Page::kUnfollowKey},
                       Case{false, true, 2, Page::kFollowKey}, Case{false, false, 0, Page::kFollowKey}}) {
    // The newest counters request is answered again in each round, so the relation has to be
    // worked out anew from both flags and not added to the former value.
    answerCounters(5, 6, c.followed, c.followsMe);
    EXPECT_EQ(page->relation(), c.relation);
    ASSERT_TRUE(ui.tap(page->moreButton()));
    EXPECT_EQ(sheetButton(), text(c.offer));
    // Cancel closes the sheet so that the next round can tap the more button. It also must not
    // act, which the two empty request lists after the loop confirm.
    ASSERT_TRUE(ui.pressAlertButton(text(Page::kCancelKey)));
  }
  EXPECT_TRUE(friendships->follows.empty());
  EXPECT_TRUE(friendships->unfollows.empty());
}

TEST_F(PersonHomeTest, FollowAndUnfollowMoveTheRelationAndTheFansCounterWhichNeverWraps) {
  const auto page = open(kOther);
  firstScreen(*page);
  answerCounters(5, 0, true, true);
  // Reads the title afresh at each call, so the same lambda serves before and after each change.
  const auto fansTitle = [&] { return page->headerView()->fansBtn()->currentTitle(); };
  EXPECT_EQ(fansTitle(), "粉丝 0");

  // A mutual follower with a fans count the server already took down.
  ASSERT_TRUE(ui.tap(page->moreButton()));
  ASSERT_TRUE(ui.pressAlertButton(text(Page::kUnfollowKey)));
  ASSERT_EQ(friendships->unfollows.size(), 1u);
  EXPECT_EQ(friendships->unfollows[0].uid, kOther);
  EXPECT_EQ(friendships->unfollows[0].orgId, 3u);
  friendships->unfollows[0].success({});
  // Unfollowing takes the relation from 3 straight to 0, and the follow below then leads to 1. The
  // fans count was already 0 and stays there; an unsigned value taken one lower would turn into a
  // huge number.
  EXPECT_EQ(page->relation(), 0u);
  EXPECT_EQ(page->userPage()->fansNum, 0u);
  EXPECT_EQ(fansTitle(), "粉丝 0");

  ASSERT_TRUE(ui.tap(page->moreButton()));
  ASSERT_TRUE(ui.pressAlertButton(text(Page::kFollowKey)));
  ASSERT_EQ(friendships->follows.size(), 1u);
  // A reply without a body still counts as a success, so the relation and the counter must move
  // without any data from the server.
  friendships->follows[0].success(std::nullopt);
  EXPECT_EQ(page->relation(), 1u);
  EXPECT_EQ(page->userPage()->fansNum, 1u);
  EXPECT_EQ(fansTitle(), "粉丝 1");
  // Following this person changes their fans, not the number of people they follow, so this figure
  // keeps the 5 of the first answer.
  EXPECT_EQ(page->headerView()->followsBtn()->currentTitle(), "关注 5");
  // Still the single request of the first screen: the new fans figure is worked out on the page
  // and not fetched again.
  EXPECT_EQ(users->counters.size(), 1u);
}

TEST_F(PersonHomeTest, AFollowRefusedAsAlreadyFollowedStillMarksTheRelationAndShowsTheError) {
  const auto page = open(kOther);
  firstScreen(*page);
  answerCounters(1, 1, false, false);
  page->doFollowed();
  ASSERT_EQ(friendships->follows.size(), 1u);
  // This one failure code tells that the wanted state already exists, so the relation becomes 1 as
  // after a success. The fans count stays at 1, because nobody new has been added.
  friendships->follows[0].failure(serverError(Page::kAlreadyFollowedCode));
  EXPECT_EQ(page->relation(), 1u);
  EXPECT_EQ(page->userPage()->fansNum, 1u);

  // Offline nothing is asked.
  plat::Reachability::shared()->setStatus(plat::Reachability::Status::NotReachable);
  page->cancelFollowed();
  page->doFollowed();
  // The one follow request is the refused one from above; neither of the two offline calls added
  // to the lists.
  EXPECT_EQ(friendships->follows.size(), 1u);
  EXPECT_TRUE(friendships->unfollows.empty());
}

// Counters that could not be read are not shown as 0: the buttons say only what they open.
TEST_F(PersonHomeTest, CountersNotYetReadShowNoFigure) {
  using Header = MicroblogPersonHomeHeaderView;
  const auto page = open(kOther);
  firstScreen(*page);
  // Both titles are taken together, so one comparison covers the pair of buttons.
  const auto titles = [&] {
    return std::pair{page->headerView()->followsBtn()->titleForState(plat::kStateNormal),
                     page->headerView()->fansBtn()->titleForState(plat::kStateNormal)};
  };
  // The counters request is still open here, so the titles use the text keys without a figure. The
  // failure that follows must leave them that way.
  EXPECT_EQ(titles(), (std::pair{MicroBlogComponentHelper::localizedString(Header::kFollowsTextKey),
                                 MicroBlogComponentHelper::localizedString(Header::kFansTextKey)}));
  users->counters.back().failure(plat::Error("NSURLErrorDomain", -1009));
  ui.settle();
  EXPECT_EQ(titles().first, MicroBlogComponentHelper::localizedString(Header::kFollowsTextKey));
  // A fans count of 0 that was really read is shown as 0. This sets a known zero apart from a
  // figure that is missing.
  page->headerView()->refreshFollows(2, 0);
  EXPECT_EQ(
      titles(),
      (std::pair{plat::formatText(MicroBlogComponentHelper::localizedString(Header::kFollowsTitleKey), {"2"}),
                 plat::formatText(MicroBlogComponentHelper::localizedString(Header::kFansTitleKey), {"0"})}));
}

// Counters that could not be read offline are read again when the network returns, without a
// pull: the header then shows their figures.
TEST_F(PersonHomeTest, CountersThatFailedOfflineLoadWhenTheNetworkReturns) {
  using Header = MicroblogPersonHomeHeaderView;
  const auto page = open(kMe);
  firstScreen(*page);
  // The network goes away before the request fails, so the page meets the failure while offline
  // and has to wait with asking again.
  plat::Reachability::shared()->setStatus(plat::Reachability::Status::NotReachable);
  const auto asked = users->counters.size();
  users->counters.back().failure(plat::Error("NSURLErrorDomain", -1009));
  ui.settle();
  EXPECT_EQ(users->counters.size(), asked) << "nothing is asked again while the network is away";
  plat::Reachability::shared()->setStatus(plat::Reachability::Status::ReachableViaWiFi);
  // The return of the network leads to one more request, which answerCounters() below then
  // answers, as it takes the newest.
  ASSERT_TRUE(until([&] { return users->counters.size() == asked + 1; }));
  answerCounters(2, 3, false, false);
  ui.settle();
  EXPECT_EQ(page->headerView()->followsBtn()->titleForState(plat::kStateNormal),
            plat::formatText(MicroBlogComponentHelper::localizedString(Header::kFollowsTitleKey), {"2"}));
  EXPECT_EQ(page->headerView()->fansBtn()->titleForState(plat::kStateNormal),
            plat::formatText(MicroBlogComponentHelper::localizedString(Header::kFansTitleKey), {"3"}));
  // Once read, a later return of the network asks nothing more.
  plat::Reachability::shared()->setStatus(plat::Reachability::Status::NotReachable);
  plat::Reachability::shared()->setStatus(plat::Reachability::Status::ReachableViaWiFi);
  // That nothing was asked can be judged only after pending work has run; without this a late
  // request would slip past the count.
  ui.settle();
  EXPECT_EQ(users->counters.size(), asked + 1);
}

// Nobody signs in here, so the page is made without open(). The checks follow showPage() directly,
// with no waiting: content that appeared only after a reply would fail them.
TEST_F(PersonHomeTest, AVisitorSeesTheContentAtOnceWithTheDefaultBackgroundAndTheMoreButton) {
  const auto page = make(kOther);
  showPage(page);
  ASSERT_TRUE(page->headerView());
  EXPECT_FALSE(page->headerView()->avatarView()->isHidden());
  EXPECT_FALSE(page->headerView()->nameLabel()->isHidden());
  EXPECT_EQ(page->headerView()->infoBgView()->image().name(),
            MicroblogPersonHomeHeaderView::kDefaultBackground);
  EXPECT_TRUE(visible(page->moreButton()));
  EXPECT_FALSE(visible(page->chatButton()));
}

TEST_F(PersonHomeTest, TheAvatarSits15PointsDownOnANarrowScreenAnd30OnWiderOnes) {
  for (const auto& [width, y] : {std::pair{320.0, 15.0}, std::pair{375.0, 30.0}, std::pair{414.0, 30.0}}) {
    // Copies the current device facts and changes the width alone. They are set before the header
    // is created, so that it is laid out for the new screen.
    auto facts = plat::Device::current();
    facts.screenWidth = width;
    plat::Device::set(facts);
    const auto header = MicroblogPersonHomeHeaderView::create({0, 0, width, width / 2.5});
    EXPECT_EQ(header->avatarView()->frame().origin.y, y) << width;
    EXPECT_EQ(header->avatarView()->frame().size.width, 70);
    // The avatar is 70 wide and sits 30 left of the centred place: for a width of 320 that is 125
    // - 30 = 95, for 375 it is 152.5 - 30 = 122.5.
    EXPECT_EQ(header->avatarView()->frame().origin.x, (width - 70) * 0.5 - 30);
  }
}

TEST_F(PersonHomeTest, TheCountersSitCloseToTheCentreLineOnEitherSideOfTheDivider) {
  const auto header = MicroblogPersonHomeHeaderView::create({0, 0, 375, 150});
  // The figures differ in length on purpose: 3456 needs more room than 12, so the fans button must
  // come out wider, which shows that the buttons are sized to their titles.
  header->refreshFollows(12, 3456);
  const auto follows = header->followsBtn()->frame();
  const auto fans = header->fansBtn()->frame();
  // With a width of 375 the centre is 187.5. The follows button ends at 177.5, the divider stands
  // at 187.5 and the fans button starts at 197.5, whatever the widths of the two titles.
  EXPECT_DOUBLE_EQ(follows.origin.x + follows.size.width, 375 * 0.5 - 10);
  EXPECT_DOUBLE_EQ(fans.origin.x, 375 * 0.5 + 10);
  EXPECT_GT(fans.size.width, follows.size.width);
  EXPECT_EQ(header->timeLineImageView()->frame().size.height, fans.size.height);
  EXPECT_EQ(header->timeLineImageView()->frame().origin.x, 375 * 0.5);
}

TEST_F(PersonHomeTest, CirclePostsGetTheirCircleNameOnlyWithACircleListAddress) {
  MicroblogServiceInfoList stored;
  MicroblogServiceInfo circle;
  circle.serviceUUid = "c-1";
  circle.serviceName = "Runners";
  circle.serviceType = "2";
  stored.items = {circle};
  signInWithToken(kMe);
  MicroblogCircleListStoreManager::writeCicleListCodeWithCircleList(stored);
  auto post = record("p1", 10);
  // The post carries the id of the circle but no name. It matches the stored circle through
  // scopeID and serviceUUid.
  post.scopeType = "2";
  post.scopeID = "c-1";

  // The round without the address comes first, because the setting stays once it is made.
  for (const bool configured : {false, true}) {
    SCOPED_TRACE(configured);
    if (configured)
      setSettings(
          [](MicroBlogSettingValues& v) { v.PROPERTY_USER_CIRCLE_HOST = "http://127.0.0.1:1/circles"; });
    // The list is emptied so that indexes 0 and 1 mean the cached read and the refresh of this
    // round's page.
    personTimeline->calls.clear();
    const auto page = open(kOther);
    firstScreen(*page);
    personTimeline->calls[1].success(MicroblogTimelineTest::page({post}));
    ASSERT_TRUE(rowsBecome(*page, {"p1"}));
    // The comparison gives a bool, which must equal the setting: the name is Runners in the second
    // round and something else in the first.
    EXPECT_EQ((*page->microBlogs())[0]->scopeName == "Runners", configured);
    // The name came from the stored list, with no circle request recorded in either round.
    EXPECT_TRUE(users->circles.empty());
    window->setRootViewController(nullptr);
    ui.settle();
  }
}

TEST_F(PersonHomeTest, OnlyThePagesPersonsUnsentPostsShowAndMoreAsksBelowTheLastServerPost) {
  const auto page = open(kOther);
  firstScreen(*page);
  personTimeline->calls[1].success(MicroblogTimelineTest::page({record("a", 30), record("b", 20)}));
  ASSERT_TRUE(rowsBecome(*page, {"a", "b"}));

  // The signed-in user's own draft is announced first and must not appear, since the page belongs
  // to someone else. The other draft goes in front of the server posts, where ids() marks it with
  // an @.
  auto mine = draft("1.0");
  mine->microblog.userID = kMe;
  auto theirs = draft("2.0");
  theirs->microblog.userID = kOther;
  plat::NotificationCenter::defaultCenter()->post(mb_notification::kAddNewMicroBlog, Value(mine));
  plat::NotificationCenter::defaultCenter()->post(mb_notification::kAddNewMicroBlog, Value(theirs));
  EXPECT_EQ(ids(*page), (std::vector<std::string>{"@2.0", "a", "b"}));

  page->loadMoreData();
  ASSERT_EQ(personTimeline->calls.size(), 3u);
  EXPECT_EQ(personTimeline->calls[2].what, "more");
  EXPECT_EQ(personTimeline->calls[2].uid, kOther);
  // The limit is the number of post b, the last one from the server; the draft has no part in it.
  // The 20 in the next check is the page size and equals it by chance of the test data.
  EXPECT_EQ(personTimeline->calls[2].maxid, 20u);
  EXPECT_EQ(personTimeline->calls[2].size, 20u);
  EXPECT_EQ(personTimeline->calls[1].what, "forced");
}

TEST_F(PersonHomeTest, TheCountersOpenTheirListsAndChatAndAvatarTellTheirReceivers) {
  // IM is installed before the page opens, as the chat button tapped further down shows only with
  // it.
  installIM();
  const auto page = open(kOther);
  firstScreen(*page);
  ASSERT_TRUE(ui.tap(page->headerView()->followsBtn()));
  ui.settle();
  auto list = std::dynamic_pointer_cast<MicroblogFriendshipViewController>(
      page->navigationController()->topViewController());
  ASSERT_TRUE(list);
  // Type 1 is the list of people followed and type 0, checked below, the list of fans. Both
  // buttons open the same screen class, so the type is what tells them apart.
  EXPECT_EQ(list->type(), 1);
  EXPECT_EQ(list->uid(), kOther);
  EXPECT_EQ(list->orgId(), 3u);
  EXPECT_TRUE(list->hidesBottomBarWhenPushed());
  // Popped without animation and settled, so that the header is on top again and can take the next
  // tap.
  page->navigationController()->popViewController(false);
  ui.settle();
  ASSERT_TRUE(ui.tap(page->headerView()->fansBtn()));
  ui.settle();
  list = std::dynamic_pointer_cast<MicroblogFriendshipViewController>(
      page->navigationController()->topViewController());
  ASSERT_TRUE(list);
  EXPECT_EQ(list->type(), 0);
  page->navigationController()->popViewController(false);
  ui.settle();

  ASSERT_TRUE(ui.tap(page->chatButton()));
  ASSERT_EQ(personEvents().count("chat"), 1u);
  // Other events, such as the request for the flower button, are recorded in the same list, so the
  // chat entry is picked out by its name.
  for (const auto& [name, param] : personEvents().heard)
    if (name == "chat") {
      EXPECT_EQ(param["id"], Value(kOther));
      EXPECT_EQ(param["type"], Value(1));
      EXPECT_EQ(param["name"], Value(page->headerView()->nameLabel()->text()));
    }
  page->onclickAvatar();
  ASSERT_EQ(personEvents().count("avatar"), 1u);
  // The avatar event was sent last, so it is found at the end of the list.
  EXPECT_EQ(personEvents().heard.back().second["uid"], Value(kOther));
}

TEST_F(PersonHomeTest, TheGivenPersonGetsTheGivenTitleAndGoingBackShowsTheBarAgain) {
  // The title belongs to one given user id. Both values are set before the page is made; the last
  // part of the test opens another person's page under the same settings and gets the usual title.
  setSettings([](MicroBlogSettingValues& v) {
    v.PROPERTY_USER_ID = static_cast<std::int64_t>(kOther);
    v.PROPERTY_PERSONHOMEPAGE_TITLE = "Campus news";
  });
  const auto page = open(kOther);
  EXPECT_EQ(page->navigationItem().title(), "Campus news");
  // Kept in a variable because the page leaves the stack below, while the bar and the top page are
  // still to be checked on this controller.
  const auto navigation = page->navigationController();
  // The bar is hidden first, so that seeing it afterwards can only be the work of
  // goBackToPrePage().
  navigation->setNavigationBarHidden(true, false);
  page->goBackToPrePage();
  ui.settle();
  EXPECT_FALSE(navigation->isNavigationBarHidden());
  EXPECT_NE(navigation->topViewController(), page);
  window->setRootViewController(nullptr);
  ui.settle();

  const auto other = open(kMe);
  EXPECT_EQ(other->navigationItem().title(), text(Page::kTitleKey));
}

}  // namespace
