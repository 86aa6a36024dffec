#include "elearning/shell/ui/CenterDrawerViewController.h"

#include "appframework/DrawerContainer.h"
#include "platform/ui/Color.h"
#include "platform/ui/TabBarController.h"

void CenterDrawerViewController::viewDidLoad() {
  BaseViewController::viewDidLoad();
  view()->setBackgroundColor(plat::Color::whiteColor());
  if (const auto tabs = tabBarController()) tabs->tabBar()->setHidden(false);
}

void CenterDrawerViewController::leftDrawerButtonPress() {
  if (const auto drawer = appfw::DrawerContainer::containerOf(*this))
    drawer->toggleDrawerSide(appfw::DrawerSide::Left, true);
}

void CenterDrawerViewController::defaultMsgCenter(long long tag) {
  if (tag == kDrawerButtonTag) leftDrawerButtonPress();
}
