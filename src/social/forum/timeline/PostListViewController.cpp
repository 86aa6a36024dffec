#include "social/forum/timeline/PostListViewController.h"

#include "platform/ui/Color.h"
#include "platform/ui/Shared.h"
#include "social/forum/common/ForumComponentHelper.h"
#include "social/forum/post/MyPostListViewController.h"
#include "social/forum/timeline/ForumPagedIndicator.h"
#include "social/forum/timeline/MyThreadJoinPostListViewController.h"

PostListViewController::~PostListViewController() {
  if (contentScrollView_) contentScrollView_->setDelegate({});
}

void PostListViewController::initContentView() {
  ForumBaseViewController::initContentView();
  createSegmentControl();
  createContentScrollView();
}

void PostListViewController::createSegmentControl() {
  segmentControl_ =
      std::make_shared<QYVSegmentedControl>(plat::Rect{0, 0, view()->frame().width(), kSegmentHeight}, 2);
  segmentControl_->setDelegate(std::static_pointer_cast<QYVSegmentedControlDelegate>(plat::shared(this)));
  view()->addSubview(segmentControl_);
  segmentControl_->setTitleArray(
      {ForumComponentHelper::localizedString(kMyPostKey), ForumComponentHelper::localizedString(kMyJoinKey)});
}

void PostListViewController::createContentScrollView() {
  const double W = view()->frame().width();
  const double H = view()->frame().height() - (segmentControl_->frame().height() + kTopHeight +
                                               (hidesBottomBarWhenPushed() ? 0 : kTabBarHeight));
  contentScrollView_ =
      std::make_shared<plat::ScrollView>(plat::Rect{0, segmentControl_->frame().maxY(), W, H});
  contentScrollView_->setBackgroundColor(plat::Color::clearColor());
  contentScrollView_->setDelegate(std::static_pointer_cast<plat::ScrollViewDelegate>(plat::shared(this)));
  contentScrollView_->setShowsVerticalScrollIndicator(false);
  contentScrollView_->setShowsHorizontalScrollIndicator(false);
  contentScrollView_->setContentSize({2 * W, H});
  contentScrollView_->setPagingEnabled(true);
  contentScrollView_->setBounces(false);
  view()->addSubview(contentScrollView_);

  currentIndex_ = 0;
  segmentControl_->setSelectIndex(0);
  showViewAtIndex(0);
}

void PostListViewController::placeChild(const plat::ViewControllerPtr& child, double x) {
  addChildViewController(child);
  const auto size = contentScrollView_->frame().size;
  child->view()->setFrame({x, 0, size.width, size.height});
  contentScrollView_->addSubview(child->view());
  child->didMoveToParentViewController(this);
}

const std::shared_ptr<MyPostListViewController>& PostListViewController::myPostListViewController() {
  if (!myPostListViewController_) {
    myPostListViewController_ = std::make_shared<MyPostListViewController>();
    placeChild(myPostListViewController_, 0);
  }
  return myPostListViewController_;
}

const std::shared_ptr<MyThreadJoinPostListViewController>&
PostListViewController::myThreadListViewController() {
  if (!myThreadListViewController_) {
    myThreadListViewController_ = std::make_shared<MyThreadJoinPostListViewController>();
    placeChild(myThreadListViewController_, contentScrollView_->frame().width());
  }
  return myThreadListViewController_;
}

void PostListViewController::showViewAtIndex(std::int64_t index) {
  currentIndex_ = index;
  if (index == 0)
    myPostListViewController();
  else if (index == 1)
    myThreadListViewController();
}

void PostListViewController::changeIndex(long index) {
  if (!segmentControl_) return;
  segmentControl_->setSelectIndex(index);
  segmentedControlDidChangeToIndex(*segmentControl_, index);
}

void PostListViewController::refreshTableView() {
  if (currentIndex_ == 0)
    myPostListViewController()->refreshView();
  else if (currentIndex_ == 1)
    myThreadListViewController()->refreshView();
}

void PostListViewController::segmentedControlDidChangeToIndex(QYVSegmentedControl&, long long index) {
  if (!contentScrollView_) return;
  contentScrollView_->setContentOffset({static_cast<double>(index) * contentScrollView_->frame().width(), 0},
                                       true);
  showViewAtIndex(index);
}

void PostListViewController::scrollViewDidScroll(plat::ScrollView& scrollView) {
  ForumBaseViewController::scrollViewDidScroll(scrollView);
  if (&scrollView != contentScrollView_.get() || !segmentControl_) return;
  forum_paged::followOffset(*segmentControl_, scrollView);
}

void PostListViewController::scrollViewDidEndDecelerating(plat::ScrollView& scrollView) {
  ForumBaseViewController::scrollViewDidEndDecelerating(scrollView);
  if (&scrollView != contentScrollView_.get()) return;
  if (const auto index = forum_paged::settledIndex(scrollView)) showViewAtIndex(*index);
}
