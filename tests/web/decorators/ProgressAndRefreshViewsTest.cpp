#include "DecoratorFixture.h"
#include "web/decorators/KQPRefreshOverlayView.h"
#include "web/decorators/KQPWebLoadingView.h"

namespace {

class ProgressAndRefreshViewsTest : public DecoratorTest {};

TEST_F(ProgressAndRefreshViewsTest, TheStripPaintsItselfInItsTint) {
  auto strip = std::make_shared<QYVWebLoadingView>(plat::Rect{{0, 0}, {320, 2}});
  strip->setTintColor(plat::Color::orangeColor());
  EXPECT_EQ(strip->backgroundColor(), plat::Color::orangeColor());
  // Moving into a view of another tint repaints it too.
  auto host = std::make_shared<plat::View>();
  host->setTintColor(plat::Color::greenColor());
  auto plain = std::make_shared<KQPWebLoadingView>();
  host->addSubview(plain);
  EXPECT_EQ(plain->backgroundColor(), plat::Color::greenColor());
}

TEST_F(ProgressAndRefreshViewsTest, TheOverlayShowsItsHintAndReportsTaps) {
  auto page = std::make_shared<plat::ViewController>();
  ui.show(page);
  const auto bounds = page->view()->bounds();
  auto overlay = KQPRefreshOverlayView::initWithFrame(bounds);
  overlay->setBackgroundColor(plat::Color::whiteColor());
  page->view()->addSubview(overlay);

  // Hiding before the hint was ever shown makes the label (detached) and hides the overlay.
  overlay->showHintMessageLabel(false);
  EXPECT_TRUE(overlay->isHidden());
  EXPECT_EQ(overlay->hintMessageLabel()->superview(), nullptr);

  overlay->showHintMessageLabel(true);
  const auto hint = overlay->hintMessageLabel();
  EXPECT_FALSE(overlay->isHidden());
  EXPECT_EQ(hint->superview(), overlay);
  EXPECT_EQ(hint->text(), "轻触屏幕重新加载");
  EXPECT_EQ(hint->textColor(), plat::Color(190.0 / 255, 190.0 / 255, 190.0 / 255, 1));
  EXPECT_EQ(hint->center(), overlay->center());

  // A tap without an action does nothing; with one, it runs once per tap.
  EXPECT_TRUE(ui.tap(overlay));
  int reloads = 0;
  overlay->setTouchAction([&] { ++reloads; });
  EXPECT_TRUE(ui.tap(overlay));
  EXPECT_EQ(reloads, 1);
  ASSERT_TRUE(overlay->tapGestureRecognizer());

  overlay->showHintMessageLabel(false);
  EXPECT_TRUE(overlay->isHidden());
  EXPECT_EQ(hint->superview(), nullptr);
  EXPECT_EQ(overlay->hintMessageLabel(), hint);  // kept while detached

  // The other families differ only in their hint text.
  EXPECT_EQ(QYVRefreshOverlayView::initWithFrame(bounds)->hintMessageLabel()->text(), "轻触屏幕重新加载");
  EXPECT_EQ(QYVPluginRefreshOverlayView::initWithFrame(bounds)->hintMessageLabel()->text(),
            "轻触屏幕重新加载");
}

}  // namespace
