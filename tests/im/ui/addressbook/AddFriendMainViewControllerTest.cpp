/*
 * Drives the add-friend page and the result page it pushes, using simulated taps over a fake
 * contact service. A test puts users, an error, friends or a blacklist into the fake, opens the
 * page and searches, then reads the navigation stack, the rows, the toasts and the calls the fake
 * recorded. Answers arrive asynchronously, so the helpers settle the screen before a test looks at
 * it.
 */
#include "AddressBookTestSupport.h"
#include "im/ui/addressbook/AddFriendMainViewController.h"
#include "im/ui/addressbook/FindFriendResultViewController.h"
#include "platform/ui/AlertView.h"

namespace {

class AddFriendPageTest : public AddressBookTest {
 protected:
  void SetUp() override {
    AddressBookTest::SetUp();
    start();
  }
  void TearDown() override {
    // Released first, so that this fixture does not keep the page alive while the base takes down
    // what the page was built on.
    page.reset();
    AddressBookTest::TearDown();
  }
  void open() {
    showSource();
    page = AddFriendMainViewController::create();
    navigation->pushViewController(page, false);
    settleAll();
  }
  // A failed assertion here leaves just this helper; the calling test carries on with its next
  // line.
  void searchFor(const std::string& text) {
    page->searchStringField()->setText(text);
    ASSERT_TRUE(ui->tap(page->searchButton())) << ui->lastFailure();
    settleAll();
    // The search answer may push the result page, so the animations run after the settling that
    // delivers it.
    ui->runAnimations();
  }
  // Null while another page is on top, so it also tells whether the search led to the result page.
  std::shared_ptr<FindFriendResultViewController> results() const {
    return std::dynamic_pointer_cast<FindFriendResultViewController>(navigation->topViewController());
  }
  static AddressBookUser person(std::uint64_t uid, const std::string& nick,
                                const std::string& userName = "") {
    AddressBookUser u;
    u.uid = uid;
    u.nickName = nick;
    u.userName = userName;
    return u;
  }
  // Fetches the cell anew on each call, so a row is seen as it stands after a reload. The result
  // page must be on top, as results() is not checked here.
  std::shared_ptr<FindFriendResultCell> row(long r) {
    ui->settle();
    return std::dynamic_pointer_cast<FindFriendResultCell>(results()->contentTableView()->cellForRow({0, r}));
  }

  std::shared_ptr<AddFriendMainViewController> page;
};

TEST_F(AddFriendPageTest, ABlankTextAsksForInputAndSearchesNothing) {
  open();
  // Space, tab, space: the blank check has to count tabs too.
  searchFor(" \t ");
  EXPECT_EQ(hudTexts(page->view()), (std::vector<std::string>{"Type a name"}));
  EXPECT_TRUE(fake->calls().empty());
  EXPECT_EQ(page->titleArray().size(), 3u);
}

TEST_F(AddFriendPageTest, OneSearchOf50PushesTheResultsEvenWithAnError) {
  open();
  fake->found = {person(3001, "Dan")};
  fake->searchError = serverError("IMSDK/NET_REQUEST_FAIL");
  searchFor("  dan ");
  // The spaces around "dan" are gone from the recorded search. The fake gave both a user and an
  // error, and the user wins.
  EXPECT_EQ(fake->calls(), (std::vector<std::string>{"search dan 50 0"}));
  ASSERT_TRUE(results());
  EXPECT_EQ(results()->datas().size(), 1u);
}

TEST_F(AddFriendPageTest, NoUserAndNoErrorShowsTheNotFoundAlert) {
  open();
  searchFor("nobody");
  EXPECT_EQ(navigation->topViewController(), page);
  const auto shown = ui->currentAlert();
  ASSERT_TRUE(shown);
  // The alert texts are compared as string keys.
  EXPECT_EQ(shown->title, "AddFriendMainViewController_UserNotExist");
  EXPECT_EQ(shown->message, "AddFriendMainViewController_NotFind");
}

TEST_F(AddFriendPageTest, ResultRowsNameTheUserAndMarkFriends) {
  fake->addFriend(3002);
  // The label falls back from nick name to user name to uid. The last uid lies above the signed
  // 64-bit maximum, so formatting it as signed would give -616.
  fake->found = {person(3001, "Dan"), person(3002, "", "erin"), person(18446744073709551000ull, "")};
  // Everyone is cached as "x", so a label drawn from the cache instead of the search answer would
  // be noticed.
  for (const auto& u : fake->found)
    cacheUser(u.uid, "x");
  open();
  searchFor("e");
  ASSERT_TRUE(results());
  EXPECT_EQ(row(0)->nameLabel()->text(), "Dan");
  EXPECT_EQ(row(1)->nameLabel()->text(), "erin");
  EXPECT_EQ(row(2)->nameLabel()->text(), "18446744073709551000");
  EXPECT_TRUE(row(0)->addFriendBtn()->isEnabled());
  EXPECT_FALSE(row(1)->addFriendBtn()->isEnabled());
  EXPECT_EQ(row(1)->addFriendBtn()->titleForState(plat::kStateNormal), "Added");
}

TEST_F(AddFriendPageTest, ABlacklistedUserGetsTheToastAndNoRequest) {
  // The blacklist holds uids as text, while the search result carries a number.
  fake->blackList = {"3001"};
  fake->found = {person(3001, "Dan")};
  cacheUser(3001, "Dan");
  open();
  searchFor("dan");
  ASSERT_TRUE(ui->tap(row(0)->addFriendBtn())) << ui->lastFailure();
  settleAll();
  EXPECT_EQ(hudTexts(results()->view()), (std::vector<std::string>{"On your blacklist"}));
  EXPECT_EQ(fake->count("policy"), 0u);
}

TEST_F(AddFriendPageTest, AddingReloadsTheRowsAndShowsTheFriendAfterASecondAndAHalf) {
  // The closing 7 lets the add go straight through; with 9, as in the next test, a note is asked
  // for first.
  knowUser(3001, "Dan", "dan", "", 7);
  fake->found = {person(3001, "Dan")};
  open();
  searchFor("dan");
  ASSERT_TRUE(ui->tap(row(0)->addFriendBtn())) << ui->lastFailure();
  settleAll();
  EXPECT_EQ(fake->count("addFriend 3001 note= group=0"), 1u);
  EXPECT_EQ(hudTexts(results()->view()), (std::vector<std::string>{"Friend added"}));
  fake->addFriend(3001);  // the friend notice has made Dan a friend
  // row() settles before it reads, so settling alone does not refresh the button; the clock has to
  // move on by 1.5 seconds.
  EXPECT_TRUE(row(0)->addFriendBtn()->isEnabled());
  advance(1.5);
  EXPECT_FALSE(row(0)->addFriendBtn()->isEnabled());
}

TEST_F(AddFriendPageTest, AnotherOrganisationAsksForANote) {
  knowUser(3001, "Dan", "dan", "", 9);
  fake->found = {person(3001, "Dan")};
  open();
  searchFor("dan");
  ASSERT_TRUE(ui->tap(row(0)->addFriendBtn()));
  settleAll();
  const auto& alerts = window->shownAlerts();
  ASSERT_FALSE(alerts.empty());
  ASSERT_TRUE(ui->pressAlertButton("Cancel"));
  EXPECT_EQ(fake->count("addFriend 3001 note= group=0"), 0u) << "cancel sends nothing";
  ASSERT_TRUE(ui->tap(row(0)->addFriendBtn()));
  settleAll();
  // The second tap raised a new alert, which is the last in the list.
  window->shownAlerts().back()->textFieldAtIndex(0)->setText("from class");
  ASSERT_TRUE(ui->pressAlertButton("OK"));
  settleAll();
  EXPECT_EQ(fake->count("addFriend 3001 note=from class group=0"), 1u);
  EXPECT_EQ(hudTexts(results()->view()), (std::vector<std::string>{"Request sent"}));
}

TEST_F(AddFriendPageTest, ARowTapRaisesTheAvatarEventAndSendsNoRequest) {
  fake->found = {person(3001, "Dan")};
  cacheUser(3001, "Dan");
  open();
  searchFor("dan");
  results()->contentTableView()->userSelectRow({0, 0});
  settleAll();
  const auto events = EventListener::received("im_click_portrait");
  ASSERT_EQ(events.size(), 1u);
  // The event carries the uid as text.
  EXPECT_EQ(events[0].param["uid"].stringValue(), "3001");
  EXPECT_EQ(fake->count("policy"), 0u);
}

}  // namespace
