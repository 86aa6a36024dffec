/*
 * Makes the children of a three-position page on demand and sends refreshes to the one showing.
 * showViewAtIndex records the position and calls its getter, which creates the child on first use
 * and places it one container width further right per position. refreshTableView goes by the
 * recorded position through the same getters, so it too can create a child. The getters read the
 * content scroll view's frame, which therefore has to be laid out by then.
 */
#include "social/forum/timeline/HotSectionAndPostViewController.h"

#include "platform/app/Device.h"
#include "social/forum/common/ForumBaseTableViewController.h"
#include "social/forum/common/ForumComponentHelper.h"
#include "social/forum/common/ForumScreenFactory.h"
#include "social/forum/post/HotPostViewController.h"
#include "social/forum/post/TheSameCityPostViewController.h"
#include "uikit/QYVPullToRefresh.h"

namespace {

// Reads the leading digits only: "10.3.1" gives 1, then 10, and stops at the dot. An empty string
// or one that starts with a letter gives 0, which counts as older than 7 below.
int majorVersion(const std::string& version) {
  int major = 0;
  for (const char c : version) {
    if (c < '0' || c > '9') break;
    major = major * 10 + (c - '0');
    // Keeps the int from overflowing on a long digit run: at most 10000 goes into the next step,
    // which yields at most 100009.
    if (major > 10000) break;
  }
  return major;
}

}  // namespace

std::vector<std::string> HotSectionAndPostViewController::segmentTitles() const {
  return {ForumComponentHelper::localizedString(kHotSectionTitleKey),
          ForumComponentHelper::localizedString(kHotPostTitleKey)};
}

void HotSectionAndPostViewController::configureContentScrollView(plat::ScrollView& scrollView) {
  if (majorVersion(plat::Device::current(&plat::DeviceFacts::systemVersion)) >= 7)
    setAutomaticallyAdjustsScrollViewInsets(false);
  scrollView.setScrollEnabled(false);
}

const plat::ViewControllerPtr& HotSectionAndPostViewController::hotSectionViewController() {
  if (!hotSectionViewController_) {
    // A null result is not remembered as an answer: the next call asks the factory again, so a
    // screen registered later is still picked up.
    hotSectionViewController_ = ForumScreenFactory::create(kHotSectionClass, plat::Value::dictionary());
    if (hotSectionViewController_) placeChild(hotSectionViewController_, 0, true);
  }
  return hotSectionViewController_;
}

const std::shared_ptr<HotPostViewController>& HotSectionAndPostViewController::hotPostViewController() {
  if (!hotPostViewController_) {
    hotPostViewController_ = std::make_shared<HotPostViewController>();
    // The offset is read once, when the child is made: a container 375 wide puts this page at x =
    // 375.
    placeChild(hotPostViewController_, contentScrollView()->frame().width(), true);
  }
  return hotPostViewController_;
}

const std::shared_ptr<TheSameCityPostViewController>&
HotSectionAndPostViewController::theSameCityPostViewController() {
  // Worked out on every call, so the table follows a changed container size; a width of 320 gives
  // x = 640.
  const auto size = contentScrollView()->frame().size;
  const plat::Rect third{2 * size.width, 0, size.width, size.height};
  if (!theSameCityPostViewController_) {
    auto child = std::make_shared<TheSameCityPostViewController>(sameCitySectionId_);
    addChildViewController(child);
    // The city has to be set before view() is called below, because loading the view starts the
    // first request.
    child->setCityCode(sameCityCode_);
    child->setHidesBottomBarWhenPushed(hidesBottomBarWhenPushed());
    // The view loads here (and starts the list's first load); only its table stays in the page.
    child->view()->setFrame(third);
    contentScrollView()->addSubview(child->view());
    child->view()->removeFromSuperview();
    child->didMoveToParentViewController(this);
    theSameCityPostViewController_ = std::move(child);
  }
  if (const auto table = theSameCityPostViewController_->contentTableView()) {
    table->setFrame(third);
    contentScrollView()->addSubview(table);
  }
  return theSameCityPostViewController_;
}

void HotSectionAndPostViewController::showViewAtIndex(std::int64_t index) {
  // Recorded even for an index without a child; refreshTableView then does nothing.
  currentIndex_ = index;
  if (index == 0)
    hotSectionViewController();
  else if (index == 1)
    hotPostViewController();
  else if (index == 2)
    theSameCityPostViewController();
}

void HotSectionAndPostViewController::refreshTableView() {
  if (currentIndex_ == 0) {
    const auto& child = hotSectionViewController();
    // If the factory gave no page, both casts yield null and the refresh is skipped.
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
