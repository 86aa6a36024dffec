/*
 * Holds two list pages side by side in a paged scroll view and keeps the segment control, the
 * scroll offset and currentIndex_ in step. A tap on the control scrolls to the page; a drag moves
 * the control's marker and selection along with the finger. Both paths end in showViewAtIndex,
 * which records the index and builds that list page on first use. The control must exist before
 * the scroll view, and the scroll view before a list page, whose frame is taken from it.
 */
#include "social/forum/sections/MyGroupViewController.h"

#include <cmath>

#include "platform/ui/Color.h"
#include "platform/ui/Shared.h"
#include "social/forum/common/ForumComponentHelper.h"
#include "social/forum/sections/MyAllGroupViewController.h"
#include "social/forum/sections/MyManageGroupViewController.h"

// Drops the delegate in case the scroll view is held longer than this page. The pointer is null if
// the content was not built.
MyGroupViewController::~MyGroupViewController() {
  if (contentScrollView_) contentScrollView_->setDelegate(std::weak_ptr<plat::ScrollViewDelegate>());
}

void MyGroupViewController::initContentView() {
  ForumBaseViewController::initContentView();
  createSegmentControl();
  createContentScrollView();
}

void MyGroupViewController::createSegmentControl() {
  const double W = view()->frame().width();
  segmentControl_ = std::make_shared<QYVSegmentedControl>(plat::Rect{0, 0, W, kSegmentHeight}, 2);
  segmentControl_->setDelegate(std::static_pointer_cast<QYVSegmentedControlDelegate>(plat::shared(this)));
  segmentControl_->setTitleArray({ForumComponentHelper::localizedString(kFollowTitleKey),
                                  ForumComponentHelper::localizedString(kManageTitleKey)});
  view()->addSubview(segmentControl_);
}

void MyGroupViewController::createContentScrollView() {
  const double W = view()->frame().width();
  double H = view()->frame().height() - kSegmentHeight - kTopHeight;
  // The tab bar takes its share of the height only when it stays visible after the push.
  if (!hidesBottomBarWhenPushed()) H -= kTabBarHeight;
  contentScrollView_ = std::make_shared<plat::ScrollView>(plat::Rect{0, kSegmentHeight, W, H});
  contentScrollView_->setBackgroundColor(plat::Color::clearColor());
  contentScrollView_->setDelegate(std::static_pointer_cast<plat::ScrollViewDelegate>(plat::shared(this)));
  contentScrollView_->setShowsHorizontalScrollIndicator(false);
  contentScrollView_->setShowsVerticalScrollIndicator(false);
  contentScrollView_->setContentSize({2 * W, H});
  contentScrollView_->setPagingEnabled(true);
  contentScrollView_->setBounces(false);
  view()->addSubview(contentScrollView_);
  // Has to wait until the scroll view is in place, because building the first list page adds its
  // view there. The second page is left until it is asked for.
  showViewAtIndex(0);
  currentIndex_ = 0;
}

// Keeps the order for child controllers: parent first, then the view, and the did-move call last.
// Asking for the page's view may load it, and with it start the list's first refresh.
void MyGroupViewController::addListPage(const plat::ViewControllerPtr& page, double x) {
  addChildViewController(page);
  const auto size = contentScrollView_->frame().size;
  page->view()->setFrame({x, 0, size.width, size.height});
  contentScrollView_->addSubview(page->view());
  page->didMoveToParentViewController(this);
}

const std::shared_ptr<MyAllGroupViewController>& MyGroupViewController::allGroupViewController() {
  if (!allGroupViewController_) {
    allGroupViewController_ = std::make_shared<MyAllGroupViewController>();
    addListPage(allGroupViewController_, 0);
  }
  return allGroupViewController_;
}

// Built on first call and kept from then on. It lies one scroll-view width to the right, and needs
// contentScrollView_ to exist. Callers such as showViewAtIndex use it just for the building and
// ignore the result.
const std::shared_ptr<MyManageGroupViewController>& MyGroupViewController::manageGroupViewController() {
  if (!manageGroupViewController_) {
    manageGroupViewController_ = std::make_shared<MyManageGroupViewController>();
    addListPage(manageGroupViewController_, contentScrollView_->frame().width());
  }
  return manageGroupViewController_;
}

void MyGroupViewController::showViewAtIndex(long index) {
  currentIndex_ = index;
  if (index == 0)
    allGroupViewController();
  else if (index == 1)
    manageGroupViewController();
}

// The offset is index times width, so index 1 on a 320-point page scrolls to 320. The page is
// built at once, without waiting for the animation.
void MyGroupViewController::segmentedControlDidChangeToIndex(QYVSegmentedControl&, long long index) {
  contentScrollView_->setContentOffset({static_cast<double>(index) * contentScrollView_->frame().width(), 0},
                                       true);
  showViewAtIndex(static_cast<long>(index));
}

void MyGroupViewController::scrollViewDidScroll(plat::ScrollView& scrollView) {
  if (&scrollView != contentScrollView_.get() || !segmentControl_) return;
  const double contentWidth = scrollView.contentSize().width;
  const double s = segmentControl_->frame().width();
  if (contentWidth > 0) {
    auto frame = segmentControl_->scrollImageView()->frame();
    // The content is two pages wide, so a full swipe moves the marker by half the control: at 320
    // points wide, offset 0 puts its left edge at 80 and offset 320 at 240.
    frame.origin.x = scrollView.contentOffset().x / contentWidth * s + 0.25 * s;
    segmentControl_->scrollImageView()->setFrame(frame);
  }
  // Limited to drags, so the animated scroll after a tap does not change the selection on its way.
  // Rounding switches at the halfway point: offset 160 of 320 gives 0.5, which rounds to 1.
  if (scrollView.isDragging() && scrollView.frame().width() > 0) {
    const float quotient = static_cast<float>(scrollView.contentOffset().x / scrollView.frame().width());
    segmentControl_->setSelectIndex(static_cast<long long>(std::round(quotient)));
  }
}

void MyGroupViewController::scrollViewDidEndDecelerating(plat::ScrollView& scrollView) {
  if (&scrollView != contentScrollView_.get() || scrollView.bounds().width() <= 0) return;
  // Paging brings the scroll to rest on a page boundary, so offset 320 at width 320 gives index 1.
  // This is where a swipe, as opposed to a tap, builds the second page.
  showViewAtIndex(static_cast<long>(scrollView.contentOffset().x / scrollView.bounds().width()));
}

// Passes the refresh on to the visible list alone; the other one is neither refreshed nor built by
// it.
void MyGroupViewController::refreshTableView() {
  if (currentIndex_ == 0)
    allGroupViewController()->refreshTableView();
  else if (currentIndex_ == 1)
    manageGroupViewController()->refreshTableView();
}

void MyGroupViewController::changeIndex(long index) {
  view();  // the host may switch the tab before it shows the page
  if (!segmentControl_) return;
  segmentControl_->setSelectIndex(index);
  // Calls the delegate method directly, so the scrolling and the page building do not depend on
  // setSelectIndex reporting the change. The index should be 0 or 1, as no page is built for
  // others.
  segmentedControlDidChangeToIndex(*segmentControl_, index);
}
