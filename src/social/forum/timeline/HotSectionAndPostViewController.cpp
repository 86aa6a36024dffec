#include "social/forum/timeline/HotSectionAndPostViewController.h"

#include "platform/app/Device.h"
#include "platform/ui/Color.h"
#include "platform/ui/Shared.h"
#include "social/forum/common/ForumBaseTableViewController.h"
#include "social/forum/common/ForumComponentHelper.h"
#include "social/forum/common/ForumScreenFactory.h"
#include "social/forum/post/HotPostViewController.h"
#include "social/forum/post/TheSameCityPostViewController.h"
#include "social/forum/timeline/ForumPagedIndicator.h"
#include "uikit/QYVPullToRefresh.h"

namespace {

int majorVersion(const std::string& version) {
  int major = 0;
  for (const char c : version) {
    if (c < '0' || c > '9') break;
    major = major * 10 + (c - '0');
    if (major > 10000) break;
  }
  return major;
}

}  // namespace

HotSectionAndPostViewController::~HotSectionAndPostViewController() {
  if (contentScrollView_) contentScrollView_->setDelegate({});
}

void HotSectionAndPostViewController::initContentView() {
  ForumBaseViewController::initContentView();
  createSegmentControl();
  createContentScrollView();
}

void HotSectionAndPostViewController::createSegmentControl() {
  segmentControl_ =
      std::make_shared<QYVSegmentedControl>(plat::Rect{0, 0, view()->frame().width(), kSegmentHeight}, 2);
  segmentControl_->setDelegate(std::static_pointer_cast<QYVSegmentedControlDelegate>(plat::shared(this)));
  view()->addSubview(segmentControl_);
  segmentControl_->setTitleArray({ForumComponentHelper::localizedString(kHotSectionTitleKey),
                                  ForumComponentHelper::localizedString(kHotPostTitleKey)});
}

void HotSectionAndPostViewController::createContentScrollView() {
  if (majorVersion(plat::Device::current().systemVersion) >= 7)
    setAutomaticallyAdjustsScrollViewInsets(false);
  const double W = view()->frame().width();
  const double H = view()->frame().height() - segmentControl_->frame().height() - kTopHeight - kTabBarHeight +
                   (hidesBottomBarWhenPushed() ? kTabBarHeight : 0);
  contentScrollView_ =
      std::make_shared<plat::ScrollView>(plat::Rect{0, segmentControl_->frame().maxY(), W, H});
  contentScrollView_->setBackgroundColor(plat::Color::clearColor());
  contentScrollView_->setDelegate(std::static_pointer_cast<plat::ScrollViewDelegate>(plat::shared(this)));
  contentScrollView_->setShowsVerticalScrollIndicator(false);
  contentScrollView_->setShowsHorizontalScrollIndicator(false);
  contentScrollView_->setContentSize({2 * W, H});
  contentScrollView_->setPagingEnabled(true);
  contentScrollView_->setScrollEnabled(false);
  contentScrollView_->setBounces(false);
  view()->addSubview(contentScrollView_);

  showViewAtIndex(0);
  currentIndex_ = 0;
}

void HotSectionAndPostViewController::placeChild(const plat::ViewControllerPtr& child, double x) {
  addChildViewController(child);
  child->setHidesBottomBarWhenPushed(hidesBottomBarWhenPushed());
  const auto size = contentScrollView_->frame().size;
  child->view()->setFrame({x, 0, size.width, size.height});
  contentScrollView_->addSubview(child->view());
  child->didMoveToParentViewController(this);
}

const plat::ViewControllerPtr& HotSectionAndPostViewController::hotSectionViewController() {
  if (!hotSectionViewController_) {
    hotSectionViewController_ = ForumScreenFactory::create(kHotSectionClass, plat::Value::dictionary());
    if (hotSectionViewController_) placeChild(hotSectionViewController_, 0);
  }
  return hotSectionViewController_;
}

const std::shared_ptr<HotPostViewController>& HotSectionAndPostViewController::hotPostViewController() {
  if (!hotPostViewController_) {
    hotPostViewController_ = std::make_shared<HotPostViewController>();
    placeChild(hotPostViewController_, contentScrollView_->frame().width());
  }
  return hotPostViewController_;
}

const std::shared_ptr<TheSameCityPostViewController>&
HotSectionAndPostViewController::theSameCityPostViewController() {
  const auto size = contentScrollView_->frame().size;
  const plat::Rect third{2 * size.width, 0, size.width, size.height};
  if (!theSameCityPostViewController_) {
    auto child = std::make_shared<TheSameCityPostViewController>(sameCitySectionId_);
    addChildViewController(child);
    child->setCityCode(sameCityCode_);
    child->setHidesBottomBarWhenPushed(hidesBottomBarWhenPushed());
    // The view loads here (and starts the list's first load); only its table stays in the page.
    child->view()->setFrame(third);
    contentScrollView_->addSubview(child->view());
    child->view()->removeFromSuperview();
    child->didMoveToParentViewController(this);
    theSameCityPostViewController_ = std::move(child);
  }
  if (const auto table = theSameCityPostViewController_->contentTableView()) {
    table->setFrame(third);
    contentScrollView_->addSubview(table);
  }
  return theSameCityPostViewController_;
}

void HotSectionAndPostViewController::showViewAtIndex(std::int64_t index) {
  currentIndex_ = index;
  if (index == 0)
    hotSectionViewController();
  else if (index == 1)
    hotPostViewController();
  else if (index == 2)
    theSameCityPostViewController();
}

void HotSectionAndPostViewController::changeIndex(long index) {
  if (!segmentControl_) return;
  segmentControl_->setSelectIndex(index);
  segmentedControlDidChangeToIndex(*segmentControl_, index);
}

void HotSectionAndPostViewController::refreshTableView() {
  if (currentIndex_ == 0) {
    const auto& child = hotSectionViewController();
    if (auto* const indexed = dynamic_cast<ForumIndexedPage*>(child.get())) {
      indexed->refreshTableView();
    } else if (auto* const list = dynamic_cast<ForumBaseTableViewController*>(child.get())) {
      if (list->contentTableView()) QYV_beginRefreshing(*list->contentTableView());
    }
  } else if (currentIndex_ == 1) {
    hotPostViewController()->refreshTableView();
  } else if (currentIndex_ == 2) {
    if (const auto table = theSameCityPostViewController()->contentTableView()) QYV_beginRefreshing(*table);
  }
}

void HotSectionAndPostViewController::segmentedControlDidChangeToIndex(QYVSegmentedControl&,
                                                                       long long index) {
  if (!contentScrollView_) return;
  contentScrollView_->setContentOffset({static_cast<double>(index) * contentScrollView_->frame().width(), 0},
                                       true);
  showViewAtIndex(index);
}

void HotSectionAndPostViewController::scrollViewDidScroll(plat::ScrollView& scrollView) {
  ForumBaseViewController::scrollViewDidScroll(scrollView);
  if (&scrollView != contentScrollView_.get() || !segmentControl_) return;
  forum_paged::followOffset(*segmentControl_, scrollView);
}

void HotSectionAndPostViewController::scrollViewDidEndDecelerating(plat::ScrollView& scrollView) {
  ForumBaseViewController::scrollViewDidEndDecelerating(scrollView);
  if (&scrollView != contentScrollView_.get()) return;
  if (const auto index = forum_paged::settledIndex(scrollView)) showViewAtIndex(*index);
}
