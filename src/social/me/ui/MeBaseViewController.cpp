/*
 * Puts the skinned back button on the navigation bar once the view has loaded, if another page
 * lies below this one.
 */
#include "social/me/ui/MeBaseViewController.h"

#include "platform/ui/NavigationController.h"
#include "social/me/ui/MeComponentCommon.h"
#include "uikit/QYVNavigationExtensions.h"

void MeBaseViewController::viewDidLoad() {
  plat::ViewController::viewDidLoad();
  initNavgationHeader();
}

void MeBaseViewController::initNavgationHeader() {
  const auto navigation = navigationController();
  // The page must already be on its navigation stack when the view loads, since this is checked
  // only then.
  if (!navigation || navigation->viewControllers().size() <= 1) return;
  const std::weak_ptr<MeBaseViewController> weak =
      std::static_pointer_cast<MeBaseViewController>(shared_from_this());
  qyv_setLeftBarButtonItemWithImage(*this, MeComponentCommon::imageNamed(kBackImage), plat::Image(), [weak] {
    if (const auto page = weak.lock()) page->onClickLeftBarButtonItem();
  });
}
