/*
 * Lays out a segment control over a horizontally paged container and keeps the two in step. A tap
 * or changeIndex scrolls the container, and a swipe moves the control through
 * forum_paged::followOffset. Both routes end in showViewAtIndex, where the subclass supplies the
 * child. The control must be built before the container, whose frame is worked out from it.
 */
#include "social/forum/timeline/ForumPagedPage.h"

#include "platform/ui/Color.h"
#include "platform/ui/Shared.h"
#include "social/forum/timeline/ForumPagedIndicator.h"

ForumPagedPage::~ForumPagedPage() {
  // contentScrollView() shares the view with callers, so it can outlive the page and must not keep
  // it as delegate.
  if (contentScrollView_) contentScrollView_->setDelegate({});
}

void ForumPagedPage::initContentView() {
  ForumBaseViewController::initContentView();
  createSegmentControl();
  createContentScrollView();
}

void ForumPagedPage::createSegmentControl() {
  const auto titles = segmentTitles();
  segmentControl_ = std::make_shared<QYVSegmentedControl>(
      plat::Rect{0, 0, view()->frame().width(), kSegmentHeight}, static_cast<long long>(titles.size()));
  segmentControl_->setDelegate(std::static_pointer_cast<QYVSegmentedControlDelegate>(plat::shared(this)));
  view()->addSubview(segmentControl_);
  segmentControl_->setTitleArray(titles);
}

void ForumPagedPage::createContentScrollView() {
  const double W = view()->frame().width();
  // For a view 667 high this leaves 667 - (44 + 64 + 49) = 510, or 559 when the bottom bar is
  // hidden.
  const double H = view()->frame().height() - (segmentControl_->frame().height() + kTopHeight +
                                               (hidesBottomBarWhenPushed() ? 0 : kTabBarHeight));
  contentScrollView_ =
      std::make_shared<plat::ScrollView>(plat::Rect{0, segmentControl_->frame().maxY(), W, H});
  contentScrollView_->setBackgroundColor(plat::Color::clearColor());
  contentScrollView_->setDelegate(std::static_pointer_cast<plat::ScrollViewDelegate>(plat::shared(this)));
  contentScrollView_->setShowsVerticalScrollIndicator(false);
  contentScrollView_->setShowsHorizontalScrollIndicator(false);
  // The content is two pages wide whatever the number of titles; configureContentScrollView runs
  // afterwards and can change that.
  contentScrollView_->setContentSize({2 * W, H});
  contentScrollView_->setPagingEnabled(true);
  contentScrollView_->setBounces(false);
  configureContentScrollView(*contentScrollView_);
  view()->addSubview(contentScrollView_);

  currentIndex_ = 0;
  segmentControl_->setSelectIndex(0);
  showViewAtIndex(0);
}

void ForumPagedPage::placeChild(const plat::ViewControllerPtr& child, double x, bool takeBottomBarSetting) {
  addChildViewController(child);
  // Passed on before the child's view is asked for, so that layout which depends on the setting,
  // as in createContentScrollView, can see it.
  if (takeBottomBarSetting) child->setHidesBottomBarWhenPushed(hidesBottomBarWhenPushed());
  const auto size = contentScrollView_->frame().size;
  child->view()->setFrame({x, 0, size.width, size.height});
  contentScrollView_->addSubview(child->view());
  child->didMoveToParentViewController(this);
}

void ForumPagedPage::changeIndex(long index) {
  // Before initContentView there is no control, and the call is ignored.
  if (!segmentControl_) return;
  segmentControl_->setSelectIndex(index);
  segmentedControlDidChangeToIndex(*segmentControl_, index);
}

void ForumPagedPage::segmentedControlDidChangeToIndex(QYVSegmentedControl&, long long index) {
  if (!contentScrollView_) return;
  contentScrollView_->setContentOffset({static_cast<double>(index) * contentScrollView_->frame().width(), 0},
                                       true);
  // The child is requested at once, while the animated scroll is still running, so the page
  // sliding in isn't blank.
  showViewAtIndex(index);
}

void ForumPagedPage::scrollViewDidScroll(plat::ScrollView& scrollView) {
  ForumBaseViewController::scrollViewDidScroll(scrollView);
  // Scroll events from any view but the container go to the base class only.
  if (&scrollView != contentScrollView_.get() || !segmentControl_) return;
  forum_paged::followOffset(*segmentControl_, scrollView);
}

void ForumPagedPage::scrollViewDidEndDecelerating(plat::ScrollView& scrollView) {
  ForumBaseViewController::scrollViewDidEndDecelerating(scrollView);
  if (&scrollView != contentScrollView_.get()) return;
  // A container without width gives no index, and the current position stays.
  if (const auto index = forum_paged::settledIndex(scrollView)) showViewAtIndex(*index);
}
