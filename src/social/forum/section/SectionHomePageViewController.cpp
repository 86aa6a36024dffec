/*
 * Builds the section page as a drawer around two hosted pages and manages the system navigation
 * bar around it. Loading notes whether the bar was hidden beforehand; appearing and disappearing
 * use that note to hide the bar and to bring it back. The hosted pages get the same note, along
 * with the hide-bottom-bar flag.
 */
#include "social/forum/section/SectionHomePageViewController.h"

#include "platform/ui/NavigationController.h"
#include "social/forum/common/ForumScreenFactory.h"

void SectionHomePageViewController::viewDidLoad() {
  plat::ViewController::viewDidLoad();
  setAutomaticallyAdjustsScrollViewInsets(false);
  setEdgesForExtendedLayout(kRectEdgeBottom);
  const auto navigation = navigationController();
  const auto top = navigation ? navigation->topViewController() : nullptr;
  const auto topNavigation = top ? top->navigationController() : navigation;
  // Read at load time, before viewWillAppear hides the bar; afterwards the earlier state could no
  // longer be told. Without a navigation controller it counts as not hidden.
  isBeforeNavHidden_ = topNavigation && topNavigation->isNavigationBarHidden();
  isNextNavHidden_ = true;

  center_ = std::make_shared<TeamHomeWithAttentionViewController>(sectionId_, "");
  right_ = std::make_shared<TeamRightSideViewController>();
  right_->setTeamID(sectionId_);
  // The centre page acts as the right page's cancel delegate, so it has to exist first.
  right_->setCancelDelegate(std::static_pointer_cast<TeamCancelFollowDelegate>(center_));
  center_->setIsBeforeNavHidden(isBeforeNavHidden_);
  right_->setIsBeforeNavHidden(isBeforeNavHidden_);
  drawer_ = BXWDrawerController::initWithRightViewController(right_, center_);
  // The flag is copied before the drawer's view is requested below, so the pages have it by then.
  if (hidesBottomBarWhenPushed()) {
    center_->setHidesBottomBarWhenPushed(true);
    right_->setHidesBottomBarWhenPushed(true);
    drawer_->setHidesBottomBarWhenPushed(true);
  }
  drawer_->view()->setFrame(view()->bounds());
  // Containment order: the child is added, then its view, and only then is it told that the move
  // is complete.
  addChildViewController(drawer_);
  view()->addSubview(drawer_->view());
  drawer_->didMoveToParentViewController(this);
}

void SectionHomePageViewController::viewWillAppear(bool animated) {
  plat::ViewController::viewWillAppear(animated);
  const auto navigation = navigationController();
  if (!navigation || (isBeforeNavHidden_ && isNextNavHidden_)) return;
  // The change is animated only when other pages are on the stack: with one controller it is
  // immediate, with two it animates.
  navigation->setNavigationBarHidden(true, navigation->viewControllers().size() != 1);
}

void SectionHomePageViewController::viewWillDisappear(bool animated) {
  plat::ViewController::viewWillDisappear(animated);
  const auto navigation = navigationController();
  if (!navigation) return;
  // The page is leaving for good, so the bar returns only if it was visible before.
  if (isBeingDismissed() || isMovingFromParentViewController()) {
    if (!isBeforeNavHidden_) navigation->setNavigationBarHidden(false, true);
  } else if (navigation->viewControllers().size() >= 2 && !isNextNavHidden_) {
    navigation->setNavigationBarHidden(false, false);
  }
}

void SectionHomePageViewController::registerScreens() {
  ForumScreenFactory::registerScreen("SectionHomePageViewController", [](const plat::Value& arguments) {
    // A missing or non-string "sectionId" gives a page with an empty id.
    return std::make_shared<SectionHomePageViewController>(
        arguments["sectionId"].isString() ? arguments["sectionId"].stringValue() : std::string());
  });
}
