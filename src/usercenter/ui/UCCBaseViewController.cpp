#include "usercenter/ui/UCCBaseViewController.h"

#include "platform/ui/NavigationBar.h"
#include "platform/ui/NavigationController.h"
#include "usercenter/ui/UCCColor.h"

void UCCBaseViewController::viewDidLoad() {
  plat::ViewController::viewDidLoad();
  view()->setBackgroundColor(UCCColor::colorWithKey("UCCViewBackgroundColor"));
  if (const auto navigation = navigationController()) navigation->navigationBar()->setTranslucent(false);
}

void UCCBaseViewController::viewWillAppear(bool animated) {
  plat::ViewController::viewWillAppear(animated);
  // A page loaded before it was pushed has its navigation controller only now.
  if (const auto navigation = navigationController()) navigation->navigationBar()->setTranslucent(false);
}
