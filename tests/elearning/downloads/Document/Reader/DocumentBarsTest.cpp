// The reader bars and the reading-progress panel on their own.

#include <gtest/gtest.h>

#include <chrono>

#include "elearning/downloads/Document/Reader/DocumentFooterView.h"
#include "elearning/downloads/Document/Reader/DocumentHeaderView.h"
#include "elearning/downloads/Document/Reader/DocumentReadProgressView.h"
#include "support/ManualClockFixture.h"
#include "support/ui/UIDriver.h"

namespace {

using namespace std::chrono_literals;

class Recorder : public DocumentHeaderViewDelegate, public DocumentFooterViewDelegate {
 public:
  void backTap() override { calls.push_back("back"); }
  void questionTap() override { calls.push_back("question"); }
  void noteTap() override { calls.push_back("note"); }
  void footerViewSliderDidChange(DocumentFooterView&, VMSlider&) override { calls.push_back("slider"); }
  void footerViewSwitchBtnPress(DocumentFooterView&, plat::Button*) override { calls.push_back("switch"); }
  std::vector<std::string> calls;
};

class DocumentBarsTest : public ::testing::Test {
 protected:
  DocumentBarsTest() { resetUIState(); }
  ~DocumentBarsTest() override {
    time.settle();
    resetUIState();
  }
  ManualClockScope time;
};

TEST_F(DocumentBarsTest, TheHeaderHoldsBackQuestionProgressAndTitleButNoNoteButton) {
  const auto header = DocumentHeaderView::create({{0, 0}, {100, 64}});
  const double w = 375;  // the device screen's width
  EXPECT_EQ(header->frame().size.width, w);
  EXPECT_EQ(header->btnBack()->frame(), (plat::Rect{{7, 20}, {50, 44}}));
  EXPECT_EQ(header->btnQuestion()->frame(), (plat::Rect{{w - 50, 20}, {50, 44}}));
  EXPECT_EQ(header->btnProgress()->frame(), (plat::Rect{{w - 100, 20}, {50, 44}}));
  EXPECT_FALSE(header->btnProgress()->isEnabled());
  EXPECT_EQ(header->labelTitle()->frame(), (plat::Rect{{40, 20}, {w - 100, 44}}));
  EXPECT_EQ(header->btnNote()->superview(), nullptr);
  EXPECT_TRUE(header->btnNote()->isHidden());

  const auto recorder = std::make_shared<Recorder>();
  header->setDelegate(recorder);
  header->btnBack()->sendActionsForControlEvents(plat::kTouchUpInside);
  header->btnQuestion()->sendActionsForControlEvents(plat::kTouchUpInside);
  EXPECT_EQ(recorder->calls, (std::vector<std::string>{"back", "question"}));
}

TEST_F(DocumentBarsTest, TheFooterSliderDeliversOnlyWhileItFollowsItsValue) {
  const auto footer = DocumentFooterView::create({{0, 0}, {375, 40}});
  const double s = 315;  // W − 60
  EXPECT_EQ(footer->progressSlider()->frame().size.width, s);
  EXPECT_EQ(footer->labelPage()->frame(), (plat::Rect{{12, 10}, {120, 30}}));
  EXPECT_EQ(footer->labelStudyTime()->frame(), (plat::Rect{{142, 10}, {s - 142, 30}}));
  EXPECT_EQ(footer->labelStudyTime()->text(), "00:00 / 00:00");
  EXPECT_EQ(footer->btnSwitch()->frame(), (plat::Rect{{325, 0}, {50, 40}}));
  EXPECT_FALSE(footer->progressSlider()->isContinuous());

  const auto recorder = std::make_shared<Recorder>();
  footer->setDelegate(recorder);
  footer->progressSlider()->sendActionsForControlEvents(plat::kValueChanged);
  footer->progressSlider()->setIsUpdatethumbRect(false);
  footer->progressSlider()->sendActionsForControlEvents(plat::kValueChanged);
  footer->sliderTouchUpInsideAtValue(*footer->progressSlider(), 0.5);
  footer->progressSlider()->setIsUpdatethumbRect(true);
  footer->sliderTouchUpInsideAtValue(*footer->progressSlider(), 0.5);
  footer->btnSwitch()->sendActionsForControlEvents(plat::kTouchUpInside);
  EXPECT_EQ(recorder->calls, (std::vector<std::string>{"slider", "slider", "switch"}));
}

TEST_F(DocumentBarsTest, SecondsAreWrittenAsHoursMinutesAndSeconds) {
  EXPECT_EQ(DocumentReadProgressView::timeChgSecond2HMS_Second(3725), "01:02:05");
  EXPECT_EQ(DocumentReadProgressView::timeChgSecond2HMS_Second(0), "00:00:00");
  EXPECT_EQ(DocumentReadProgressView::timeChgSecond2HMS_Second(360000), "100:00:00");
}

TEST_F(DocumentBarsTest, AStatusUpdateShowsTimesPercentageRingAndTheMinutesStillMissing) {
  const auto panel = DocumentReadProgressView::create();
  const double centre = panel->labCurrentStudyProgress()->center().x;
  panel->setStatusRequesTimeHaveTime(90, 600);
  EXPECT_EQ(panel->labStudyTime()->text(), "00:01:30 / 00:10:00");
  EXPECT_EQ(panel->requireSecond(), 510);
  EXPECT_EQ(panel->labCurrentStudyProgress()->text(), "15");
  EXPECT_EQ(panel->labCurrentStudyProgressP()->center().x, centre + 44);
  EXPECT_EQ(panel->progressView()->imageName(), "document_window_progress_real@2x.png");
  EXPECT_EQ(panel->progressView()->startAngle(), 50);
  EXPECT_EQ(panel->progressView()->endAngle(), 230);
  EXPECT_EQ(panel->progressView()->thicknessRatio(), 0.21);
  time.advance(0ms);
  EXPECT_EQ(panel->progressView()->progress(), 0);
  time.advance(750ms);
  EXPECT_DOUBLE_EQ(panel->progressView()->progress(), 0.07);
  time.advance(750ms);
  EXPECT_DOUBLE_EQ(panel->progressView()->progress(), 0.15);

  const auto& text = panel->labDifferenceDay()->attributedText();
  ASSERT_TRUE(text);
  EXPECT_EQ(text->string(), "还差9分钟就能获得学时了\n继续阅读,获得学时吧");
  bool coloured = false;
  for (const auto& run : text->runs())
    if (run.attributes.foregroundColor && run.range.location == 2) {
      coloured = true;
      EXPECT_EQ(run.range.length, 3u);  // "9分钟"
    }
  EXPECT_TRUE(coloured);
}

TEST_F(DocumentBarsTest, NoRequirementChangesOnlyTheTimeAndMoreThanEnoughShowsNoMinutes) {
  const auto panel = DocumentReadProgressView::create();
  const std::string initial = panel->labDifferenceDay()->attributedText()->string();
  panel->setStatusRequesTimeHaveTime(30, 0);
  EXPECT_EQ(panel->labStudyTime()->text(), "00:00:30 / 00:00:00");
  EXPECT_EQ(panel->requireSecond(), -30);
  EXPECT_EQ(panel->labCurrentStudyProgress()->text(), "");
  EXPECT_EQ(panel->progressView()->imageName(), "");

  const double centre = panel->labCurrentStudyProgress()->center().x;
  panel->setStatusRequesTimeHaveTime(700, 600);
  EXPECT_EQ(panel->labCurrentStudyProgress()->text(), "116");
  EXPECT_EQ(panel->labCurrentStudyProgressP()->center().x, centre + 54);
  EXPECT_EQ(panel->labDifferenceDay()->attributedText()->string(), initial);
  // The ring is full at 100 %; no step beyond it is scheduled.
  time.advance(2s);
  EXPECT_DOUBLE_EQ(panel->progressView()->progress(), 1.0);
}

}  // namespace
