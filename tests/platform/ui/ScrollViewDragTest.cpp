// An owner that moves a scroll view's content while the finger drags (a pager recentring its
// pages) does not have the drag pull the content back to where the finger started.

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

}  // namespace
