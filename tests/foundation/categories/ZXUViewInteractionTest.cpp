// Tap and long-press callbacks driven through the window's touch delivery, animations from a
// begin value on the manual clock, and the background image sub-view.
#include <gtest/gtest.h>

#include <chrono>
#include <vector>

#include "foundation/categories/ZXUViewAnimation.h"
#include "foundation/categories/ZXUViewBackground.h"
#include "foundation/categories/ZXUViewGesture.h"
#include "platform/dispatch/RunLoop.h"
#include "platform/ui/Label.h"
#include "support/ui/UIDriver.h"

using namespace std::chrono_literals;
using plat::Rect;

namespace {

class ViewActions : public ScreenTest {
 protected:
  std::shared_ptr<plat::ViewController> page = ui.show(std::make_shared<plat::ViewController>());
  plat::ViewPtr target = add(std::make_shared<plat::View>(Rect{{20, 100}, {100, 50}}));
  std::vector<std::string> ran;

  template <class T>
  std::shared_ptr<T> add(std::shared_ptr<T> view) {
    page->view()->addSubview(view);
    return view;
  }
  double now() const { return std::chrono::duration<double>(plat::Clock::current().monotonic()).count(); }
};

TEST_F(ViewActions, ATapRunsTheLastCallbackOfTheOneRecogniser) {
  zxu_setTapActionWithBlock(*target, [this] { ran.push_back("first"); });
  zxu_setTapActionWithBlock(*target, [this] { ran.push_back("second"); });
  EXPECT_EQ(target->gestureRecognizers().size(), 1u);
  ASSERT_TRUE(ui.tap(target)) << ui.lastFailure();
  EXPECT_EQ(ran, std::vector<std::string>{"second"});
  ASSERT_TRUE(ui.doubleTap(target));
  EXPECT_EQ(ran.size(), 3u);  // one tap recogniser: each tap counts
}

TEST_F(ViewActions, TheViewsOwnTouchHandlingIsLeftAlone) {
  // A label takes no touches: its tap action never runs until the screen lets it take them.
  auto label = add(std::make_shared<plat::Label>(Rect{{20, 200}, {100, 30}}, "tap me"));
  zxu_setTapActionWithBlock(*label, [this] { ran.push_back("label"); });
  zxu_setLongPressActionWithBlock(*label, [this] { ran.push_back("label long"); });
  EXPECT_FALSE(label->isUserInteractionEnabled());
  EXPECT_FALSE(ui.tap(label));
  EXPECT_TRUE(ran.empty());
  label->setUserInteractionEnabled(true);
  ASSERT_TRUE(ui.tap(label)) << ui.lastFailure();
  EXPECT_EQ(ran, std::vector<std::string>{"label"});
}

TEST_F(ViewActions, ALongPressRunsOnceAtItsStart) {
  std::vector<double> at;
  zxu_setLongPressActionWithBlock(*target, [this, &at] { at.push_back(now()); });
  zxu_setLongPressActionWithBlock(*target, [this, &at] { at.push_back(now()); });
  EXPECT_EQ(target->gestureRecognizers().size(), 1u);

  const double start = now();
  ASSERT_TRUE(ui.longPress(target, 2.0)) << ui.lastFailure();
  ASSERT_EQ(at.size(), 1u);
  // When the press began to count (half a second in), not when the finger lifted.
  EXPECT_NEAR(at[0] - start, 0.5, 0.02);
  ASSERT_TRUE(ui.longPress(target, 0.2));  // too short to be a long press
  ASSERT_TRUE(ui.tap(target));
  EXPECT_EQ(at.size(), 1u);
  ASSERT_TRUE(ui.longPress(target, 1.0));
  EXPECT_EQ(at.size(), 2u);
}

TEST_F(ViewActions, AFrameAnimationStartsAtItsBeginValue) {
  std::vector<Rect> frames;
  const auto observer = std::make_shared<int>();
  target->addObserver(observer, "frame", plat::kObserveNew, [&frames](const plat::KeyValueChange& change) {
    frames.push_back(plat::rectValue(change.newValue));
  });
  const Rect begin{{0, 0}, {10, 10}};
  const Rect end{{50, 60}, {70, 80}};
  std::vector<bool> finished;
  zxu_animateWithFrameBeginValue(*target, begin, end, 0.3, 0.2,
                                 [&finished](bool f) { finished.push_back(f); });
  EXPECT_EQ(frames, (std::vector<Rect>{begin, end}));
  EXPECT_EQ(target->frame(), end);
  plat::RunLoop::runFor(490ms);
  EXPECT_TRUE(finished.empty());  // delay and duration not yet over
  plat::RunLoop::runFor(20ms);
  plat::RunLoop::runUntilIdle();
  EXPECT_EQ(finished, std::vector<bool>{true});
}

TEST_F(ViewActions, AScaleAnimationEndsAtTheEndFactor) {
  target->setFrame(Rect{{0, 0}, {100, 50}});
  bool finished = false;
  zxu_animateWithScaleBeginValue(*target, 0.1, 2, 0.25, 0, [&finished](bool) { finished = true; });
  EXPECT_EQ(target->transform(), plat::AffineTransform::scale(2, 2));
  EXPECT_EQ(target->frame(), (Rect{{-50, -25}, {200, 100}}));
  ui.runAnimations();
  EXPECT_TRUE(finished);
}

TEST_F(ViewActions, TheBackgroundImageViewSitsBehindAndFollowsTheView) {
  const auto front = add(std::make_shared<plat::Label>(Rect{{0, 0}, {10, 10}}, "front"));
  EXPECT_FALSE(zxu_hasBackgroundImageView(*page->view()));
  const auto background = zxu_backgroundImageView(*page->view());
  ASSERT_TRUE(background);
  EXPECT_TRUE(zxu_hasBackgroundImageView(*page->view()));
  EXPECT_EQ(zxu_backgroundImageView(*page->view()), background);  // one, not two
  EXPECT_EQ(background->className(), "__JWBackgroundImageView");
  EXPECT_EQ(page->view()->subviews().front(), background);
  EXPECT_EQ(background->frame(), page->view()->bounds());
  EXPECT_EQ(background->contentMode(), plat::ContentMode::ScaleAspectFill);
  EXPECT_EQ(background->autoresizingMask(), plat::kFlexibleWidth | plat::kFlexibleHeight);
  EXPECT_TRUE(background->autoresizesSubviews());

  const auto image = plat::Image::fromPixels(1, 1, plat::Data(4, 0xff)).withName("paper");
  zxu_setBackgroundImage(*page->view(), image);
  EXPECT_EQ(zxu_backgroundImage(*page->view()).name(), "paper");
  EXPECT_TRUE(background->needsDisplay());
  page->view()->setFrame(Rect{{0, 0}, {200, 300}});
  EXPECT_EQ(background->frame(), (Rect{{0, 0}, {200, 300}}));

  zxu_setBackgroundImage(*page->view(), plat::Image());
  EXPECT_FALSE(zxu_hasBackgroundImageView(*page->view()));
  EXPECT_TRUE(background->image().isEmpty());
}

TEST_F(ViewActions, ClearingTheBackgroundOfAViewWithoutOneLeavesItAsItWas) {
  const auto before = page->view()->subviews();
  zxu_setBackgroundImage(*page->view(), plat::Image().withName("missing"));
  EXPECT_EQ(page->view()->subviews(), before);
}

}  // namespace
