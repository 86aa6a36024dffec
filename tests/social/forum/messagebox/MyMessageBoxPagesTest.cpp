// The message-box page and its reply page as a reader uses them: where they open, what the
// badges show and how they follow the counters, re-taps, and swiping between the pages.

#include <gtest/gtest.h>

#include "MessageBoxPagesFixture.h"
#include "foundation/categories/ZXUDateCreated.h"
#include "social/forum/common/ForumPostProgress.h"
#include "social/forum/messagebox/MessageBoxListDecorator.h"
#include "social/forum/messagebox/MessageBoxMessageCell.h"
#include "social/forum/messagebox/MyMessageBoxEmptyCellHandler.h"
#include "social/forum/messagebox/MyMessageBoxListCellHandlers.h"
#include "social/forum/messagebox/MyMessageBoxReplyViewController.h"
#include "social/forum/messagebox/MyMessageBoxViewController.h"
#include "social/forum/messagebox/UIMessageBoxComment.h"
#include "uikit/QYVTableRedraw.h"

namespace {

class MyMessageBoxPageTest : public MessageBoxPagesTest {
 protected:
  std::shared_ptr<MyMessageBoxViewController> open() {
    auto page = std::make_shared<MyMessageBoxViewController>();
    navigation = ui.showInNavigation(page);
    ui.settle();
    return page;
  }
  // What a person sees on each segment: its count, a bare dot ("•") or nothing.
  static std::vector<std::string> badges(const MyMessageBoxViewController& page) {
    std::vector<std::string> seen;
    for (const auto* bubble :
         {page.replyBadgeView().get(), page.atBadgeView().get(), page.praiseBadgeView().get()})
      seen.push_back(bubble->isHidden() ? "" : bubble->text().empty() ? "•" : bubble->text());
    return seen;
  }
  std::shared_ptr<plat::NavigationController> navigation;
};

TEST_F(MyMessageBoxPageTest, BadgeTextsAreEmptyTheCountOrNinetyNinePlus) {
  const std::vector<std::pair<std::int64_t, std::string>> cases = {
      {0, ""}, {1, "1"}, {99, "99"}, {100, "99+"}, {12345, "99+"}};
  for (const auto& [count, text] : cases) {
    EXPECT_EQ(MyMessageBoxViewController::getBadgeTextWithNum(count), text) << count;
    EXPECT_EQ(MyMessageBoxReplyViewController::getBadgeTextWithNum(count), text) << count;
  }
}

TEST_F(MyMessageBoxPageTest, OpensOnTheFirstSegmentWithUnreadMessagesAndMakesOnlyItsPage) {
  setCounters(0, 0, 3, 120);
  const auto page = open();
  EXPECT_EQ(page->segmentControl()->selectIndex(), 1);
  EXPECT_EQ(badges(*page), (std::vector<std::string>{"", "3", "99+"}));
  EXPECT_FALSE(page->hasChildAtIndex(0));
  EXPECT_TRUE(page->hasChildAtIndex(1));
  EXPECT_FALSE(page->hasChildAtIndex(2));
  // The badges sit on their segments' buttons.
  EXPECT_EQ(page->atBadgeView()->superviewPtr(), page->segmentControl()->segmentArray()[1].get());
  EXPECT_EQ(navigation->topViewController()->navigationItem().titleView(), page->segmentControl());

  // The mention list's chain and decorator were set when its view was built; its load clears
  // the mention counter, and the notice empties the badge.
  const auto mentions = page->atMessageViewController();
  ASSERT_TRUE(std::dynamic_pointer_cast<MyMessageBoxEmptyCellHandler>(mentions->cellHandler()));
  EXPECT_TRUE(std::dynamic_pointer_cast<MyMessageBoxAtCellHandler>(mentions->cellHandler()->nextHandler()));
  EXPECT_TRUE(std::dynamic_pointer_cast<AtMessageBoxDecorator>(mentions->decoratorController()));
  runLoads(1);
  EXPECT_EQ(requestsTo(kMentions).size(), 1u);
  EXPECT_EQ(box->getUnreadMentionNum(), 0u);
  EXPECT_EQ(badges(*page), (std::vector<std::string>{"", "", "99+"}));
  EXPECT_EQ(page->segmentControl()->selectIndex(), 1);
}

TEST_F(MyMessageBoxPageTest, WithNothingUnreadItOpensOnRepliesWithoutBadges) {
  const auto page = open();
  EXPECT_EQ(page->segmentControl()->selectIndex(), 0);
  EXPECT_EQ(badges(*page), (std::vector<std::string>{"", "", ""}));
  ASSERT_TRUE(page->hasChildAtIndex(0));
  EXPECT_TRUE(page->replyMessageViewController()->existingReplyPostViewController());
  EXPECT_FALSE(page->replyMessageViewController()->existingReplyThreadViewController());
}

TEST_F(MyMessageBoxPageTest, TheRepliesBadgeFollowsBothReplyCountersAndAnyBoxesNotice) {
  setCounters(2, 3, 0, 0);
  const auto page = open();
  EXPECT_EQ(badges(*page)[0], "5");
  // The reply page opened on its first list: reading it leaves the comments' 3.
  runLoads(1);
  EXPECT_EQ(badges(*page)[0], "3");
  // Any notice (the microblog box posts the same name) reads the forum counters again.
  setCounters(0, 3, 7, 100);
  plat::NotificationCenter::defaultCenter()->post(MyMessageBoxService::kMessageBoxUnreadMessageNumUpdated);
  EXPECT_EQ(badges(*page), (std::vector<std::string>{"3", "7", "99+"}));
  EXPECT_EQ(page->segmentControl()->selectIndex(), 0);
}

TEST_F(MyMessageBoxPageTest, OpeningASegmentWhoseCountIsZeroEmptiesItsBadge) {
  setCounters(1, 0, 0, 0);
  const auto page = open();
  ASSERT_EQ(page->segmentControl()->selectIndex(), 0);
  runLoads(1);
  // A badge left from before the counter went to 0 goes when its segment opens.
  page->praiseBadgeView()->setBubbleText("9");
  ASSERT_TRUE(ui.tap(page->segmentControl()->segmentArray()[2])) << ui.lastFailure();
  ui.settle();
  EXPECT_EQ(page->segmentControl()->selectIndex(), 2);
  EXPECT_EQ(page->praiseBadgeView()->text(), "");
  EXPECT_TRUE(page->hasChildAtIndex(2));
}

TEST_F(MyMessageBoxPageTest, ReTappingMentionsOrPraisesRefreshesAndRepliesDoesNothing) {
  setCounters(0, 0, 0, 1);
  const auto page = open();
  ASSERT_EQ(page->segmentControl()->selectIndex(), 2);
  runLoads(1);
  const auto praises = page->praiseMessageViewController();
  ASSERT_FALSE(refreshing(*praises));
  ASSERT_TRUE(ui.tap(page->segmentControl()->segmentArray()[2])) << ui.lastFailure();
  EXPECT_TRUE(refreshing(*praises));
  runLoads(1);
  EXPECT_EQ(requestsTo(kPraises).size(), 2u);

  ASSERT_TRUE(ui.tap(page->segmentControl()->segmentArray()[1])) << ui.lastFailure();
  runLoads(1);
  ASSERT_TRUE(ui.tap(page->segmentControl()->segmentArray()[1])) << ui.lastFailure();
  EXPECT_TRUE(refreshing(*page->atMessageViewController()));
  runLoads(1);
  EXPECT_EQ(requestsTo(kMentions).size(), 2u);

  ASSERT_TRUE(ui.tap(page->segmentControl()->segmentArray()[0])) << ui.lastFailure();
  runLoads(1);
  const std::size_t sent = server.requestCount();
  ASSERT_TRUE(ui.tap(page->segmentControl()->segmentArray()[0])) << ui.lastFailure();
  time.advance(std::chrono::seconds(1));
  ui.settle();
  EXPECT_FALSE(refreshing(*page->replyMessageViewController()->replyPostViewController()));
  EXPECT_EQ(server.requestCount(), sent);
}

TEST_F(MyMessageBoxPageTest, DraggingSelectsTheNearerPageHalvesUpAndMakesItsPageWhenItRests) {
  const auto page = open();
  runLoads(1);
  const auto area = page->contentScrollView();
  const double W = area->frame().width();
  // The indicator follows the offset as a share of the control.
  area->setContentOffset({W, 0});
  EXPECT_DOUBLE_EQ(page->segmentControl()->scrollImageView()->frame().x(),
                   page->segmentControl()->frame().width() / 3);
  area->setContentOffset({0, 0});

  // The finger lands on the paged area itself, beside the replies page's own table.
  page->replyMessageViewController()->view()->setUserInteractionEnabled(false);
  ASSERT_TRUE(ui.press(area)) << ui.lastFailure();
  const plat::Point start = ui.fingerLocation();
  ui.moveFinger({start.x - W * 0.25, start.y});
  ui.moveFinger({start.x - W * 0.5, start.y});
  ASSERT_TRUE(area->isDragging());
  EXPECT_DOUBLE_EQ(area->contentOffset().x, W * 0.5);
  EXPECT_EQ(page->segmentControl()->selectIndex(), 1);
  EXPECT_FALSE(page->hasChildAtIndex(1)) << "no page while it is dragged into view";
  ui.moveFinger({start.x - W * 0.6, start.y});
  ui.lift();
  time.advance(std::chrono::seconds(1));
  ui.settle();
  EXPECT_DOUBLE_EQ(area->contentOffset().x, W);
  EXPECT_TRUE(page->hasChildAtIndex(1));
}

TEST_F(MyMessageBoxPageTest, LeavingHidesTheBarAgainOnlyWhenTheOpenerHadItHidden) {
  for (const bool hidden : {false, true}) {
    SCOPED_TRACE(hidden);
    auto root = std::make_shared<plat::ViewController>();
    navigation = ui.showInNavigation(root);
    navigation->setNavigationBarHidden(false, false);
    auto page = std::make_shared<MyMessageBoxViewController>();
    page->setIsBeforeNavHidden(hidden);
    navigation->pushViewController(page, false);
    ui.settle();
    navigation->popViewController(false);
    ui.runAnimations();
    ui.settle();
    EXPECT_EQ(navigation->isNavigationBarHidden(), hidden);
  }
}

class MyMessageBoxReplyPageTest : public MessageBoxPagesTest {
 protected:
  std::shared_ptr<MyMessageBoxReplyViewController> open() {
    auto page = std::make_shared<MyMessageBoxReplyViewController>();
    // In the app it sits inside the message box, below that page's bar.
    ui.showInNavigation(page)->setNavigationBarHidden(true, false);
    ui.settle();
    return page;
  }
};

TEST_F(MyMessageBoxReplyPageTest, OpensOnCommentsOnlyWhenNoReplyIsUnreadAndLoadsWhatItMakes) {
  setCounters(0, 3, 0, 0);
  const auto page = open();
  EXPECT_EQ(page->segmentControl()->selectIndex(), 1);
  EXPECT_EQ(page->replyPostBadgeView()->text(), "");
  EXPECT_EQ(page->replyThreadBadgeView()->text(), "3");
  ASSERT_TRUE(page->existingReplyPostViewController());
  ASSERT_TRUE(page->existingReplyThreadViewController());
  EXPECT_TRUE(std::dynamic_pointer_cast<ReplyPostMessageBoxDecorator>(
      page->existingReplyPostViewController()->decoratorController()));
  EXPECT_TRUE(std::dynamic_pointer_cast<MyMessageBoxReplyThreadCellHandler>(
      page->existingReplyThreadViewController()->cellHandler()->nextHandler()));
  runLoads(2);
  EXPECT_EQ(requestsTo(kReplies).size(), 1u);
  EXPECT_EQ(requestsTo(kComments).size(), 1u);
  EXPECT_EQ(page->replyThreadBadgeView()->text(), "");
}

TEST_F(MyMessageBoxReplyPageTest, OpensOnRepliesWhenTheyAreUnreadAndNoticesMoveOnlyTheBadges) {
  setCounters(2, 5, 0, 0);
  const auto page = open();
  EXPECT_EQ(page->segmentControl()->selectIndex(), 0);
  EXPECT_FALSE(page->existingReplyThreadViewController());
  EXPECT_EQ(page->replyPostBadgeView()->text(), "2");
  EXPECT_EQ(page->replyThreadBadgeView()->text(), "5");
  runLoads(1);
  setCounters(99, 100, 0, 0);
  plat::NotificationCenter::defaultCenter()->post(MyMessageBoxService::kMessageBoxUnreadMessageNumUpdated);
  EXPECT_EQ(page->replyPostBadgeView()->text(), "99");
  EXPECT_EQ(page->replyThreadBadgeView()->text(), "99+");
  EXPECT_EQ(page->segmentControl()->selectIndex(), 0);

  // Touching the selected segment again starts nothing.
  const std::size_t sent = server.requestCount();
  ASSERT_TRUE(ui.tap(page->segmentControl()->segmentArray()[0])) << ui.lastFailure();
  time.advance(std::chrono::seconds(1));
  ui.settle();
  EXPECT_FALSE(refreshing(*page->existingReplyPostViewController()));
  EXPECT_EQ(server.requestCount(), sent);
}

TEST_F(MyMessageBoxReplyPageTest, TheIndicatorStartsAQuarterOfTheControlInAndFollowsTheOffset) {
  const auto page = open();
  runLoads(1);
  const auto area = page->contentScrollView();
  const double width = page->segmentControl()->frame().width();
  area->setContentOffset({area->frame().width(), 0});
  EXPECT_DOUBLE_EQ(page->segmentControl()->scrollImageView()->frame().x(), 0.5 * width + 0.25 * width);
  area->setContentOffset({0, 0});
  EXPECT_DOUBLE_EQ(page->segmentControl()->scrollImageView()->frame().x(), 0.25 * width);
}

// A list made when a person first opens its segment, after the box is on show, still hears that
// it appears: its rows say their times again each minute, and on coming back to the box.
TEST_F(MyMessageBoxPageTest, AListMadeWhileTheBoxIsOnShowKeepsItsTimesCurrent) {
  const auto page = open();
  const auto replies = page->replyMessageViewController();
  const auto thread = replies->replyThreadViewController();  // the second segment, made now
  const auto mentions = page->atMessageViewController();     // a segment of the box, made now
  for (const auto& list : {thread, mentions})
    EXPECT_EQ(list->appearance(), plat::ViewController::Appearance::Appeared);

  // Their first loads come back empty before the row is shown.
  server.respond("POST", kMentions, 200, mbjson::page({}));
  for (const char* path : {kComments, kReplies})
    server.respond("GET", path, 200, mbjson::page({}));
  time.advance(std::chrono::seconds(1));
  ui.settle();
  ASSERT_TRUE(answered(0));
  ui.settle();

  CmtIrtComment raw;
  raw.commentContent = "c";
  raw.operationTime = zxu_ISO8601DateFormatter().stringFromDate(plat::Date::now());
  auto comment = std::make_shared<UIMessageBoxComment>(raw, ForumThreadInfo{});
  thread->setContentArray(MyMessageBoxChildViewController::Records{comment});
  thread->contentTableView()->reloadData();
  ui.settle();
  const auto timeShown = [&] {
    const auto cell =
        std::dynamic_pointer_cast<MessageBoxMessageCell>(thread->contentTableView()->cellForRow({0, 0}));
    return cell ? cell->infoView()->timeLabel()->text() : std::string("no row");
  };
  const std::string justNow = timeShown();
  EXPECT_EQ(justNow, ForumPostProgress::convertToTimeStringFromTimeInterval(raw.operationTime));
  // To the list's second minute's redraw: the row was shown a second after the box appeared.
  time.advance(2 * QYVTableRedraw::kInterval - std::chrono::seconds(1));
  ui.settle();
  EXPECT_NE(timeShown(), justNow) << "two minutes on";
  EXPECT_EQ(timeShown(), ForumPostProgress::convertToTimeStringFromTimeInterval(raw.operationTime));
}

}  // namespace
