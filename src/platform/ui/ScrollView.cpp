/*
 * Scrolls by moving the origin of the view's own bounds: drags, wheel moves and animated scrolls
 * end in the one-argument setContentOffset, which tells observers, then the subclass, then the
 * delegate. A pan remembers the offset it began at and derives each new one from the finger's
 * total movement; its release picks a target and may start a timed move there. That move and an
 * animated scroll share one animation id. Pinches and setZoomScale meet in applyZoom, which also
 * resizes the content. The delegate is held weakly, so it can be absent.
 */
#include "platform/ui/ScrollView.h"

#include <algorithm>
#include <cmath>

#include "platform/ui/AnimationCenter.h"

namespace plat {

ScrollView::ScrollView(Rect frame) : View(frame) {
  setClipsToBounds(true);
  installRecognizers();
}

ScrollView::~ScrollView() {
  if (scrollAnimation_) AnimationCenter::shared().cancel(scrollAnimation_);
}

const KeyTable& ScrollView::classKeys() {
  static const KeyTable table =
      KeyTable(&View::classKeys())
          .add<ScrollView>(
              "contentOffset", [](const ScrollView& s) { return toValue(s.contentOffset()); },
              [](ScrollView& s, const Value& v) { s.setContentOffset(pointValue(v)); })
          .add<ScrollView>(
              "contentSize", [](const ScrollView& s) { return toValue(s.contentSize()); },
              [](ScrollView& s, const Value& v) { s.setContentSize(sizeValue(v)); })
          .add<ScrollView>(
              "contentInset", [](const ScrollView& s) { return toValue(s.contentInset()); },
              [](ScrollView& s, const Value& v) { s.setContentInset(edgeInsetsValue(v)); })
          .add<ScrollView>(
              "zoomScale", [](const ScrollView& s) { return Value(s.zoomScale()); },
              [](ScrollView& s, const Value& v) { s.setZoomScale(v.doubleValue()); });
  return table;
}

namespace {

class ZoomPinchGate : public GestureRecognizerDelegate {
 public:
  explicit ZoomPinchGate(ScrollView* owner) : owner_(owner) {}
  // Asked as a pinch is about to begin, so a delegate set or changed later still counts.
  bool gestureRecognizerShouldBegin(GestureRecognizer& /*recognizer*/) override {
    const auto d = owner_->delegate();
    return d && d->viewForZooming(*owner_) != nullptr;
  }

 private:
  ScrollView* owner_;
};

// A drag along an axis a nested scroll view cannot scroll belongs to an enclosing one that can
// (a photo pager's swipe over a page that fits): the inner pan fails and the outer one takes it.
// A scroll view without such an enclosing one keeps every drag, as its owner expects.
class ScrollViewPan : public PanGestureRecognizer {
 public:
  explicit ScrollViewPan(ScrollView* owner) : owner_(owner) {}

 protected:
  // Only the larger part of the movement picks the axis: (30, 10) is across, while equal parts
  // count as up and down. The superviews are searched only when this view cannot scroll that way
  // itself.
  bool acceptsMovement(Point translation) const override {
    const bool across = std::abs(translation.x) > std::abs(translation.y);
    if (owner_->scrollsAlong(across)) return true;
    for (auto view = owner_->superview(); view; view = view->superview())
      if (const auto* outer = dynamic_cast<const ScrollView*>(view.get());
          outer && outer->isScrollEnabled() && outer->scrollsAlong(across))
        return false;
    return true;
  }

 private:
  ScrollView* owner_;
};

}  // namespace

// Content that exactly fits does not scroll: 320 wide in 320 is false, but a left inset of 10
// makes 330 and it is true.
bool ScrollView::scrollsAlong(bool horizontal) const {
  return horizontal ? contentSize_.width + contentInset_.left + contentInset_.right > bounds().width() ||
                          alwaysBounceHorizontal_
                    : contentSize_.height + contentInset_.top + contentInset_.bottom > bounds().height() ||
                          alwaysBounceVertical_;
}

void ScrollView::installRecognizers() {
  // The recognisers live inside this view and never outlive their hold on it.
  pan_ = std::make_shared<ScrollViewPan>(this);
  pan_->addTarget([this](GestureRecognizer& g) { handlePan(static_cast<PanGestureRecognizer&>(g)); });
  addGestureRecognizer(pan_);
  pinch_ = std::make_shared<PinchGestureRecognizer>();
  pinch_->addTarget([this](GestureRecognizer& g) { handlePinch(static_cast<PinchGestureRecognizer&>(g)); });
  pinchGate_ = std::make_shared<ZoomPinchGate>(this);
  pinch_->setDelegate(pinchGate_);
  addGestureRecognizer(pinch_);
}

std::shared_ptr<PanGestureRecognizer> ScrollView::panGestureRecognizer() {
  return pan_;
}
std::shared_ptr<PinchGestureRecognizer> ScrollView::pinchGestureRecognizer() {
  return pinch_;
}

void ScrollView::didMoveToSuperview() {}

// Stops the finger's pan only; offsets set from code still move the content.
void ScrollView::setScrollEnabled(bool on) {
  scrollEnabled_ = on;
  pan_->setEnabled(on);
}

// The offset is taken as given, not clamped, which lets a bouncing drag go past the edges. An
// equal offset returns early, with no callback.
void ScrollView::setContentOffset(Point offset) {
  if (offset == contentOffset()) return;
  // Observers or the delegate may drop the last reference to the view; this one keeps it alive
  // until the method returns. Unlike shared_from_this, it gives null instead of throwing when no
  // shared_ptr owns the view.
  auto keep = weak_from_this().lock();
  // An offset set by the owner while the finger drags (a pager recentring its pages) moves the
  // drag with it: the finger goes on from the new place instead of pulling the content back.
  if (dragging_ && !panMoving_) {
    // With a drag begun at 300 and now at 400, an owner's jump to 100 makes the start 0. The
    // finger's total of -100 then still gives 100, and -110 gives 110.
    dragStart_.x += offset.x - contentOffset().x;
    dragStart_.y += offset.y - contentOffset().y;
  }
  panMoving_ = false;  // what the delegate sets from here on is the owner's
  changeValueForKey("contentOffset", [&] { setBounds({offset, bounds().size}); });
  // The subclass lays out the new offset before the delegate hears of it.
  contentOffsetDidChange();
  if (auto d = delegate()) d->scrollViewDidScroll(*this);
}

void ScrollView::setContentOffset(Point offset, bool animated) {
  if (scrollAnimation_) {
    AnimationCenter::shared().cancel(scrollAnimation_);
    scrollAnimation_ = 0;
  }
  if (!animated || !View::areAnimationsEnabled()) {
    setContentOffset(offset);
    return;
  }
  std::weak_ptr<View> weakSelf = std::static_pointer_cast<View>(shared_from_this());
  scrollAnimation_ = AnimationCenter::shared().start(kScrollAnimationDuration, [weakSelf, offset] {
    auto self = std::static_pointer_cast<ScrollView>(weakSelf.lock());
    if (!self) return;
    // Cleared before the callbacks, because the delegate may start another animated scroll in them
    // and its new id must not be overwritten.
    self->scrollAnimation_ = 0;
    self->setContentOffset(offset);
    if (auto d = self->delegate()) d->scrollViewDidEndScrollingAnimation(*self);
  });
}

void ScrollView::finishScrollingAnimation() {
  if (scrollAnimation_) AnimationCenter::shared().finishNow(scrollAnimation_);
}

// Changes the size only; the offset is not brought back into the new range here.
void ScrollView::setContentSize(Size size) {
  if (size == contentSize_) return;
  changeValueForKey("contentSize", [&] { contentSize_ = size; });
  setNeedsLayout();
}

void ScrollView::setContentInset(EdgeInsets insets) {
  if (insets == contentInset_) return;
  changeValueForKey("contentInset", [&] { contentInset_ = insets; });
  setNeedsLayout();
}

Point ScrollView::minimumContentOffset() const {
  return {-contentInset_.left, -contentInset_.top};
}

// Content 1000 high with a bottom inset of 20 in a view of 600 gives 420. Content 200 high with a
// top inset of 10 would give -400, so the minimum, -10, is used. The maximum is thus never below
// the minimum, which std::clamp requires in clampOffset.
Point ScrollView::maximumContentOffset() const {
  const Point min = minimumContentOffset();
  const Size b = bounds().size;
  return {std::max(min.x, contentSize_.width + contentInset_.right - b.width),
          std::max(min.y, contentSize_.height + contentInset_.bottom - b.height)};
}

Point ScrollView::clampOffset(Point p) const {
  const Point min = minimumContentOffset(), max = maximumContentOffset();
  return {std::clamp(p.x, min.x, max.x), std::clamp(p.y, min.y, max.y)};
}

// With 100 to 700 visible, a rectangle from 650 to 750 moves the offset to 150. The near edge is
// tested first, so a rectangle sticking out on both sides is aligned to its top or left.
void ScrollView::scrollRectToVisible(const Rect& rect, bool animated) {
  const Rect visible = bounds();
  Point o = contentOffset();
  if (rect.minX() < visible.minX())
    o.x = rect.minX();
  else if (rect.maxX() > visible.maxX())
    o.x = rect.maxX() - visible.width();
  if (rect.minY() < visible.minY())
    o.y = rect.minY();
  else if (rect.maxY() > visible.maxY())
    o.y = rect.maxY() - visible.height();
  setContentOffset(clampOffset(o), animated);
}

void ScrollView::scrollByWheel(Point offset) {
  auto keep = weak_from_this().lock();
  auto d = delegate();
  if (scrollAnimation_) {
    AnimationCenter::shared().cancel(scrollAnimation_);
    scrollAnimation_ = 0;
    decelerating_ = false;
  }
  tracking_ = true;
  dragging_ = true;
  if (d) d->scrollViewWillBeginDragging(*this);
  setContentOffset(offset);
  tracking_ = false;
  // The delegate gets the offset just reached as the target. If it changes it, the view jumps
  // there at once, since a wheel move reports no deceleration.
  Point target = contentOffset();
  if (d) d->scrollViewWillEndDragging(*this, {0, 0}, &target);
  dragging_ = false;
  if (target != contentOffset()) setContentOffset(target);
  if (d) d->scrollViewDidEndDragging(*this, false);
}

void ScrollView::scrollToTop() {
  if (!scrollsToTop_) return;
  auto d = delegate();
  if (d && !d->scrollViewShouldScrollToTop(*this)) return;
  // Keeps the sideways offset and goes to the negative top inset, not to 0. The delegate is told
  // of the arrival even when the view was already there.
  setContentOffset({contentOffset().x, minimumContentOffset().y});
  if (d) d->scrollViewDidScrollToTop(*this);
}

// The velocity is that of the content, opposite to the finger's. Without paging it plays no part,
// and the target is just the clamped offset.
Point ScrollView::targetForRelease(Point velocity) const {
  Point t = clampOffset(contentOffset());
  if (paging_) {
    const Size page = bounds().size;
    auto snap = [](double offset, double size, double v, double max) {
      if (size <= 0) return offset;
      double n = offset / size;
      // With pages of 320 and an offset of 400, n is 1.25: a positive velocity goes to 640, a
      // negative one or none to 320. The 1e-9 keeps a rounding error on an exact page from turning
      // into a whole page more or less.
      double idx = v > 0 ? std::ceil(n - 1e-9) : v < 0 ? std::floor(n + 1e-9) : std::round(n);
      return std::clamp(idx * size, 0.0, std::max(0.0, max));
    };
    const Point max = maximumContentOffset();
    t.x = snap(contentOffset().x, page.width, velocity.x, max.x);
    t.y = snap(contentOffset().y, page.height, velocity.y, max.y);
  }
  return t;
}

void ScrollView::handlePan(PanGestureRecognizer& pan) {
  auto keep = weak_from_this().lock();
  auto d = delegate();
  if (pan.state() == GestureRecognizer::State::Began) {
    const Point t = pan.translationInView(this);
    const Point at = pan.locationInView(this);
    // Decided once, as the pan begins. The start is the location less the movement: a finger at
    // (200, 50) after (-30, 4) began at (230, 46).
    sideDrag_ =
        !scrollsAlong(true) && std::abs(t.x) > std::abs(t.y) && beginSideDrag({at.x - t.x, at.y - t.y}, t);
    if (sideDrag_) return;
  }
  // A side drag swallows the pan until it ends, so the offset stays put and the delegate sees no
  // dragging.
  if (sideDrag_) {
    if (pan.state() == GestureRecognizer::State::Ended ||
        pan.state() == GestureRecognizer::State::Cancelled) {
      sideDrag_ = false;
      sideDragEnded(pan.translationInView(this), pan.state() == GestureRecognizer::State::Cancelled);
    }
    return;
  }
  switch (pan.state()) {
    case GestureRecognizer::State::Began:
      // The finger takes over from a running deceleration or animated scroll, so the drag starts
      // from the offset shown now.
      if (scrollAnimation_) {
        AnimationCenter::shared().cancel(scrollAnimation_);
        scrollAnimation_ = 0;
        decelerating_ = false;
      }
      tracking_ = true;
      dragging_ = true;
      dragStart_ = contentOffset();
      if (d) d->scrollViewWillBeginDragging(*this);
      // The movement that made the pan begin is applied at once, not left for the next change.
      [[fallthrough]];
    case GestureRecognizer::State::Changed: {
      const Point t = pan.translationInView(this);
      const bool vertical = scrollsAlong(false);
      const bool horizontal = scrollsAlong(true);
      Point want{dragStart_.x - (horizontal ? t.x : 0), dragStart_.y - (vertical ? t.y : 0)};
      const Point c = clampOffset(want);
      if (bounces_) {
        // Halves only the part beyond the edge: with a maximum of 400, a wanted 460 becomes 430.
        // Inside the range want equals c and stays as it is.
        want = {c.x + (want.x - c.x) / 2, c.y + (want.y - c.y) / 2};
      } else {
        want = c;
      }
      // Marks the move as the finger's, so setContentOffset leaves dragStart_ alone. That method
      // clears the mark before its callbacks, but returns early on an equal offset, hence the
      // clearing below.
      panMoving_ = true;
      setContentOffset(want);
      panMoving_ = false;
      break;
    }
    case GestureRecognizer::State::Ended:
    case GestureRecognizer::State::Cancelled: {
      tracking_ = false;
      const Point v = pan.velocityInView(this);
      // Negated because the content offset grows as the finger moves up or left.
      Point target = targetForRelease({-v.x, -v.y});
      if (d) d->scrollViewWillEndDragging(*this, {-v.x, -v.y}, &target);
      dragging_ = false;
      // Compared after the delegate had its say, so a target it changed can start a deceleration,
      // and one set to the current offset prevents it.
      const bool decelerate = target != contentOffset();
      if (d) d->scrollViewDidEndDragging(*this, decelerate);
      if (!decelerate) break;
      decelerating_ = true;
      if (d) d->scrollViewWillBeginDecelerating(*this);
      std::weak_ptr<View> weakSelf = std::static_pointer_cast<View>(shared_from_this());
      scrollAnimation_ = AnimationCenter::shared().start(kDecelerationDuration, [weakSelf, target] {
        auto self = std::static_pointer_cast<ScrollView>(weakSelf.lock());
        if (!self) return;
        // As in the animated scroll, the id goes first so that a scroll started from a callback
        // keeps its own. The decelerating flag falls before the delegate hears of the end.
        self->scrollAnimation_ = 0;
        self->setContentOffset(target);
        self->decelerating_ = false;
        if (auto dd = self->delegate()) dd->scrollViewDidEndDecelerating(*self);
      });
      break;
    }
    default:
      break;
  }
}

// Applies the scale without checking the limits, which lets a pinch overshoot them; callers clamp
// where they need to.
void ScrollView::applyZoom(double scale) {
  auto d = delegate();
  auto view = d ? d->viewForZooming(*this) : nullptr;
  if (!view) return;
  changeValueForKey("zoomScale", [&] { zoomScale_ = scale; });
  // The zoomed view keeps its top left corner at the content's origin.
  view->setTransform(AffineTransform::scale(scale, scale));
  const Rect nf = view->frame();
  // A 100 by 200 view at scale 2 has a frame of 200 by 400, so its centre goes to (100, 200).
  view->setCenter({nf.width() / 2, nf.height() / 2});
  setContentSize(view->frame().size);
  d->scrollViewDidZoom(*this);
}

void ScrollView::setZoomScale(double scale, bool) {
  auto d = delegate();
  auto view = d ? d->viewForZooming(*this) : nullptr;
  if (!view) return;
  // The inner max keeps the range valid for std::clamp when the maximum is set below the minimum;
  // the minimum then wins.
  scale = std::clamp(scale, minZoom_, std::max(minZoom_, maxZoom_));
  if (scale == zoomScale_) return;
  applyZoom(scale);
}

void ScrollView::zoomToRect(const Rect& rect, bool animated) {
  // An empty rectangle would divide by zero below.
  if (rect.isEmpty()) return;
  // The rectangle is in the zoomed view's own (unscaled) coordinates.
  const double s = std::min(bounds().width() / rect.width(), bounds().height() / rect.height());
  setZoomScale(s, animated);
  // Read back because the limits may have changed the scale. A 100 by 100 rectangle in bounds of
  // 300 by 600 asks for 3; with a maximum of 2, one at (50, 50) is scrolled to as 200 by 200 at
  // (100, 100).
  const double k = zoomScale_;
  scrollRectToVisible({{rect.minX() * k, rect.minY() * k}, {rect.width() * k, rect.height() * k}}, animated);
}

void ScrollView::handlePinch(PinchGestureRecognizer& pinch) {
  auto d = delegate();
  auto view = d ? d->viewForZooming(*this) : nullptr;
  if (!view) return;
  switch (pinch.state()) {
    case GestureRecognizer::State::Began:
      zooming_ = true;
      pinchStartScale_ = zoomScale_;
      d->scrollViewWillBeginZooming(*this, view.get());
      [[fallthrough]];
    case GestureRecognizer::State::Changed: {
      // Multiplies the scale at the pinch's start, not the current one, so successive changes do
      // not compound: 1.5 with a pinch of 2 gives 3.
      double s = pinchStartScale_ * pinch.scale();
      if (!bouncesZoom_) s = std::clamp(s, minZoom_, std::max(minZoom_, maxZoom_));
      applyZoom(s);
      break;
    }
    case GestureRecognizer::State::Ended:
    case GestureRecognizer::State::Cancelled: {
      zooming_ = false;
      // Brings an overshoot back within the limits, 3 to a maximum of 2, before the delegate is
      // given the final scale.
      const double s = std::clamp(zoomScale_, minZoom_, std::max(minZoom_, maxZoom_));
      if (s != zoomScale_) applyZoom(s);
      d->scrollViewDidEndZooming(*this, view.get(), zoomScale_);
      break;
    }
    default:
      break;
  }
}

}  // namespace plat
