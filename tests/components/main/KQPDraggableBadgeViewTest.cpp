// The badge status display rule and the draggable number badge: its numbers, layout, hit area,
// dismissal, drags that change it and the bubble's geometry.
#include <gtest/gtest.h>

#include "components/main/KQPBadgeStatus.h"
#include "components/main/KQPDraggableBadgeView.h"
#include "components/main/ShellFixture.h"
#include "platform/ui/TextMetrics.h"

namespace {

using plat::Point;

TEST(BadgeStatus, DisplayRule) {
  // The expected pair is number, then style. Type 1 gives style 1 and a number of 1 or 0 from
  // visibility alone, so the message "7" is ignored. Other types give style 0 and the leading
  // integer of the message: " +120xyz" gives 120, "abc" gives 0, "-3" stays negative. Invisible
  // gives 0.
  struct Case {
    bool visible;
    unsigned type;
    const char* message;
    KQPBadgeDisplay display;
  } cases[] = {
      {true, 1, "", {1, 1}},           {false, 1, "7", {0, 1}},  {true, 0, "12", {12, 0}},
      {true, 2, " +120xyz", {120, 0}}, {true, 0, "abc", {0, 0}}, {true, 0, "-3", {-3, 0}},
      {false, 0, "12", {0, 0}},
  };
  for (const auto& c : cases) {
    // A fresh status for each row keeps one case's values out of the next.
    KQPBadgeStatus status;
    status.setVisible(c.visible);
    status.setType(c.type);
    status.setMessage(c.message);
    EXPECT_EQ(kqp_badgeDisplay(status), c.display) << c.visible << " " << c.type << " '" << c.message << "'";
  }
}

// The badge sits on a small parent inside a shown host, so touches travel through the real window.
// Tests give points in the badge's own coordinates, and press, move and lift must follow each
// other in that order because they share one finger.
class DraggableBadge : public ShellTest {
 protected:
  DraggableBadge() {
    start();
    ui.show(host);
    // The size gives a parent centre of (50, 24.5), which the layout test uses in its numbers.
    parent = std::make_shared<plat::View>(plat::Rect{0, 200, 100, 49});
    host->view()->addSubview(parent);
    badge = KQPDraggableBadgeView::initWithParentView(parent);
    // The badge speaks for page and not for the host that shows it, so the tests can tell whose
    // controller is sent with an event.
    badge->setCurrentViewController(page);
    // A badge at 0 is hidden and takes no touches, so it starts with 1.
    badge->kqp_setNotifyNum(1);
    window->layoutPass();
  }

  // One finger, in the badge's coordinates.
  void press(Point at) {
    // The conversion below uses the badge's current frame, so outstanding layout must be done
    // first.
    window->layoutPass();
    // A new identifier for every press keeps one gesture from being taken for the continuation of
    // the last.
    finger = std::make_shared<plat::Touch>(nextTouch++, badge->convertPointTo(at, nullptr),
                                           plat::Clock::current().monotonic());
    window->sendTouches(plat::TouchPhase::Began, {finger});
  }
  void move(Point to) {
    finger->moveTo(badge->convertPointTo(to, nullptr), plat::Clock::current().monotonic(),
                   plat::TouchPhase::Moved);
    window->sendTouches(plat::TouchPhase::Moved, {finger});
    window->layoutPass();
  }
  // The touch is updated to its end point before it is sent, and settling lets the spring-back or
  // the dismissal finish.
  void lift(Point at) {
    finger->moveTo(badge->convertPointTo(at, nullptr), plat::Clock::current().monotonic(),
                   plat::TouchPhase::Ended);
    window->sendTouches(plat::TouchPhase::Ended, {finger});
    settle();
  }
  // Taken from the badge's bounds, not from the front view, which moves away during a drag.
  Point centre() const { return badge->bounds().center(); }
  // Builds a handler's answer. The controller says which page the answer is for, and yes = false
  // is an explicit refusal, unlike an empty answer.
  plat::Value agree(const plat::ViewControllerPtr& controller, bool yes = true) const {
    return plat::Value::dictionary(
        {{KQPEventHandlerDraggableBadgeCurrentViewControllerParamKey, plat::Value(controller)},
         {KQPEventHandlerDraggableBadgeShouldDisappearParamKey, yes}});
  }
  // The shape layer object exists even when no bubble is drawn, so being attached to the badge's
  // layer is what counts as shown.
  bool bubbleShown() const {
    auto shape = badge->bubbleShapeLayer();
    return shape->superlayer().get() == badge->layerPtr().get();
  }

  std::shared_ptr<plat::ViewController> host = std::make_shared<plat::ViewController>();
  std::shared_ptr<plat::ViewController> page = std::make_shared<plat::ViewController>();
  std::shared_ptr<plat::View> parent;
  std::shared_ptr<KQPDraggableBadgeView> badge;
  plat::TouchPtr finger;
  int nextTouch = 1;
};

TEST_F(DraggableBadge, NotifyNumbers) {
  // 99 and 100 are the two sides of the limit. A negative number is treated as 0 and hides the
  // badge, and style 1 shows "N" whatever the number.
  struct Case {
    long number;
    int style;
    const char* text;
    bool hidden;
  } cases[] = {{0, 0, "0", true},    {-4, 0, "0", true},     {1, 0, "1", false},
               {99, 0, "99", false}, {100, 0, "99+", false}, {100, 1, "N", false}};
  for (const auto& c : cases) {
    badge->kqp_setNotifyNum(c.number, c.style);
    // The fallback text separates a badge without text from one whose text is "0".
    EXPECT_EQ(badge->badgeText().value_or("<none>"), c.text) << c.number;
    EXPECT_EQ(badge->frontView()->text(), c.text) << c.number;
    EXPECT_EQ(badge->isHidden(), c.hidden) << c.number;
  }
}

TEST_F(DraggableBadge, LayoutFromTextMarginAndAdjustment) {
  auto bare = KQPDraggableBadgeView::initWithParentView(parent);
  bare->layoutIfNeeded();
  // No text: a 16 x 16 square whose centre is 4 points right of the parent's centre.
  EXPECT_EQ(bare->bounds().size, (plat::Size{16, 16}));
  // Text padding is 8 wide and the height 16, so x = (100 - 8) / 2 + 16 / 2 = 54. y = (49 - 16) /
  // 2 + 8 = 24.5, rounded up to 25.
  EXPECT_EQ(bare->center(), (Point{54, 25}));

  bare->setBadgeText("123");
  bare->setBadgeStrokeMargin(1);
  bare->setBadgePositionAdjustment({10, -10});
  bare->layoutIfNeeded();
  const double t = plat::TextMetrics::width("123", bare->badgeTextFont());
  // A stroke margin of 1 adds 4 to both sizes: the width is text + 8 + 4 and the height 16 + 4 =
  // 20.
  const double w1 = t + 8 + 4, h = 20;
  // The badge is never narrower than it is high, so a short text still gets a full 20.
  EXPECT_DOUBLE_EQ(bare->bounds().size.width, std::ceil(std::max(w1, h)));
  EXPECT_DOUBLE_EQ(bare->bounds().size.height, h);
  // The left edge comes from w1, but half of the larger of w1 and h is added. With a text 20 wide,
  // w1 = 32 and x = 10 + 34 + 16 = 60.
  EXPECT_DOUBLE_EQ(bare->center().x, std::ceil(10 + (100 - w1) / 2 + std::max(w1, h) / 2));
  // -10 + 14.5 + 10 = 14.5, rounded up to 15.
  EXPECT_DOUBLE_EQ(bare->center().y, std::ceil(-10 + (49 - h) / 2 + h / 2));
  EXPECT_EQ(bare->backView()->center(), bare->bounds().center());
}

TEST_F(DraggableBadge, HitAreaIsAtLeast43By26AroundASmallFrontView) {
  const auto& front = badge->frontView();
  // The area reaches 5 points past the front view on each side. Below 33 points that gives less
  // than 43, so the minimum width is what the points below measure.
  ASSERT_LT(front->bounds().size.width, 33);
  const auto at = [&](Point inFront) { return badge->hitTest(front->convertPointTo(inFront, badge.get())); };
  EXPECT_EQ(at({-4.9, -4.9}), badge);
  EXPECT_EQ(at({37.9, 20.9}), badge);  // 43 x 26 from (-5, -5)
  // The right edge lies at -5 + 43 = 38 and the bottom edge at -5 + 26 = 21. These two points are
  // just beyond them.
  EXPECT_NE(at({38.1, 5}), badge);
  EXPECT_NE(at({5, 21.1}), badge);
  badge->setAlpha(0.005);
  EXPECT_EQ(at({5, 5}), nullptr) << "a nearly transparent badge leaves the touch to the views beneath";
  // Opacity is restored first, so that hiding alone explains the next miss.
  badge->setAlpha(1);
  badge->setHidden(true);
  EXPECT_EQ(at({5, 5}), nullptr);
}

TEST_F(DraggableBadge, DismissalNeedsAnAgreeingAnswerForThisPageAndTheDistance) {
  // The distances 55 and 54 enclose the limit: 55 dismisses, 54 does not. The 80-point rows are
  // far enough, so the answer alone keeps the badge.
  struct Case {
    const char* what;
    bool answerForThisPage;
    bool yes;
    double distance;
    bool dismissed;
  } cases[] = {
      {"agreed and far enough", true, true, 55, true},  {"agreed but too close", true, true, 54, false},
      {"a plain tap still asks", true, true, 0, false}, {"another page's controller", false, true, 80, false},
      {"answered NO", true, false, 80, false},
  };
  auto other = std::make_shared<plat::ViewController>();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    recorder()->events.clear();
    // Shows the badge again, since the first row dismissed it.
    badge->kqp_setNotifyNum(3);
    window->layoutPass();
    recorder()->disappearAnswer = agree(c.answerForThisPage ? page : other, c.yes);
    const Point from = centre();
    press(from);
    // At distance 0 no move is sent, which makes the gesture a plain tap.
    if (c.distance > 0) move({from.x + c.distance, from.y});
    lift({from.x + c.distance, from.y});
    EXPECT_EQ(badge->isHidden(), c.dismissed);
    ASSERT_GE(recorder()->count("shouldDisappear"), 1);
    // The first recorded event is the question itself, and it must carry the badge's own page
    // whichever controller the answer names.
    EXPECT_EQ(recorder()
                  ->events.front()
                  .param[KQPEventHandlerDraggableBadgeCurrentViewControllerParamKey]
                  .asObject(),
              page);
    EXPECT_EQ(recorder()->count("willDisappear"), c.dismissed ? 1 : 0);
    EXPECT_EQ(recorder()->count("didDisappear"), c.dismissed ? 1 : 0);
    EXPECT_FALSE(badge->isDragging());
    EXPECT_EQ(badge->frontView()->center(), badge->originalFrontViewCenter()) << "back at its place";
  }
  // No handler answers at all: springs back.
  recorder()->disappearAnswer = {};
  badge->kqp_setNotifyNum(3);
  press(centre());
  // 70 points is beyond the limit of 55, so the missing answer is the reason for the spring-back.
  move({centre().x + 70, centre().y});
  lift({centre().x + 70, centre().y});
  EXPECT_FALSE(badge->isHidden());
}

TEST_F(DraggableBadge, TextAndAdjustmentArrivingDuringADragWaitForItsEnd) {
  // Springing back shows the stored text.
  press(centre());
  // 20 points is too short to dismiss, so lifting will spring the badge back.
  move({centre().x + 20, centre().y});
  badge->kqp_setNotifyNum(7);
  badge->setBadgePositionAdjustment({5, -10});
  EXPECT_EQ(badge->frontView()->text(), "1");
  // The adjustment waits as well; applying it now would shift the badge under the finger.
  EXPECT_EQ(badge->badgePositionAdjustment(), (Point{0, 0}));
  lift({centre().x + 20, centre().y});
  EXPECT_EQ(badge->frontView()->text(), "7");
  // Once shown, the stored text is cleared, so a later drag cannot bring it back.
  EXPECT_FALSE(badge->storedBadgeText());
  EXPECT_EQ(badge->badgePositionAdjustment(), (Point{5, -10}));

  // A dismissal keeps it stored.
  recorder()->disappearAnswer = agree(page);
  // The new text and adjustment changed the layout, so it has to run before the centre is read.
  window->layoutPass();
  const Point from = centre();
  press(from);
  // 60 points with an agreeing answer is a dismissal.
  move({from.x + 60, from.y});
  badge->kqp_setNotifyNum(9);
  lift({from.x + 60, from.y});
  EXPECT_TRUE(badge->isHidden());
  // "7" was the last text applied; the 9 that arrived during the drag must not appear on a badge
  // that is going away.
  EXPECT_EQ(badge->frontView()->text(), "7");
  EXPECT_EQ(badge->storedBadgeText().value_or(""), "9");
}

TEST_F(DraggableBadge, BubbleStretchesBreaksAndStaysBroken) {
  const Point from = centre();
  press(from);
  // Dragging begins with the touch itself, before any move.
  EXPECT_TRUE(badge->isDragging());
  EXPECT_EQ(badge->frontView()->layer().animationKeys(),
            (std::vector<std::string>{"myCircleAnimation", "scaleXAnimation", "scaleYAnimation"}));
  move({from.x + 20, from.y});
  // The first move removes the animations of the press, so they do not compete with the finger for
  // the front view.
  EXPECT_TRUE(badge->frontView()->layer().animationKeys().empty());
  EXPECT_FALSE(badge->backView()->isHidden());
  EXPECT_TRUE(bubbleShown());
  EXPECT_EQ(badge->bubbleShapeLayer()->path().elements.size(), 6u);

  // One point past the limit of 55 breaks the bubble, which hides the fixed end and detaches the
  // shape.
  move({from.x + 56, from.y});
  EXPECT_TRUE(badge->backView()->isHidden());
  EXPECT_FALSE(bubbleShown());
  move({from.x + 10, from.y});
  EXPECT_TRUE(badge->backView()->isHidden()) << "once broken, the bubble stays broken";
  EXPECT_FALSE(bubbleShown());
  lift({from.x + 10, from.y});
  EXPECT_FALSE(bubbleShown());
}

TEST_F(DraggableBadge, BubblePointsForOneMove) {
  const Point from = centre();
  ASSERT_EQ(badge->backView()->center(), from);
  press(from);
  // The distance stays below 55, so the bubble is still whole and its points are current.
  move({from.x + 30, from.y + 40});  // 50 points away: cos 0.6, sin 0.8
  const auto& b = badge->bubble();
  // The moving end's radius is half the shorter side of the front view.
  const double r2 =
      std::min(badge->frontView()->frame().size.width, badge->frontView()->frame().size.height) / 2;
  // The curve factor grows with the distance and reaches 0.7 at the breaking point; here 0.7 * 50
  // / 55 is about 0.636.
  const double k = 0.7 * 50 / 55;
  const Point x = from, y{from.x + 30, from.y + 40};
  // A and B lie on the fixed circle at right angles to the drag. With radius 2.5 they are 2 points
  // left and right of X and 1.5 points below and above it.
  const Point a{x.x - 2.5 * 0.8, x.y + 2.5 * 0.6}, bb{x.x + 2.5 * 0.8, x.y - 2.5 * 0.6};
  // The same construction on the moving circle, with C on B's side and D on A's side.
  const Point c{y.x + r2 * 0.8, y.y - r2 * 0.6}, d{y.x - r2 * 0.8, y.y + r2 * 0.6};
  const auto near = [](Point got, Point want, const char* name) {
    EXPECT_NEAR(got.x, want.x, 1e-4) << name;
    EXPECT_NEAR(got.y, want.y, 1e-4) << name;
  };
  EXPECT_NEAR(b.r1, 2.5, 1e-6);
  EXPECT_NEAR(b.r2, r2, 1e-9);
  near(b.pointX, x, "X");
  near(b.pointY, y, "Y");
  near(b.pointA, a, "A");
  near(b.pointB, bb, "B");
  near(b.pointC, c, "C");
  near(b.pointD, d, "D");
  // O starts from the middle of A and D and is pulled towards C by k / 2 of the way from D to C,
  // about 0.318 here. That narrows the bubble's waist as it stretches.
  near(b.pointO, {(a.x + d.x + k * (c.x - d.x)) / 2, (a.y + d.y + k * (c.y - d.y)) / 2}, "O");
  // The mirror image of O, starting between B and C and pulled towards D.
  near(b.pointP, {(bb.x + c.x + k * (d.x - c.x)) / 2, (bb.y + c.y + k * (d.y - c.y)) / 2}, "P");
  EXPECT_NEAR(badge->backView()->bounds().size.width, 5, 1e-6) << "the fixed end drawn with radius r1";
  lift({from.x + 30, from.y + 40});
}

}  // namespace
