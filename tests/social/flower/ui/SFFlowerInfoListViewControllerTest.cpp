/*
 * Runs the flower list page against queued ranking pages, once for each of its two list types.
 * Showing the page requests the first 20 rows; the result decides between rows, an empty label and
 * a failure view with a retry button, and whether more can be loaded. Tests queue pages or a
 * failure first, open the page, and wait by the total number of service calls.
 */
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/TextMetrics.h"
#include "social/flower/sdk/SendFlowerManager.h"
#include "social/flower/ui/FlowerScreenFixture.h"
#include "social/flower/ui/SFFlowerInfoListViewController.h"
#include "uikit/QYVLoadFailureView.h"
#include "usercenter/sdk/UCECircleAvatarView.h"

namespace {

using plat::Value;

// The parameter is the page's list type: 0 reads the received list ordered by time, 1 the sent
// list.
class SFFlowerInfoListViewControllerTest : public FlowerScreenTest,
                                           public ::testing::WithParamInterface<int> {
 protected:
  void SetUp() override {
    startContainer("FlowerStandIn", R"({"stage": "release", "env": 9})", {"sendFlower_onClickAvatar"});
    SendFlowerManager::currentManager()->setRankFlowerService(ranks);
    SFFlowerItemTypeId = 40;
  }
  // The type is set before the page is shown, because showing it starts the first load and the
  // type picks the service call.
  std::shared_ptr<SFFlowerInfoListViewController> open() {
    auto page = std::make_shared<SFFlowerInfoListViewController>();
    page->flowerInfoType = static_cast<std::uint64_t>(GetParam());
    ui.show(page);
    ui.runAnimations();
    waitFor(1);
    return page;
  }
  // Takes the total number of calls since the test began, so a second load waits for 2. A call is
  // recorded before its answer is delivered, so the queue is then run dry to let the rows arrive.
  void waitFor(std::size_t calls) {
    EXPECT_TRUE(waitMain([&] { return ranks->calls.size() >= calls; }));
    EXPECT_TRUE(support::runMainUntil(support::nothingLeftToRun));
    ui.runAnimations();
  }
  // The expected record of one load: for type 0, call(20) is "time 20 20 40", with offset 20, page
  // size 20 and item type 40.
  std::string call(std::uint64_t offset) const {
    return std::string(GetParam() == 0 ? "time " : "sent ") + std::to_string(offset) + " 20 40";
  }

  std::shared_ptr<FakeRanks> ranks = std::make_shared<FakeRanks>();
};

TEST_P(SFFlowerInfoListViewControllerTest, AnEmptyFirstPageShowsTheEmptyLabelAndNoMore) {
  auto page = open();
  EXPECT_EQ(ranks->calls, (std::vector<std::string>{call(0)}));
  // Compares the view object itself, so another view with the same text would not do.
  EXPECT_EQ(page->contentTableView()->tableFooterView(), page->emptyLabel());
  EXPECT_EQ(page->emptyLabel()->text(), "暂无数据");
  EXPECT_FALSE(page->canLoadMore());
}

// A first page that could not load is not taken for an empty list: it says why, with a button that
// loads it again.
TEST_P(SFFlowerInfoListViewControllerTest, AFirstPageThatFailsSaysSoAndLoadsAgainOnRequest) {
  ranks->failure = plat::Error("NSURLErrorDomain", -1009);
  auto page = open();
  const auto failure =
      std::dynamic_pointer_cast<QYVLoadFailureView>(page->contentTableView()->tableFooterView());
  ASSERT_TRUE(failure);
  EXPECT_EQ(failure->messageLabel()->text(), SFUtil::parseError(*ranks->failure));
  EXPECT_EQ(failure->retryButton()->titleForState(plat::kStateNormal), "重新加载");

  // The fake looks at the failure before the pages, so it must be cleared or the retry would fail
  // again.
  ranks->failure.reset();
  ranks->pages = {FakeRanks::ranks(3)};
  ASSERT_TRUE(ui.tap(failure->retryButton())) << ui.lastFailure();
  ui.runAnimations();
  waitFor(2);
  EXPECT_EQ(page->flowerInfoArray().size(), 3u);
  EXPECT_FALSE(std::dynamic_pointer_cast<QYVLoadFailureView>(page->contentTableView()->tableFooterView()));
}

TEST_P(SFFlowerInfoListViewControllerTest, AFullPageLeavesLoadMoreOnAndAShortOneSwitchesItOff) {
  // 20 rows fill the page size and may have more behind them; 3 rows fall short of it and so mark
  // the end.
  ranks->pages = {FakeRanks::ranks(20), FakeRanks::ranks(3)};
  auto page = open();
  EXPECT_EQ(page->flowerInfoArray().size(), 20u);
  EXPECT_TRUE(page->canLoadMore());
  EXPECT_NE(page->contentTableView()->tableFooterView(), page->emptyLabel());
  page->loadMoreData();
  waitFor(2);
  // The next offset is the number of rows already held.
  EXPECT_EQ(ranks->calls.back(), call(20));
  EXPECT_EQ(page->flowerInfoArray().size(), 23u);
  EXPECT_FALSE(page->canLoadMore());

  // A failure keeps the rows.
  ranks->failure = plat::Error("NSURLErrorDomain", -1009);
  // Loads from the start again and fails; the 23 rows must survive, since the failure view is for
  // a page with nothing to show.
  page->loadData();
  waitFor(3);
  EXPECT_EQ(page->flowerInfoArray().size(), 23u);
}

TEST_P(SFFlowerInfoListViewControllerTest, TheBadgeIsAtLeast24WideAndOnlyTheAvatarRaisesTheEvent) {
  // Only 1001 has a name here; the lookup of 1002 ends in not found.
  people->names = {{1001, "Ann"}};
  ranks->pages = {{SFRank{1, "1001", 7}, SFRank{2, "1002", 123456789}}};
  auto page = open();
  auto first = std::dynamic_pointer_cast<SFFlowerInfoListCell>(page->contentTableView()->cellForRow({0, 0}));
  auto second = std::dynamic_pointer_cast<SFFlowerInfoListCell>(page->contentTableView()->cellForRow({0, 1}));
  ASSERT_TRUE(first && second);
  EXPECT_EQ(first->countLabel()->text(), "7");
  // The single digit is narrower than the minimum, so the badge stays at 24; the nine digits below
  // take their text width plus 8.
  EXPECT_EQ(first->countBgImageView()->frame().size.width, 24);
  EXPECT_DOUBLE_EQ(second->countBgImageView()->frame().size.width,
                   plat::TextMetrics::width("123456789", second->countLabel()->font()) + 8);
  // The name comes from a separate user lookup and may arrive after the row is shown.
  EXPECT_TRUE(waitMain([&] { return first->nameLabel()->text() == "Ann"; }));

  // The row away from the avatar (its name and count take no taps).
  ASSERT_TRUE(ui.tap(first)) << ui.lastFailure();
  EXPECT_TRUE(listener->calls.empty());
  ASSERT_TRUE(ui.tap(first->avatarImageView())) << ui.lastFailure();
  ASSERT_EQ(listener->calls.size(), 1u);
  EXPECT_EQ(listener->calls[0].param, Value::fromJSON(R"({"uid": "1001", "id": "1001"})"));
  // The event carries the page as its source controller, so that the receiver knows which screen
  // it came from.
  EXPECT_EQ(listener->calls[0].caller["KEY_CMP_SRC_CONTROLLER"].asObject(), page);
}

// Each TEST_P above runs twice, with 0 and with 1.
INSTANTIATE_TEST_SUITE_P(ReceivedAndSent, SFFlowerInfoListViewControllerTest, ::testing::Values(0, 1));

}  // namespace
