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

void CenterDrawerViewController::leftDrawerButtonPress() {
  if (const auto drawer = appfw::DrawerContainer::containerOf(*this))
    drawer->toggleDrawerSide(appfw::DrawerSide::Left, true);
}

void CenterDrawerViewController::defaultMsgCenter(long long tag) {
  if (tag == kDrawerButtonTag) leftDrawerButtonPress();
}
