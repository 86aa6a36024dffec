/*
 * Keeps a picture of each screen covered by a push and shows it underneath while the top screen is
 * dragged away. Pushes add a picture and pops drop one, so the last picture belongs to the screen
 * below the top as long as screens come and go through these two overrides. The pan handler
 * prepares the backdrop when a drag begins, moves the view while it lasts, and leaves the end to
 * an animation that pops or snaps back.
 */
#include "elearning/shell/ui/MLNavigationController.h"

#include <algorithm>

#include "elearning/shell/ui/ElearningResources.h"
#include "elearning/shell/ui/RZPubFunction.h"
#include "platform/ui/Color.h"
#include "platform/ui/SegmentedControl.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Window.h"

MLNavigationController::MLNavigationController(plat::ViewControllerPtr root)
    : plat::NavigationController(std::move(root)) {
  screenShotsList_.reserve(2);
}

void MLNavigationController::viewDidLoad() {
  plat::NavigationController::viewDidLoad();
  navigationBar()->setTranslucent(false);

  const auto root = view();
  auto shadow = std::make_shared<plat::ImageView>(imageFrombundle("leftside_shadow_bg"));
  // Sits 10 points left of the view's own edge and travels with it as a subview, so it falls on
  // the picture beneath once the view slides right.
  shadow->setFrame({{-10, 0}, {10, root->frame().size.height}});
  root->addSubview(shadow);

  recognizer_ = std::make_shared<plat::PanGestureRecognizer>();
  // Weak, because the controller owns the recogniser and the recogniser keeps the handler: a
  // strong pointer would form a cycle. shared_from_this needs the controller to be held by a
  // shared_ptr already.
  const std::weak_ptr<MLNavigationController> weakSelf =
      std::dynamic_pointer_cast<MLNavigationController>(shared_from_this());
  recognizer_->addTarget([weakSelf](plat::GestureRecognizer& g) {
    if (const auto me = weakSelf.lock()) me->paningGestureReceive(g);
  });
  recognizer_->setDelegate(std::weak_ptr<plat::GestureRecognizerDelegate>(weakSelf.lock()));
  root->addGestureRecognizer(recognizer_);

  if (!systemVersionLowerThan("7.0"))
    if (const auto pop = interactivePopGestureRecognizer()) pop->setEnabled(true);
}

void MLNavigationController::pushViewController(plat::ViewControllerPtr controller, bool animated) {
  // Taken before the push, while the screen about to be covered still shows. The first screen
  // covers nothing, so two pushes onto an empty stack leave one picture.
  if (!viewControllers().empty()) screenShotsList_.push_back(capture());
  plat::NavigationController::pushViewController(std::move(controller), animated);
}

plat::ViewControllerPtr MLNavigationController::popViewController(bool animated) {
  if (!screenShotsList_.empty()) screenShotsList_.pop_back();
  return plat::NavigationController::popViewController(animated);
}

void MLNavigationController::setCanDragBack(bool canDragBack) {
  canDragBack_ = canDragBack;
  if (!recognizer_ || !isViewLoaded()) return;
  const auto root = view();
  const auto& attached = root->gestureRecognizers();
  // Looked up first, so that repeated calls with the same value neither attach the recogniser
  // twice nor remove it when absent.
  const bool present = std::find(attached.begin(), attached.end(), recognizer_) != attached.end();
  if (canDragBack && !present) root->addGestureRecognizer(recognizer_);
  if (!canDragBack && present) root->removeGestureRecognizer(recognizer_);
}

plat::Image MLNavigationController::capture() {
  return RZPubFunction::screenShot(*view());
}

bool MLNavigationController::shouldReceiveTouch(plat::GestureRecognizer&, const plat::Touch& touch) {
  const auto touched = touch.view();
  return !std::dynamic_pointer_cast<plat::Slider>(touched) &&
         !std::dynamic_pointer_cast<plat::SegmentedControl>(touched);
}

void MLNavigationController::paningGestureReceive(plat::GestureRecognizer& recognizer) {
  if (viewControllers().size() < 2 || !canDragBack_) return;
  const auto key = plat::Window::keyWindow();
  // Measured in the window, since the view moves with the finger and its own coordinates would
  // shift during the drag.
  const double x = recognizer.locationInView(key.get()).x;
  const auto root = view();

  switch (recognizer.state()) {
    case plat::GestureRecognizer::State::Began: {
      isMoving_ = true;
      startX_ = x;
      // The backdrop and mask are built on the first drag and reused; only the picture is replaced
      // for each drag.
      if (!backgroundView_) {
        backgroundView_ = std::make_shared<plat::View>(plat::Rect{{0, 0}, root->frame().size});
        if (const auto parent = root->superview()) parent->insertSubviewBelow(backgroundView_, root);
        blackMask_ = std::make_shared<plat::View>(plat::Rect{{0, 0}, root->frame().size});
        blackMask_->setBackgroundColor(plat::Color::blackColor());
        backgroundView_->addSubview(blackMask_);
      }
      backgroundView_->setHidden(false);
      if (lastScreenShotView_) lastScreenShotView_->removeFromSuperview();
      lastScreenShotView_ = std::make_shared<plat::ImageView>(
          screenShotsList_.empty() ? plat::Image() : screenShotsList_.back());
      lastScreenShotView_->setFrame({{0, 0}, root->frame().size});
      backgroundView_->insertSubviewBelow(lastScreenShotView_, blackMask_);
      moveViewWithX(x - startX_);
      break;
    }
    case plat::GestureRecognizer::State::Ended:
      endDrag(x - startX_);
      break;
    case plat::GestureRecognizer::State::Cancelled:
      // A distance of 0 takes the snap-back branch, however far the view was dragged.
      endDrag(0);
      break;
    default:
      if (isMoving_) moveViewWithX(x - startX_);
      break;
  }
}

void MLNavigationController::endDrag(double distance) {
  const std::weak_ptr<MLNavigationController> weakSelf =
      std::dynamic_pointer_cast<MLNavigationController>(shared_from_this());
  // The comparison is strict: 50 points snap back, 51 pop. The animation blocks hold weak
  // pointers, as the controller may be gone before they run.
  if (distance > kPopThreshold) {
    plat::View::animate(
        kSnapSeconds,
        [weakSelf] {
          if (const auto me = weakSelf.lock()) me->moveViewWithX(kMaxDrag);
        },
        [weakSelf](bool) {
          const auto me = weakSelf.lock();
          if (!me) return;
          // The slide has already been shown, so the pop is not animated; the view then returns to
          // x 0 to present the new top screen in place.
          me->popViewController(false);
          plat::Rect frame = me->view()->frame();
          frame.origin.x = 0;
          me->view()->setFrame(frame);
          me->isMoving_ = false;
        });
  } else {
    plat::View::animate(
        kSnapSeconds,
        [weakSelf] {
          if (const auto me = weakSelf.lock()) me->moveViewWithX(0);
        },
        [weakSelf](bool) {
          const auto me = weakSelf.lock();
          if (!me) return;
          me->isMoving_ = false;
          if (me->backgroundView_) me->backgroundView_->setHidden(true);
        });
  }
}

void MLNavigationController::moveViewWithX(double x) {
  x = std::clamp(x, 0.0, kMaxDrag);
  const auto root = view();
  plat::Rect frame = root->frame();
  frame.origin.x = x;
  root->setFrame(frame);
  // Dividing by 800 brings the mask to 0 exactly at the drag limit: 320 / 800 is 0.4, and at 160
  // alpha is 0.2. No mask exists before the first drag.
  if (blackMask_) blackMask_->setAlpha(kMaskAlphaAtRest - x / 800);
}
