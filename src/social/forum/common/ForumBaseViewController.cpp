/*
 * Runs a forum page's life cycle and passes its steps on to the head of the decorator chain, doing
 * nothing where there is no chain. loadView triggers initData, where the chain is expected to be
 * built, and viewDidLoad then builds the content and the header and starts the first requests.
 * Cleanup goes through removeObjectsBeforeClose, which can be reached from two places.
 */
#include "social/forum/common/ForumBaseViewController.h"

#include "social/forum/common/ForumComponentHelper.h"
#include "social/forum/common/ForumPagesAboveBar.h"
#include "uikit/QYVNavigationExtensions.h"

std::shared_ptr<ForumBaseNavigationHeader> ForumBaseViewController::navigationHeader() {
  if (!navigationHeader_) {
    auto self = std::dynamic_pointer_cast<ForumBaseViewController>(shared_from_this());
    navigationHeader_ = ForumBaseNavigationHeader::create(
        {0, 0, view()->bounds().width(), 64},
        std::static_pointer_cast<ForumCommonNavigationHeaderDelegate>(self));
    view()->addSubview(navigationHeader_);
  }
  return navigationHeader_;
}

void ForumBaseViewController::leftHeaderButtonClick(plat::Control& /*sender*/) {
  qyv_popViewControllerAnimated(*this, true, nullptr);
}

void ForumBaseViewController::loadView() {
  if (!dataInitialised_) {
    // Set before the call, so that a nested loadView started from initData cannot run it twice. A
    // view loaded again later also keeps the existing chain.
    dataInitialised_ = true;
    initData();
  }
  plat::ViewController::loadView();
}

void ForumBaseViewController::initData() {
  // A page that builds its chain in its own initData must set it before calling the base, or the
  // decorators miss this step.
  if (decoratorController_) decoratorController_->initData();
}
void ForumBaseViewController::initNavigationHeader() {
  if (decoratorController_) decoratorController_->initNavigationHeader();
}
void ForumBaseViewController::initContentView() {
  if (decoratorController_) decoratorController_->initContentView();
}
void ForumBaseViewController::initServiceData() {
  if (decoratorController_) decoratorController_->initServiceData();
}

void ForumBaseViewController::viewDidLoad() {
  plat::ViewController::viewDidLoad();
  // Content comes before the header, so a header made in the next step is added above it. Both
  // steps are done when the chain's viewDidLoad runs.
  initContentView();
  initNavigationHeader();
  if (decoratorController_) decoratorController_->viewDidLoad();
  // Applied after the chain's viewDidLoad, so it replaces a background colour that a decorator set
  // on the page's view there.
  view()->setBackgroundColor(ForumComponentHelper::colorWithKey(kBackgroundColorKey));
  initServiceData();
}

void ForumBaseViewController::viewWillDisappear(bool animated) {
  plat::ViewController::viewWillDisappear(animated);
  // Covers a page dismissed while it still presents another one. Cleanup may run again from
  // didMoveToParentViewController, so overrides must tolerate a second call.
  if (isBeingDismissed() && presentedViewController()) removeObjectsBeforeClose();
  if (decoratorController_) decoratorController_->viewWillDisappear(animated);
  forum_bar::showBarForPageAbove(*this);
}
void ForumBaseViewController::viewDidAppear(bool animated) {
  plat::ViewController::viewDidAppear(animated);
  if (decoratorController_) decoratorController_->viewDidAppear(animated);
}
void ForumBaseViewController::viewDidDisappear(bool animated) {
  plat::ViewController::viewDidDisappear(animated);
  if (decoratorController_) decoratorController_->viewDidDisappear(animated);
}
void ForumBaseViewController::didMoveToParentViewController(plat::ViewController* parent) {
  plat::ViewController::didMoveToParentViewController(parent);
  // A null parent means the page has left its container; being added to one passes a non-null
  // parent and cleans up nothing.
  if (!parent) removeObjectsBeforeClose();
}

void ForumBaseViewController::scrollViewWillBeginDragging(plat::ScrollView& scrollView) {
  if (decoratorController_) decoratorController_->scrollViewWillBeginDragging(scrollView);
}
void ForumBaseViewController::scrollViewDidScroll(plat::ScrollView& scrollView) {
  if (decoratorController_) decoratorController_->scrollViewDidScroll(scrollView);
}
void ForumBaseViewController::scrollViewDidEndDecelerating(plat::ScrollView& scrollView) {
  if (decoratorController_) decoratorController_->scrollViewDidEndDecelerating(scrollView);
}
void ForumBaseViewController::scrollViewDidEndDragging(plat::ScrollView& scrollView, bool decelerate) {
  if (decoratorController_) decoratorController_->scrollViewDidEndDragging(scrollView, decelerate);
}
void ForumBaseViewController::scrollViewDidScrollToTop(plat::ScrollView& scrollView) {
  if (decoratorController_) decoratorController_->scrollViewDidScrollToTop(scrollView);
}
