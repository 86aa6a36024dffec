#include "elearning/shell/StudyTabsHost.h"

#include "platform/ui/NavigationController.h"
#include "platform/ui/View.h"

StudyTabsHost::StudyTabsHost(std::shared_ptr<plat::ViewController> shell) : shell_(std::move(shell)) {
  setHidesBottomBarWhenPushed(true);
}

void StudyTabsHost::viewDidLoad() {
  addChildViewController(shell_);
  view()->addSubview(shell_->view());
  viewDidLayoutSubviews();
}

void StudyTabsHost::viewWillAppear(bool animated) {
  plat::ViewController::viewWillAppear(animated);
  // One bar: the shell's own, which also offers the way back while the host's is away. Hidden
  // before the shell's screens appear, so they find it hidden and keep it so.
  if (const auto navigation = navigationController()) {
    hostBarWasHidden_ = navigation->isNavigationBarHidden();
    navigation->setNavigationBarHidden(true, false);
  }
  viewDidLayoutSubviews();
}

void StudyTabsHost::viewWillDisappear(bool animated) {
  plat::ViewController::viewWillDisappear(animated);
  // The shell's screens leave first, with the bar as they found it; then the host's bar comes
  // back for the screen that comes next.
  shell_->beginAppearanceTransition(false, animated);
  if (const auto navigation = navigationController(); navigation && hostBarWasHidden_)
    navigation->setNavigationBarHidden(*hostBarWasHidden_, false);
}

void StudyTabsHost::viewDidLayoutSubviews() {
  // The navigation controller gives its screens their whole area, bars included.
  const plat::Rect area = view()->bounds();
  double top = 0;
  if (const auto navigation = navigationController(); navigation && !navigation->isNavigationBarHidden())
    top = navigation->navigationBar()->frame().maxY();
  shell_->view()->setFrame({{0, top}, {area.size.width, area.size.height - top}});
}
