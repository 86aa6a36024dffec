/*
 * Checks a shared builder that makes hour-progress bars, each with a growing fill and two captions
 * that fade in afterwards. The builder's accessors return the views of the bar made last, so a
 * test that needs an earlier bar's views must fetch them before the next createProgress call.
 * Frames are final as soon as a bar is created; only the captions' alpha is followed over
 * simulated time.
 */
#include "elearning/catalogue/View/ProgressAnimateView.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>

#include "elearning/shell/core/ZUQTypedFormat.h"
#include "elearning/shell/ui/ElearningResources.h"
#include "elearning/shell/ui/ElearningUiFixture.h"
#include "elearning/shell/ui/SkinManage.h"
#include "support/ui/UIDriver.h"

namespace {

class ProgressAnimateViewTest : public ScreenTest {
 protected:
  TempSandbox sandbox;
  TestResources resources{sandbox};
};

TEST_F(ProgressAnimateViewTest, FillGrowsToTheShareThenCaptionsFadeIn) {
  auto builder = ProgressAnimateView::shareInstance();
  EXPECT_EQ(builder, ProgressAnimateView::shareInstance());
  // The arguments are the frame, the hours obtained and the hours required: 12 / 48 gives 0.25,
  // and 0.25 of 300 gives a fill 75 wide.
  auto bar = builder->createProgress({{0, 0}, {300, 30}}, 12, 48);
  EXPECT_EQ(bar->frame(), (plat::Rect{{0, 0}, {300, 30}}));
  EXPECT_DOUBLE_EQ(builder->percent(), 0.25);
  // No time has passed yet, so this is the end value of the growth and not a stage of it.
  EXPECT_EQ(builder->rateView()->frame(), (plat::Rect{{0, 0}, {75, 30}}));
  EXPECT_EQ(builder->userHourLabel()->text(),
            ZUQTypedFormat::format(localStringByKey("ls_hours_obtained"), {std::string("12")}));
  // This caption ends at x = 149 and the other starts at 155, on either side of the middle at 150.
  // The y of 6 centres a height of 18 in 30.
  EXPECT_EQ(builder->userHourLabel()->frame(), (plat::Rect{{5, 6}, {144, 18}}));
  EXPECT_EQ(builder->userHourLabel()->textAlignment(), plat::TextAlignment::Right);
  EXPECT_EQ(builder->trainHoursLabel()->text(), "/ 共 48 学时");
  EXPECT_EQ(builder->trainHoursLabel()->frame(), (plat::Rect{{155, 6}, {142, 18}}));
  // The separator is the last subview, so it lies over the fill, along the bottom edge: 30 - 0.5 =
  // 29.5.
  EXPECT_EQ(bar->subviews().back()->frame(), (plat::Rect{{0, 29.5}, {300, 0.5}}));
  EXPECT_EQ(bar->subviews().back()->backgroundColor(),
            SkinManage::shareInstance()->colorScheme().uiTablecellSperatorlineColor);

  // Invisible until the fill has grown, then 0.95, not 1.
  time.advance(std::chrono::milliseconds(999));
  // The captions wait for the whole second of the fill's growth, so one millisecond short of it
  // they are still invisible.
  EXPECT_EQ(builder->userHourLabel()->alpha(), 0);
  time.advance(std::chrono::milliseconds(1));
  time.advance(std::chrono::milliseconds(500));
  EXPECT_DOUBLE_EQ(builder->userHourLabel()->alpha(), 0.95);
  EXPECT_DOUBLE_EQ(builder->trainHoursLabel()->alpha(), 0.95);

  builder->setUserHourLabelFront(10);
  EXPECT_EQ(builder->userHourLabel()->font().pointSize(), 10);
}

TEST_F(ProgressAnimateViewTest, NoTrainHoursLeavesTheFillEmptyAndMoreHoursOverflow) {
  auto builder = ProgressAnimateView::shareInstance();
  builder->createProgress({{0, 0}, {200, 30}}, 5, 0);
  // A required total of zero must not be divided by; the share is 0 even though 5 hours were
  // obtained.
  EXPECT_EQ(builder->percent(), 0);
  EXPECT_EQ(builder->rateView()->frame().width(), 0);
  EXPECT_EQ(builder->trainHoursLabel()->text(), "/ 共 0 学时");

  // 30 of 20 hours is a share of 1.5, which is not capped: 1.5 * 200 = 300.
  auto first = builder->createProgress({{0, 0}, {200, 30}}, 30, 20);
  // Fetched now because the next createProgress call makes the accessor return a different label.
  auto firstCaption = builder->userHourLabel();
  EXPECT_EQ(builder->rateView()->frame().width(), 300);  // past the track's end
  // A second bar before the first has finished: both get their captions.
  builder->createProgress({{0, 0}, {200, 30}}, 1, 2);
  // 1500 ms covers the second of growth and the fade after it, for both bars at once.
  time.advance(std::chrono::milliseconds(1500));
  EXPECT_DOUBLE_EQ(firstCaption->alpha(), 0.95);
  EXPECT_DOUBLE_EQ(builder->userHourLabel()->alpha(), 0.95);
  EXPECT_NE(firstCaption, builder->userHourLabel());
}

}  // namespace
