/*
 * Lets the base class set up its view first, then applies the settings background and the back
 * button on top of it.
 */
#include "social/appsetting/AppSettingWebViewController.h"

#include "container/KQPSkin.h"
#include "uikit/QYVNavigationExtensions.h"

void AppSettingWebViewController::viewDidLoad() {
  QYVWebViewController::viewDidLoad();
  view()->setBackgroundColor(plat::Color::rgb255(241, 239, 239));
  qyv_setLeftBarButtonItemWithImage(*this, KQPSkin::imageNamed("navigationbar_backitem_image.png"),
                                    plat::Image());
}
