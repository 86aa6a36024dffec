/*
 * Runs a screen's life cycle and shares it with an optional decorator chain. In the life-cycle
 * overrides the platform's own handling comes first and the decorators follow. The set-up hooks
 * only forward to the decorators, so a subclass that overrides one must call the base to keep them
 * informed.
 */
#include "im/ui/shell/JWBaseViewController.h"

#include "im/ui/shell/IMBundleManager.h"
#include "uikit/QYVCommon.h"
#include "uikit/QYVNavigationExtensions.h"

std::shared_ptr<JWBaseNavigationHeader> JWBaseViewController::navigationHeader() {
  if (header_) return header_;
  // The application object never offers its own header here, so the base header is made.
  auto self = std::static_pointer_cast<JWBaseViewController>(shared_from_this());
  // The screen owns the header, so the header gets only a weak pointer back. shared_from_this()
  // needs a shared_ptr owner, which rules out calling this from a constructor.
  header_ =
      JWBaseNavigationHeader::create(plat::Rect{{0, 0}, {view()->frame().width(), kUIScreen_TopBarHeight}},
                                     std::weak_ptr<JWCommonNavigationHeaderDelegate>(self));
  view()->addSubview(header_);
  return header_;
}

void JWBaseViewController::viewDidLoad() {
  plat::ViewController::viewDidLoad();
  // Content goes in before the header, so a header added in the next hook lies above it.
  // Decorators see viewDidLoad once both hooks have run.
  initContentView();
  initNavigationHeader();
  if (decorator_) decorator_->viewDidLoad();
  view()->setBackgroundColor(IMBundleManager::colorWithKey("color_10"));
  initServiceData();
}

void JWBaseViewController::viewWillDisappear(bool animated) {
  if (isBeingDismissed() && presentedViewController()) removeObjectsBeforeClose();
  plat::ViewController::viewWillDisappear(animated);
  if (decorator_) decorator_->viewWillDisappear(animated);
}

void JWBaseViewController::viewDidAppear(bool animated) {
  plat::ViewController::viewDidAppear(animated);
  if (decorator_) decorator_->viewDidAppear(animated);
}

void JWBaseViewController::viewDidDisappear(bool animated) {
  plat::ViewController::viewDidDisappear(animated);
  if (decorator_) decorator_->viewDidDisappear(animated);
}

void JWBaseViewController::didMoveToParentViewController(plat::ViewController* parent) {
  // A null parent means the screen has left its container. The dismissal path above can call the
  // same clean-up, so an override must tolerate running twice.
  if (!parent) removeObjectsBeforeClose();
  plat::ViewController::didMoveToParentViewController(parent);
}

// Without a decorator these do nothing. One set after create() returns misses initData, which has
// already run.
#define JW_PASS(signature, call)         \
  void JWBaseViewController::signature { \
    if (decorator_) decorator_->call;    \
  }
JW_PASS(scrollViewWillBeginDragging(plat::ScrollView& s), scrollViewWillBeginDragging(s))
JW_PASS(scrollViewDidScroll(plat::ScrollView& s), scrollViewDidScroll(s))
JW_PASS(scrollViewDidEndDecelerating(plat::ScrollView& s), scrollViewDidEndDecelerating(s))
JW_PASS(scrollViewDidEndDragging(plat::ScrollView& s, bool d), scrollViewDidEndDragging(s, d))
JW_PASS(scrollViewDidScrollToTop(plat::ScrollView& s), scrollViewDidScrollToTop(s))
JW_PASS(initData(), initData())
JW_PASS(initNavigationHeader(), initNavigationHeader())
JW_PASS(initContentView(), initContentView())
JW_PASS(initServiceData(), initServiceData())
#undef JW_PASS

void JWBaseViewController::leftHeaderButtonClick(plat::Control& /*sender*/) {
  qyv_popViewControllerAnimated(*this, true, nullptr);
}
