/*
 * Records the drawing operations of a progress bar and compares their order, rectangles and
 * colours, then follows the moving offset of its stripes on a simulated clock. Most checks call
 * the drawing methods directly into a recording context, so they need no window. A window is used
 * where the bar has to schedule its own redraw or run its ticker. Operation indexes matter
 * throughout: a track takes the first four, so progress drawing starts at index 4.
 */
#include "elearning/catalogue/View/JWProgressView.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>

#include "elearning/shell/ui/ElearningUiFixture.h"
#include "elearning/shell/ui/SkinManage.h"
#include "support/ui/RecordingGraphicsContext.h"
#include "support/ui/UIDriver.h"

namespace {

using Kind = RecordingGraphicsContext::Kind;

class JWProgressViewTest : public ScreenTest {
 protected:
  // Calls drawRect directly, with the recorder installed as the current context for the length of
  // the scope. The result holds one pass only, whatever the window has drawn before.
  RecordingGraphicsContext draw(JWProgressView& bar) {
    RecordingGraphicsContext drawn;
    plat::GraphicsContext::Scope scope(drawn);
    bar.drawRect(bar.bounds());
    return drawn;
  }

  // The sandbox is declared before the resources because members are built in declaration order
  // and the resources take it as an argument.
  TempSandbox sandbox;
  TestResources resources{sandbox};
  const ColorScheme& scheme = SkinManage::shareInstance()->colorScheme();
};

TEST_F(JWProgressViewTest, NoProgressDrawsTheClippedTrackOnly) {
  auto bar = std::make_shared<JWProgressView>(plat::Rect{{0, 0}, {200, 4}});
  EXPECT_EQ(bar->backgroundColor(), plat::Color::clearColor());
  // Half the height of 4, so the ends are fully round.
  EXPECT_DOUBLE_EQ(bar->borderRadius(), 2);
  // NaN compares false with any number, so it has to end up in the same branch as zero and
  // negative values.
  for (double p : {0.0, -0.5, std::nan("")}) {
    bar->setProgress(p);
    const auto drawn = draw(*bar);
    ASSERT_EQ(drawn.ops.size(), 4u) << p;
    EXPECT_EQ(drawn.ops[0].kind, Kind::kSave);
    EXPECT_EQ(drawn.ops[1].kind, Kind::kFill);
    EXPECT_EQ(drawn.ops[1].rect, bar->bounds());
    // The track takes the scheme's background colour: the names are the other way round.
    EXPECT_EQ(drawn.ops[1].color, scheme.courseProgressBgColor);
    EXPECT_EQ(drawn.ops[2].kind, Kind::kRestore);
    EXPECT_EQ(drawn.ops[3].kind, Kind::kClip);
  }
}

TEST_F(JWProgressViewTest, ProgressFillsItsShareAndShowsTheRoundedPercentage) {
  auto bar = std::make_shared<JWProgressView>(plat::Rect{{0, 0}, {200, 10}});
  const int before = bar->drawCount();
  window->addSubview(bar);
  ui.settle();
  bar->setProgress(0.426);
  // Setting the progress only marks the bar as dirty; the drawing itself happens in the settle
  // that follows.
  EXPECT_TRUE(bar->needsDisplay());
  ui.settle();
  EXPECT_GT(bar->drawCount(), before);

  const auto drawn = draw(*bar);
  const auto fills = drawn.rectsOf(Kind::kFill);
  ASSERT_EQ(fills.size(), 2u);
  // The fill is 85.2 wide, the exact share, while the caption rounds 42.6 to 43.
  EXPECT_EQ(fills[1], (plat::Rect{{0, 0}, {200 * 0.426, 10}}));
  EXPECT_EQ(drawn.rectsOf(Kind::kStroke), (std::vector<plat::Rect>{fills[1]}));
  EXPECT_EQ(drawn.ops[4].color, scheme.courseProgressColor);
  EXPECT_EQ(drawn.ops.back().kind, Kind::kText);
  EXPECT_EQ(drawn.ops.back().name, "43%");
  // The text box starts 6 in from the left and keeps the track's width of 200, so the caption does
  // not move with the fill.
  EXPECT_EQ(drawn.ops.back().rect, (plat::Rect{{6, 0}, {200, 10}}));
  EXPECT_EQ(drawn.ops.back().color, plat::Color::rgb255(0xBE, 0xBE, 0xBE));

  // Beyond 1 the fill is wider than the track; the clip keeps it inside.
  bar->setProgress(1.5);
  EXPECT_EQ(draw(*bar).rectsOf(Kind::kFill)[1].width(), 300);

  bar->setShowText(false);
  bar->setTrackTintColor(plat::Color::redColor());
  const auto plain = draw(*bar);
  EXPECT_NE(plain.ops.back().kind, Kind::kText);
  EXPECT_EQ(plain.ops[4].color, plat::Color::redColor());
}

TEST_F(JWProgressViewTest, StripeTickerStopsWhenTheBarLeavesItsWindow) {
  auto bar = std::make_shared<JWProgressView>(plat::Rect{{0, 0}, {100, 6}});
  // Animation is on by default, before the bar has a window.
  EXPECT_TRUE(bar->animate());
  bar->setStripeWidth(10);
  window->addSubview(bar);
  bar->setAnimate(true);
  time.advance(std::chrono::milliseconds(20));
  // The first 20 ms leave the offset at minus the stripe width. The next 40 ms add 2, a rate of
  // one unit per 20 ms.
  EXPECT_DOUBLE_EQ(bar->offset(), -10);
  time.advance(std::chrono::milliseconds(40));
  EXPECT_DOUBLE_EQ(bar->offset(), -8);

  bar->removeFromSuperview();
  time.advance(std::chrono::milliseconds(100));
  // At that rate a ticker still running would have added 5 here.
  EXPECT_DOUBLE_EQ(bar->offset(), -8);

  RecordingGraphicsContext drawn;
  {
    plat::GraphicsContext::Scope scope(drawn);
    // Starting from 0 makes the stripe count simple: a width of 100 in steps of 10.
    bar->setOffset(0);
    bar->drawStripes(bar->bounds());
  }
  EXPECT_EQ(drawn.rectsOf(Kind::kFill).size(), 10u);  // x = 0, 10, ..., 90
  // A zero width gives no step to move along the bar by, so nothing may be drawn.
  bar->setStripeWidth(0);
  RecordingGraphicsContext none;
  {
    plat::GraphicsContext::Scope scope(none);
    bar->drawStripes(bar->bounds());
  }
  EXPECT_TRUE(none.ops.empty());
}

}  // namespace
