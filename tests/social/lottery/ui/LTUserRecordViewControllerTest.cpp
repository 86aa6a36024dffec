// The user's own records: paging, the two row kinds, delivery texts and choosing a prize.
#include <gtest/gtest.h>

#include <atomic>

#include "LotteryScreenFixture.h"
#include "social/lottery/sdk/LotteryEnvironment.h"
#include "social/lottery/ui/LTUserRecordCell.h"
#include "social/lottery/ui/LTUserRecordPrizePickerCell.h"
#include "social/lottery/ui/LTUserRecordViewController.h"
#include "social/lottery/ui/LTUtil.h"
#include "support/LoopbackHttpServer.h"
#include "uikit/QYVLoadMoreContentView.h"
#include "uikit/QYVPullToRefresh.h"
#include "usercenter/sdk/UCCurrentUser.h"
#include "usercenter/sdk/UCManager.h"

namespace {

// Signs in a user and opens the page that lists that user's records from the lottery double.
// Answers are queued before open, one for each request the test will cause.
class UserRecordTest : public LotteryScreenTest {
 protected:
  static constexpr std::uint64_t kMe = 7001;

  // The current user is set in the constructor, so it is in place before SetUp of a derived
  // fixture or a test body opens the page, which takes its uid from there.
  UserRecordTest() {
    auto user = std::make_shared<UCUser>();
    user->setUid(kMe);
    auto current = std::make_shared<UCCurrentUser>();
    current->setUser(user);
    UCManager::setCurrentUser(current);
  }
  // Record ids count up from firstId and prize ids from 100, so no two rows are alike. No prizes
  // to choose from are set here.
  static std::vector<LTLotteryRecord> many(std::size_t n, std::uint64_t firstId = 1) {
    std::vector<LTLotteryRecord> rows;
    for (std::size_t i = 0; i < n; ++i)
      rows.push_back(record(firstId + i, 100 + i, "1"));
    return rows;
  }
  // A test that needs the records still waits for them with until, since their arrival is the
  // thing it checks.
  std::shared_ptr<LTUserRecordViewController> open() {
    page = std::make_shared<LTUserRecordViewController>();
    ui.showInNavigation(page);
    settle();
    return page;
  }
  // The tests read 0 as "more can be loaded" and 1 as "the list has ended".
  long loadMoreFlag() const {
    const auto control = PullToRefresh::loadMoreControl(*page->contentTableView());
    return std::dynamic_pointer_cast<QYVLoadMoreContentView>(control->containView())->loadMoreFlag();
  }
  std::size_t asks() {
    std::lock_guard lock(lottery->mutex);
    return lottery->recordAsks.size();
  }
  std::shared_ptr<LTUserRecordViewController> page;
};

TEST_F(UserRecordTest, TwentyRecordsLeaveLoadMoreOnUntilAShortPage) {
  // Twenty is the page size, so a full first page leaves open whether more follows. Only the
  // second, empty answer settles that.
  lottery->records = {Answer<std::vector<LTLotteryRecord>>::ok(many(20)),
                      Answer<std::vector<LTLotteryRecord>>::ok({})};
  open();
  ASSERT_TRUE(until([&] { return page->records().size() == 20; })) << asks() << " " << page->isViewLoaded();
  EXPECT_EQ(page->uid(), kMe);
  EXPECT_EQ(page->title(), LTUtil::localizedString("LTUserRecordViewController_Title"));
  EXPECT_EQ(loadMoreFlag(), 0);
  // Called directly, in place of a pull at the end of the list.
  page->loadMoreData();
  // The count reaches 2 when the request arrives, before its answer is handled. Reading the flag
  // without settle could still see the old 0.
  ASSERT_TRUE(until([&] { return asks() == 2; }));
  settle();
  EXPECT_EQ(page->records().size(), 20u);
  EXPECT_EQ(loadMoreFlag(), 1);
  // Held to the end of the test, which is fine because nothing after it runs the page or calls
  // asks(), which takes the same mutex.
  std::lock_guard lock(lottery->mutex);
  const auto& first = lottery->recordAsks[0];
  // The request is limited to the signed-in user, while time, rank and jackpot stay 0, and it
  // starts at offset 0 with a limit of 20.
  EXPECT_EQ((std::vector<std::uint64_t>{first.userId, first.time, first.rank, first.jackpotId, first.offset,
                                        first.limit}),
            (std::vector<std::uint64_t>{kMe, 0, 0, 0, 0, 20}));
  // The next offset is the number of records already listed.
  EXPECT_EQ(lottery->recordAsks[1].offset, 20u);
}

TEST_F(UserRecordTest, NineteenRecordsEndPagingAndNoneShowsTheNoHistoryFooter) {
  // One record short of the limit is enough to end paging, with no second request. The empty
  // answer is for the reload further down.
  lottery->records = {Answer<std::vector<LTLotteryRecord>>::ok(many(19)),
                      Answer<std::vector<LTLotteryRecord>>::ok({})};
  open();
  ASSERT_TRUE(until([&] { return page->records().size() == 19; }));
  EXPECT_EQ(loadMoreFlag(), 1);
  EXPECT_EQ(page->contentTableView()->numberOfRows(0), 19);

  // A reload replaces the 19 rows rather than adding to them, so an empty answer empties the list
  // and brings up the footer.
  page->loadData();
  ASSERT_TRUE(until([&] { return page->records().empty(); }));
  settle();
  const auto footer = std::dynamic_pointer_cast<plat::Label>(page->contentTableView()->tableFooterView());
  ASSERT_TRUE(footer);
  EXPECT_EQ(footer->text(), LTUtil::localizedString("LTUserRecordViewController_Label_Text_NoHistory"));
  EXPECT_EQ(footer->frame(), (plat::Rect{0, 0, 320, 45}));
  EXPECT_EQ(loadMoreFlag(), 1);
}

TEST_F(UserRecordTest, ChoiceRecordsGetTheChoiceRowAndOthersThePlainRow) {
  auto plain = record(1, 10, "1");
  // A single prize to select is no choice, so this record keeps the plain row. It takes two, as in
  // the next record, to get the picker.
  plain.selectPrizes = {LTPrize{}};
  plain.prizeName = "Pen";
  auto choice = record(2, 11, "1");
  choice.selectPrizes = {LTPrize{}, LTPrize{}};
  lottery->records = {Answer<std::vector<LTLotteryRecord>>::ok({plain, choice})};
  open();
  ASSERT_TRUE(until([&] { return page->records().size() == 2; }));
  settle();
  const auto table = page->contentTableView();
  // The row kinds differ in height, 100 for plain and 110 for a choice, so the table must work out
  // the height from the same condition as the cell class.
  EXPECT_EQ(table->rectForRow({0, 0}).height(), 100);
  EXPECT_EQ(table->rectForRow({0, 1}).height(), 110);
  const auto row = std::dynamic_pointer_cast<LTUserRecordCell>(table->cellForRow({0, 0}));
  ASSERT_TRUE(row);
  EXPECT_EQ(row->prizeNameLabel()->text(), "Pen");
  EXPECT_TRUE(std::dynamic_pointer_cast<LTUserRecordPrizePickerCell>(table->cellForRow({0, 1})));
}

// The cases fix which rule wins. Status 2 gives the "already" text even with a description
// present; otherwise a description that is empty or only white space gives the "wait" text; any
// other description is appended to the "to be delivered" text. statusText is static, so no page or
// cell is needed.
TEST(LTUserRecordCellTest, DeliveryTextsFollowTheirOrder) {
  const std::string already = LTUtil::localizedString(LTUserRecordCell::kAlreadyGetKey);
  const std::string wait = LTUtil::localizedString(LTUserRecordCell::kWaitForSendKey);
  const std::string toBe = LTUtil::localizedString(LTUserRecordCell::kToBeDeliveredKey);
  struct Case {
    std::int64_t status;
    std::string description;
    std::string text;
  } const cases[] = {
      {2, "At the desk", already}, {1, " \n", wait}, {0, "", wait}, {1, "At the desk", toBe + "At the desk"}};
  for (const auto& c : cases) {
    LTLotteryRecord r;
    r.status = c.status;
    r.receiveDescription = c.description;
    EXPECT_EQ(LTUserRecordCell::statusText(r), c.text) << c.status << " " << c.description;
  }
}

// Starts each test with one choice row on screen: record 2 of jackpot 9 and category 4, offering
// prizes 31 on the left and 32 on the right.
class UserRecordChoiceTest : public UserRecordTest {
 protected:
  // This work is in SetUp because ASSERT macros cannot be used in a constructor, and a failure
  // here keeps the test body from running with a null cell.
  void SetUp() override {
    auto choice = record(2, 11, "1");
    choice.jackpotId = 9;
    choice.cateId = 4;
    LTPrize a, b;
    a.prizeId = 31;
    b.prizeId = 32;
    choice.selectPrizes = {a, b};
    lottery->records = {Answer<std::vector<LTLotteryRecord>>::ok({choice})};
    open();
    ASSERT_TRUE(until([&] { return page->records().size() == 1; }));
    settle();
    cell =
        std::dynamic_pointer_cast<LTUserRecordPrizePickerCell>(page->contentTableView()->cellForRow({0, 0}));
    ASSERT_TRUE(cell);
  }
  std::size_t selects() {
    std::lock_guard lock(lottery->mutex);
    return lottery->selectAsks.size();
  }
  std::shared_ptr<LTUserRecordPrizePickerCell> cell;
};

TEST_F(UserRecordChoiceTest, AChoiceSendsTheRecordAndItsAnswerReplacesTheRow) {
  // The answer carries the id of the listed record, 2, which is how the page finds the row to
  // replace. It has no prizes to select, so the row becomes a plain one.
  auto answered = record(2, 32, "1");
  answered.prizeName = "Chosen";
  lottery->selections = {Answer<LTLotteryRecord>::ok(answered)};
  ASSERT_TRUE(ui.tap(cell->rightPrizeView())) << ui.lastFailure();
  // Animations would end the toast: wait without them.
  ASSERT_TRUE(support::runMainUntil(support::Pump::Settle,
                                    [&] { return page->records()[0]->prizeName == "Chosen"; }));
  // The toast has to be read before settle, which would let it run out.
  EXPECT_EQ(hudText(page->view()),
            LTUtil::localizedString("LTUserRecordViewController_Alert_ChoosePrizeSuccess"));
  settle();
  {
    std::lock_guard lock(lottery->mutex);
    const auto& ask = lottery->selectAsks.at(0);
    // winningId is the record's own id, 2. Jackpot and category come from the record too, and only
    // prizeId, 32, from the tapped side.
    EXPECT_EQ((std::vector<std::uint64_t>{ask.jackpotId, ask.winningId, ask.cateId, ask.prizeId}),
              (std::vector<std::uint64_t>{9, 2, 4, 32}));
  }
  // Down from 110: the table has measured the row again and changed its cell class, not just its
  // texts.
  EXPECT_EQ(page->contentTableView()->rectForRow({0, 0}).height(), 100);
  EXPECT_TRUE(std::dynamic_pointer_cast<LTUserRecordCell>(page->contentTableView()->cellForRow({0, 0})));
}

TEST_F(UserRecordChoiceTest, AnErrorKeepsTheChoiceRow) {
  lottery->selections = {Answer<LTLotteryRecord>::fail(serverError("LOTTERY/OUT_OF_SERVICE", "Closed"))};
  ASSERT_TRUE(ui.tap(cell->leftPrizeView()));
  ASSERT_TRUE(
      support::runMainUntil(support::Pump::Settle, [&] { return hudText(page->view()) == "Closed"; }));
  EXPECT_EQ(selects(), 1u);
  settle();
  // A failed choice leaves the record as it was, so both prizes are still offered.
  EXPECT_EQ(page->records()[0]->selectPrizes.size(), 2u);
  EXPECT_EQ(page->contentTableView()->rectForRow({0, 0}).height(), 110);
}

TEST_F(UserRecordChoiceTest, ARecordThatVanishedMeanwhileLeavesTheListAlone) {
  // Keeps the old record alive once the reload has dropped it from the list, as a choice still
  // under way would.
  const auto shown = page->records()[0];
  lottery->selections = {Answer<LTLotteryRecord>::ok(record(2, 32, "1"))};
  // Calls the page directly with a copy of the first prize, so the request starts without a tap or
  // its animations.
  page->selectPrize(std::make_shared<LTPrize>(shown->selectPrizes[0]), shown);
  // A refresh replaced the list before the answer came.
  auto fresh = record(5, 50, "1");
  fresh.prizeName = "Fresh";
  lottery->records = {Answer<std::vector<LTLotteryRecord>>::ok({fresh})};
  page->loadData();
  // Both requests are under way at once, so the test waits for the choice to be sent and the new
  // list to be shown. After settle the answer for record 2 has been handled too, and with only
  // record 5 listed it must neither replace nor add a row.
  ASSERT_TRUE(until([&] { return selects() == 1 && page->records()[0]->prizeName == "Fresh"; }));
  settle();
  ASSERT_EQ(page->records().size(), 1u);
  EXPECT_EQ(page->records()[0]->prizeName, "Fresh");
}

}  // namespace

namespace {

// The page over the real lottery client and a lottery service on 127.0.0.1.
class UserRecordLoopbackTest : public UserRecordTest {
 protected:
  // The address is set before the shared manager is reset and started, so the requests go to the
  // local server and not to the double.
  UserRecordLoopbackTest() {
    LotteryEnvironment::setHostOfEnvironment(LotteryEnvironment::kProduction, server.baseUrl());
    LotteryManager::resetShared();
    LotteryManager::start();
    // The pattern matches every GET path, so a wrong address still gets an answer and shows up in
    // the check of the request targets.
    server.get(".*", [this](const LoopbackHttpRequest&, LoopbackHttpResponse& response) {
      std::string items;
      // pages++ yields the old count: only the first request gets the 20 items, and later ones get
      // an empty list, which ends paging.
      if (pages++ == 0)
        for (int i = 1; i <= 20; ++i)
          items += std::string(i > 1 ? "," : "") + R"({"id": )" + std::to_string(i) +
                   R"(, "uid": "7001", "prize_id": 3, "create_dt": 1500000000999})";
      response.body = R"({"items": [)" + items + "]}";
      response.contentType = "application/json";
    });
  }
  LoopbackHttpServer server;
  // Raised in the server's handler and polled by the test, hence atomic.
  std::atomic<int> pages{0};
};

TEST_F(UserRecordLoopbackTest, PagesAreAskedOfTheServiceByOffset) {
  open();
  ASSERT_TRUE(until([&] { return page->records().size() == 20; }));
  page->loadMoreData();
  // The count goes up before the response is written, so settle must still bring the answer to the
  // page before the flag is read.
  ASSERT_TRUE(until([&] { return pages == 2; }));
  settle();
  EXPECT_EQ(loadMoreFlag(), 1);
  const auto requests = server.requests();
  ASSERT_EQ(requests.size(), 2u);
  // %24 is the escaped dollar sign of $limit and $offset. Time, rank and jackpot are 0 for this
  // page and are left out of the query.
  EXPECT_EQ(requests[0].target, "/v0.2/c/plogs?%24limit=20&%24offset=0&uid=7001");
  EXPECT_EQ(requests[1].target, "/v0.2/c/plogs?%24limit=20&%24offset=20&uid=7001");
}

}  // namespace
