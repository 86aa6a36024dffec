/*
 * Puts a VMSlider into a test window and checks three things together: the key point buttons laid
 * over the track, the thumb rectangle and the calls made to the delegate. Tests build the slider
 * through makeSlider, move it with thumbXAt or with simulated touches, and read the result from
 * the slider and from the shared SliderRecorder. The geometry follows from a 300 by 21 slider and
 * a 20 by 20 thumb. A fraction f puts a key point's centre at 300 * f and the thumb's left edge at
 * 300 * f - 10.
 */
#include "elearning/video/View/VMSlider.h"

#include <gtest/gtest.h>

#include <limits>

#include "elearning/shell/ui/ElearningResources.h"
#include "elearning/shell/ui/ElearningUiFixture.h"
#include "support/ui/UIDriver.h"

namespace {

// Stands in for the slider's owner: it logs each callback in its own list, so a test can tell a
// key point press from a track tap and from a question during a move.
class SliderRecorder : public VMSliderDelegate {
 public:
  void sliderPressKeyPointIndex(VMSlider&, long long index) override { pressed.push_back(index); }
  void sliderTouchUpInsideAtValue(VMSlider&, double value) override { tapped.push_back(value); }
  bool sliderPanAtKeyPointIndex(VMSlider&, long long index) override {
    asked.push_back(index);
    return hold;
  }
  std::vector<long long> pressed;
  std::vector<double> tapped;
  std::vector<long long> asked;
  // The answer given at a key point: true keeps the thumb where it is, false lets it pass.
  bool hold = true;
};

class VMSliderTest : public ScreenTest {
 protected:
  VMSliderTest() {
    resources.writeImage("elearning2Bundle.bundle/video_study.png", 12, 12);
    resources.writeImage("elearning2Bundle.bundle/thumb.png", 20, 20);
  }

  std::shared_ptr<VMSlider> makeSlider(std::vector<plat::Value> points) {
    auto slider = VMSlider::create({{10, 100}, {300, 21}}, recorder, std::move(points));
    slider->setKeyPointImage(imageFrombundle("video_study.png"));
    slider->setThumbImage(imageFrombundle("thumb.png"), plat::kStateNormal);
    window->addSubview(slider);
    ui.settle();
    return slider;
  }

  // The thumb's left edge after the platform lays the slider out for that value.
  double thumbXAt(VMSlider& slider, double value) {
    // The value alone does not give the rectangle: the hold and freeze rules show up in it after a
    // layout pass, so the layout is forced before reading.
    slider.setValue(value);
    slider.layoutIfNeeded();
    return slider.thumbRect().x();
  }

  // Members are built in this order: resources needs a living sandbox, and the constructor body
  // writes images through resources.
  TempSandbox sandbox;
  TestResources resources{sandbox};
  std::shared_ptr<SliderRecorder> recorder = std::make_shared<SliderRecorder>();
};

TEST_F(VMSliderTest, KeyPointsSkipEntriesThatAreNoNumbersAndReportTheirIndex) {
  auto slider = makeSlider({plat::Value(0.25), plat::Value("half"), plat::Value(0.5),
                            plat::Value(std::numeric_limits<double>::quiet_NaN())});
  const auto& buttons = slider->keyPointBtnArr();
  ASSERT_EQ(buttons.size(), 2u);
  // A tag is 100 plus the index in the given list, not the position among the buttons. "half" at
  // index 1 gets no button, so 0.5 keeps index 2 and tag 102, and the press below reports 2.
  EXPECT_EQ(buttons[0]->tag(), 100);
  EXPECT_EQ(buttons[1]->tag(), 102);
  // The centre is 300 * 0.25 = 75 and the button is 20 wide, so x is 65; vertically (21 - 20) / 2
  // = 0.5.
  EXPECT_EQ(buttons[0]->frame(), (plat::Rect{{65, 0.5}, {20, 20}}));
  EXPECT_EQ(buttons[1]->center(), (plat::Point{150, 10.5}));
  EXPECT_EQ(buttons[1]->imageForState(plat::kStateNormal).name(), "video_study.png");

  ASSERT_TRUE(ui.tap(buttons[1])) << ui.lastFailure();
  EXPECT_EQ(recorder->pressed, (std::vector<long long>{2}));
  EXPECT_TRUE(recorder->tapped.empty());  // the button took the touch, not the track
}

TEST_F(VMSliderTest, ReplacingPositionsAndImagesKeepsTheImageWhenNoneIsGiven) {
  auto slider = makeSlider({plat::Value(0.1)});
  slider->setKeyPointCenterY(4);
  // Positions are read as single-precision fractions.
  EXPECT_NEAR(slider->keyPointBtnArr()[0]->center().x, 30, 1e-4);
  EXPECT_EQ(slider->keyPointBtnArr()[0]->center().y, 4);

  slider->setKeyPointArr({plat::Value(0.2), plat::Value(0.9)}, plat::Image());
  ASSERT_EQ(slider->keyPointBtnArr().size(), 2u);
  // A button left over from the first list would also carry tag 100, so the lookup must give the
  // new one.
  EXPECT_EQ(slider->viewWithTag(100), slider->keyPointBtnArr()[0]);
  EXPECT_EQ(slider->keyPointBtnArr()[1]->imageForState(plat::kStateNormal).name(), "video_study.png");
  std::size_t onSlider = 0;
  for (const auto& sub : slider->subviews())
    if (sub->tag() >= 100) ++onSlider;
  EXPECT_EQ(onSlider, 2u);  // the old button is gone

  slider->setFrame({{0, 100}, {200, 21}});
  // Moves the centres off the middle first, so that the refresh has something to put back. The new
  // width gives 200 * 0.9 = 180.
  slider->setKeyPointCenterY(4);
  slider->refreshKeyPointLayout();  // centres again at half the height
  EXPECT_NEAR(slider->keyPointBtnArr()[1]->center().x, 180, 1e-4);
  EXPECT_EQ(slider->keyPointBtnArr()[1]->center().y, 10.5);
}

TEST_F(VMSliderTest, WithoutKeyPointsTheThumbFollowsTheValueAndNobodyIsAsked) {
  auto slider = makeSlider({});
  EXPECT_TRUE(slider->keyPointBtnArr().empty());
  EXPECT_DOUBLE_EQ(thumbXAt(*slider, 0.9), 300 * 0.9 - 10);
  EXPECT_EQ(slider->thumbRect().size, (plat::Size{20, 20}));
  EXPECT_DOUBLE_EQ(slider->thumbRect().y(), 0.5);
  EXPECT_TRUE(recorder->asked.empty());
}

TEST_F(VMSliderTest, HoldAtAKeyPointKeepsTheThumbOnceThenLetsItMove) {
  auto slider = makeSlider({plat::Value(0.5)});
  // The left edge is at 149.99, just short of the key point's centre at 150, and the delegate is
  // not asked yet although the thumb's middle is already past it.
  EXPECT_DOUBLE_EQ(thumbXAt(*slider, 0.5333), 300 * 0.5333 - 10);
  EXPECT_TRUE(recorder->asked.empty());

  const double held = slider->thumbRect().x();
  EXPECT_DOUBLE_EQ(thumbXAt(*slider, 0.7), held);  // past the point: asked, held
  EXPECT_EQ(recorder->asked, (std::vector<long long>{0}));
  // False means the hold is used up: the next move to the right goes through without a question.
  EXPECT_FALSE(slider->isLastThumbRectReturn());

  EXPECT_DOUBLE_EQ(thumbXAt(*slider, 0.8), 230);  // disarmed: moves, not asked again
  EXPECT_EQ(recorder->asked.size(), 1u);

  // Back left of the point re-arms the hold.
  thumbXAt(*slider, 0.2);
  EXPECT_TRUE(slider->isLastThumbRectReturn());
  recorder->hold = false;
  EXPECT_DOUBLE_EQ(thumbXAt(*slider, 0.9), 260);  // asked, refused: the thumb moves
  EXPECT_EQ(recorder->asked.size(), 2u);
  // A refused hold does not use up the flag, unlike the granted one above.
  EXPECT_TRUE(slider->isLastThumbRectReturn());
}

TEST_F(VMSliderTest, OwnerFreezeKeepsTheThumbUntilReleased) {
  auto slider = makeSlider({});
  const double before = thumbXAt(*slider, 0.3);
  slider->setIsUpdatethumbRect(false);
  // The freeze affects the drawn thumb, not the value: the value goes on to 0.9 while the thumb
  // stays at 300 * 0.3 - 10 = 80.
  EXPECT_DOUBLE_EQ(thumbXAt(*slider, 0.9), before);
  EXPECT_DOUBLE_EQ(slider->value(), 0.9);
  slider->setIsUpdatethumbRect(true);
  // The value is already 0.9 and is not set again, so the test itself asks for the layout that
  // brings the thumb to 260.
  slider->setNeedsLayout();
  slider->layoutIfNeeded();
  EXPECT_DOUBLE_EQ(slider->thumbRect().x(), 260);
}

TEST_F(VMSliderTest, ATapSeeksAndReportsButADragDoesNot) {
  auto slider = makeSlider({});
  ASSERT_TRUE(ui.press(slider, plat::Point{30, 10})) << ui.lastFailure();
  ui.lift();
  ASSERT_EQ(recorder->tapped.size(), 1u);
  // A touch at x = 30 on a track 300 wide seeks to 30 / 300 = 0.1.
  EXPECT_DOUBLE_EQ(recorder->tapped[0], 0.1);
  EXPECT_DOUBLE_EQ(slider->value(), 0.1);

  int changes = 0;
  slider->addTarget([&](plat::Control&) { ++changes; }, plat::kValueChanged);
  // The drag runs from 150 to 30 and so ends on the 0.1 that the tap had set. The change counter
  // is what shows that the drag moved the slider.
  ASSERT_TRUE(ui.pan(slider, {-120, 0}, 6, plat::Point{150, 10})) << ui.lastFailure();
  EXPECT_EQ(recorder->tapped.size(), 1u);
  EXPECT_GT(changes, 0);  // drags reach the owner through the control events
  EXPECT_DOUBLE_EQ(slider->value(), 0.1);
}

TEST_F(VMSliderTest, RecognisersDelegatedToTheSliderGetNoTouches) {
  auto slider = makeSlider({});
  int taps = 0;
  auto tap = std::make_shared<plat::TapGestureRecognizer>([&](plat::GestureRecognizer&) { ++taps; });
  // With the slider as its delegate, the recogniser is refused the touch, so a tap on the slider
  // leaves the count at 0.
  tap->setDelegate(std::static_pointer_cast<VMSlider>(slider));
  slider->addGestureRecognizer(tap);
  ASSERT_TRUE(ui.tap(slider));
  EXPECT_EQ(taps, 0);
}

}  // namespace
