/*
 * Carries a badge drag from the pan gesture to its outcome. handlePanGesture turns each pan step
 * into a new centre for this view and passes it to began, changed or ended. began stacks three
 * overlays in the root view of the key window, changed moves the copy and reshapes the connector,
 * and ended either springs the copy home or tells the delegate. Finished and interrupted drags
 * both come to reset, which drops the overlays, so began builds them anew. The file-wide flag
 * stays set from began to reset and holds back other badges meanwhile.
 */
#include "im/ui/recent/IMDraggableBadgeView.h"

#include <atomic>

#include "platform/app/Device.h"
#include "platform/base/ResetRegistry.h"
#include "platform/screen/ScreenRenderer.h"
#include "platform/ui/Screen.h"
#include "platform/ui/ViewController.h"
#include "platform/ui/Window.h"

namespace {

// At most one badge is dragged at a time in the whole app (main thread).
bool kHasMovedBadgeView = false;

void resetMoved() {
  kHasMovedBadgeView = false;
}

double squaredDistance(plat::Point a, plat::Point b) {
  const double dx = a.x - b.x, dy = a.y - b.y;
  return dx * dx + dy * dy;
}

}  // namespace

// The target and the delegate are set from a shared pointer to the view, so this wiring is done
// here, after construction, and not in the constructor.
std::shared_ptr<IMDraggableBadgeView> IMDraggableBadgeView::initWithFrame(plat::Rect frame) {
  plat::ResetRegistry::addOnce<&resetMoved>();
  auto view = std::make_shared<IMDraggableBadgeView>(frame);
  view->setBackgroundColor(plat::Color::clearColor());
  view->pan_ = std::make_shared<plat::PanGestureRecognizer>();
  view->pan_->addTarget(view, &IMDraggableBadgeView::handlePanGesture);
  view->pan_->setDelegate(std::static_pointer_cast<plat::GestureRecognizerDelegate>(view));
  view->addGestureRecognizer(view->pan_);
  // The container is looked up once, at creation. If there is no key window or root controller
  // yet, containerView_ stays empty and began refuses to start a drag.
  if (const auto window = plat::Window::keyWindow())
    if (const auto root = window->rootViewController()) view->containerView_ = root->view();
  return view;
}

IMDraggableBadgeView::~IMDraggableBadgeView() {
  // Only the badge that owns the drag may free the flag; another one destroyed meanwhile must
  // leave it set.
  if (dragging_) kHasMovedBadgeView = false;
}

bool IMDraggableBadgeView::hasMovedBadgeView() {
  return kHasMovedBadgeView;
}

void IMDraggableBadgeView::didMoveToWindow() {
  plat::View::didMoveToWindow();
  // A drag cut short by the row leaving the screen must not keep every other badge still.
  if (!window() && dragging_) reset();
}

// Does nothing until began has made the copy, or once the origin badge is gone. The connector
// takes the new colour at its next drawing.
void IMDraggableBadgeView::refreshBadgeViewUI() {
  const auto origin = originBadgeView_.lock();
  if (!moveBadgeView_ || !origin) return;
  moveBadgeView_->setBackgroundColor(origin->backgroundColor());
  moveBadgeView_->setTextColor(origin->textColor());
  if (trailingView_) trailingView_->drawColor = origin->backgroundColor();
}

// The flag also stays set while a released copy springs home, so no new drag starts until that
// animation has completed.
bool IMDraggableBadgeView::gestureRecognizerShouldBegin(plat::GestureRecognizer& /*recognizer*/) {
  return enableDrag_ && !kHasMovedBadgeView;
}

// Asked at release, while isBreakDistanceEnough is asked during the move. The point is in this
// view's superview coordinates and pointOriginCenter_ in those of the origin badge's superview, so
// the two must share a coordinate space. An offset of (36, 48) gives 1296 + 2304 = 3600, which is
// not yet enough, as the test is strict.
bool IMDraggableBadgeView::isDistanceEnough(plat::Point point) const {
  return squaredDistance(point, pointOriginCenter_) > kBreakDistanceSquared;
}

bool IMDraggableBadgeView::isBreakDistanceEnough(plat::Point point) const {
  return squaredDistance(point, pointOriginCenter_) > kBreakDistanceSquared;
}

void IMDraggableBadgeView::handlePanGesture(plat::GestureRecognizer& recognizer) {
  if (!enableDrag_) return;
  auto& pan = static_cast<plat::PanGestureRecognizer&>(recognizer);
  // Active constraints would let layout override the centres set by the drag. They are switched
  // off at the first pan event and the list is emptied, so this happens once.
  if (!preInstallConstraints_.empty()) {
    for (const auto& constraint : preInstallConstraints_)
      if (constraint) constraint->deactivate();
    preInstallConstraints_.clear();
  }
  const auto parent = superview();
  const plat::Point t = pan.translationInView(parent.get());
  const plat::Point c{center().x + t.x, center().y + t.y};
  // Zeroing the translation makes each event report only the step since the last one. From x =
  // 100, steps of 5 and 3 give 105 and then 108; without the zeroing the second event would read 8
  // and give 113.
  pan.setTranslation({0, 0}, parent.get());
  switch (pan.state()) {
    case plat::GestureRecognizer::State::Began:
      began();
      break;
    case plat::GestureRecognizer::State::Changed:
      changed(c);
      break;
    case plat::GestureRecognizer::State::Ended:
      ended(c);
      break;
    case plat::GestureRecognizer::State::Cancelled:
    case plat::GestureRecognizer::State::Failed:
      // An interrupted pan is undone without telling the delegate that the badge went.
      reset();
      break;
    default:
      break;
  }
}

void IMDraggableBadgeView::began() {
  const auto origin = originBadgeView_.lock();
  const auto container = containerView_.lock();
  // Returning before dragging_ is set makes the later changed and ended calls of this pan do
  // nothing.
  if (!origin || !container) return;
  kHasMovedBadgeView = true;
  dragging_ = true;
  hasRet_ = false;
  connectorBroken_ = false;
  if (const auto delegate = delegate_.lock()) delegate->onDragBadgeViewBegin();
  const auto originParent = origin->superview();
  pointOriginCenter_ = origin->center();
  // The home centre is kept twice: in container coordinates for the spring animation of the copy,
  // and in the badge's own parent coordinates for the distance tests and resetPosition.
  moveBadgeViewOriginCenter_ =
      originParent ? originParent->convertPointTo(pointOriginCenter_, container.get()) : pointOriginCenter_;
  // The badge is invisible only while the snapshot is taken. Otherwise the frozen picture would
  // show a second badge at home while the copy moves.
  origin->setAlpha(0);
  if (!moveBadgeBackgroundView_) {
    moveBadgeBackgroundView_ = std::make_shared<plat::ImageView>(container->bounds());
    container->addSubview(moveBadgeBackgroundView_);
  }
  moveBadgeBackgroundView_->setImage(getContainerViewScreenShot());
  origin->setAlpha(1);
  if (!trailingView_) {
    trailingView_ = std::make_shared<IMDraggableTrailingView>(container->bounds());
    trailingView_->setBackgroundColor(plat::Color::clearColor());
    trailingView_->setUserInteractionEnabled(false);
    container->addSubview(trailingView_);
  }
  // Both frames are in the connector's own coordinates, so it has to be in the container before
  // the conversion. They start out equal, which gives a distance of 0.
  const plat::Rect originFrame =
      originParent ? originParent->convertRectTo(origin->frame(), trailingView_.get()) : origin->frame();
  trailingView_->startFrame = originFrame;
  trailingView_->moveFrame = originFrame;
  if (!moveBadgeContainerView_) {
    const auto parent = superview();
    moveBadgeContainerView_ =
        std::make_shared<plat::View>(parent ? parent->convertRectTo(frame(), container.get()) : frame());
    moveBadgeContainerView_->setBackgroundColor(plat::Color::clearColor());
    moveBadgeContainerView_->setUserInteractionEnabled(false);
    container->addSubview(moveBadgeContainerView_);
    const plat::Size size = origin->frame().size;
    // The copy is centred in a clear wrapper that has this view's frame, so moving the wrapper's
    // centre moves the copy. In a wrapper 40 wide, a badge 18 wide starts at (40 - 18) / 2 = 11.
    moveBadgeView_ = std::make_shared<CountBubble>(plat::Rect{
        (moveBadgeContainerView_->bounds().size.width - size.width) / 2,
        (moveBadgeContainerView_->bounds().size.height - size.height) / 2, size.width, size.height});
    moveBadgeView_->setUserInteractionEnabled(false);
    moveBadgeContainerView_->addSubview(moveBadgeView_);
    refreshBadgeViewUI();
  }
  moveBadgeView_->setText(origin->text());
  trailingView_->drawColor = origin->backgroundColor();
  trailingView_->computeGeometry();
  trailingView_->setNeedsDisplay();
  // The order of these calls sets the stacking: snapshot at the back, connector over it, copy on
  // top.
  container->bringSubviewToFront(moveBadgeBackgroundView_);
  container->bringSubviewToFront(trailingView_);
  container->bringSubviewToFront(moveBadgeContainerView_);
}

void IMDraggableBadgeView::adjustCenter(plat::Point c) {
  setCenter(c);
  const auto container = containerView_.lock();
  const auto parent = superview();
  if (moveBadgeContainerView_ && container)
    moveBadgeContainerView_->setCenter(parent ? parent->convertPointTo(c, container.get()) : c);
}

void IMDraggableBadgeView::changed(plat::Point c) {
  if (!dragging_) return;
  adjustCenter(c);
  if (isBreakDistanceEnough(c)) {
    // Repeated calls beyond the distance are harmless, since clearTrailingView returns when the
    // connector is already gone.
    clearTrailingView();
    connectorBroken_ = true;
    return;
  }
  if (trailingView_ && !connectorBroken_ && moveBadgeView_) {
    // Read after adjustCenter, so that the connector ends at the copy's new place.
    trailingView_->moveFrame = moveBadgeView_->convertRectTo(moveBadgeView_->bounds(), trailingView_.get());
    trailingView_->computeGeometry();
    trailingView_->setNeedsDisplay();
  }
}

void IMDraggableBadgeView::ended(plat::Point c) {
  if (!dragging_) return;
  if (!isDistanceEnough(c)) {
    clearTrailingView();
    // The animation blocks hold the view weakly. If it goes away first, they do nothing and the
    // destructor frees the flag, as dragging_ is still set.
    const std::weak_ptr<IMDraggableBadgeView> weak =
        std::static_pointer_cast<IMDraggableBadgeView>(shared_from_this());
    const plat::Point home = moveBadgeViewOriginCenter_;
    plat::View::animateWithSpring(
        0.8, 0, 0.1, 0, 0,
        [weak, home] {
          if (const auto self = weak.lock())
            if (self->moveBadgeContainerView_) self->moveBadgeContainerView_->setCenter(home);
        },
        [weak](bool) {
          if (const auto self = weak.lock()) self->reset();
        });
    return;
  }
  if (!hasRet_)
    if (const auto delegate = delegate_.lock()) delegate->onDragBadgeViewDisappear();
  reset();
}

void IMDraggableBadgeView::resetPosition() {
  setCenter(pointOriginCenter_);
}

void IMDraggableBadgeView::clearMoveBadgeView() {
  if (moveBadgeView_) moveBadgeView_->removeFromSuperview();
  if (moveBadgeContainerView_) moveBadgeContainerView_->removeFromSuperview();
  moveBadgeView_.reset();
  moveBadgeContainerView_.reset();
}

void IMDraggableBadgeView::clearScreenShotView() {
  if (moveBadgeBackgroundView_) moveBadgeBackgroundView_->removeFromSuperview();
  moveBadgeBackgroundView_.reset();
}

void IMDraggableBadgeView::clearTrailingView() {
  if (!trailingView_) return;
  trailingView_->setHidden(true);
  trailingView_->removeFromSuperview();
  trailingView_.reset();
}

void IMDraggableBadgeView::reset() {
  hasRet_ = true;
  // Without a drag, pointOriginCenter_ may never have been set, and moving the view there would
  // misplace it.
  if (dragging_) resetPosition();
  clearMoveBadgeView();
  clearScreenShotView();
  clearTrailingView();
  dragging_ = false;
  kHasMovedBadgeView = false;
}

plat::Image IMDraggableBadgeView::getContainerViewScreenShot() {
  const auto container = containerView_.lock();
  if (!container) return {};
  return plat::ScreenRenderer::renderView(*container, plat::Screen::main().scale());
}
