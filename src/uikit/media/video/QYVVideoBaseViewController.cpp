/*
 * Takes over the navigation bar, status bar and swipe-back gesture while a full-screen page shows,
 * then hands them back. The navigation bar's state is read once at load, before the first
 * appearance hides it, so coming back from a covering page cannot overwrite the saved value. The
 * status bar is saved on each appearance and restored on each disappearance.
 */
#include "uikit/media/video/QYVVideoBaseViewController.h"

#include "platform/app/Application.h"
#include "platform/ui/NavigationController.h"

void QYVVideoBaseViewController::viewDidLoad() {
  ViewController::viewDidLoad();
  const auto navigation = navigationController();
  beforeNavHiddenStatus_ = navigation ? navigation->isNavigationBarHidden() : false;
}

void QYVVideoBaseViewController::viewWillAppear(bool animated) {
  ViewController::viewWillAppear(animated);
  const auto navigation = navigationController();
  if (navigation && navigation->viewControllers().size() >= 2) navigation->setNavigationBarHidden(true, true);
  // The camera and the player fill the screen: the status bar goes while the page shows (the
  // window does not follow the page's preference by itself) and comes back as it was.
  auto& application = plat::Application::shared();
  beforeStatusBarHidden_ = application.isStatusBarHidden();
  application.setStatusBarHidden(true);
}

void QYVVideoBaseViewController::viewDidAppear(bool animated) {
  ViewController::viewDidAppear(animated);
  if (const auto navigation = navigationController()) {
    const auto self = std::dynamic_pointer_cast<plat::GestureRecognizerDelegate>(shared_from_this());
    navigation->interactivePopGestureRecognizer()->setDelegate(self);
  }
}

void QYVVideoBaseViewController::viewWillDisappear(bool animated) {
  ViewController::viewWillDisappear(animated);
  plat::Application::shared().setStatusBarHidden(beforeStatusBarHidden_);
  // Neither dismissed nor popped means another page only covers this one, so the bar and the
  // gesture delegate stay set for its return.
  if (!isBeingDismissed() && !isMovingFromParentViewController()) return;
  const auto navigation = navigationController();
  if (!navigation) return;
  navigation->setNavigationBarHidden(beforeNavHiddenStatus_, true);
  navigation->interactivePopGestureRecognizer()->setDelegate({});
}

bool QYVVideoBaseViewController::gestureRecognizerShouldBegin(plat::GestureRecognizer& /*recognizer*/) {
  // Refuses each gesture that has this page as its delegate, which blocks the swipe-back once
  // viewDidAppear has run.
  return false;
}
