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

void StudyTabsHost::viewDidLayoutSubviews() {
  // The navigation controller gives its screens their whole area, bars included.
  const plat::Rect area = view()->bounds();
  double top = 0;
  if (const auto navigation = navigationController(); navigation && !navigation->isNavigationBarHidden())
    top = navigation->navigationBar()->frame().maxY();
  shell_->view()->setFrame({{0, top}, {area.size.width, area.size.height - top}});
}
