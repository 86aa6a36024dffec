/*
 * Drives the friend request page and the blacklist page through a simulated UI, with a fake SDK
 * behind them. Each fixture seeds the fake's lists and the user cache, opens its page inside a
 * navigation controller, lets pending work finish, and then reads the rows back. Seeding has to
 * come before open(), because opening is what triggers the first load. Later steps either tap or
 * swipe, or send an SDK notice by number, and check both the calls the fake recorded and what the
 * page shows. An error put into the fake stays in force until it is reset.
 */
#include "AddressBookTestSupport.h"
#include "im/ui/addressbook/BlackFriendListViewController.h"
#include "im/ui/addressbook/NewFriendViewController.h"
#include "im/ui/shell/NoResultView.h"

namespace {

class NewFriendPageTest : public AddressBookTest {
 protected:
  void SetUp() override {
    AddressBookTest::SetUp();
    start();
  }
  void TearDown() override {
    // The test's reference to the page goes first, so that it is not still held while the base
    // fixture takes its environment down.
    page.reset();
    AddressBookTest::TearDown();
  }
  // Stores the request and also caches a user named "user" plus the uid, so a test can predict the
  // name in the row: 5001 gives "user5001".
  void addRequest(std::uint64_t uid) {
    fake->requests.push_back(IMSFriendRequest{0, std::to_string(uid), "hello"});
    cacheUser(uid, "user" + std::to_string(uid));
  }
  void open() {
    page = NewFriendViewController::create();
    navigation = ui->showInNavigation(page);
    settleAll();
  }
  // Settles first so the table has laid out its rows. The result is null when the row has no cell
  // or the cell is of another type.
  std::shared_ptr<NewFriendCell> cell(long row) {
    ui->settle();
    return std::dynamic_pointer_cast<NewFriendCell>(page->tableView()->cellForRow({0, row}));
  }
  // What a row shows: "buttons", or the state text.
  std::string shows(long row) {
    const auto c = cell(row);
    if (!c) return "?";
    // Both buttons must be visible and the label hidden to count as pending. A mixed state falls
    // through to the label's text, or to "?" if the label is hidden.
    if (!c->acceptBtn()->isHidden() && !c->refuseBtn()->isHidden() && c->stateLabel()->isHidden())
      return "buttons";
    return c->stateLabel()->isHidden() ? "?" : c->stateLabel()->text();
  }

  std::shared_ptr<NewFriendViewController> page;
};

TEST_F(NewFriendPageTest, ListsOnlyTheFirst500Requests) {
  // Seeds 502 requests, 5000 to 5501. A page of 500 starting at 0 therefore ends at 5499, and the
  // last two must not appear.
  for (std::uint64_t uid = 5000; uid < 5502; ++uid)
    addRequest(uid);
  open();
  EXPECT_EQ(fake->count("requests 0 500"), 1u);
  EXPECT_EQ(page->tableView()->numberOfRows(0), 500);
  EXPECT_EQ(page->friendList().back()->friendRequest.requestUri, "5499");
}

TEST_F(NewFriendPageTest, AcceptAndRefuseChangeTheRowAndFailuresKeepItPending) {
  addRequest(5001);
  addRequest(5002);
  addRequest(5003);
  open();
  ASSERT_EQ(shows(0), "buttons");
  EXPECT_EQ(cell(0)->nameLabel()->text(), "user5001");

  ASSERT_TRUE(ui->tap(cell(0)->acceptBtn())) << ui->lastFailure();
  settleAll();
  EXPECT_EQ(fake->count("accept 5001 0"), 1u);
  EXPECT_EQ(shows(0), "Accepted");

  ASSERT_TRUE(ui->tap(cell(1)->refuseBtn())) << ui->lastFailure();
  settleAll();
  EXPECT_EQ(fake->count("refuse 5002 0"), 1u);
  EXPECT_EQ(shows(1), "Refused");

  // Set only after the first two writes succeeded, so just the third row meets the failure. Its
  // buttons must come back so that the user can try again.
  fake->writeError = serverError("IMSDK/NET_REQUEST_FAIL");
  ASSERT_TRUE(ui->tap(cell(2)->acceptBtn())) << ui->lastFailure();
  settleAll();
  EXPECT_EQ(shows(2), "buttons");
  EXPECT_EQ(page->friendList()[2]->state, NewFriendModel::kPending);
  EXPECT_EQ(hudTexts(page->view()), (std::vector<std::string>{"Network request failed"}));
}

TEST_F(NewFriendPageTest, ANewRequestNoticeRebuildsTheListAndRefusedRequestsStayRefused) {
  addRequest(5001);
  addRequest(5002);
  open();
  ASSERT_TRUE(ui->tap(cell(0)->acceptBtn()));
  settleAll();
  ASSERT_TRUE(ui->tap(cell(1)->refuseBtn()));
  settleAll();
  // The SDK dropped the accepted request and kept the refused one; someone new asks.
  fake->requests.erase(fake->requests.begin());
  addRequest(5003);
  // Opening the page already recorded one "requests 0 500"; clearing makes the counts below cover
  // the notices alone.
  fake->clearCalls();
  fake->tellNotice(39);
  EXPECT_EQ(fake->count("requests 0 500"), 0u) << "only new requests rebuild";
  fake->tellNotice(6);
  settleAll();
  EXPECT_EQ(fake->count("requests 0 500"), 1u);
  ASSERT_EQ(page->tableView()->numberOfRows(0), 2);
  // The rebuilt list starts at 5002, which was row 1 before. Its "Refused" text must therefore
  // follow the request and not the row number.
  EXPECT_EQ(page->friendList()[0]->friendRequest.requestUri, "5002");
  EXPECT_EQ(shows(0), "Refused");
  EXPECT_EQ(shows(1), "buttons");
}

TEST_F(NewFriendPageTest, UnsignedUidsAboveTheSignedRangeShowTheirOwnUser) {
  // Above the signed 64-bit maximum of 9223372036854775807. Read as signed, it would become -616
  // and no longer match the cached user.
  const std::uint64_t big = 18446744073709551000ull;
  addRequest(big);
  open();
  EXPECT_EQ(cell(0)->nameLabel()->text(), "user" + std::to_string(big));
}

TEST_F(NewFriendPageTest, WithoutAnIMServiceTheListFailsWithTheNotReadyText) {
  fake->requestListError = AddressBookSDK::notReadyError();
  open();
  EXPECT_EQ(page->tableView()->numberOfRows(0), 0);
  EXPECT_EQ(hudTexts(page->view()).size(), 1u);
}

class BlacklistPageTest : public AddressBookTest {
 protected:
  void SetUp() override {
    AddressBookTest::SetUp();
    start();
  }
  void TearDown() override {
    page.reset();
    AddressBookTest::TearDown();
  }
  // Like a friend request, a blocked uid needs a cached user, since the row shows that user's name
  // and not the uid.
  void block(std::uint64_t uid) {
    fake->blackList.push_back(std::to_string(uid));
    cacheUser(uid, "user" + std::to_string(uid));
  }
  void open() {
    page = BlackFriendListViewController::create();
    navigation = ui->showInNavigation(page);
    settleAll();
  }
  // Collects the names in row order; a row without a UserCell is skipped, not reported as blank.
  std::vector<std::string> names() {
    ui->settle();
    std::vector<std::string> shown;
    for (long r = 0; r < page->tableView()->numberOfRows(0); ++r)
      if (auto cell = std::dynamic_pointer_cast<UserCell>(page->tableView()->cellForRow({0, r})))
        shown.push_back(cell->lbName()->text());
    return shown;
  }
  void swipeDelete(long row) {
    const auto actions = page->tableView()->swipeActions({0, row});
    // A failed ASSERT leaves this helper but not the calling test. It guards the access to
    // actions[0] below.
    ASSERT_EQ(actions.size(), 1u);
    EXPECT_EQ(actions[0].title, "Delete");
    page->tableView()->performSwipeAction({0, row}, 0);
    settleAll();
  }

  std::shared_ptr<BlackFriendListViewController> page;
};

TEST_F(BlacklistPageTest, EmptyBlacklistShowsTheEmptyView) {
  open();
  EXPECT_TRUE(names().empty());
  EXPECT_EQ(page->emptyView()->alpha(), 1);
}

TEST_F(BlacklistPageTest, SwipeDeleteRemovesByUidWithoutConfirmationAndTheLastLeavesTheEmptyView) {
  block(6001);
  block(18446744073709551000ull);
  open();
  EXPECT_EQ(names(), (std::vector<std::string>{"user6001", "user18446744073709551000"}));
  EXPECT_EQ(page->emptyView()->alpha(), 0);

  // Row 1 holds the uid beyond the signed range, so the recorded call shows that it reaches the
  // SDK as the same unsigned number.
  swipeDelete(1);
  EXPECT_EQ(fake->count("unblock 18446744073709551000"), 1u);
  EXPECT_FALSE(ui->currentAlert()) << "no confirmation";
  EXPECT_EQ(names(), (std::vector<std::string>{"user6001"}));

  fake->writeError = serverError("IMSDK/NET_REQUEST_FAIL");
  swipeDelete(0);
  EXPECT_EQ(names(), (std::vector<std::string>{"user6001"})) << "a failed removal keeps the row";
  EXPECT_EQ(hudTexts(page->view()), (std::vector<std::string>{"Network request failed"}));

  // Without this reset the next removal would fail as well, and the list would never become empty.
  fake->writeError.reset();
  swipeDelete(0);
  EXPECT_TRUE(names().empty());
  EXPECT_EQ(page->emptyView()->alpha(), 1);
}

TEST_F(BlacklistPageTest, BlacklistNoticesReloadAndFriendNoticesDoNot) {
  block(6001);
  open();
  const std::map<std::int64_t, bool> cases = {{12, true}, {13, true}, {5, false}, {6, false}, {0, false}};
  // The map hands out the notices in ascending order: 0, 5, 6, 12, 13. Calls are cleared every
  // time round, so each notice is counted on its own.
  for (const auto& [type, reloads] : cases) {
    fake->clearCalls();
    fake->tellNotice(type);
    EXPECT_EQ(fake->count("blackList"), reloads ? 1u : 0u) << "notice " << type;
  }
}

TEST_F(BlacklistPageTest, ARowOpensTheChatWhenAConversationIsFound) {
  block(6001);
  block(6002);
  fake->conversations["p6001"] = std::make_shared<IMSConversation>("p6001");
  open();
  // Row 1 is user 6002, who has no conversation. It goes first because the page stays on top
  // afterwards, so row 0 can still be selected.
  ASSERT_TRUE(ui->selectRow(page->tableView(), 0, 1));
  settleAll();
  ui->runAnimations();
  EXPECT_EQ(navigation->topViewController(), page) << "no conversation, nothing opens";
  ASSERT_TRUE(ui->selectRow(page->tableView(), 0, 0));
  settleAll();
  ui->runAnimations();
  auto chat = std::dynamic_pointer_cast<IMPlaceholderViewController>(navigation->topViewController());
  ASSERT_TRUE(chat);
  EXPECT_EQ(chat->arguments()["conversation"].stringValue(), "p6001");
  // Expects one lookup, for 6001, recorded as made off the main thread.
  EXPECT_EQ(fake->count("byEntity 6001 off main"), 1u);
}

TEST_F(BlacklistPageTest, ALoadFailureShowsTheErrorAndTheEmptyViewASecondLater) {
  fake->blackListError = serverError("IMSDK/NET_REQUEST_FAIL");
  open();
  EXPECT_EQ(hudTexts(page->view()), (std::vector<std::string>{"Network request failed"}));
  // The error text is there at once, while the empty view is checked after the test clock has
  // moved on by one second.
  advance(1.0);
  EXPECT_EQ(page->emptyView()->alpha(), 1);
}

}  // namespace
