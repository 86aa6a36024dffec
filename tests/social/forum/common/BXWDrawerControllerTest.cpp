// The side drawer as a person uses it: swipes, taps and the open and close buttons of the pages,
// with the animations on the manual clock.

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "ForumScreenFixture.h"
#include "platform/ui/AnimationCenter.h"
#include "platform/ui/Layer.h"
#include "social/forum/common/BXWDrawerController.h"

namespace {

using namespace std::chrono_literals;
using Journal = std::vector<std::string>;

// Drives a real drawer with two recording pages, by simulated touches and a clock the tests move
// themselves. Each page writes the drawer's callbacks as name.event into a journal that both
// share, so one list shows which page was told first. The fixture starts with a closed drawer on
// screen; a test then opens, drags or taps, looks at the frames during the movement, and lets the
// animations end before it checks the resting state. The last test does without the fixture and
// changes the screen width instead.
class DrawerPage : public plat::ViewController,
                   public BXWDrawerControllerChild,
                   public BXWDrawerControllerPresenting {
 public:
  DrawerPage(std::string name, std::shared_ptr<Journal> journal)
      : name_(std::move(name)), journal_(std::move(journal)) {}

  std::shared_ptr<BXWDrawerController> drawer() const override { return drawer_.lock(); }
  void setDrawer(const std::shared_ptr<BXWDrawerController>& drawer) override { drawer_ = drawer; }
  void drawerControllerWillOpen(BXWDrawerController&) override { note("willOpen"); }
  void drawerControllerDidOpen(BXWDrawerController&) override { note("didOpen"); }
  void drawerControllerWillClose(BXWDrawerController&) override { note("willClose"); }
  void drawerControllerDidClose(BXWDrawerController&) override { note("didClose"); }
  bool prefersStatusBarHidden() const override { return hidesStatusBar; }

  bool hidesStatusBar = false;

 private:
  void note(const std::string& what) { journal_->push_back(name_ + "." + what); }
  std::string name_;
  std::shared_ptr<Journal> journal_;
  std::weak_ptr<BXWDrawerController> drawer_;
};

class BXWDrawerControllerTest : public ForumScreenTest {
 protected:
  BXWDrawerControllerTest() {
    drawer = BXWDrawerController::initWithRightViewController(right, center);
    ui.show(drawer);
  }

  double centerX() const { return drawer->centerView()->frame().x(); }
  double drawerX() const { return drawer->rightView()->frame().x(); }
  bool drawerInTree() const { return drawer->rightView()->superview() == drawer->view(); }

  // A finger put on the centre view at window x `fromX` that moves by `dx` points: first just past
  // the pan's threshold (where the pan begins), then the rest, each move 16 ms after the last.
  void startDrag(double fromX, double dx) {
    // The press wants a point inside the view, so the view's own offset is taken off the window x:
    // with the drawer open, window x 10 becomes 10 + 290 = 300. A failed ASSERT leaves this helper
    // only, not the test that called it.
    ASSERT_TRUE(ui.press(drawer->centerView(), plat::Point{fromX - centerX(), 300})) << ui.lastFailure();
    const double sign = dx < 0 ? -1 : 1;
    moveTo(fromX + sign * 12);
    // The pan counts its distance from here and not from the first touch, so a drag of -100 from
    // 200 begins at 188, ends at 88 and moves the centre by exactly -100.
    beganAt = fromX + sign * 12;
    moveTo(beganAt + dx);
  }
  void moveTo(double x) {
    ui.hold(0.016);
    ui.moveFinger({x, 300});
  }
  // Lifts the finger after it stood still.
  void releaseAtRest() {
    // One more move to the same place makes the last step zero points long. Without it the finger
    // would leave at the speed of the drag, 100 points in 16 ms.
    const auto at = ui.fingerLocation();
    moveTo(at.x);
    ui.lift();
  }
  // Brings the drawer to rest in the open state and empties the journal, so a test that starts
  // from open sees only the callbacks of its own moves.
  void open() {
    drawer->open();
    ui.runAnimations();
    journal->clear();
  }
  // The newest record of the shared centre, so it has to be read right after the step under test,
  // before another animation starts; at least one must have been started.
  const plat::AnimationCenter::Record& lastAnimation() const {
    return plat::AnimationCenter::shared().records().back();
  }

  // Declared before the pages because their initialisers take it: members are built in this order,
  // and a journal further down would be handed over unbuilt.
  std::shared_ptr<Journal> journal = std::make_shared<Journal>();
  std::shared_ptr<DrawerPage> right = std::make_shared<DrawerPage>("right", journal);
  std::shared_ptr<DrawerPage> center = std::make_shared<DrawerPage>("center", journal);
  std::shared_ptr<BXWDrawerController> drawer;
  double beganAt = 0;
};

TEST_F(BXWDrawerControllerTest, OpensToTheDepthOfTheScreenWithASpringOnTheClock) {
  EXPECT_EQ(BXWDrawerController::kBXWDrawerControllerDrawerDepth, -290);
  EXPECT_EQ(right->drawer(), drawer);
  EXPECT_EQ(center->drawer(), drawer);
  EXPECT_FALSE(drawerInTree());
  EXPECT_EQ(center->parent(), drawer);

  drawer->open();
  EXPECT_EQ(drawer->drawerState(), BXWDrawerController::Opening);
  EXPECT_STREQ(lastAnimation().kind, "spring");
  EXPECT_EQ(lastAnimation().duration, 0.8);
  EXPECT_EQ(lastAnimation().damping, 0.7);
  EXPECT_EQ(lastAnimation().velocity, 0.1);
  EXPECT_EQ(lastAnimation().options, plat::kAnimationCurveLinear);
  // The will callbacks arrive inside open(), before the clock has moved, and the right page is
  // told before the centre.
  EXPECT_EQ(*journal, (Journal{"right.willOpen", "center.willOpen"}));

  time.advance(799ms);
  EXPECT_EQ(drawer->drawerState(), BXWDrawerController::Opening);
  time.advance(1ms);
  EXPECT_EQ(drawer->drawerState(), BXWDrawerController::Open);
  EXPECT_EQ(centerX(), -290);
  EXPECT_EQ(drawerX(), 0);
  EXPECT_TRUE(drawerInTree());
  EXPECT_EQ(right->parent(), drawer);
  EXPECT_EQ(*journal, (Journal{"right.willOpen", "center.willOpen", "right.didOpen", "center.didOpen"}));

  drawer->close();
  EXPECT_EQ(lastAnimation().damping, 1.0);
  EXPECT_EQ(lastAnimation().velocity, 0.8);
  EXPECT_EQ(lastAnimation().duration, 0.8);
  time.advance(800ms);
  EXPECT_EQ(drawer->drawerState(), BXWDrawerController::Closed);
  EXPECT_EQ(centerX(), 0);
  EXPECT_EQ(drawerX(), 30);
  EXPECT_FALSE(drawerInTree());
  EXPECT_FALSE(right->parent());
}

TEST_F(BXWDrawerControllerTest, ALeftwardDragMovesBothViewsWithinTheirClamps) {
  startDrag(200, -100);
  EXPECT_EQ(drawer->drawerState(), BXWDrawerController::Opening);
  EXPECT_DOUBLE_EQ(centerX(), -100);
  // The right view covers 30 points while the centre covers 290: 100 / 290 * 30 is 10.34, and 30 -
  // 10.34 gives 19.66.
  EXPECT_NEAR(drawerX(), 19.66, 0.01);

  moveTo(beganAt - 400);
  EXPECT_EQ(centerX(), -290);
  EXPECT_EQ(drawerX(), 0);
  ui.lift();
  ui.runAnimations();
  EXPECT_EQ(drawer->drawerState(), BXWDrawerController::Open);
}

TEST_F(BXWDrawerControllerTest, ARightwardDragFromOpenMovesBackWithinTheClamps) {
  open();
  startDrag(10, 100);
  EXPECT_EQ(drawer->drawerState(), BXWDrawerController::Closing);
  EXPECT_DOUBLE_EQ(centerX(), -190);
  EXPECT_NEAR(drawerX(), 10.34, 0.01);

  moveTo(beganAt + 400);
  EXPECT_EQ(centerX(), 0);
  EXPECT_EQ(drawerX(), 30);
  ui.lift();
  ui.runAnimations();
  EXPECT_EQ(drawer->drawerState(), BXWDrawerController::Closed);
}

TEST_F(BXWDrawerControllerTest, AnOpeningDragReleasedAtRestClosesAgain) {
  startDrag(200, -100);
  releaseAtRest();
  EXPECT_EQ(drawer->drawerState(), BXWDrawerController::Closing);
  ui.runAnimations();
  EXPECT_EQ(drawer->drawerState(), BXWDrawerController::Closed);
  // The drag that is turned back still reports the opening as finished before the closing starts,
  // so the pages get a did for each will.
  EXPECT_EQ(*journal, (Journal{"right.willOpen", "center.willOpen", "right.didOpen", "center.didOpen",
                               "right.willClose", "center.willClose", "right.didClose", "center.didClose"}));
  EXPECT_FALSE(drawerInTree());
  EXPECT_EQ(centerX(), 0);
}

TEST_F(BXWDrawerControllerTest, AClosingDragReleasedAtRestOpensAgain) {
  open();
  startDrag(10, 100);
  releaseAtRest();
  ui.runAnimations();
  EXPECT_EQ(drawer->drawerState(), BXWDrawerController::Open);
  EXPECT_EQ(*journal, (Journal{"right.willClose", "center.willClose", "right.didClose", "center.didClose",
                               "right.willOpen", "center.willOpen", "right.didOpen", "center.didOpen"}));
  EXPECT_EQ(centerX(), -290);
}

TEST_F(BXWDrawerControllerTest, SwipesTheWrongWayDoNotBegin) {
  startDrag(100, 100);
  ui.lift();
  EXPECT_EQ(drawer->drawerState(), BXWDrawerController::Closed);
  EXPECT_EQ(centerX(), 0);

  open();
  startDrag(20, -10);
  ui.lift();
  EXPECT_EQ(drawer->drawerState(), BXWDrawerController::Open);
  EXPECT_EQ(centerX(), -290);
  EXPECT_TRUE(journal->empty());
}

TEST_F(BXWDrawerControllerTest, ATapClosesOnlyWhileOpen) {
  ASSERT_TRUE(ui.tap(drawer->centerView())) << ui.lastFailure();
  ui.runAnimations();
  EXPECT_EQ(drawer->drawerState(), BXWDrawerController::Closed);
  EXPECT_TRUE(journal->empty());

  open();
  // With the drawer open, only the centre view's last 30 points are on screen. 305 in the view is
  // window x 15, inside that strip, while the view's middle, 160, would lie at -130.
  ASSERT_TRUE(ui.press(drawer->centerView(), plat::Point{305, 300})) << ui.lastFailure();
  ui.lift();
  EXPECT_EQ(drawer->drawerState(), BXWDrawerController::Closing);
  ui.runAnimations();
  EXPECT_EQ(drawer->drawerState(), BXWDrawerController::Closed);
  EXPECT_TRUE(drawer->centerView()->gestureRecognizers().size() == 1)
      << "the tap is attached only while open";
}

TEST_F(BXWDrawerControllerTest, ReloadSlidesTheCentreOutLeftRunsTheBlockAndSlidesBack) {
  bool ran = false;
  drawer->reloadCenterViewControllerUsingBlock([&] { ran = true; });
  // The frame takes its end value as soon as the slide starts, while the block waits for the 0.4 s
  // to pass.
  EXPECT_EQ(centerX(), -kWidth);
  EXPECT_EQ(lastAnimation().duration, 0.4);
  EXPECT_FALSE(ran);
  time.advance(400ms);
  EXPECT_TRUE(ran);
  ui.runAnimations();
  EXPECT_EQ(centerX(), 0);
  EXPECT_EQ(drawer->drawerState(), BXWDrawerController::Closed);
}

TEST_F(BXWDrawerControllerTest, ReplaceSlidesTheCentreOutRightAndPutsTheNewPageIn) {
  auto next = std::make_shared<DrawerPage>("next", journal);
  drawer->replaceCenterViewControllerWithViewController(next);
  EXPECT_EQ(centerX(), kWidth);
  EXPECT_EQ(center->drawer(), drawer) << "the old page keeps its drawer until the slide ends";
  // When the slide ends, the old page loses drawer, parent and superview, and the new one gains
  // the same three before the centre slides back.
  time.advance(400ms);
  EXPECT_FALSE(center->drawer());
  EXPECT_FALSE(center->parent());
  EXPECT_FALSE(center->view()->superview());
  EXPECT_EQ(drawer->centerViewController(), next);
  EXPECT_EQ(next->drawer(), drawer);
  EXPECT_EQ(next->parent(), drawer);
  EXPECT_EQ(next->view()->superview(), drawer->centerView());
  ui.runAnimations();
  EXPECT_EQ(centerX(), 0);
}

TEST_F(BXWDrawerControllerTest, TheStatusBarFollowsTheDrawerPageOnlyWhileItOpens) {
  right->hidesStatusBar = true;
  EXPECT_FALSE(drawer->prefersStatusBarHidden());
  drawer->open();
  // The page's wish counts in the Opening state; once the drawer is Open, the same wish gives
  // false.
  EXPECT_TRUE(drawer->prefersStatusBarHidden());
  ui.runAnimations();
  EXPECT_FALSE(drawer->prefersStatusBarHidden());
}

TEST_F(BXWDrawerControllerTest, TheCentreViewCastsItsShadowFromItsBounds) {
  drawer->centerView()->layoutIfNeeded();
  const auto& layer = drawer->centerView()->layer();
  EXPECT_EQ(layer.shadowOpacity(), 0.7);
  EXPECT_EQ(layer.shadowOffset(), (plat::Size{0, 0}));
  EXPECT_EQ(layer.shadowPath(), drawer->centerView()->bounds());
}

TEST(BXWDrawerDepth, TwoDrawersShareTheDepthOfTheLaterScreen) {
  // The device facts are shared by the whole process, so they are kept here and put back at the
  // end. The check in between is an EXPECT, which lets the test go on to that last line when it
  // fails.
  const auto before = plat::Device::current();
  auto facts = before;
  facts.screenWidth = 320;
  plat::Device::set(facts);
  auto first = BXWDrawerController::initWithRightViewController(nullptr, nullptr);
  facts.screenWidth = 375;
  plat::Device::set(facts);
  auto second = BXWDrawerController::initWithRightViewController(nullptr, nullptr);
  // The depth is one static value, set anew with each drawer: 30 - 320 is -290 for the first, 30 -
  // 375 is -345 for the second.
  EXPECT_EQ(BXWDrawerController::kBXWDrawerControllerDrawerDepth, -345);
  plat::Device::set(before);
}

}  // namespace
