/*
 * Hosts a section list and its right-hand list in a drawer and looks after the system navigation
 * bar around itself. viewDidLoad records whether the bar was hidden on arrival, viewWillAppear
 * then hides it, and viewWillDisappear uses the record to decide whether it comes back.
 */
#include "social/forum/common/BXWDNavigationController.h"

#include <algorithm>

#include "platform/ui/NavigationController.h"
#include "social/forum/common/ForumPagesAboveBar.h"
#include "social/forum/common/ForumScreenFactory.h"

void BXWDNavigationController::viewDidLoad() {
  plat::ViewController::viewDidLoad();
  const auto navigation = navigationController();
  // Has to be read before viewWillAppear hides the bar; after that the earlier state could no
  // longer be told.
  isBeforeNavHidden_ = navigation && navigation->isNavigationBarHidden();
  isNextNavHidden_ = true;

  auto center = ForumScreenFactory::create(
      kCenterClassName,
      plat::Value::dictionary({{"page", pageId_}, {"isBeforeNavHidden", isBeforeNavHidden_}}));
  auto right = ForumScreenFactory::create(kRightClassName, plat::Value());
  drawer_ = BXWDrawerController::initWithRightViewController(right, center);
  if (hidesBottomBarWhenPushed()) {
    for (const auto& page : {center, right, std::static_pointer_cast<plat::ViewController>(drawer_)})
      if (page) page->setHidesBottomBarWhenPushed(true);
  }
  drawer_->view()->setFrame(view()->bounds());
  addChildViewController(drawer_);
  view()->addSubview(drawer_->view());
  drawer_->didMoveToParentViewController(this);
}

void BXWDNavigationController::viewWillAppear(bool animated) {
  plat::ViewController::viewWillAppear(animated);
  const auto navigation = navigationController();
  if (!navigation) return;
  const auto& stack = navigation->viewControllers();
  const bool bothHidden = isBeforeNavHidden_ && isNextNavHidden_;
  if (stack.size() == 1 && bothHidden) return;
  const bool isRoot = !stack.empty() && stack.front().get() == this;
  // The hide is animated only when there is a visible bar to slide away: pushed over a page that
  // shows one, the call is (true, true), while for the stack's root it is (true, false).
  navigation->setNavigationBarHidden(true, !(isRoot || bothHidden));
}

void BXWDNavigationController::viewWillDisappear(bool animated) {
  plat::ViewController::viewWillDisappear(animated);
  const auto navigation = navigationController();
  if (!navigation) return;
  const auto& stack = navigation->viewControllers();
  const bool onStack =
      std::any_of(stack.begin(), stack.end(), [this](const auto& c) { return c.get() == this; });
  // Being popped, dismissed or absent from the stack counts as leaving for good, as opposed to
  // being covered by another page. A bar that was hidden on arrival then stays hidden.
  if (isMovingFromParentViewController() || isBeingDismissed() || !onStack) {
    if (!isBeforeNavHidden_) navigation->setNavigationBarHidden(false, true);
  } else if (stack.size() >= 2 && !isNextNavHidden_) {
    navigation->setNavigationBarHidden(false, false);
  }
  forum_bar::showBarForPageAbove(*this);
}

void BXWDNavigationController::leftHeaderButtonClick(plat::Control& /*sender*/) {
  if (const auto navigation = navigationController()) navigation->popViewController(true);
}
