#include "social/backpack/ui/BPBaseViewController.h"

#include <algorithm>

#include "foundation/categories/ZXUViewTag.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/NavigationBar.h"
#include "platform/ui/Screen.h"
#include "uikit/QYVHexColors.h"

void BPBaseViewController::backupNavigationData() {
  const auto navigation = navigationController();
  if (!navigation) return;
  const auto bar = navigation->navigationBar();
  backupNavImage_ = bar->backgroundImage();
  backupNavColor_ = bar->barTintColor();
  backupNavShadowImage_ = bar->shadowImage();
  backupNavTranslucent_ = bar->isTranslucent();
  backupNavigationController_ = navigation;
}

std::shared_ptr<plat::ImageView> BPBaseViewController::makeBackupLookView(plat::Rect frame) const {
  auto look = std::make_shared<plat::ImageView>(frame);
  if (!backupNavImage_.isEmpty())
    look->setImage(backupNavImage_);
  else if (backupNavColor_)
    look->setBackgroundColor(backupNavColor_);
  else
    look->setBackgroundColor(qyv_colorWith8BitRed(kDefaultGrey, kDefaultGrey, kDefaultGrey));
  return look;
}

void BPBaseViewController::switchNavigationBarForViewAppear() {
  const auto navigation = navigationController();
  if (navigation && navigation->isNavigationBarHidden()) navigation->setNavigationBarHidden(false, true);

  if (isBeingPresented() || isMovingToParentViewController()) {
    const auto parentController = parent();
    if (parentController && navigation && navigation->viewControllers().size() >= 2 &&
        !zxu_viewWithTagString(*parentController->view(), std::string(kBackupNavBgTag))) {
      auto look = makeBackupLookView({0, 0, plat::Screen::main().bounds().size.width, kNavBarAreaHeight});
      zxu_setTagString(*look, std::string(kBackupNavBgTag));
      parentController->view()->addSubview(look);
      parentController->view()->sendSubviewToBack(look);
    }
    changeToBackpackNavigationBar();
  } else if (!isBackpackNavForNext_) {
    changeToBackpackNavigationBar();
  }
}

void BPBaseViewController::switchNavigationBarForViewDisappear() {
  if (isBeingDismissed() || isMovingFromParentViewController() || !isBackpackNavForNext_)
    changeToOldNavigationBar();
}

void BPBaseViewController::changeToBackpackNavigationBar() {
  const auto navigation = navigationController();
  if (!navigation) return;
  const auto bar = navigation->navigationBar();
  if (!backupNavTranslucent_) bar->setTranslucent(true);
  bar->setBackgroundImage(plat::Image());
  bar->setShadowImage(plat::Image());
}

void BPBaseViewController::changeToOldNavigationBar() {
  const auto navigation = backupNavigationController_.lock();
  if (!navigation) return;
  const auto bar = navigation->navigationBar();
  if (!backupNavTranslucent_) bar->setTranslucent(false);
  bar->setBackgroundImage(backupNavImage_);
  bar->setShadowImage(backupNavShadowImage_);
  // A popped screen still has its parent while it hears that it disappeared; it has left the
  // stack by then.
  const auto current = navigationController();
  const bool inside =
      current && std::find(current->viewControllers().begin(), current->viewControllers().end(),
                           shared_from_this()) != current->viewControllers().end();
  if (!inside) {
    if (const auto tagged = zxu_viewWithTagString(*navigation->view(), std::string(kBackupNavBgTag)))
      tagged->removeFromSuperview();
  }
}

void BPBaseViewController::pushViewController(const plat::ViewControllerPtr& controller) {
  if (!controller) return;
  const BPBaseViewController* source = this;
  if (const auto parentPage = std::dynamic_pointer_cast<BPBaseViewController>(parent()))
    source = parentPage.get();
  const double width = plat::Screen::main().bounds().size.width;
  controller->view()->addSubview(
      source->makeBackupLookView({0, -kNavBarAreaHeight, width, kNavBarAreaHeight}));
  controller->setHidesBottomBarWhenPushed(true);
  if (const auto navigation = navigationController()) navigation->pushViewController(controller, true);
}
