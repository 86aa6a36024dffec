#include "im/ui/recent/IMDraggableBadgeView.h"

#include "im/ui/recent/RecentTestSupport.h"
#include "platform/ui/AnimationCenter.h"

namespace {

using Strings = std::vector<std::string>;

class IMDraggableBadgeViewTest : public RecentTest {
 protected:
  void SetUp() override {
    RecentTest::SetUp();
    start();
  }
  // Puts a finger on the row's badge and starts the drag (the first 12 points start the pan).
  std::shared_ptr<IMDraggableBadgeView> grab(long row) {
    const auto badge = cell(row)->draggableBadgeView();
    EXPECT_TRUE(ui->press(badge)) << ui->lastFailure();
    home = ui->fingerLocation();
    ui->moveFinger({home.x - 6, home.y});
    ui->moveFinger({home.x - 12, home.y});
    start_ = ui->fingerLocation();
    return badge;
  }
  // Moves the finger so that the badge is `dx` points left of home.
  void to(double dx) {
    ui->moveFinger({start_.x - dx, start_.y});
    ui->settle();
  }
  std::size_t reads(const std::string& id) {
    drain(plat::DispatchQueue::global());
    const auto calls = recent->calls();
    return static_cast<std::size_t>(std::count(calls.begin(), calls.end(), "read " + id));
  }

  plat::Point home, start_;
};

TEST_F(IMDraggableBadgeViewTest, ReleasedWithinSixtyPointsItSpringsBackBeyondItTheConversationIsRead) {
  person(1, 100, 3);
  open();
  auto badge = grab(0);
  ASSERT_TRUE(IMDraggableBadgeView::hasMovedBadgeView());
  EXPECT_TRUE(badge->moveBadgeBackgroundView());
  ASSERT_TRUE(badge->trailingView());
  ASSERT_TRUE(badge->moveBadgeContainerView());
  EXPECT_EQ(badge->moveBadgeView()->text(), "3");
  to(59);
  EXPECT_TRUE(badge->trailingView());
  plat::AnimationCenter::reset();
  ui->lift();
  ASSERT_FALSE(plat::AnimationCenter::shared().records().empty());
  EXPECT_STREQ(plat::AnimationCenter::shared().records().back().kind, "spring");
  EXPECT_DOUBLE_EQ(plat::AnimationCenter::shared().records().back().duration, 0.8);
  advance(0.8);
  EXPECT_FALSE(IMDraggableBadgeView::hasMovedBadgeView());
  EXPECT_FALSE(badge->moveBadgeContainerView());
  EXPECT_EQ(badge->center(), badge->pointOriginCenter());
  EXPECT_EQ(page->recentMessages()[0]->unreadMessageAmount(), 3);
  EXPECT_EQ(reads("p1"), 0u);

  badge = grab(0);
  to(61);
  ui->lift();
  EXPECT_FALSE(IMDraggableBadgeView::hasMovedBadgeView());
  EXPECT_EQ(badge->center(), badge->pointOriginCenter());
  EXPECT_EQ(page->recentMessages()[0]->unreadMessageAmount(), 0);
  EXPECT_TRUE(cell(0)->badgeView()->isHidden());
  EXPECT_EQ(reads("p1"), 1u);
}

TEST_F(IMDraggableBadgeViewTest, TheConnectorStaysBrokenOncePulledBeyondSixtyPoints) {
  person(1, 100, 3);
  open();
  const auto badge = grab(0);
  to(30);
  ASSERT_TRUE(badge->trailingView());
  // The connector joins home to the copy and thins as it moves away.
  EXPECT_DOUBLE_EQ(
      badge->trailingView()->r1,
      std::min(cell(0)->badgeView()->frame().size.width, cell(0)->badgeView()->frame().size.height) / 3 -
          30.0 / 20);
  to(70);
  EXPECT_FALSE(badge->trailingView());
  to(30);
  EXPECT_FALSE(badge->trailingView());
  ui->lift();
  advance(0.8);
  EXPECT_EQ(page->recentMessages()[0]->unreadMessageAmount(), 3);
  EXPECT_EQ(reads("p1"), 0u);
}

TEST_F(IMDraggableBadgeViewTest, OneDragAtATimeNoneAtZeroAndAnInterruptedDragFreesTheNext) {
  person(1, 100, 3);
  person(2, 90, 4);
  person(3, 80, 0);
  open();
  EXPECT_FALSE(cell(2)->isBadgeDragEnabled());
  EXPECT_FALSE(cell(2)->draggableBadgeView()->gestureRecognizerShouldBegin(
      *cell(2)->draggableBadgeView()->panGestureRecognizer()));

  const auto first = grab(0);
  const auto other = cell(1)->draggableBadgeView();
  EXPECT_FALSE(other->gestureRecognizerShouldBegin(*other->panGestureRecognizer()));

  // The dragged row leaves the screen: the drag is over and the next one may start.
  first->removeFromSuperview();
  EXPECT_FALSE(IMDraggableBadgeView::hasMovedBadgeView());
  EXPECT_FALSE(first->moveBadgeBackgroundView());
  ui->lift();
  EXPECT_TRUE(other->gestureRecognizerShouldBegin(*other->panGestureRecognizer()));
}

TEST_F(IMDraggableBadgeViewTest, AReloadThatReboundsTheRowEndsTheDragSoNoOtherConversationIsMarkedRead) {
  person(1, 100, 3);
  person(2, 90, 4);
  open();
  const auto badge = grab(0);
  const auto row = cell(0);
  EXPECT_EQ(row->conversation->conversationID(), "p1");
  // A new message of p2 re-sorts and reloads the list during the drag: the dragged row is
  // re-bound to p2, and the drag is over.
  recent->tell([&](IMSObserver& o) { o.onMessageReceived(text("p2", 2, 500)); });
  ui->settle();
  EXPECT_EQ(row->conversation->conversationID(), "p2");
  EXPECT_FALSE(IMDraggableBadgeView::hasMovedBadgeView());
  to(61);
  ui->lift();
  EXPECT_EQ(reads("p1"), 0u);
  EXPECT_EQ(reads("p2"), 0u);
  EXPECT_EQ(recent->getConversation("p1")->unreadMessageAmount(), 3);
  EXPECT_NE(recent->getConversation("p2")->unreadMessageAmount(), 0);
  // The next drag works and reads what it dragged.
  grab(0);
  to(61);
  ui->lift();
  EXPECT_EQ(reads(cell(0)->conversation->conversationID()), 1u);
}

TEST(IMDraggableTrailingView, AtDistanceZeroTheOutlineHasNoAreaAndOnlyTheHomeCircleShows) {
  IMDraggableTrailingView connector(plat::Rect{0, 0, 100, 100});
  connector.startFrame = connector.moveFrame = {10, 10, 18, 18};
  connector.computeGeometry();
  EXPECT_EQ(connector.pointX, (plat::Point{19, 19}));
  EXPECT_EQ(connector.pointY, connector.pointX);
  EXPECT_DOUBLE_EQ(connector.r1, 6);
  EXPECT_DOUBLE_EQ(connector.r2, 9);
  // u = (0, 1), so the normal is (-1, 0).
  EXPECT_EQ(connector.pointA, (plat::Point{13, 19}));
  EXPECT_EQ(connector.pointB, (plat::Point{25, 19}));
  EXPECT_EQ(connector.pointD, (plat::Point{10, 19}));
  EXPECT_EQ(connector.pointC, (plat::Point{28, 19}));
  EXPECT_EQ(connector.pointO, connector.pointA);
  EXPECT_EQ(connector.pointP, connector.pointB);

  // 40 points apart along x: the home circle shrinks by 2 and the control points sit halfway.
  connector.moveFrame = {50, 10, 18, 18};
  connector.computeGeometry();
  EXPECT_DOUBLE_EQ(connector.r1, 4);
  EXPECT_EQ(connector.pointA, (plat::Point{19, 23}));
  EXPECT_EQ(connector.pointO, (plat::Point{39, 23}));
  EXPECT_EQ(connector.pointD, (plat::Point{59, 28}));
  EXPECT_DOUBLE_EQ(IMDraggableTrailingView::twoPointDistancePoint1({0, 0}, {3, 4}), 5);
}

}  // namespace
