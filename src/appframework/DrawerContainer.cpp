/*
 * Holds a centre and a left drawer as child controllers and works out their frames, the drawer's
 * visibility and the centre's touch handling from openSide_ and drawerWidth_ in place(). Opening
 * and closing, by call or by gesture, go through setOpenSide, which lays out first and then tells
 * the drawer of its appearance. A pan is judged in gestureRecognizerShouldBegin, which records its
 * kind in panMode_, and panned acts on it once it ends.
 */
#include "appframework/DrawerContainer.h"

#include <cmath>

namespace appfw {

DrawerContainer::DrawerContainer(plat::ViewControllerPtr center, plat::ViewControllerPtr leftDrawer)
    : center_(std::move(center)), left_(std::move(leftDrawer)) {
  if (center_) addChildViewController(center_);
  if (left_) addChildViewController(left_);
}

std::shared_ptr<DrawerContainer> DrawerContainer::containerOf(const plat::ViewController& screen) {
  // The walk starts at the screen itself and goes up, so the nearest container wins. The screen
  // must be owned by a shared_ptr, or shared_from_this throws.
  for (auto controller = std::const_pointer_cast<plat::ViewController>(
           std::static_pointer_cast<const plat::ViewController>(screen.shared_from_this()));
       controller; controller = controller->parent())
    if (auto drawer = std::dynamic_pointer_cast<DrawerContainer>(controller)) return drawer;
  return nullptr;
}

void DrawerContainer::viewDidLoad() {
  // The drawer's view goes in before the centre's, so the centre lies above it.
  if (left_) install(left_);
  if (center_) install(center_);
  place();
  // The container owns the recognizers and they hold these handlers, so a strong reference here
  // would form a cycle and keep the container alive.
  const std::weak_ptr<DrawerContainer> weakSelf =
      std::static_pointer_cast<DrawerContainer>(shared_from_this());
  pan_ = std::make_shared<plat::PanGestureRecognizer>([weakSelf](plat::GestureRecognizer& recognizer) {
    if (const auto self = weakSelf.lock()) self->panned(recognizer);
  });
  pan_->setMaximumNumberOfTouches(1);
  pan_->setDelegate(weakSelf);
  view()->addGestureRecognizer(pan_);
  // A tap beside the open drawer, on the centre, closes it where the close mask allows taps.
  tap_ = std::make_shared<plat::TapGestureRecognizer>([weakSelf](plat::GestureRecognizer&) {
    if (const auto self = weakSelf.lock()) self->closeDrawerAnimated(true);
  });
  tap_->setDelegate(weakSelf);
  view()->addGestureRecognizer(tap_);
}

void DrawerContainer::viewDidLayoutSubviews() {
  place();
}

void DrawerContainer::install(const plat::ViewControllerPtr& controller) {
  view()->addSubview(controller->view());
  controller->didMoveToParentViewController(this);
}

void DrawerContainer::place() {
  // Width and side can be set before the view exists; viewDidLoad places the children from them
  // later.
  if (!isViewLoaded()) return;
  const plat::Rect bounds = view()->bounds();
  if (left_) {
    left_->view()->setFrame({{0, 0}, {drawerWidth_, bounds.size.height}});
    left_->view()->setHidden(openSide_ != DrawerSide::Left);
  }
  if (center_) {
    // With the default width of 280, the open drawer spans x 0 to 280 and the centre keeps its
    // full size from 280 on, running past the right edge.
    const double x = openSide_ == DrawerSide::Left ? drawerWidth_ : 0;
    center_->view()->setFrame({{x, 0}, bounds.size});
    // Pushed aside, the centre takes no touches of its own: a tap on it closes the drawer.
    center_->view()->setUserInteractionEnabled(openSide_ == DrawerSide::None);
  }
}

void DrawerContainer::toggleDrawerSide(DrawerSide side, bool animated, Completion completion) {
  // While the drawer is open the side asked for is not looked at: the call closes it.
  if (openSide_ == DrawerSide::None)
    openDrawerSide(side, animated, std::move(completion));
  else
    closeDrawerAnimated(animated, std::move(completion));
}

std::vector<plat::ViewControllerPtr> DrawerContainer::appearanceChildren() {
  std::vector<plat::ViewControllerPtr> out;
  if (center_ && center_->isViewLoaded()) out.push_back(center_);
  if (left_ && left_->isViewLoaded() && openSide_ == DrawerSide::Left) out.push_back(left_);
  return out;
}

bool DrawerContainer::isOnScreen() const {
  return appearance() == Appearance::Appeared || appearance() == Appearance::Appearing;
}

void DrawerContainer::setOpenSide(DrawerSide side) {
  const bool wasOpen = openSide_ == DrawerSide::Left;
  openSide_ = side;
  place();
  const bool nowOpen = openSide_ == DrawerSide::Left;
  // The drawer comes on screen as it opens and leaves as it closes, and hears so: what it shows
  // is read again from the page beside it each time it opens.
  if (wasOpen == nowOpen || !left_ || !left_->isViewLoaded() || !isOnScreen()) return;
  // Reached only when the state really changed, so opening an open drawer sends no second
  // appearance.
  left_->beginAppearanceTransition(nowOpen, false);
  left_->endAppearanceTransition();
}

void DrawerContainer::openDrawerSide(DrawerSide side, bool, Completion completion) {
  if (side == DrawerSide::Left && left_) setOpenSide(side);
  // Reports whether the container now stands as asked: Left without a drawer gives false.
  if (completion) completion(openSide_ == side);
}

void DrawerContainer::closeDrawerAnimated(bool, Completion completion) {
  setOpenSide(DrawerSide::None);
  if (completion) completion(true);
}

void DrawerContainer::setCenterViewController(plat::ViewControllerPtr center, bool withCloseAnimation,
                                              Completion completion) {
  if (center_) {
    if (center_->isViewLoaded()) center_->view()->removeFromSuperview();
    center_->removeFromParentViewController();
  }
  center_ = std::move(center);
  if (center_) {
    addChildViewController(center_);
    if (isViewLoaded()) install(center_);
  }
  // Without the close, the open state stays and place() sets the new centre aside at once.
  if (withCloseAnimation)
    setOpenSide(DrawerSide::None);
  else
    place();
  if (completion) completion(true);
}

bool DrawerContainer::canOpenWithGesture(DrawerGestureMode mode) const {
  return openSide_ == DrawerSide::None && left_ && (openMask_ & mode) != 0;
}

bool DrawerContainer::panToOpen(DrawerGestureMode mode) {
  if (!canOpenWithGesture(mode)) return false;
  openDrawerSide(DrawerSide::Left, true);
  return true;
}

DrawerGestureMode DrawerContainer::gestureModeAt(plat::Point point) const {
  constexpr double kBarHeight = 64;
  // The bezel moves with the centre: with the drawer open at 280, x 285 counts as 5. Points over
  // the open drawer come out negative and count as bezel too, while the bar test, made first, wins
  // in the corner.
  const double centreX = openSide_ == DrawerSide::Left ? drawerWidth_ : 0;
  if (point.y < kBarHeight) return kDrawerGesturePanningNavigationBar;
  if (point.x - centreX < plat::ScreenEdgePanGestureRecognizer::kEdgeWidth)
    return kDrawerGestureBezelPanningCenterView;
  return kDrawerGesturePanningCenterView;
}

bool DrawerContainer::gestureRecognizerShouldBegin(plat::GestureRecognizer& recognizer) {
  if (&recognizer == tap_.get()) {
    if (!isOpen()) return false;
    const plat::Point at = tap_->locationInView(view().get());
    // Taps on the drawer itself are left to its own content.
    if (at.x < drawerWidth_) return false;
    constexpr double kBarHeight = 64;
    const unsigned mode = at.y < kBarHeight ? kDrawerGestureTapNavigationBar : kDrawerGestureTapCenterView;
    return (closeMask_ & mode) != 0;
  }
  if (&recognizer != pan_.get()) return true;
  const plat::Point moved = pan_->translationInView(view().get());
  // A tie counts as vertical: a move of (10, 10) is refused, one of (12, 10) goes on.
  if (std::abs(moved.x) <= std::abs(moved.y)) return false;
  // Where the finger went down, before the pan's hysteresis.
  const plat::Point now = pan_->locationInView(view().get());
  // Kept for panned, which runs later. A finger now at x 30 after moving 20 is judged at x 10.
  panMode_ = gestureModeAt({now.x - moved.x, now.y - moved.y});
  if (moved.x > 0) return canOpenWithGesture(panMode_);
  return isOpen() && (closeMask_ & panMode_) != 0;
}

void DrawerContainer::panned(plat::GestureRecognizer& recognizer) {
  // The net move decides at the end: a pan that began rightward on a closed drawer and came back
  // past its start does nothing. Opening checks the mask again in panToOpen; closing relies on the
  // check made when the pan began.
  if (recognizer.state() != plat::GestureRecognizer::State::Ended) return;
  const double moved = pan_->translationInView(view().get()).x;
  if (moved > 0)
    panToOpen(panMode_);
  else if (moved < 0 && isOpen())
    closeDrawerAnimated(true);
}

void DrawerContainer::setMaximumLeftDrawerWidth(double width) {
  drawerWidth_ = width;
  place();
}

}  // namespace appfw
