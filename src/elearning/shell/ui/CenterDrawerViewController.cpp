#include "elearning/shell/ui/CenterDrawerViewController.h"

#include <algorithm>

#include "appframework/DrawerContainer.h"
#include "platform/ui/Color.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/TabBarController.h"

void CenterDrawerViewController::viewDidLoad() {
  BaseViewController::viewDidLoad();
  view()->setBackgroundColor(plat::Color::whiteColor());
  // Only the learning shell's own tabs, on the screen's navigation: a host's tab bar above that
  // navigation was hidden by the push and stays so.
  if (const auto tabs = tabBarController(); tabs && tabs->navigationController() == navigationController())
    tabs->tabBar()->setHidden(false);
}

bool CenterDrawerViewController::leadsBackToHost() const {
  const auto navigation = navigationController();
  if (!navigation || !navigation->isNavigationBarHidden()) return false;
  // The screen of the navigation that holds this one (itself, or a container around it).
  const plat::ViewController* held = this;
  while (held && held->parentViewController() != navigation.get())
    held = held->parentViewController();
  const auto& stack = navigation->viewControllers();
  const auto at =
      std::find_if(stack.begin(), stack.end(), [&](const auto& screen) { return screen.get() == held; });
  return at != stack.end() && at != stack.begin();
}

void CenterDrawerViewController::viewWillAppear(bool animated) {
  BaseViewController::viewWillAppear(animated);
  // The drawer opens by a tap too, not by a swipe alone: the learner may not know the swipe, and
  // a list's own pans take it on some pages.
  const auto& bar = navigationView();
  if (!bar || !appfw::DrawerContainer::containerOf(*this)) return;
  const auto& left = bar->m_leftBtn();
  if (left && !left->isHidden() && left->tag() != kDrawerButtonTag) return;
  bar->setLeftBtnTitle("", kDrawerButtonImage, kDrawerButtonImage, kDrawerButtonTag);
  // A host that put its own bar away for the shell's leaves the way back to it here, at the
  // drawer button's left.
  const bool back = leadsBackToHost();
  if (back && !hostBackButton_) {
    const plat::Rect drawer = left->frame();
    hostBackButton_ = std::make_shared<plat::Button>(
        plat::Rect{{drawer.origin.x, drawer.origin.y}, {kHostBackWidth, drawer.size.height}});
    hostBackButton_->setImage(bar->foregroundGlyph(kHostBackImage), plat::kStateNormal);
    hostBackButton_->setImage(bar->foregroundGlyph(kHostBackImage, true), plat::kStateHighlighted);
    const std::weak_ptr<CenterDrawerViewController> weakMe =
        std::static_pointer_cast<CenterDrawerViewController>(shared_from_this());
    hostBackButton_->addTarget(
        [weakMe](plat::Control&) {
          if (const auto me = weakMe.lock()) me->backToHost();
        },
        plat::kTouchUpInside);
    bar->addSubview(hostBackButton_);
  }
  if (hostBackButton_) hostBackButton_->setHidden(!back);
  left->setImageEdgeInsets({0, back ? kHostBackWidth : 0, 0, 0});
}

void CenterDrawerViewController::backToHost() {
  if (const auto navigation = navigationController()) navigation->popViewController(true);
}

void CenterDrawerViewController::leftDrawerButtonPress() {
  if (const auto drawer = appfw::DrawerContainer::containerOf(*this))
    drawer->toggleDrawerSide(appfw::DrawerSide::Left, true);
}

void CenterDrawerViewController::defaultMsgCenter(long long tag) {
  if (tag == kDrawerButtonTag) leftDrawerButtonPress();
}
