/*
 * Checks animation timing against a clock that the tests move by hand, so nothing here waits in
 * real time. Change blocks take effect inside the animate call, while completions are held until
 * the clock reaches the end of the animation. The tests log callbacks into local vectors and
 * compare order as well as content. The same clock drives keyed layer animations and the frame an
 * image view shows.
 */
#include <gtest/gtest.h>

#include "platform/ui/AnimationCenter.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Layer.h"
#include "support/ui/UIDriver.h"

using namespace plat;

namespace {

class AnimationTest : public ScreenTest {};

TEST_F(AnimationTest, BlocksRunAtOnceAndCompletionsWhenTheClockPassesTheirTime) {
  auto v = std::make_shared<View>(Rect{{0, 0}, {10, 10}});
  std::vector<std::string> done;
  // The duration is 0.3 s and the delay 0.2 s, so completion falls due at 500 ms: nothing at 499,
  // "fade" one millisecond later.
  View::animate(
      0.3, 0.2, 0, [&] { v->setAlpha(0.5); },
      [&](bool finished) {
        EXPECT_TRUE(finished);
        done.push_back("fade");
      });
  EXPECT_DOUBLE_EQ(v->alpha(), 0.5);
  time.advance(std::chrono::milliseconds(499));
  EXPECT_TRUE(done.empty());
  time.advance(std::chrono::milliseconds(1));
  EXPECT_EQ(done, (std::vector<std::string>{"fade"}));
  EXPECT_EQ(AnimationCenter::shared().records().back().duration, 0.3);
}

TEST_F(AnimationTest, ChainedAnimationsRunNextInOrder) {
  auto v = std::make_shared<View>(Rect{{0, 0}, {10, 10}});
  std::vector<std::string> done;
  View::animate(
      0.25,
      [&] {
        v->setCenter({50, 50});
      },
      [&](bool) {
        done.push_back("move");
        View::animate(
            0.25, [&] { v->setAlpha(0); }, [&](bool) { done.push_back("fade"); });
      });
  // The fade is started by the move's completion, so its own 250 ms count from here and end at 500
  // ms.
  time.advance(std::chrono::milliseconds(250));
  EXPECT_EQ(done, (std::vector<std::string>{"move"}));
  EXPECT_DOUBLE_EQ(v->alpha(), 0);  // the chained block ran at once
  time.advance(std::chrono::milliseconds(250));
  EXPECT_EQ(done, (std::vector<std::string>{"move", "fade"}));

  done.clear();
  View::animate(1, nullptr, [&](bool) {
    done.push_back("a");
    View::animateKeyframes(
        2, 0, 0,
        [&] {
          // Added in reverse on purpose: frames run by their start time, not by the order they
          // were added.
          View::addKeyframe(0.5, 0.5, [&] { done.push_back("second frame"); });
          View::addKeyframe(0, 0.5, [&] { done.push_back("first frame"); });
        },
        [&](bool) { done.push_back("b"); });
  });
  ui.runAnimations();
  EXPECT_EQ(done, (std::vector<std::string>{"a", "first frame", "second frame", "b"}));
}

TEST_F(AnimationTest, KeyedLayerAnimationsEndOnTheClockOrWhenRemoved) {
  auto layer = std::make_shared<Layer>();
  std::vector<bool> stops;
  LayerAnimation spin;
  spin.keyPath = "transform.rotation.z";
  spin.duration = 1;
  spin.repeatCount = HUGE_VAL;
  spin.didStop = [&](bool finished) { stops.push_back(finished); };
  // The copy shares didStop, so both animations report into the same vector.
  LayerAnimation pulse = spin;
  pulse.repeatCount = 2;
  layer->addAnimation(spin, "spin");
  layer->addAnimation(pulse, "pulse");
  // Two repeats of 1 s end pulse exactly now, giving the true; spin repeats without end, so only
  // its removal stops it, with false.
  time.advance(std::chrono::seconds(2));
  EXPECT_EQ(layer->animationKeys(), (std::vector<std::string>{"spin"}));
  EXPECT_EQ(stops, (std::vector<bool>{true}));
  layer->removeAnimationForKey("spin");
  EXPECT_EQ(stops, (std::vector<bool>{true, false}));
  EXPECT_EQ(layer->animationForKey("spin"), nullptr);
}

// An animating image view shows the frame its cycle has reached on the clock, and its own image
// again once stopped.
TEST_F(AnimationTest, AnImageViewShowsTheFrameOfTheMomentWhileAnimating) {
  const auto frame = [](const char* name) { return Image::fromPixels(1, 1, Data(4, 0xff)).withName(name); };
  auto view = std::make_shared<ImageView>(frame("still"));
  view->setAnimationImages({frame("a"), frame("b"), frame("c"), frame("d")});
  view->setAnimationDuration(1);
  EXPECT_EQ(view->currentImage().name(), "still");
  view->startAnimating();
  // Four frames over 1 s last 250 ms each, and the cycle wraps: 2750 ms is 750 ms into the third
  // round, hence "d".
  const std::pair<int, const char*> moments[] = {{0, "a"},   {250, "b"},  {300, "b"}, {500, "c"},
                                                 {950, "d"}, {1000, "a"}, {2750, "d"}};
  int at = 0;
  for (const auto& [ms, name] : moments) {
    // Moments count from the start, so the clock moves by the difference and the list must ascend.
    time.advance(std::chrono::milliseconds(ms - at));
    at = ms;
    EXPECT_EQ(view->currentImage().name(), name) << ms << " ms";
  }
  view->stopAnimating();
  EXPECT_EQ(view->currentImage().name(), "still");
}

}  // namespace
