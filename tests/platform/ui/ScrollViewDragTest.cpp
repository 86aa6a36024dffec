// An owner that moves a scroll view's content while the finger drags (a pager recentring its
// pages) does not have the drag pull the content back to where the finger started; a wheel's move
// reaches the delegate as a drag that begins and ends.

#include <gtest/gtest.h>

#include "platform/ui/ScrollView.h"
#include "support/ui/UIDriver.h"

using namespace plat;

namespace {

class RecentringOwner : public ScrollViewDelegate {
 public:
  void scrollViewDidScroll(ScrollView& scrollView) override {
    // Past 150 points the owner jumps the content back by 100, once.
    if (!jumped && scrollView.contentOffset().x > 150) {
      jumped = true;
      scrollView.setContentOffset({scrollView.contentOffset().x - 100, 0});
    }
    offsets.push_back(scrollView.contentOffset().x);
  }
  bool jumped = false;
  std::vector<double> offsets;
};

class ScrollViewDragTest : public ScreenTest {};

TEST_F(ScrollViewDragTest, AnOffsetSetDuringADragMovesTheDragWithIt) {
  auto scroll = std::make_shared<ScrollView>(Rect{{0, 0}, {300, 300}});
  scroll->setContentSize({900, 300});
  scroll->setContentOffset({100, 0});
  auto owner = std::make_shared<RecentringOwner>();
  scroll->setDelegate(owner);
  window->addSubview(scroll);

  ASSERT_TRUE(ui.pan(scroll, {-100, 0}, 10)) << ui.lastFailure();
  ASSERT_TRUE(owner->jumped);
  // The finger went 100 points: 100 from the start, less the owner's 100.
  ASSERT_FALSE(owner->offsets.empty());
  double lastDragged = 0;
  for (const double x : owner->offsets)
    if (x <= 200) lastDragged = x;
  EXPECT_NEAR(lastDragged, 100, 1);
  // Never pulled back beyond where the owner put it plus the finger's way.
  for (const double x : owner->offsets)
    EXPECT_LE(x, 160) << x;
}

// What a delegate is told, in order, with whether the view was dragging then.
class DragLog : public ScrollViewDelegate {
 public:
  void scrollViewWillBeginDragging(ScrollView&) override { events.push_back("begin"); }
  void scrollViewDidScroll(ScrollView& s) override {
    events.push_back(std::string(s.isDragging() ? "drag " : "move ") +
                     std::to_string(int(s.contentOffset().y)));
  }
  void scrollViewWillEndDragging(ScrollView&, Point, Point*) override { events.push_back("will end"); }
  void scrollViewDidEndDragging(ScrollView& s, bool decelerate) override {
    events.push_back(std::string(decelerate || s.isDragging() ? "end moving" : "end"));
  }
  std::vector<std::string> events;
};

// A list that loads older rows when a drag ends at its top hears of a wheel's move to the top
// (and its end) as of a finger's.
TEST_F(ScrollViewDragTest, AWheelsMoveIsADragThatEndsWhereItStopped) {
  auto scroll = std::make_shared<ScrollView>(Rect{{0, 0}, {300, 300}});
  scroll->setContentSize({300, 900});
  scroll->setContentOffset({0, 200});
  auto log = std::make_shared<DragLog>();
  scroll->setDelegate(log);
  window->addSubview(scroll);
  scroll->scrollByWheel({0, 0});
  EXPECT_EQ(log->events, (std::vector<std::string>{"begin", "drag 0", "will end", "end"}));
  EXPECT_FALSE(scroll->isDragging());
  EXPECT_FALSE(scroll->isTracking());
  EXPECT_FALSE(scroll->isDecelerating());
}

// A pager of pages that are scroll views themselves (a photo browser's zoomable pages): a swipe
// across a page that fits moves the pager, while a drag the page can follow stays the page's. A
// lone scroll view keeps a drag it cannot follow (a short list still bounces under a finger).
TEST_F(ScrollViewDragTest, ADragAPageCannotFollowMovesTheScrollViewAroundIt) {
  auto pager = std::make_shared<ScrollView>(Rect{{0, 0}, {300, 300}});
  pager->setPagingEnabled(true);
  pager->setContentSize({900, 300});
  auto page = std::make_shared<ScrollView>(Rect{{0, 0}, {300, 300}});
  page->setContentSize({300, 600});  // fits across, scrolls up and down
  auto pageLog = std::make_shared<DragLog>();
  page->setDelegate(pageLog);
  pager->addSubview(page);
  window->addSubview(pager);

  ASSERT_TRUE(ui.pan(page, {-200, 0})) << ui.lastFailure();
  ASSERT_TRUE(ui.settleAnimated());
  EXPECT_EQ(pager->contentOffset().x, 300);
  EXPECT_TRUE(pageLog->events.empty()) << pageLog->events.front();

  pager->setContentOffset({0, 0});
  ASSERT_TRUE(ui.pan(page, {0, -100})) << ui.lastFailure();
  ASSERT_TRUE(ui.settleAnimated());
  EXPECT_EQ(pager->contentOffset().x, 0);
  EXPECT_GT(page->contentOffset().y, 0);

  auto lone = std::make_shared<ScrollView>(Rect{{0, 0}, {300, 300}});
  lone->setContentSize({300, 300});
  auto loneLog = std::make_shared<DragLog>();
  lone->setDelegate(loneLog);
  window->addSubview(lone);
  ASSERT_TRUE(ui.pan(lone, {-100, 0})) << ui.lastFailure();
  ASSERT_FALSE(loneLog->events.empty());
  EXPECT_EQ(loneLog->events.front(), "begin");
}

}  // namespace
