/*
 * Checks views without a screen driver: how frames, order, coordinates, hit tests, layout and
 * drawing answer to changes in the tree. The tests build small trees by hand, change them and read
 * the result back from the views. Layout and drawing are observed through subclasses that count
 * their calls, one of which also alters the tree from inside its own layout. Passes are started
 * explicitly with layoutIfNeeded and displayIfNeeded, so the order of those calls decides the
 * counts.
 */
#include <gtest/gtest.h>

#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Window.h"

using namespace plat;

namespace {

struct ResizeCase {
  const char* name;
  unsigned mask;
  Rect expected;
};

// The parent's growth, 100 across and 200 down, is split among the flexible parts in proportion to
// their old sizes. With both side margins flexible, 10 on the left and 60 on the right, the left
// gains 100 * 10 / 70. With top margin 20 and height 40 flexible, they gain 66.67 and 133.33,
// giving 86.67 and 173.33.
TEST(View, AutoresizingSharesTheChangeAmongFlexibleParts) {
  // A 100 × 100 parent holding a child at (10, 20, 30, 40), grown to 200 × 300.
  const ResizeCase cases[] = {
      {"none", kAutoresizingNone, {{10, 20}, {30, 40}}},
      {"flexible width", kFlexibleWidth, {{10, 20}, {130, 40}}},
      {"flexible left margin", kFlexibleLeftMargin, {{110, 20}, {30, 40}}},
      {"flexible size", kFlexibleSize, {{10, 20}, {130, 240}}},
      {"left and right margins",
       kFlexibleLeftMargin | kFlexibleRightMargin,
       {{10 + 100.0 * 10 / 70, 20}, {30, 40}}},
      {"top margin and height",
       kFlexibleTopMargin | kFlexibleHeight,
       {{10, 86.666666666666671}, {30, 173.33333333333334}}},
      {"all", kFlexibleSize | kFlexibleMargins, {{20, 60}, {60, 120}}},
  };
  for (const auto& c : cases) {
    auto parent = std::make_shared<View>(Rect{{0, 0}, {100, 100}});
    auto child = std::make_shared<View>(Rect{{10, 20}, {30, 40}});
    child->setAutoresizingMask(c.mask);
    // The child has to be in the parent before the parent grows, since the change of the parent's
    // size is what resizes it.
    parent->addSubview(child);
    parent->setFrame({{0, 0}, {200, 300}});
    const Rect f = child->frame();
    EXPECT_NEAR(f.x(), c.expected.x(), 1e-9) << c.name;
    EXPECT_NEAR(f.y(), c.expected.y(), 1e-9) << c.name;
    EXPECT_NEAR(f.width(), c.expected.width(), 1e-9) << c.name;
    EXPECT_NEAR(f.height(), c.expected.height(), 1e-9) << c.name;
  }
}

// The list runs from back to front: sending to the back puts a view first, bringing to the front
// puts it last.
TEST(View, SubviewOrderAndMoves) {
  auto root = std::make_shared<View>();
  auto a = std::make_shared<View>(), b = std::make_shared<View>(), c = std::make_shared<View>();
  root->addSubview(a);
  root->addSubview(b);
  root->insertSubviewBelow(c, a);
  EXPECT_EQ(root->subviews(), (std::vector<ViewPtr>{c, a, b}));
  root->bringSubviewToFront(c);
  root->sendSubviewToBack(b);
  EXPECT_EQ(root->subviews(), (std::vector<ViewPtr>{b, a, c}));
  auto other = std::make_shared<View>();
  other->addSubview(a);  // moves
  EXPECT_EQ(root->subviews(), (std::vector<ViewPtr>{b, c}));
  EXPECT_EQ(a->superview(), other);
  a->addSubview(other);  // would make a cycle: refused
  EXPECT_TRUE(other->subviews().size() == 1 && other->superview() == nullptr);
  c->setTag(7);
  EXPECT_EQ(root->viewWithTag(7), c);
  c->removeFromSuperview();
  EXPECT_EQ(c->superview(), nullptr);
}

TEST(View, ConvertsAndHitTestsThroughBoundsOriginsAndTransforms) {
  auto window = std::make_shared<Window>(Rect{{0, 0}, {320, 480}});
  window->setVisible(true);
  auto scroller = std::make_shared<View>(Rect{{0, 100}, {320, 200}});
  scroller->setBounds({{0, 50}, {320, 200}});  // shows content from y = 50
  auto inner = std::make_shared<View>(Rect{{10, 60}, {40, 40}});
  window->addSubview(scroller);
  scroller->addSubview(inner);
  // A null target means window coordinates. The scroller's bounds begin at 50 and its frame at
  // 100, so y = 60 inside it lands at 60 - 50 + 100 = 110.
  EXPECT_EQ(inner->convertPointTo({0, 0}, nullptr), (Point{10, 110}));
  EXPECT_EQ(inner->convertPointFrom({15, 115}, window.get()), (Point{5, 5}));
  // The window's (20, 120) is (20, 70) in the scroller's content, inside inner, which spans y 60
  // to 100. Hidden or closed to interaction, inner is passed over and the scroller behind it
  // answers.
  EXPECT_EQ(window->hitTest({20, 120}), inner);
  inner->setHidden(true);
  EXPECT_EQ(window->hitTest({20, 120}), scroller);
  inner->setHidden(false);
  inner->setUserInteractionEnabled(false);
  EXPECT_EQ(window->hitTest({20, 120}), scroller);

  auto turned = std::make_shared<View>(Rect{{100, 100}, {100, 50}});
  turned->setTransform(AffineTransform::scale(2, 2));
  // Scaling works about the centre, (150, 125), which stays put: 200 x 100 around it begins at
  // (50, 75).
  EXPECT_EQ(turned->frame(), (Rect{{50, 75}, {200, 100}}));
}

// Counts the passes that reach the view and does no layout or drawing of its own.
class Recording : public View {
 public:
  using View::View;
  void layoutSubviews() override { ++layouts; }
  void drawRect(const Rect&) override { ++draws; }
  int layouts = 0;
  int draws = 0;
};

TEST(View, LayoutAndDisplayRunOnceForMarkedViews) {
  auto v = std::make_shared<Recording>(Rect{{0, 0}, {10, 10}});
  // A new view starts out marked, so the first call lays it out and the second finds nothing to
  // do. Drawing below follows the same rule.
  v->layoutIfNeeded();
  v->layoutIfNeeded();
  EXPECT_EQ(v->layouts, 1);
  v->setFrame({{0, 0}, {20, 10}});  // a new size marks it
  v->layoutIfNeeded();
  EXPECT_EQ(v->layouts, 2);
  v->setFrame({{5, 0}, {20, 10}});  // a move does not
  v->layoutIfNeeded();
  EXPECT_EQ(v->layouts, 2);
  v->displayIfNeeded();
  v->setNeedsDisplay();
  v->displayIfNeeded();
  EXPECT_EQ(v->draws, 2);
}

// A layout that rearranges the tree under way: the pass walks the subviews as they stood when it
// reached their parent, holds a removed one until it is done, and leaves a new one to the next pass.
class Rearranging : public Recording {
 public:
  using Recording::Recording;
  void layoutSubviews() override {
    Recording::layoutSubviews();
    // The changes are made to the parent's list, so without a parent there is nothing to
    // rearrange.
    if (!superview()) return;
    if (const auto doomed = victim.lock()) doomed->removeFromSuperview();
    if (added) superview()->addSubview(added);
    if (other) other->layoutIfNeeded();
  }
  // Weak, so that this view does not keep the victim alive and the test can see it released after
  // the pass.
  std::weak_ptr<View> victim;
  std::shared_ptr<Recording> added;
  std::shared_ptr<View> other;
};

TEST(View, LayoutWalksTheSubviewsAsTheyStoodWhenTheTreeChangesUnderWay) {
  auto parent = std::make_shared<View>(Rect{{0, 0}, {10, 10}});
  auto first = std::make_shared<Rearranging>(Rect{{0, 0}, {5, 5}});
  auto removed = std::make_shared<Recording>(Rect{{0, 0}, {5, 5}});
  auto grandchild = std::make_shared<Recording>(Rect{{0, 0}, {1, 1}});
  removed->addSubview(grandchild);
  first->victim = removed;
  first->added = std::make_shared<Recording>(Rect{{0, 0}, {5, 5}});
  first->other = std::make_shared<View>(Rect{{0, 0}, {5, 5}});
  auto otherChild = std::make_shared<Recording>(Rect{{0, 0}, {1, 1}});
  first->other->addSubview(otherChild);
  parent->addSubview(first);
  parent->addSubview(removed);
  // Watches the removed view without owning it; expiry shows that the pass let go of its own hold
  // as well.
  const std::weak_ptr<View> gone = removed;
  removed.reset();  // held by its parent only, until the first child's layout takes it out

  parent->layoutIfNeeded();
  EXPECT_EQ(first->layouts, 1);
  EXPECT_TRUE(gone.expired());
  EXPECT_EQ(grandchild->layouts, 1);  // walked with the view that held it
  EXPECT_EQ(otherChild->layouts, 1);  // the tree laid out inside the pass
  EXPECT_EQ(first->added->layouts, 0);
  // What is left is first and the view it added; the added one was not laid out until the next
  // pass.
  ASSERT_EQ(parent->subviews().size(), 2u);
  parent->layoutIfNeeded();
  EXPECT_EQ(first->added->layouts, 1);
}

TEST(ImageView, MissingImageKeepsItsNameAndSizesToZero) {
  ImageView view(Image::named("no_such_picture.png"));
  EXPECT_TRUE(view.image().isEmpty());
  EXPECT_EQ(view.image().name(), "no_such_picture.png");
  EXPECT_EQ(view.sizeThatFits({}), (Size{0, 0}));
}

}  // namespace
