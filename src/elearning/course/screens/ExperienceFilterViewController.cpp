/*
 * Wires the page to its lifecycle signals and hosts one child screen. The page's own look is set
 * up when the views are created, so the course name has to be set before then: the title is taken
 * from it at that point. setExperiencePublicVC and detachList keep the child controller and its
 * view attached or removed together, and experiencePublicVC_ tells whether one is hosted.
 */
#include "elearning/course/screens/ExperienceFilterViewController.h"

#include "elearning/course/screens/CourseScreensSupport.h"
#include "elearning/shell/core/writeDebugWindow.h"
#include "elearning/shell/ui/ElearningResources.h"

void ExperienceFilterViewController::handleBoardSignal(appfw::BoardSignal signal) {
  BaseViewController::handleBoardSignal(signal);
  switch (signal) {
    case appfw::BoardSignal::CREATE_VIEWS: {
      if (!systemVersionLowerThan("7.0")) {
        setAutomaticallyAdjustsScrollViewInsets(true);
        setEdgesForExtendedLayout(kRectEdgeNone);
      }
      writeDebugTrace("ExperienceFilterViewController createViews");
      view()->setBackgroundColor(plat::Color::whiteColor());
      navigationView()->setHidden(true);
      // The button handler holds the page weakly: a shared pointer would let the page's own
      // navigation item keep the page alive.
      std::weak_ptr<ExperienceFilterViewController> weakMe = self<ExperienceFilterViewController>();
      navigationItem().setLeftBarButtonItem(course_screens::backBarButtonItem([weakMe](plat::Control&) {
        if (const auto page = weakMe.lock()) page->leftButtonPress();
      }));
      setTitle(courseName_);
      // Appended, not assigned: GCC 12 at -O2 takes the assignment of a literal for an overlap.
      if (courseId_.empty()) courseId_.push_back('0');
      break;
    }
    case appfw::BoardSignal::LOAD_DATAS:
      loadData();
      break;
    case appfw::BoardSignal::WILL_APPEAR:
      navigationView()->setHidden(true);
      showNavigationBarAnimated(false);
      break;
    case appfw::BoardSignal::DELETE_VIEWS:
      detachList();
      break;
    default:
      break;
  }
}

void ExperienceFilterViewController::leftButtonPress() {
  if (const auto nav = navigationController()) nav->popViewController(true);
}

void ExperienceFilterViewController::setExperiencePublicVC(std::shared_ptr<plat::ViewController> list) {
  // The list is taken by value, so it survives the reset in detachList even when it is the one
  // already hosted.
  detachList();
  experiencePublicVC_ = std::move(list);
  if (!experiencePublicVC_) return;
  addChildViewController(experiencePublicVC_);
  experiencePublicVC_->view()->setFrame(view()->bounds());
  view()->addSubview(experiencePublicVC_->view());
  experiencePublicVC_->didMoveToParentViewController(this);
}

void ExperienceFilterViewController::detachList() {
  if (!experiencePublicVC_) return;
  experiencePublicVC_->view()->removeFromSuperview();
  experiencePublicVC_->willMoveToParentViewController(nullptr);
  experiencePublicVC_->removeFromParentViewController();
  // Clearing the pointer makes a repeated call stop at the guard above.
  experiencePublicVC_.reset();
}
