/*
 * Places a bubble beside a target, inside a container, and takes it away again. create() wires the
 * content and the tap; presentPointingAtView() computes the frame and adds the bubble. A tap goes
 * through shouldReceiveTouch() and then dismissByUser(), which uses the plain dismissal and adds
 * the delegate call.
 */
#include "platform/ui/PopTipView.h"

#include <algorithm>

#include "platform/ui/Control.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/Touch.h"

namespace plat {

PopTipView::PopTipView(ViewPtr content) : View(Rect{}), content_(std::move(content)) {
  setBackgroundColor(Color::clearColor());
}

std::shared_ptr<PopTipView> PopTipView::create(ViewPtr content) {
  auto view = std::make_shared<PopTipView>(std::move(content));
  if (view->content_) view->addSubview(view->content_);
  // The bubble owns the recognizer, so a strong capture in its handler would be a cycle that keeps
  // both alive.
  std::weak_ptr<PopTipView> weak = view;
  auto tap = std::make_shared<TapGestureRecognizer>([weak](GestureRecognizer&) {
    if (const auto self = weak.lock(); self && !self->disableTapToDismiss) self->dismissByUser();
  });
  tap->setCancelsTouchesInView(false);
  tap->setDelegate(std::weak_ptr<GestureRecognizerDelegate>(view));
  view->addGestureRecognizer(tap);
  return view;
}

void PopTipView::presentPointingAtView(const ViewPtr& target, const ViewPtr& containerView,
                                       bool /*animated*/) {
  if (!containerView) return;
  target_ = target;
  const Size size = content_ ? content_->frame().size : Size{};
  const double width = maxWidth > 0 ? std::min(maxWidth, size.width) : size.width;
  const double height = size.height + pointerSize;
  // Without a target the anchor is an empty rectangle at the container's origin.
  Rect anchor = target ? target->convertRectTo(target->bounds(), containerView.get()) : Rect{};
  const double containerWidth = containerView->bounds().size.width;
  double x = anchor.origin.x + anchor.size.width / 2 - width / 2;
  // Centred on the target, then kept sidePadding from both edges. Width 200 in a 320 container
  // with padding 10 and a target centred at 300: x starts at 200 and is clamped to 110, so the
  // bubble ends at 310. If the bubble is too wide for both paddings, the left one wins.
  x = std::clamp(x, sidePadding, std::max(sidePadding, containerWidth - sidePadding - width));
  // The pointer strip faces the target: pointing down, the content starts at 0 and the strip is
  // left below it; pointing up, the content starts at pointerSize.
  const double y = preferredPointDirection == Direction::Down
                       ? anchor.origin.y - height - topMargin
                       : anchor.origin.y + anchor.size.height + topMargin;
  setFrame({{x, y}, {width, height}});
  if (content_)
    content_->setFrame(
        {{0, preferredPointDirection == Direction::Down ? 0 : pointerSize}, {width, size.height}});
  // shared_from_this() needs the bubble to be owned by a shared_ptr, as create() makes it.
  containerView->addSubview(std::static_pointer_cast<View>(shared_from_this()));
  presented_ = true;
}

void PopTipView::dismissAnimated(bool /*animated*/) {
  if (!presented_) return;
  presented_ = false;
  removeFromSuperview();
}

bool PopTipView::shouldReceiveTouch(GestureRecognizer& /*recognizer*/, const Touch& touch) {
  // Touches that a control or a list inside the content handles stay theirs.
  for (auto view = touch.view(); view && view.get() != this; view = view->superview())
    if (dynamic_cast<Control*>(view.get()) || dynamic_cast<ScrollView*>(view.get())) return false;
  return true;
}

void PopTipView::dismissByUser() {
  // The guard means one dismissal is reported at most once. The delegate is called after the
  // removal, so it sees isPresented() false.
  if (!presented_) return;
  dismissAnimated(true);
  if (const auto d = delegate()) d->popTipViewWasDismissedByUser(*this);
}

}  // namespace plat
