#include "elearning/shell/ui/CenterDrawerViewController.h"

#include "appframework/DrawerContainer.h"
#include "platform/ui/Color.h"
#include "platform/ui/TabBarController.h"

void CenterDrawerViewController::viewDidLoad() {
  BaseViewController::viewDidLoad();
  view()->setBackgroundColor(plat::Color::whiteColor());
  // Only the learning shell's own tabs, on the screen's navigation: a host's tab bar above that
  // navigation was hidden by the push and stays so.
  if (const auto tabs = tabBarController(); tabs && tabs->navigationController() == navigationController())
    tabs->tabBar()->setHidden(false);
}

void CenterDrawerViewController::viewWillAppear(bool animated) {
  BaseViewController::viewWillAppear(animated);
  // The drawer opens by a tap too, not by a swipe alone: the learner may not know the swipe, and
  // a list's own pans take it on some pages.
  const auto& bar = navigationView();
  if (!bar || !appfw::DrawerContainer::containerOf(*this)) return;
  if (const auto& left = bar->m_leftBtn(); left && !left->isHidden() && left->tag() != kDrawerButtonTag)
    return;
  bar->setLeftBtnTitle("", kDrawerButtonImage, kDrawerButtonImage, kDrawerButtonTag);
}

void CenterDrawerViewController::leftDrawerButtonPress() {
  if (const auto drawer = appfw::DrawerContainer::containerOf(*this))
    drawer->toggleDrawerSide(appfw::DrawerSide::Left, true);
}

void CenterDrawerViewController::defaultMsgCenter(long long tag) {
  if (tag == kDrawerButtonTag) leftDrawerButtonPress();
}
