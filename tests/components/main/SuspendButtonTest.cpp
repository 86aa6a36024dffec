// The floating suspend button: drags within the screen, the snap to a side, the tucking timer
// and the owner's hidden wish.
#include <gtest/gtest.h>

#include "components/main/SuspendButton.h"
#include "platform/dispatch/RunLoop.h"
#include "platform/ui/Screen.h"
#include "support/ui/UIDriver.h"

namespace {

using plat::Point;
using plat::Rect;

class Suspend : public ScreenTest {
 protected:
  Suspend() {
    ui.show(host);
    button->showButtonView(view, host->view());
  }
  void pan(Point translation) {
    ASSERT_TRUE(ui.pan(view, translation, 10)) << ui.lastFailure();
    ui.runAnimations();
  }
  double screenWidth() const { return plat::Screen::main().bounds().size.width; }

  std::shared_ptr<plat::ViewController> host = std::make_shared<plat::ViewController>();
  std::shared_ptr<SuspendButton> button = std::make_shared<SuspendButton>();
  plat::ViewPtr view = std::make_shared<plat::View>(Rect{40, 300, 50, 50});
};

TEST_F(Suspend, ShowingTakesOverTheViewWithAOneFingerPan) {
  EXPECT_EQ(view->superview(), host->view());
  EXPECT_EQ(view->frame(), (Rect{40, 300, 50, 50}));
  ASSERT_TRUE(button->panGestureT());
  EXPECT_EQ(button->panGestureT()->maximumNumberOfTouches(), 1);
  auto next = std::make_shared<plat::View>(Rect{0, 100, 40, 40});
  button->showButtonView(next, host->view());
  EXPECT_FALSE(view->superview()) << "the previous view leaves";
  EXPECT_EQ(button->buttonView(), next);
}

TEST_F(Suspend, DragsStayInsideTheScreenAndSnapToTheNearerSide) {
  pan({30, 40});
  EXPECT_EQ(view->frame().origin.x, 6) << "left half snaps left";
  // It follows the finger once the pan has begun (the recogniser's start distance is not moved).
  EXPECT_GT(view->center().y, 345);
  EXPECT_LE(view->center().y, 365);

  pan({200, 0});
  EXPECT_EQ(view->frame().origin.x, screenWidth() - 50 - 6) << "right half snaps right";

  // Up past the 20-point top rule: the view stops at its last allowed place.
  pan({0, -600});
  EXPECT_GT(view->center().y, 25 + 20);
  EXPECT_LT(view->center().y, 25 + 20 + 60);
  // Down past the bottom and right past the edge: never beyond the screen.
  pan({0, 2000});
  EXPECT_LE(view->frame().origin.y + 50, plat::Screen::main().bounds().size.height);

  // A centre exactly in the middle snaps right.
  view->setCenter({screenWidth() / 2, 300});
  pan({0, 30});
  EXPECT_EQ(view->frame().origin.x, screenWidth() - 50 - 6);
}

TEST_F(Suspend, TuckingTimerRunsOnceForStyleOne) {
  button->setSuspendButtonMoveToEdgeStyle(1);
  const auto timer = button->timerNoInteractive();
  button->setSuspendButtonMoveToEdgeStyle(1);
  EXPECT_EQ(button->timerNoInteractive(), timer) << "the same style twice starts no second timer";

  time.advance(std::chrono::seconds(29));
  plat::RunLoop::runUntilIdle();
  EXPECT_EQ(view->center().x, 65);
  time.advance(std::chrono::seconds(1));
  plat::RunLoop::runUntilIdle();
  ui.runAnimations();
  EXPECT_EQ(view->center().x, screenWidth()) << "tucked half beyond the right edge";

  button->setSuspendButtonMoveToEdgeStyle(0);
  EXPECT_FALSE(button->hasTimer());
  EXPECT_FALSE(timer->isValid());
  view->setCenter({65, 325});
  time.advance(std::chrono::seconds(60));
  plat::RunLoop::runUntilIdle();
  EXPECT_EQ(view->center().x, 65);

  button->clearButtonView();
  button->moveToEdge();  // no managed view in a parent: nothing breaks
  EXPECT_FALSE(view->superview());
}

TEST_F(Suspend, HiddenWishGatesAppearAndDisappear) {
  button->setHidden(true);
  EXPECT_TRUE(view->isHidden());
  button->appear();
  EXPECT_TRUE(view->isHidden());
  button->setHidden(false);
  EXPECT_FALSE(view->isHidden());
  button->disappear();
  EXPECT_TRUE(view->isHidden());
  button->appear();
  EXPECT_FALSE(view->isHidden());
}

}  // namespace
