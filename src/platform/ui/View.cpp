/*
 * Keeps a tree of rectangles and turns changes of size, place or look into callbacks, key
 * notifications and deferred layout and drawing. Subviews are held strongly and in order, while
 * the way up is a raw pointer that attach, removeFromSuperview and the destructor keep in step
 * with the list. A change of size marks the view and asks its window, if it has one, for a pass;
 * layoutIfNeeded and displayIfNeeded then walk down the tree and clear the marks. Hit testing,
 * point conversion and the inherited tint follow the same links.
 */
#include "platform/ui/View.h"

#include <algorithm>
#include <sstream>

#include "platform/base/TypeMemo.h"
#include "platform/dispatch/DispatchQueue.h"
#include "platform/ui/GestureRecognizer.h"
#include "platform/ui/Layer.h"
#include "platform/ui/ViewController.h"
#include "platform/ui/Window.h"

namespace plat {

View::View(Rect frame)
    : center_(frame.center()), bounds_{{0, 0}, frame.size}, layer_(std::make_shared<Layer>()) {
  layer_->view_ = this;
}

// Subviews, the layer and recognizers are shared and may outlive this view, so each raw pointer
// back to it is cleared here.
View::~View() {
  for (auto& sub : subviews_)
    sub->superview_ = nullptr;
  layer_->view_ = nullptr;
  for (auto& r : recognizers_)
    r->setView(nullptr);
}

const KeyTable& View::classKeys() {
  // Writes by key go through the public setters and so keep their rules: setting "alpha" to 1.5 by
  // key stores 1.
  static const KeyTable table = KeyTable(&KeyValueObject::classKeys())
                                    .add<View>(
                                        "frame", [](const View& v) { return toValue(v.frame()); },
                                        [](View& v, const Value& x) { v.setFrame(rectValue(x)); })
                                    .add<View>(
                                        "bounds", [](const View& v) { return toValue(v.bounds()); },
                                        [](View& v, const Value& x) { v.setBounds(rectValue(x)); })
                                    .add<View>(
                                        "center", [](const View& v) { return toValue(v.center()); },
                                        [](View& v, const Value& x) { v.setCenter(pointValue(x)); })
                                    .add<View>(
                                        "hidden", [](const View& v) { return Value(v.isHidden()); },
                                        [](View& v, const Value& x) { v.setHidden(x.boolValue()); })
                                    .add<View>(
                                        "alpha", [](const View& v) { return Value(v.alpha()); },
                                        [](View& v, const Value& x) { v.setAlpha(x.doubleValue()); })
                                    .add<View>(
                                        "tag", [](const View& v) { return Value(v.tag()); },
                                        [](View& v, const Value& x) { v.setTag(x.integerValue()); });
  return table;
}

// ---- geometry

Rect View::frame() const {
  // The rectangle is built around (0, 0) so that the transform acts about the view's centre, and
  // is moved to the centre last. With centre (50, 40) and size 20 x 10, the local origin is (-10,
  // -5) and the frame's origin (40, 35).
  const Rect local{{-bounds_.size.width / 2, -bounds_.size.height / 2}, bounds_.size};
  if (transform_.isIdentity()) return local.offsetBy(center_.x, center_.y);
  return transform_.apply(local).offsetBy(center_.x, center_.y);
}

void View::setFrame(const Rect& frame) {
  const Rect oldFrame = this->frame();
  if (frame == oldFrame) return;
  const Size oldSize = bounds_.size;
  willChangeValueForKey("frame");
  center_ = frame.center();
  bounds_.size = frame.size;
  didChangeValueForKey("frame");
  // Runs after the observers of "frame" were told, and only for a new size: a plain move lays out
  // nothing.
  if (oldSize != bounds_.size) boundsSizeDidChange(oldSize);
}

// The centre stays put, so a new size grows the frame on both sides: going from 100 to 120 wide
// moves the left edge 10 to the left. A change of origin alone, as in scrolling, resizes no
// subview.
void View::setBounds(const Rect& bounds) {
  if (bounds == bounds_) return;
  const Size oldSize = bounds_.size;
  changeValueForKey("bounds", [&] { bounds_ = bounds; });
  if (oldSize != bounds_.size) boundsSizeDidChange(oldSize);
}

void View::setCenter(Point center) {
  if (center == center_) return;
  changeValueForKey("center", [&] { center_ = center; });
}

void View::setTransform(const AffineTransform& transform) {
  transform_ = transform;
}

void View::setOrigin(Point origin) {
  setFrame({origin, frame().size});
}
void View::setSize(Size size) {
  setFrame({frame().origin, size});
}

void View::boundsSizeDidChange(Size oldSize) {
  setNeedsLayout();
  setNeedsDisplay();
  if (!autoresizesSubviews_) return;
  // Resizing a subview notifies observers, which may change the hierarchy; the copy keeps the loop
  // valid and the subviews alive.
  const auto subviews = subviews_;
  for (const auto& sub : subviews)
    sub->resizeWithOldSuperviewSize(oldSize, bounds_.size);
}

namespace {
// Shares `delta` among the flexible parts of one axis.
void share(double delta, bool flexA, double& a, bool flexB, double& b, bool flexC, double& c) {
  const int n = int(flexA) + int(flexB) + int(flexC);
  if (n == 0 || delta == 0) return;
  const double total = (flexA ? a : 0) + (flexB ? b : 0) + (flexC ? c : 0);
  // Example: with width 150 and right margin 50 flexible and a delta of 100, the total is 200, so
  // the width gains 75 and the margin 25. When the total is 0, two flexible parts would gain 50
  // each.
  auto part = [&](double v) { return total > 0 ? delta * v / total : delta / n; };
  const double da = flexA ? part(a) : 0, db = flexB ? part(b) : 0, dc = flexC ? part(c) : 0;
  a += da;
  b += db;
  c += dc;
}
}  // namespace

// Splits each axis into margin, size and margin as they were in the old superview, then lets
// share() spread the change. The right and bottom results are not stored, but they must take part,
// since they decide how much is left for the other parts.
void View::resizeWithOldSuperviewSize(Size oldSize, Size newSize) {
  const unsigned m = autoresizingMask_;
  if (m == kAutoresizingNone) return;
  Rect f = frame();
  double left = f.origin.x, width = f.size.width, right = oldSize.width - f.maxX();
  share(newSize.width - oldSize.width, m & kFlexibleLeftMargin, left, m & kFlexibleWidth, width,
        m & kFlexibleRightMargin, right);
  double top = f.origin.y, height = f.size.height, bottom = oldSize.height - f.maxY();
  share(newSize.height - oldSize.height, m & kFlexibleTopMargin, top, m & kFlexibleHeight, height,
        m & kFlexibleBottomMargin, bottom);
  setFrame({{left, top}, {width, height}});
}

// ---- hierarchy

ViewPtr View::superview() const {
  // Uses lock() rather than shared_from_this(), which would throw when no shared pointer owns the
  // superview yet.
  return superview_ ? std::static_pointer_cast<View>(superview_->weak_from_this().lock()) : nullptr;
}

Window* View::window() const {
  View* const root = const_cast<View*>(rootView());
  // Asked on every change of layout or drawing, mostly of rows not yet in any window.
  thread_local TypeMemo<bool> windows;
  const bool isWindow =
      windows.of(*root, [](const View& v) { return dynamic_cast<const Window*>(&v) != nullptr; });
  // The static_cast is valid because the check above has established that the root is a Window.
  return isWindow ? static_cast<Window*>(root) : nullptr;
}

View* View::rootView() {
  View* v = this;
  while (v->superview_)
    v = v->superview_;
  return v;
}

const View* View::rootView() const {
  return const_cast<View*>(this)->rootView();
}

// Every insertion ends here. A view already in this superview is only reordered, with no hooks.
// Otherwise the "will" hooks run while the view still hangs in its old place, the links are
// switched, and the "did" hooks run once superview() and window() answer for the new one.
void View::attach(ViewPtr view, std::size_t index) {
  if (!view || view.get() == this) return;
  if (isDescendantOf(view.get())) return;  // would make a cycle
  Window* newWindow = window();
  if (view->superview_ == this) {
    auto it = std::find(subviews_.begin(), subviews_.end(), view);
    const auto from = static_cast<std::size_t>(it - subviews_.begin());
    subviews_.erase(it);
    // The index counts positions before the erase, so one beyond the old place shifts down. In [A,
    // B, C], moving A to index 2 erases it, lowers the index to 1 and gives [B, A, C].
    if (index > from) --index;
    subviews_.insert(subviews_.begin() + static_cast<long>(std::min(index, subviews_.size())), view);
    return;
  }
  Window* oldWindow = view->window();
  // Must be read before the links change, since an inherited tint is found through the superview.
  const Color oldTint = view->tintColor();
  view->willMoveToSuperview(this);
  if (oldWindow != newWindow) view->moveToWindow(oldWindow, newWindow);
  if (View* old = view->superview_) {
    old->willRemoveSubview(view.get());
    auto& list = old->subviews_;
    list.erase(std::remove(list.begin(), list.end(), view), list.end());
  }
  subviews_.insert(subviews_.begin() + static_cast<long>(std::min(index, subviews_.size())), view);
  view->superview_ = this;
  if (oldWindow != newWindow) {
    // An explicit stack walks the whole subtree, each view before its own subviews; among siblings
    // the last comes first.
    std::vector<View*> stack{view.get()};
    while (!stack.empty()) {
      View* v = stack.back();
      stack.pop_back();
      v->didMoveToWindow();
      for (auto& s : v->subviews_)
        stack.push_back(s.get());
    }
  }
  view->didMoveToSuperview();
  didAddSubview(view.get());
  // A view that inherits its tint hears of the change its new place brings.
  if (!view->tintColor_ && !(view->tintColor() == oldTint)) view->notifyTintChange();
  view->setNeedsLayout();
  setNeedsLayout();
}

void View::moveToWindow(Window* oldWindow, Window* newWindow) {
  // The first responder leaves with the view.
  if (oldWindow) {
    // Runs before any willMoveToWindow hook, so those hooks already find the focus gone from the
    // moving subtree.
    auto fr = oldWindow->firstResponder();
    auto frView = std::dynamic_pointer_cast<View>(fr);
    if (frView && (frView.get() == this || frView->isDescendantOf(this)))
      oldWindow->setFirstResponder(nullptr);
  }
  std::vector<View*> stack{this};
  while (!stack.empty()) {
    View* v = stack.back();
    stack.pop_back();
    v->willMoveToWindow(newWindow);
    for (auto& s : v->subviews_)
      stack.push_back(s.get());
  }
}

void View::addSubview(ViewPtr view) {
  attach(std::move(view), subviews_.size());
}
void View::insertSubview(ViewPtr view, std::size_t index) {
  attach(std::move(view), index);
}

void View::insertSubviewAbove(ViewPtr view, const ViewPtr& sibling) {
  auto it = std::find(subviews_.begin(), subviews_.end(), sibling);
  // An unknown sibling puts the view in front of all the others; in insertSubviewBelow it puts the
  // view behind them.
  attach(std::move(view),
         it == subviews_.end() ? subviews_.size() : static_cast<std::size_t>(it - subviews_.begin()) + 1);
}

void View::insertSubviewBelow(ViewPtr view, const ViewPtr& sibling) {
  auto it = std::find(subviews_.begin(), subviews_.end(), sibling);
  attach(std::move(view), it == subviews_.end() ? 0 : static_cast<std::size_t>(it - subviews_.begin()));
}

// Changes the order alone: no hierarchy hooks run and no layout is marked. A view that is not a
// subview here is ignored.
void View::bringSubviewToFront(const ViewPtr& view) {
  auto it = std::find(subviews_.begin(), subviews_.end(), view);
  if (it == subviews_.end()) return;
  subviews_.erase(it);
  subviews_.push_back(view);
}

void View::sendSubviewToBack(const ViewPtr& view) {
  auto it = std::find(subviews_.begin(), subviews_.end(), view);
  if (it == subviews_.end()) return;
  subviews_.erase(it);
  subviews_.insert(subviews_.begin(), view);
}

void View::exchangeSubviews(std::size_t a, std::size_t b) {
  if (a < subviews_.size() && b < subviews_.size()) std::swap(subviews_[a], subviews_[b]);
}

void View::removeFromSuperview() {
  View* parent = superview_;
  if (!parent) return;
  // The parent's list may hold the last reference, and the hooks after the erase still need this
  // view.
  ViewPtr self;  // keeps this view alive until the end
  for (const auto& s : parent->subviews_) {
    if (s.get() == this) self = s;
  }
  Window* oldWindow = window();
  willMoveToSuperview(nullptr);
  if (oldWindow) moveToWindow(oldWindow, nullptr);
  parent->willRemoveSubview(this);
  auto& list = parent->subviews_;
  list.erase(std::remove(list.begin(), list.end(), self), list.end());
  superview_ = nullptr;
  if (oldWindow) {
    std::vector<View*> stack{this};
    while (!stack.empty()) {
      View* v = stack.back();
      stack.pop_back();
      v->didMoveToWindow();
      for (auto& s : v->subviews_)
        stack.push_back(s.get());
    }
  }
  didMoveToSuperview();
  parent->setNeedsLayout();
}

// A view counts as its own descendant, which endEditing relies on when this view itself is the
// first responder.
bool View::isDescendantOf(const View* view) const {
  if (!view) return false;
  for (const View* v = this; v; v = v->superview_) {
    if (v == view) return true;
  }
  return false;
}

ViewPtr View::viewWithTag(long tag) {
  // Tags start at 0, so a search for 0 ends at this view if it was never tagged.
  if (tag_ == tag) return std::static_pointer_cast<View>(shared_from_this());
  for (auto& s : subviews_) {
    if (auto found = s->viewWithTag(tag)) return found;
  }
  return nullptr;
}

// ---- look

void View::setHidden(bool hidden) {
  if (hidden == hidden_) return;
  changeValueForKey("hidden", [&] { hidden_ = hidden; });
}

void View::setAlpha(double alpha) {
  // Clamping comes before the comparison, so asking for 1.5 at alpha 1 is no change and notifies
  // nobody.
  alpha = std::clamp(alpha, 0.0, 1.0);
  if (alpha == alpha_) return;
  changeValueForKey("alpha", [&] { alpha_ = alpha; });
}

void View::setBackgroundColor(std::optional<Color> color) {
  backgroundColor_ = std::move(color);
  setNeedsDisplay();
}

Color View::tintColor() const {
  for (const View* v = this; v; v = v->superview_) {
    if (v->tintColor_) return *v->tintColor_;
  }
  return Color::systemBlueColor();
}

void View::setTintColor(std::optional<Color> color) {
  tintColor_ = std::move(color);
  notifyTintChange();
}

// The starting view is told even if it has a tint of its own, as after setTintColor. Below it, a
// view with its own tint is skipped with its whole subtree, because nothing there inherits from
// above.
void View::notifyTintChange() {
  std::vector<View*> stack{this};
  while (!stack.empty()) {
    View* v = stack.back();
    stack.pop_back();
    v->tintColorDidChange();
    for (auto& s : v->subviews_) {
      if (!s->tintColor_) stack.push_back(s.get());
    }
  }
}

bool View::clipsToBounds() const {
  return layer_->masksToBounds();
}
void View::setClipsToBounds(bool clips) {
  layer_->setMasksToBounds(clips);
}
Layer& View::layer() {
  return *layer_;
}
const Layer& View::layer() const {
  return *layer_;
}
std::shared_ptr<Layer> View::layerPtr() {
  return layer_;
}

bool View::isVisibleOnScreen() const {
  const View* v = this;
  for (; v; v = v->superview_) {
    if (v->hidden_ || v->alpha_ < 0.01) return false;
    // Stops on the root instead of running past it, so that the root can be tested for being a
    // window.
    if (!v->superview_) break;
  }
  return v && dynamic_cast<const Window*>(v) != nullptr;
}

// ---- layout and drawing

void View::scheduleWindowLayout() {
  if (Window* w = window()) w->scheduleLayoutPass();
}

void View::setNeedsLayout() {
  // The mark is kept even outside a window, where no pass is scheduled; a later layoutIfNeeded
  // picks it up.
  needsLayout_ = true;
  scheduleWindowLayout();
}

void View::layoutIfNeeded() {
  // Keeps the view alive through the callbacks; for a view that no shared pointer owns it is just
  // null.
  auto keep = weak_from_this().lock();
  if (needsLayout_) {
    // Cleared before the callbacks, so a setNeedsLayout made inside them stays for a later pass
    // instead of being wiped.
    needsLayout_ = false;
    auto controller = viewController();
    if (controller) controller->viewWillLayoutSubviews();
    layoutSubviews();
    if (controller) controller->viewDidLayoutSubviews();
  }
  // Copied after layoutSubviews, so subviews added there are laid out in this same pass. The walk
  // goes down even when this view was not marked, since a descendant may be.
  const auto subviews = subviews_;
  for (const auto& s : subviews)
    s->layoutIfNeeded();
}

Size View::sizeThatFits(Size /*size*/) const {
  // The default answer is the current size, so sizeToFit changes nothing until a subclass
  // overrides this.
  return bounds_.size;
}

void View::sizeToFit() {
  const Size s = sizeThatFits(bounds_.size);
  setFrame({frame().origin, s});
}

void View::setNeedsDisplay() {
  needsDisplay_ = true;
  scheduleWindowLayout();
}

void View::displayIfNeeded() {
  if (needsDisplay_) {
    needsDisplay_ = false;
    ++drawCount_;
    drawRect(bounds_);
  }
  const auto subviews = subviews_;
  for (const auto& s : subviews)
    s->displayIfNeeded();
}

// ---- hit testing and conversions

ViewPtr View::hitTest(Point point, const Event* event) {
  if (hidden_ || !userInteractionEnabled_ || alpha_ < 0.01) return nullptr;
  // A point outside this view ends the search, so a subview cannot be hit where it sticks out of
  // its superview, even if it is not clipped.
  if (!pointInside(point, event)) return nullptr;
  // Later subviews lie above earlier ones, so the search goes backwards and the topmost hit wins.
  for (auto it = subviews_.rbegin(); it != subviews_.rend(); ++it) {
    const ViewPtr& sub = *it;
    if (auto hit = sub->hitTest(sub->fromSuperview(point), event)) return hit;
  }
  return std::static_pointer_cast<View>(shared_from_this());
}

bool View::pointInside(Point point, const Event*) const {
  return bounds_.contains(point);
}

// Maps the middle of the bounds onto the centre, so a shifted bounds origin scrolls the content.
// With bounds origin (0, 100), size 200 x 100 and centre (100, 50), the point (10, 110) becomes
// (-90, -40) and then (10, 10). fromSuperview undoes the steps in reverse order.
Point View::toSuperview(Point p) const {
  const Point q{p.x - bounds_.midX(), p.y - bounds_.midY()};
  const Point t = transform_.isIdentity() ? q : transform_.apply(q);
  return {t.x + center_.x, t.y + center_.y};
}

Point View::fromSuperview(Point p) const {
  const Point q{p.x - center_.x, p.y - center_.y};
  const Point t = transform_.isIdentity() ? q : transform_.inverted().apply(q);
  return {t.x + bounds_.midX(), t.y + bounds_.midY()};
}

Point View::convertPointTo(Point point, const View* view) const {
  // Up to the root, then down into the target.
  Point p = point;
  for (const View* v = this; v->superview_; v = v->superview_)
    p = v->toSuperview(p);
  if (!view) return p;
  // Collected from the target upwards but applied in reverse, since each step down needs the point
  // in the superview's coordinates. The root adds no step: its own coordinates are the common
  // space.
  std::vector<const View*> chain;
  for (const View* v = view; v->superview_; v = v->superview_)
    chain.push_back(v);
  for (auto it = chain.rbegin(); it != chain.rend(); ++it)
    p = (*it)->fromSuperview(p);
  return p;
}

Point View::convertPointFrom(Point point, const View* view) const {
  if (!view) return rootView()->convertPointTo(point, this);
  return view->convertPointTo(point, this);
}

Rect View::convertRectTo(const Rect& rect, const View* view) const {
  const Point a = convertPointTo(rect.origin, view);
  const Point b = convertPointTo({rect.maxX(), rect.maxY()}, view);
  // Two opposite corners are converted and put back in order, so a mirrored space still gives a
  // size that is not negative: corners (30, 5) and (10, 25) give origin (10, 5) and size 20 x 20.
  return Rect{{std::min(a.x, b.x), std::min(a.y, b.y)}, {std::abs(b.x - a.x), std::abs(b.y - a.y)}};
}

Rect View::convertRectFrom(const Rect& rect, const View* view) const {
  const Point a = convertPointFrom(rect.origin, view);
  const Point b = convertPointFrom({rect.maxX(), rect.maxY()}, view);
  return Rect{{std::min(a.x, b.x), std::min(a.y, b.y)}, {std::abs(b.x - a.x), std::abs(b.y - a.y)}};
}

// ---- gestures, responders

void View::addGestureRecognizer(std::shared_ptr<GestureRecognizer> recognizer) {
  if (!recognizer) return;
  // A recognizer belongs to one view at a time. Adding it again to the same view moves it to the
  // end of the list.
  if (auto old = recognizer->view()) old->removeGestureRecognizer(recognizer);
  recognizer->setView(this);
  recognizers_.push_back(std::move(recognizer));
}

void View::removeGestureRecognizer(const std::shared_ptr<GestureRecognizer>& recognizer) {
  auto it = std::find(recognizers_.begin(), recognizers_.end(), recognizer);
  if (it == recognizers_.end()) return;
  (*it)->setView(nullptr);
  recognizers_.erase(it);
}

// Answers true when there is nothing to end: no window, or a first responder that is not a view in
// this subtree. A refusal to resign gives false, unless force makes the window drop the responder.
bool View::endEditing(bool force) {
  Window* w = window();
  if (!w) return true;
  auto fr = w->firstResponder();
  auto frView = std::dynamic_pointer_cast<View>(fr);
  if (!frView || !frView->isDescendantOf(this)) return true;
  if (fr->resignFirstResponder()) return true;
  if (force) {
    w->setFirstResponder(nullptr);
    return true;
  }
  return false;
}

std::shared_ptr<Responder> View::nextResponder() const {
  // A controller comes right after its root view in the chain, ahead of that view's superview.
  if (auto c = controller_.lock()) return c;
  return superview_ ? std::static_pointer_cast<Responder>(superview_->weak_from_this().lock()) : nullptr;
}

// Only values that differ from the defaults are added: tag 3, alpha 0.5 and the text OK end the
// line with tag=3 alpha=0.5 "OK".
std::string View::description() const {
  std::ostringstream os;
  os << className() << " " << frame();
  if (tag_) os << " tag=" << tag_;
  if (hidden_) os << " hidden";
  if (alpha_ < 1) os << " alpha=" << alpha_;
  const std::string text = displayText();
  if (!text.empty()) os << " \"" << text << "\"";
  return os.str();
}

}  // namespace plat
