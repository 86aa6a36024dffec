#include "im/ui/groups/search/FindGroupViewController.h"

#include <cmath>

#include "im/ui/shell/IMBundleManager.h"
#include "im/ui/shell/IMTrackEventManager.h"
#include "im/ui/shell/UIViewControllerCore.h"
#include "uikit/QYVNavigationExtensions.h"

namespace {

std::string T(const std::string& key) {
  return IMBundleManager::localizedText(key);
}

}  // namespace

const plat::SelectorTable& FindGroupViewController::classSelectors() {
  static const auto table = [] {
    plat::SelectorTable t;
    t.add("core_leftButtonClick:", [](plat::Object& self, const plat::Value&, const plat::Value&) {
      static_cast<FindGroupViewController&>(self).core_leftButtonClick();
      return plat::Value();
    });
    return t;
  }();
  return table;
}

void FindGroupViewController::viewDidLoad() {
  const auto self =
      std::static_pointer_cast<FindGroupViewController>(plat::ViewController::shared_from_this());
  core_initialNavigationHeader(
      *this, plat::Value::dictionary(
                 {{"title_item",
                   plat::Value::dictionary({{"text", T("AddFriendMainViewController_SearchGroup")}})}}));
  const auto root = view();
  root->setBackgroundColor(IMBundleManager::colorWithKey("color_10"));
  const double width = root->bounds().width();
  const double height = root->bounds().height();

  segmentControl_ = CustomSegmentControl::initWithFrame({{0, 0}, {width, kSegmentHeight}}, 2);
  segmentControl_->setDelegate(self);
  segmentControl_->setBackgroundColor(IMBundleManager::colorWithKey("color_7"));
  segmentControl_->setNormalTitleColor(IMBundleManager::colorWithKey("color_1"));
  segmentControl_->setSelectTitleColor(IMBundleManager::colorWithKey("color_14"));
  segmentControl_->setTitleArray(
      {T("FindGroupViewController_find_with_group_number"), T("FindGroupViewController_find_with_keyword")});
  root->addSubview(segmentControl_);
  const auto control = segmentControl_->frame();
  selectImageView_ = std::make_shared<plat::ImageView>(
      plat::Rect{{0, control.height() - kIndicatorHeight}, {control.width() / 2, kIndicatorHeight}});
  selectImageView_->setBackgroundColor(IMBundleManager::colorWithKey("color_14"));
  segmentControl_->addSubview(selectImageView_);

  contentScrollView_ =
      std::make_shared<plat::ScrollView>(plat::Rect{{0, control.maxY()}, {width, height - control.maxY()}});
  contentScrollView_->setBackgroundColor(IMBundleManager::colorWithKey("color_10"));
  contentScrollView_->setDelegate(self);
  contentScrollView_->setShowsVerticalScrollIndicator(false);
  contentScrollView_->setContentSize({2 * contentScrollView_->frame().width(), 0});
  contentScrollView_->setPagingEnabled(true);
  contentScrollView_->setScrollsToTop(false);
  root->addSubview(contentScrollView_);
  showViewAtIndex(0);
}

void FindGroupViewController::viewWillAppear(bool /*animated*/) {
  IMTrackEventManager::beginLogPageView(kPageName);
}

void FindGroupViewController::viewWillDisappear(bool /*animated*/) {
  IMTrackEventManager::endLogPageView(kPageName);
}

void FindGroupViewController::core_leftButtonClick() {
  IMTrackEventManager::trackingEventName("IM_group_search", "查找群-返回");
  qyv_popViewControllerAnimated(*this, true, nullptr);
}

std::shared_ptr<FindGroupSubViewController> FindGroupViewController::createPage(std::int64_t type) {
  auto page = FindGroupSubViewController::initWithType(type);
  addChildViewController(page);
  const auto size = contentScrollView_->frame().size;
  page->view()->setFrame({{static_cast<double>(type) * size.width, 0}, size});
  contentScrollView_->addSubview(page->view());
  page->didMoveToParentViewController(this);
  return page;
}

std::shared_ptr<FindGroupSubViewController> FindGroupViewController::createFirstViewController() {
  if (!firstViewController_) firstViewController_ = createPage(0);
  return firstViewController_;
}

std::shared_ptr<FindGroupSubViewController> FindGroupViewController::createSecondViewController() {
  if (!secondViewController_) secondViewController_ = createPage(1);
  return secondViewController_;
}

void FindGroupViewController::showViewAtIndex(unsigned long index) {
  if (index == 1) {
    if (firstViewController_) firstViewController_->hideKeyBoard();
    createSecondViewController()->clearTextField();
  } else if (index == 0) {
    if (secondViewController_) secondViewController_->hideKeyBoard();
    createFirstViewController()->clearTextField();
  }
}

void FindGroupViewController::changeToIndex(long index) {
  if (index < 0) return;
  contentScrollView_->setContentOffset({static_cast<double>(index) * contentScrollView_->frame().width(), 0},
                                       true);
  showViewAtIndex(static_cast<unsigned long>(index));
}

void FindGroupViewController::scrollViewDidScroll(plat::ScrollView& scrollView) {
  const double offset = scrollView.contentOffset().x;
  const double contentWidth = scrollView.contentSize().width;
  if (contentWidth > 0) {
    auto frame = selectImageView_->frame();
    frame.origin.x = offset / contentWidth * segmentControl_->frame().width();
    selectImageView_->setFrame(frame);
  }
  const double pageWidth = scrollView.frame().width();
  if (scrollView.isDragging() && pageWidth > 0)
    segmentControl_->setSelectIndex(static_cast<long>(std::lround(offset / pageWidth)));
}

void FindGroupViewController::scrollViewDidEndDecelerating(plat::ScrollView& scrollView) {
  const double pageWidth = scrollView.frame().width();
  if (pageWidth <= 0) return;
  const double page = std::trunc(scrollView.contentOffset().x / pageWidth);
  if (page >= 0) showViewAtIndex(static_cast<unsigned long>(page));
}
