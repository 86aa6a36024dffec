/*
 * Keeps a control's state flags and turns touches into control events for its registered actions.
 * The touch handlers drive the highlight through setHighlighted, then pass event bits to
 * sendActionsForControlEvents, which calls the matching actions. A touch counts from touchesBegan
 * until it ends or is cancelled; tracking_ marks that span, and moves or lifts outside it are
 * ignored.
 */
#include "platform/ui/Control.h"

#include <algorithm>

namespace plat {

const KeyTable& Control::classKeys() {
  static const KeyTable table =
      KeyTable(&View::classKeys())
          .add<Control>(
              "enabled", [](const Control& c) { return Value(c.isEnabled()); },
              [](Control& c, const Value& v) { c.setEnabled(v.boolValue()); })
          .add<Control>(
              "selected", [](const Control& c) { return Value(c.isSelected()); },
              [](Control& c, const Value& v) { c.setSelected(v.boolValue()); })
          .add<Control>(
              "highlighted", [](const Control& c) { return Value(c.isHighlighted()); },
              [](Control& c, const Value& v) { c.setHighlighted(v.boolValue()); });
  return table;
}

void Control::setEnabled(bool enabled) {
  // Setting the same value again stops here, so neither observers nor stateDidChange hear of it.
  if (enabled == enabled_) return;
  changeValueForKey("enabled", [&] { enabled_ = enabled; });
  if (!enabled_) highlighted_ = false;
  stateDidChange();
  setNeedsLayout();
}

void Control::setSelected(bool selected) {
  if (selected == selected_) return;
  changeValueForKey("selected", [&] { selected_ = selected; });
  stateDidChange();
  setNeedsLayout();
}

void Control::setHighlighted(bool highlighted) {
  if (highlighted == highlighted_) return;
  changeValueForKey("highlighted", [&] { highlighted_ = highlighted; });
  stateDidChange();
  setNeedsLayout();
}

unsigned Control::state() const {
  unsigned s = kStateNormal;
  if (highlighted_) s |= kStateHighlighted;
  if (!enabled_) s |= kStateDisabled;
  if (selected_) s |= kStateSelected;
  return s;
}

Control::ActionId Control::addTarget(Action action, unsigned events) {
  // Ids count up from 1 and are not reused after removal, so an old id cannot remove a newer
  // target.
  actions_.push_back({nextId_, events, std::move(action)});
  return nextId_++;
}

void Control::removeTarget(ActionId id) {
  actions_.erase(std::remove_if(actions_.begin(), actions_.end(), [&](const auto& t) { return t.id == id; }),
                 actions_.end());
}

unsigned Control::allControlEvents() const {
  unsigned all = 0;
  for (const auto& t : actions_)
    all |= t.events;
  return all;
}

std::size_t Control::actionCount(unsigned events) const {
  return static_cast<std::size_t>(std::count_if(actions_.begin(), actions_.end(),
                                                [&](const auto& t) { return (t.events & events) != 0; }));
}

void Control::sendActionsForControlEvents(unsigned events) {
  // An action may drop the last reference to this control; the lock keeps it alive until the loop
  // ends. For a control not held by a shared_ptr it is simply null.
  auto keep = weak_from_this().lock();
  // Each event in turn, in the platform's order of bits.
  for (unsigned bit = 1; bit != 0 && bit <= events; bit <<= 1) {
    // With kAllEvents every bit passes the upper bound, so the loop ends when the shift carries
    // the bit out and leaves 0.
    if (!(events & bit)) continue;
    // Actions may add or remove targets while running, which would invalidate iteration over
    // actions_. The copy is taken per event bit, so such changes take effect from the next bit on.
    const auto actions = actions_;
    for (const auto& t : actions) {
      if ((t.events & bit) && t.action) t.action(*this);
    }
  }
}

bool Control::inside(const Touch& touch) const {
  const Point p = touch.locationInView(this);
  // Negative insets grow the bounds: a control 100 points wide accepts x from about -70 to 170.
  return bounds().insetBy(-kTouchTolerance, -kTouchTolerance).contains(p);
}

void Control::touchesBegan(const TouchSet& touches, const Event&) {
  if (!enabled_) return;
  tracking_ = true;
  touchInside_ = true;
  setHighlighted(true);
  const Touch& t = *touches.front();
  sendActionsForControlEvents(t.tapCount() > 1 ? (kTouchDown | kTouchDownRepeat) : kTouchDown);
  beginTracking(t);
}

void Control::touchesMoved(const TouchSet& touches, const Event&) {
  if (!enabled_ || !tracking_) return;
  const Touch& t = *touches.front();
  const bool now = inside(t);
  unsigned events = now ? kTouchDragInside : kTouchDragOutside;
  // Compared with the previous position, so crossing the edge adds Enter or Exit to the drag event
  // of that move.
  if (now != touchInside_) events |= now ? kTouchDragEnter : kTouchDragExit;
  touchInside_ = now;
  setHighlighted(now);
  sendActionsForControlEvents(events);
  continueTracking(t);
}

void Control::touchesEnded(const TouchSet& touches, const Event&) {
  if (!enabled_ || !tracking_) return;
  const Touch& t = *touches.front();
  const bool now = inside(t);
  // Cleared before the hooks and actions run, so they already see isTracking() as false.
  tracking_ = false;
  touchInside_ = now;
  setHighlighted(false);
  endTracking(t, now);
  sendActionsForControlEvents(now ? kTouchUpInside : kTouchUpOutside);
}

void Control::touchesCancelled(const TouchSet&, const Event&) {
  if (!tracking_) return;
  tracking_ = false;
  setHighlighted(false);
  sendActionsForControlEvents(kTouchCancel);
}

}  // namespace plat
