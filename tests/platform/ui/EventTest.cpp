/*
 * Sends touches through a window and checks who receives them: controls report through targets,
 * recognisers through their handlers and states. Most touches come from the driver, whose answer
 * tells whether the touch landed; two tests build Touch objects by hand, to drag out and back or
 * to hold a finger down. Recognisers that depend on time follow the test's clock, so a wait passes
 * only when the test advances it. The segmented control at the end is checked without any window.
 */
#include <gtest/gtest.h>

#include "platform/ui/Button.h"
#include "platform/ui/GestureRecognizer.h"
#include "platform/ui/Label.h"
#include "platform/ui/SegmentedControl.h"
#include "platform/ui/Switch.h"
#include "platform/ui/TextView.h"
#include "support/ui/UIDriver.h"

using namespace plat;

namespace {

class EventTest : public ScreenTest {
 protected:
  // The button spans 100 to 220 across and 100 to 144 down, so its centre is (160, 122), where the
  // hand-made drag below starts.
  std::shared_ptr<Button> addButton() {
    auto button = std::make_shared<Button>(Rect{{100, 100}, {120, 44}});
    button->setTitle("Go");
    window->addSubview(button);
    return button;
  }
};

// spoil runs after the target is attached and may change the button or its parent. fires is
// expected both of the driver's answer and of the target's count.
struct TapCase {
  const char* name;
  std::function<void(View& parent, Button& button)> spoil;
  bool fires;
};

TEST_F(EventTest, TapsReachTargetsOnlyWhenVisibleEnabledAndInteractive) {
  const TapCase cases[] = {
      {"plain", [](View&, Button&) {}, true},
      {"hidden", [](View&, Button& b) { b.setHidden(true); }, false},
      {"transparent", [](View&, Button& b) { b.setAlpha(0); }, false},
      {"disabled", [](View&, Button& b) { b.setEnabled(false); }, false},
      {"no interaction", [](View&, Button& b) { b.setUserInteractionEnabled(false); }, false},
      {"parent without interaction", [](View& p, Button&) { p.setUserInteractionEnabled(false); }, false},
      {"hidden parent", [](View& p, Button&) { p.setHidden(true); }, false},
      {"covered",
       [](View& p, Button&) {
         // Added after the button, so it lies on top, and a plain view takes the touch even though
         // it does nothing with it.
         p.addSubview(std::make_shared<View>(Rect{{0, 0}, {375, 667}}));
       },
       false},
      {"covered by a label",
       [](View& p, Button&) {
         // A label in the same place lets the touch through to the button below.
         p.addSubview(std::make_shared<Label>(Rect{{0, 0}, {375, 667}}, "x"));
       },
       true},
  };
  for (const auto& c : cases) {
    auto parent = std::make_shared<View>(Rect{{0, 0}, {375, 667}});
    window->addSubview(parent);
    auto button = std::make_shared<Button>(Rect{{100, 100}, {120, 44}});
    parent->addSubview(button);
    int fired = 0;
    button->addTarget([&](Control&) { ++fired; }, kTouchUpInside);
    c.spoil(*parent, *button);
    EXPECT_EQ(ui.tap(button), c.fires) << c.name << ": " << ui.lastFailure();
    EXPECT_EQ(fired, c.fires ? 1 : 0) << c.name;
    // The parent fills the area the cases use, so leaving it there would put it under or over the
    // next case's views.
    parent->removeFromSuperview();
  }
}

TEST_F(EventTest, ControlEventsArriveInOrder) {
  auto button = addButton();
  std::vector<std::string> events;
  const std::pair<unsigned, const char*> names[] = {{kTouchDown, "down"},
                                                    {kTouchDragInside, "drag inside"},
                                                    {kTouchDragOutside, "drag outside"},
                                                    {kTouchDragEnter, "enter"},
                                                    {kTouchDragExit, "exit"},
                                                    {kTouchUpInside, "up inside"},
                                                    {kTouchUpOutside, "up outside"},
                                                    {kTouchCancel, "cancel"}};
  for (const auto& [event, name] : names) {
    // The name is copied into a capture of its own, as a lambda could not capture a structured
    // binding directly before C++20.
    button->addTarget([&events, n = std::string(name)](Control&) { events.push_back(n); }, event);
  }
  ASSERT_TRUE(ui.tap(button));
  EXPECT_EQ(events, (std::vector<std::string>{"down", "up inside"}));

  events.clear();
  // A drag far away and back: leaving the bounds grown by 70 points exits, coming back enters.
  auto far = std::make_shared<Touch>(100, Point{160, 122}, Clock::current().monotonic());
  window->sendTouches(TouchPhase::Began, {far});
  // moveTo only changes the touch; the window hears of it through sendTouches, so each step needs
  // both. Grown by 70 points the button reaches from 30 to 214 down: 300 lies outside and exits,
  // 130 is inside again and enters.
  far->moveTo({160, 300}, Clock::current().monotonic(), TouchPhase::Moved);
  window->sendTouches(TouchPhase::Moved, {far});
  far->moveTo({160, 130}, Clock::current().monotonic(), TouchPhase::Moved);
  window->sendTouches(TouchPhase::Moved, {far});
  far->moveTo({160, 400}, Clock::current().monotonic(), TouchPhase::Ended);
  window->sendTouches(TouchPhase::Ended, {far});
  // The drag event comes before the exit or enter that the same move causes, and the lift at 400
  // adds no drag or exit of its own.
  EXPECT_EQ(events,
            (std::vector<std::string>{"down", "drag outside", "exit", "drag inside", "enter", "up outside"}));
}

TEST_F(EventTest, TapRecognizersFireOnlyForInteractiveViews) {
  auto box = std::make_shared<View>(Rect{{0, 0}, {200, 200}});
  window->addSubview(box);
  int taps = 0;
  box->addGestureRecognizer(std::make_shared<TapGestureRecognizer>([&](GestureRecognizer&) { ++taps; }));
  ASSERT_TRUE(ui.tap(box));
  EXPECT_EQ(taps, 1);
  box->setUserInteractionEnabled(false);
  // With interaction off the driver finds nobody to take the touch, and the recogniser's count
  // stays as it was.
  EXPECT_FALSE(ui.tap(box));
  EXPECT_EQ(taps, 1);

  // A button inside keeps its single taps.
  box->setUserInteractionEnabled(true);
  auto button = std::make_shared<Button>(Rect{{50, 50}, {80, 40}});
  box->addSubview(button);
  int pressed = 0;
  button->addTarget([&](Control&) { ++pressed; }, kTouchUpInside);
  ASSERT_TRUE(ui.tap(button));
  EXPECT_EQ(pressed, 1);
  // Still 1 from the first tap on the box: the button took this touch and the recogniser of the
  // view around it did not count it.
  EXPECT_EQ(taps, 1);

  // So does an editable text view: a tap into it begins editing; a text only to read leaves the
  // tap to the page.
  button->removeFromSuperview();
  auto text = std::make_shared<TextView>(Rect{{20, 20}, {160, 80}});
  box->addSubview(text);
  ASSERT_TRUE(ui.tap(text));
  EXPECT_TRUE(text->isFirstResponder());
  EXPECT_EQ(taps, 1);
  // Editing has to end here, or the check after the next tap would find the text view still first
  // responder from the tap before.
  text->resignFirstResponder();
  text->setEditable(false);
  ASSERT_TRUE(ui.tap(text));
  EXPECT_FALSE(text->isFirstResponder());
  EXPECT_EQ(taps, 2);
}

TEST_F(EventTest, LongPressBeginsAfterItsMinimumDurationOnTheClock) {
  auto box = std::make_shared<View>(Rect{{0, 0}, {200, 200}});
  window->addSubview(box);
  std::vector<GestureRecognizer::State> states;
  auto press = std::make_shared<LongPressGestureRecognizer>(
      [&](GestureRecognizer& g) { states.push_back(g.state()); });
  press->setMinimumPressDuration(0.5);
  box->addGestureRecognizer(press);

  // One millisecond short of the minimum gives no state at all, not even a failure. Exactly 0.5
  // seconds is enough, and lifting the finger then ends the press.
  ASSERT_TRUE(ui.longPress(box, 0.499));
  EXPECT_TRUE(states.empty());
  ASSERT_TRUE(ui.longPress(box, 0.5));
  EXPECT_EQ(states, (std::vector{GestureRecognizer::State::Began, GestureRecognizer::State::Ended}));

  // Held without lifting: began exactly when the duration passes.
  states.clear();
  auto t = std::make_shared<Touch>(50, Point{100, 100}, Clock::current().monotonic());
  window->sendTouches(TouchPhase::Began, {t});
  // No touch event is sent during the wait, so it is the clock alone that makes the press begin.
  time.advance(std::chrono::milliseconds(499));
  EXPECT_TRUE(states.empty());
  time.advance(std::chrono::milliseconds(1));
  EXPECT_EQ(states, (std::vector{GestureRecognizer::State::Began}));
  // Lifts the finger so that the window is not left with a touch under way.
  t->moveTo({100, 100}, Clock::current().monotonic(), TouchPhase::Ended);
  window->sendTouches(TouchPhase::Ended, {t});
}

// A tap that waits for a long press fails once the press begins, also when a delegate lets all
// recognisers of the view work together.
TEST_F(EventTest, TapWaitingForALongPressFailsWhenThePressBegins) {
  // Says yes to every pair, so the only thing left to keep the tap back is its requirement that
  // the press fail.
  struct Together : GestureRecognizerDelegate {
    bool shouldRecognizeSimultaneously(GestureRecognizer&, GestureRecognizer&) override { return true; }
  };
  auto box = std::make_shared<View>(Rect{{0, 0}, {200, 200}});
  window->addSubview(box);
  const auto together = std::make_shared<Together>();
  std::vector<std::string> seen;
  auto tap = std::make_shared<TapGestureRecognizer>([&](GestureRecognizer&) { seen.push_back("tap"); });
  auto press = std::make_shared<LongPressGestureRecognizer>([&](GestureRecognizer& g) {
    // The handler is called for the end of the press as well, so only the beginning is noted.
    if (g.state() == GestureRecognizer::State::Began) seen.push_back("press");
  });
  tap->setDelegate(together);
  press->setDelegate(together);
  tap->requireGestureRecognizerToFail(press);
  box->addGestureRecognizer(press);
  box->addGestureRecognizer(tap);

  ASSERT_TRUE(ui.longPress(box, 0.8));
  EXPECT_EQ(seen, (std::vector<std::string>{"press"}));
  // A short tap never becomes a press. The press fails and the waiting tap is let through, so the
  // requirement delays the tap without disabling it.
  ASSERT_TRUE(ui.tap(box));
  EXPECT_EQ(seen, (std::vector<std::string>{"press", "tap"}));
}

TEST_F(EventTest, SingleTapWaitsForTheDoubleTapToFail) {
  auto box = std::make_shared<View>(Rect{{0, 0}, {200, 200}});
  window->addSubview(box);
  std::vector<std::string> seen;
  auto single = std::make_shared<TapGestureRecognizer>([&](GestureRecognizer&) { seen.push_back("single"); });
  auto twice = std::make_shared<TapGestureRecognizer>([&](GestureRecognizer&) { seen.push_back("double"); });
  twice->setNumberOfTapsRequired(2);
  // Without this the first tap of a double tap would already report a single one.
  single->requireGestureRecognizerToFail(twice);
  box->addGestureRecognizer(single);
  box->addGestureRecognizer(twice);

  ASSERT_TRUE(ui.tap(box));
  EXPECT_TRUE(seen.empty());  // the double tap may still come
  // Once 350 ms have passed without a second tap, the double tap has failed and the single tap
  // held back until then is reported.
  time.advance(std::chrono::milliseconds(350));
  EXPECT_EQ(seen, (std::vector<std::string>{"single"}));

  seen.clear();
  ASSERT_TRUE(ui.doubleTap(box));
  // Leaves ample time for a single tap that was wrongly kept waiting to report itself after the
  // double one.
  time.advance(std::chrono::seconds(1));
  EXPECT_EQ(seen, (std::vector<std::string>{"double"}));
}

// Its answers are fields, so a test can change them between two pans without setting a new
// delegate. By default a pan may begin but shares with no other.
class Simultaneous : public GestureRecognizerDelegate {
 public:
  bool shouldRecognizeSimultaneously(GestureRecognizer&, GestureRecognizer&) override { return allow; }
  bool gestureRecognizerShouldBegin(GestureRecognizer&) override { return begin; }
  bool allow = false;
  bool begin = true;
};

TEST_F(EventTest, OnePanWinsUnlessTheDelegateAllowsBoth) {
  auto outer = std::make_shared<View>(Rect{{0, 0}, {300, 300}});
  auto inner = std::make_shared<View>(Rect{{50, 50}, {200, 200}});
  window->addSubview(outer);
  outer->addSubview(inner);
  int outerMoves = 0, innerMoves = 0;
  auto outerPan = std::make_shared<PanGestureRecognizer>([&](GestureRecognizer&) { ++outerMoves; });
  auto innerPan = std::make_shared<PanGestureRecognizer>([&](GestureRecognizer&) { ++innerMoves; });
  outer->addGestureRecognizer(outerPan);
  inner->addGestureRecognizer(innerPan);
  auto delegate = std::make_shared<Simultaneous>();
  innerPan->setDelegate(delegate);

  // Both pans cover the point touched. With no leave to share, the one on the inner view wins and
  // the outer one gets no call at all.
  ASSERT_TRUE(ui.pan(inner, {0, 60}));
  EXPECT_GT(innerMoves, 0);
  EXPECT_EQ(outerMoves, 0);
  // The translation is counted from where the finger went down, so it is the whole 60 points and
  // not the last step.
  EXPECT_EQ(innerPan->translationInView(inner.get()), (Point{0, 60}));

  innerMoves = 0;
  // Only the inner pan has a delegate, so the consent of one side is enough for both to run.
  delegate->allow = true;
  ASSERT_TRUE(ui.pan(inner, {0, 60}));
  EXPECT_GT(innerMoves, 0);
  EXPECT_GT(outerMoves, 0);

  innerMoves = outerMoves = 0;
  delegate->allow = false;
  // An inner pan that may not begin does not block the outer one, which now moves alone although
  // sharing is off again.
  delegate->begin = false;  // refused: the outer one takes it
  ASSERT_TRUE(ui.pan(inner, {0, 60}));
  EXPECT_EQ(innerMoves, 0);
  EXPECT_GT(outerMoves, 0);
}

TEST_F(EventTest, SwitchTogglesOnTapAndSwipeRecognizesItsDirection) {
  // The rectangle gives a place but no size, and the switch can still be tapped.
  auto toggle = std::make_shared<Switch>(Rect{{20, 20}, {}});
  window->addSubview(toggle);
  int changes = 0;
  toggle->addTarget([&](Control&) { ++changes; }, kValueChanged);
  ASSERT_TRUE(ui.tap(toggle));
  EXPECT_TRUE(toggle->isOn());
  // Only the person's tap counts as a change of value, so the count stays at 1.
  toggle->setOn(false);  // in code: no event
  EXPECT_EQ(changes, 1);

  auto box = std::make_shared<View>(Rect{{0, 100}, {375, 300}});
  window->addSubview(box);
  int lefts = 0;
  auto swipe = std::make_shared<SwipeGestureRecognizer>([&](GestureRecognizer&) { ++lefts; });
  swipe->setDirection(kSwipeLeft);
  box->addGestureRecognizer(swipe);
  // A swipe the other way over the same view must leave the recogniser silent.
  ui.swipe(box, kSwipeRight);
  EXPECT_EQ(lefts, 0);
  ui.swipe(box, kSwipeLeft);
  EXPECT_EQ(lefts, 1);
}

}  // namespace

// The control and its segments keep separate enabled flags: switching the control off leaves
// segment 0 enabled, and switching segment 1 off leaves the control and segment 0 as they were.
TEST(SegmentedControlTest, OneArgumentSwitchesTheWholeControlAndTwoASegment) {
  plat::SegmentedControl control({"a", "b"});
  control.setEnabled(false);
  EXPECT_FALSE(control.isEnabled());
  EXPECT_TRUE(control.isEnabledForSegment(0));
  control.setEnabled(true);
  // The second argument is the index of the segment, counted from 0, so this is "b".
  control.setEnabled(false, 1);
  EXPECT_TRUE(control.isEnabled());
  EXPECT_TRUE(control.isEnabledForSegment(0));
  EXPECT_FALSE(control.isEnabledForSegment(1));
}
