/*
 * Pairs a segmented control with a paged scroll view so that touching a tab and swiping lead to
 * the same page. Both routes end in showContentViewAtIndex, which attaches a page's controller the
 * first time it is shown and scrolls to it. Scrolling feeds back through scrollViewDidScroll,
 * which moves the indicator and, during a drag, the selected tab. The views are built once both
 * the view and a non-empty controller list exist, whichever comes first.
 */
#include "uikit/QYVSegmentedViewController.h"

#include <algorithm>
#include <cmath>

#include "platform/ui/Shared.h"

void QYVSegmentedViewController::viewDidLoad() {
  if (!viewControllers_.empty()) build();
}

QYVSegmentedControlPtr QYVSegmentedViewController::segmentedControl() {
  // Loads the view if needed, since viewDidLoad is what builds the control; the result is still
  // null while there are no controllers.
  view();
  return segmentedControl_;
}

std::shared_ptr<plat::ScrollView> QYVSegmentedViewController::contentScrollView() {
  view();
  return contentScrollView_;
}

void QYVSegmentedViewController::setViewControllers(std::vector<plat::ViewControllerPtr> controllers) {
  if (controllers == viewControllers_) return;
  viewControllers_ = std::move(controllers);
  // Before loading, storing the list is enough: viewDidLoad builds from it.
  if (!isViewLoaded()) return;
  // Pages of the old list that the new one drops leave the screen; those in both are placed again
  // in the new scroll view when next shown.
  const auto children = childViewControllers();
  for (const auto& child : children) {
    child->willMoveToParentViewController(nullptr);
    if (child->isViewLoaded()) child->view()->removeFromSuperview();
    child->removeFromParentViewController();
  }
  while (!view()->subviews().empty())
    view()->subviews().back()->removeFromSuperview();
  segmentedControl_.reset();
  contentScrollView_.reset();
  if (!viewControllers_.empty()) build();
}

void QYVSegmentedViewController::build() {
  const auto v = view();
  const plat::Rect b = v->bounds();
  auto self = plat::shared(this);
  segmentedControl_ = std::make_shared<QYVSegmentedControl>(plat::Rect{{0, 0}, {b.width(), kControlHeight}},
                                                            static_cast<long long>(viewControllers_.size()));
  segmentedControl_->setDelegate(std::static_pointer_cast<QYVSegmentedControlDelegate>(self));
  // selectedIndex_ outlives a change of controllers, so the same position is selected again when
  // the new list reaches that far. This call does not notify the delegate.
  segmentedControl_->setSelectIndex(static_cast<long long>(selectedIndex_));
  v->addSubview(segmentedControl_);
  const double top = segmentedControl_->frame().maxY();
  contentScrollView_ =
      std::make_shared<plat::ScrollView>(plat::Rect{{0, top}, {b.width(), b.height() - kControlHeight}});
  contentScrollView_->setBackgroundColor(plat::Color::clearColor());
  contentScrollView_->setDelegate(std::static_pointer_cast<plat::ScrollViewDelegate>(self));
  contentScrollView_->setShowsHorizontalScrollIndicator(false);
  contentScrollView_->setShowsVerticalScrollIndicator(false);
  // One page width per controller, so 3 pages of 320 make 960. A height of 1 leaves nothing to
  // scroll vertically.
  contentScrollView_->setContentSize({b.width() * static_cast<double>(viewControllers_.size()), 1});
  contentScrollView_->setPagingEnabled(true);
  v->addSubview(contentScrollView_);
  showContentViewAtIndex(selectedIndex_);
}

void QYVSegmentedViewController::showContentViewAtIndex(std::uint64_t index) {
  if (index >= viewControllers_.size() || !contentScrollView_) return;
  selectedIndex_ = index;
  const auto& page = viewControllers_[index];
  const plat::Rect sb = contentScrollView_->bounds();
  const double x = static_cast<double>(index) * sb.width();
  // A page that is already a child keeps its place and is only scrolled to. A new one is framed in
  // content coordinates, such as x 640 for index 2 at width 320.
  if (page->parentViewController() != this) {
    page->view()->setFrame({{x, 0}, {sb.width(), sb.height()}});
    contentScrollView_->addSubview(page->view());
    addChildViewController(page);
    page->didMoveToParentViewController(this);
  }
  contentScrollView_->setContentOffset({x, 0}, true);
}

void QYVSegmentedViewController::segmentedControlDidChangeToIndex(QYVSegmentedControl&, long long index) {
  if (index >= 0) showContentViewAtIndex(static_cast<std::uint64_t>(index));
}

void QYVSegmentedViewController::scrollViewDidScroll(plat::ScrollView& scrollView) {
  if (!segmentedControl_ || viewControllers_.empty()) return;
  const double contentWidth = scrollView.contentSize().width;
  const double controlWidth = segmentedControl_->frame().width();
  const auto indicator = segmentedControl_->scrollImageView();
  if (contentWidth > 0) {
    const plat::Rect f = indicator->frame();
    // Scales the offset to the control's width and centres the indicator in its tab. With 3 pages
    // of 320, a control 320 wide and an indicator 20 wide, offset 320 gives about 106.7 + 53.3 -
    // 10 = 150, so its middle is at 160, the centre of the second tab.
    const double x = scrollView.contentOffset().x / contentWidth * controlWidth +
                     controlWidth / static_cast<double>(viewControllers_.size()) / 2 - f.width() / 2;
    indicator->setFrame({{x, f.origin.y}, f.size});
  }
  const double pageWidth = scrollView.bounds().width();
  // Limited to drags, so the scroll that follows a touched tab does not select the tabs it passes.
  if (scrollView.isDragging() && pageWidth > 0) {
    const float page = static_cast<float>(scrollView.contentOffset().x) / static_cast<float>(pageWidth);
    // Rounds to the nearer page: at width 320, offset 150 gives 0 and 170 gives 1. Pulling past
    // either end can give -1 or the page count, which setSelectIndex ignores.
    segmentedControl_->setSelectIndex(std::lround(page));
  }
}

void QYVSegmentedViewController::scrollViewDidEndDecelerating(plat::ScrollView& scrollView) {
  const double pageWidth = scrollView.bounds().width();
  if (pageWidth <= 0) return;
  // Once the swipe has settled, offset 640 at width 320 gives page 2; this is where a swiped-to
  // page gets attached and selectedIndex_ catches up.
  const double page = std::trunc(scrollView.contentOffset().x / pageWidth);
  if (page >= 0) showContentViewAtIndex(static_cast<std::uint64_t>(page));
}
