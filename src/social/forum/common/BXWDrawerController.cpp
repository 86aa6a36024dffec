/*
 * Slides a centre page sideways to uncover a second page beneath it, by call, by tap or by
 * dragging. The state runs from Closed through Opening, Open and Closing back to Closed; willOpen
 * and willClose start a move, didOpen and didClose finish it, and the animations or the pan
 * handler lie in between. Each start needs its matching finish, because child containment,
 * appearance transitions and the notices to both pages are split across the two. Reloading or
 * replacing the centre page reuses the closing half.
 */
#include "social/forum/common/BXWDrawerController.h"

#include <algorithm>

#include "platform/ui/Screen.h"

namespace {

void setX(plat::View& view, double x) {
  auto frame = view.frame();
  frame.origin.x = x;
  view.setFrame(frame);
}

}  // namespace

BXWDrawerController::BXWDrawerController(Key, plat::ViewControllerPtr right, plat::ViewControllerPtr center)
    : right_(std::move(right)), center_(std::move(center)) {}

// The pages are linked here and not in the constructor, because setDrawer needs a shared pointer
// to the drawer and none exists until make_shared has returned.
std::shared_ptr<BXWDrawerController> BXWDrawerController::initWithRightViewController(
    plat::ViewControllerPtr right, plat::ViewControllerPtr center) {
  auto drawer = std::make_shared<BXWDrawerController>(Key{}, std::move(right), std::move(center));
  for (const auto& page : {drawer->right_, drawer->center_})
    if (auto child = std::dynamic_pointer_cast<BXWDrawerControllerChild>(page)) child->setDrawer(drawer);
  // The centre's x when open, shared by all drawers and negative, as it moves left. If
  // kDrawerClosedX were 60 on a screen 375 wide, it would be -315, leaving 60 points of the centre
  // page in view.
  kBXWDrawerControllerDrawerDepth = kDrawerClosedX - plat::Screen::main().bounds().width();
  return drawer;
}

// Works only while a shared_ptr owns the drawer; otherwise shared_from_this throws.
std::shared_ptr<BXWDrawerController> BXWDrawerController::self() {
  return std::static_pointer_cast<BXWDrawerController>(shared_from_this());
}

void BXWDrawerController::loadView() {
  plat::ViewController::loadView();
  view()->setAutoresizingMask(plat::kFlexibleWidth | plat::kFlexibleHeight);
  view()->setClipsToBounds(true);
}

void BXWDrawerController::viewDidLoad() {
  plat::ViewController::viewDidLoad();
  const auto bounds = view()->bounds();
  rightView_ = std::make_shared<plat::View>(bounds);
  rightView_->setAutoresizingMask(view()->autoresizingMask());
  centerView_ = std::make_shared<BXWDropShadowView>(bounds);
  centerView_->setAutoresizingMask(view()->autoresizingMask());
  // Only the centre goes in now. rightView_ joins the hierarchy in willOpen and leaves it in
  // didClose, so a closed drawer carries no hidden page.
  view()->addSubview(centerView_);
  putInCenter(center_);

  // Created here but attached only while the drawer is open, so that taps on a closed drawer go to
  // the centre page. The pan stays attached throughout, and gestureRecognizerShouldBegin decides
  // when it counts.
  tap_ = std::make_shared<plat::TapGestureRecognizer>();
  tap_->addTarget(self(), &BXWDrawerController::tapGestureRecognized);
  pan_ = std::make_shared<plat::PanGestureRecognizer>();
  pan_->addTarget(self(), &BXWDrawerController::panGestureRecognized);
  pan_->setMaximumNumberOfTouches(1);
  pan_->setDelegate(std::static_pointer_cast<plat::GestureRecognizerDelegate>(self()));
  centerView_->addGestureRecognizer(pan_);
}

void BXWDrawerController::putInCenter(const plat::ViewControllerPtr& page) {
  if (!page) return;
  addChildViewController(page);
  // Uses the container's bounds and not centerView_'s frame, which may be shifted off screen while
  // a page is being replaced.
  page->view()->setFrame(view()->bounds());
  centerView_->addSubview(page->view());
  page->didMoveToParentViewController(this);
}

plat::ViewControllerPtr BXWDrawerController::statusBarChild() const {
  return state_ == Opening ? right_ : center_;
}

bool BXWDrawerController::prefersStatusBarHidden() const {
  const auto child = statusBarChild();
  return child ? child->prefersStatusBarHidden() : false;
}

plat::StatusBarStyle BXWDrawerController::preferredStatusBarStyle() const {
  const auto child = statusBarChild();
  return child ? child->preferredStatusBarStyle() : plat::StatusBarStyle::Default;
}

// The drawer page is told first, then the centre page; a page that is null or doesn't implement
// the interface is passed over.
void BXWDrawerController::notify(void (BXWDrawerControllerPresenting::*notice)(BXWDrawerController&)) {
  // The pages may replace each other in a notice: hold both for the round.
  const auto pages = {right_, center_};
  for (const auto& page : pages)
    if (auto presenting = std::dynamic_pointer_cast<BXWDrawerControllerPresenting>(page))
      ((*presenting).*notice)(*this);
}

void BXWDrawerController::open() {
  willOpen();
  animateOpening();
}

void BXWDrawerController::close() {
  willClose();
  animateClosing();
}

// Expects a closed drawer. The drawer view goes below the centre, so it stays covered until the
// centre slides away.
void BXWDrawerController::willOpen() {
  state_ = Opening;
  const auto bounds = view()->bounds();
  rightView_->setFrame({kDrawerClosedX, bounds.y(), bounds.width(), bounds.height()});
  if (right_) {
    addChildViewController(right_);
    right_->view()->setFrame(rightView_->bounds());
    rightView_->addSubview(right_->view());
  }
  view()->insertSubviewBelow(rightView_, centerView_);
  // The drawer page comes on screen while the container shows: it hears its appearance, as a
  // child whose view joins a shown view does.
  rightAppearing_ = right_ && isOnScreen();
  if (rightAppearing_) right_->beginAppearanceTransition(true, true);
  notify(&BXWDrawerControllerPresenting::drawerControllerWillOpen);
}

void BXWDrawerController::animateOpening() {
  // A weak reference, so a running animation doesn't keep the drawer alive; if it is gone by the
  // end, didOpen is skipped. The animation starts from the current frames, which lets a
  // half-finished drag continue from where it was released.
  std::weak_ptr<BXWDrawerController> weak = self();
  plat::View::animateWithSpring(
      kAnimationDuration, 0, 0.7, 0.1, plat::kAnimationCurveLinear,
      [weak] {
        auto drawer = weak.lock();
        if (!drawer) return;
        const auto bounds = drawer->view()->bounds();
        drawer->centerView_->setFrame(
            {kBXWDrawerControllerDrawerDepth, bounds.y(), bounds.width(), bounds.height()});
        drawer->rightView_->setFrame(bounds);
      },
      [weak](bool) {
        if (auto drawer = weak.lock()) drawer->didOpen();
      });
}

bool BXWDrawerController::isOnScreen() const {
  return appearance() == Appearance::Appeared || appearance() == Appearance::Appearing;
}

void BXWDrawerController::didOpen() {
  if (right_) right_->didMoveToParentViewController(this);
  // Ends only a transition that willOpen began, as the flag records; the container may have gone
  // on or off screen since then.
  if (rightAppearing_) right_->endAppearanceTransition();
  rightAppearing_ = false;
  centerView_->addGestureRecognizer(tap_);
  state_ = Open;
  notify(&BXWDrawerControllerPresenting::drawerControllerDidOpen);
}

// Announces the removal but leaves the page in place, since it stays visible until the slide ends;
// didClose takes it out.
void BXWDrawerController::willClose() {
  if (right_) right_->willMoveToParentViewController(nullptr);
  rightDisappearing_ = right_ && isOnScreen();
  if (rightDisappearing_) right_->beginAppearanceTransition(false, true);
  state_ = Closing;
  notify(&BXWDrawerControllerPresenting::drawerControllerWillClose);
}

void BXWDrawerController::animateClosing() {
  std::weak_ptr<BXWDrawerController> weak = self();
  plat::View::animateWithSpring(
      kAnimationDuration, 0, 1.0, 0.8, plat::kAnimationCurveLinear,
      [weak] {
        auto drawer = weak.lock();
        if (!drawer) return;
        drawer->centerView_->setFrame(drawer->view()->bounds());
        setX(*drawer->rightView_, kDrawerClosedX);
      },
      [weak](bool) {
        if (auto drawer = weak.lock()) drawer->didClose();
      });
}

void BXWDrawerController::didClose() {
  if (rightDisappearing_) right_->endAppearanceTransition();
  rightDisappearing_ = false;
  if (right_) {
    // Checks that the view is loaded so as not to create it just for removal, and leaves it alone
    // if it has meanwhile moved to another parent.
    if (right_->isViewLoaded() && right_->view()->superview() == rightView_)
      right_->view()->removeFromSuperview();
    right_->removeFromParentViewController();
  }
  rightView_->removeFromSuperview();
  centerView_->removeGestureRecognizer(tap_);
  state_ = Closed;
  notify(&BXWDrawerControllerPresenting::drawerControllerDidClose);
}

void BXWDrawerController::tapGestureRecognized(plat::GestureRecognizer& recognizer) {
  if (recognizer.state() == plat::GestureRecognizer::State::Ended && state_ == Open) close();
}

bool BXWDrawerController::gestureRecognizerShouldBegin(plat::GestureRecognizer& recognizer) {
  if (&recognizer != pan_.get()) return true;
  const double v = pan_->velocityInView(view().get()).x;
  // From Closed only a leftward drag counts, from Open only a rightward one. During Opening or
  // Closing no new drag starts, so the Began case can take any state other than Closed as Open.
  return (state_ == Closed && v < 0) || (state_ == Open && v > 0);
}

void BXWDrawerController::panGestureRecognized(plat::GestureRecognizer& recognizer) {
  using State = plat::GestureRecognizer::State;
  const double depth = kBXWDrawerControllerDrawerDepth;
  const auto location = recognizer.locationInView(view().get());
  const double v = pan_->velocityInView(view().get()).x;
  switch (recognizer.state()) {
    case State::Began:
      panGestureStartLocation_ = location;
      if (state_ == Closed)
        willOpen();
      else
        willClose();
      break;
    case State::Changed: {
      // d is the centre's wanted x. While closing it starts from depth: with depth -315, a drag
      // from 100 to 205 gives -315 + 105 = -210.
      double d = 0;
      if (state_ == Opening) d = location.x - panGestureStartLocation_.x;
      if (state_ == Closing) d = depth - (panGestureStartLocation_.x - location.x);
      setX(*centerView_, std::clamp(d, depth, 0.0));
      // Moves the drawer view in proportion, from kDrawerClosedX to 0 while the centre goes from 0
      // to depth. With a closed x of 60 and depth -315, d = -105 gives 60 - 20 = 40. The two tests
      // below hold it at the ends when the finger goes too far.
      double drawerX = kDrawerClosedX - d * kDrawerClosedX / depth;
      if (d < depth) drawerX = 0;
      if (d > 0) drawerX = kDrawerClosedX;
      setX(*rightView_, drawerX);
      break;
    }
    case State::Ended:
      if (state_ == Opening) {
        // An exact comparison works because the clamp above sets precisely depth once the finger
        // reaches or passes it; no animation is needed then.
        if (centerView_->frame().x() == depth) {
          didOpen();
        } else if (v < 0) {
          animateOpening();
        } else {
          // Turning back first completes the opening, then starts a closing, so that each page
          // gets paired notices and the appearance transition is ended before the opposite one
          // begins. A release at zero speed also lands here.
          didOpen();
          willClose();
          animateClosing();
        }
      } else if (state_ == Closing) {
        if (centerView_->frame().x() == 0) {
          didClose();
        } else if (v > 0) {
          animateClosing();
        } else {
          // willOpen places the drawer view at its closed position: keep it under the finger.
          const auto underFinger = rightView_->frame();
          didClose();
          willOpen();
          rightView_->setFrame(underFinger);
          animateOpening();
        }
      }
      break;
    default:
      break;
  }
}

// The block runs while the centre is a full width off to the left, so its changes aren't seen. The
// state is Closing for the whole time, which keeps taps and drags out. If the drawer is gone
// before the slide ends, the block isn't run.
void BXWDrawerController::reloadCenterViewControllerUsingBlock(std::function<void()> block) {
  willClose();
  std::weak_ptr<BXWDrawerController> weak = self();
  plat::View::animate(
      kSlideDuration,
      [weak] {
        if (auto drawer = weak.lock()) setX(*drawer->centerView_, -drawer->view()->bounds().width());
      },
      [weak, block = std::move(block)](bool) {
        auto drawer = weak.lock();
        if (!drawer) return;
        if (block) block();
        drawer->animateClosing();
      });
}

// The old page leaves to the right and the swap happens off screen. The will-close notice goes to
// the old centre page and the did-close notice to the new one, as center_ changes in between. A
// null controller leaves the centre empty.
void BXWDrawerController::replaceCenterViewControllerWithViewController(plat::ViewControllerPtr controller) {
  willClose();
  if (center_) center_->willMoveToParentViewController(nullptr);
  std::weak_ptr<BXWDrawerController> weak = self();
  plat::View::animate(
      kSlideDuration,
      [weak] {
        if (auto drawer = weak.lock()) setX(*drawer->centerView_, drawer->view()->bounds().width());
      },
      [weak, controller = std::move(controller)](bool) {
        auto drawer = weak.lock();
        if (!drawer) return;
        // The local copy keeps the old page alive through its removal, after center_ has been
        // given the new one as well.
        if (const auto old = drawer->center_) {
          if (auto child = std::dynamic_pointer_cast<BXWDrawerControllerChild>(old))
            child->setDrawer(nullptr);
          if (old->isViewLoaded()) old->view()->removeFromSuperview();
          old->removeFromParentViewController();
        }
        drawer->center_ = controller;
        if (auto child = std::dynamic_pointer_cast<BXWDrawerControllerChild>(controller))
          child->setDrawer(drawer);
        drawer->putInCenter(controller);
        drawer->animateClosing();
      });
}
