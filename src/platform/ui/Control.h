#pragma once
// A control: a view with enabled, selected and highlighted states that sends actions for control
// events. Touch tracking: a touch that comes down sends TouchDown (TouchDownRepeat for further
// taps); moving sends TouchDragInside or TouchDragOutside, and TouchDragEnter or TouchDragExit
// when it crosses the edge of the bounds grown by kTouchTolerance points; lifting sends
// TouchUpInside or TouchUpOutside; a cancelled touch sends TouchCancel. A disabled control takes
// touches and sends nothing. Actions run in the order they were added.

#include <functional>
#include <memory>
#include <vector>

#include "platform/ui/View.h"

namespace plat {

enum ControlEvent : unsigned {
  kTouchDown = 1 << 0,
  kTouchDownRepeat = 1 << 1,
  kTouchDragInside = 1 << 2,
  kTouchDragOutside = 1 << 3,
  kTouchDragEnter = 1 << 4,
  kTouchDragExit = 1 << 5,
  kTouchUpInside = 1 << 6,
  kTouchUpOutside = 1 << 7,
  kTouchCancel = 1 << 8,
  kValueChanged = 1 << 12,
  kEditingDidBegin = 1 << 16,
  kEditingChanged = 1 << 17,
  kEditingDidEnd = 1 << 18,
  kEditingDidEndOnExit = 1 << 19,
  kAllTouchEvents = 0x0FFF,
  kAllEditingEvents = 0x000F0000,
  kAllEvents = 0xFFFFFFFF,
};

enum ControlState : unsigned {
  kStateNormal = 0,
  kStateHighlighted = 1 << 0,
  kStateDisabled = 1 << 1,
  kStateSelected = 1 << 2,
};

enum class ContentHorizontalAlignment { Center, Left, Right, Fill };
enum class ContentVerticalAlignment { Center, Top, Bottom, Fill };

class Control : public View {
 public:
  static constexpr double kTouchTolerance = 70;
  using Action = std::function<void(Control& sender)>;
  using ActionId = std::uint64_t;

  explicit Control(Rect frame = {}) : View(frame) {}
  std::string className() const override { return "Control"; }
  static const KeyTable& classKeys();
  const KeyTable* keyTable() const override { return &classKeys(); }

  // Observable keys "enabled", "selected", "highlighted".
  bool isEnabled() const { return enabled_; }
  bool takesSingleTaps() const override { return enabled_; }
  virtual void setEnabled(bool enabled);
  bool isSelected() const { return selected_; }
  virtual void setSelected(bool selected);
  bool isHighlighted() const { return highlighted_; }
  virtual void setHighlighted(bool highlighted);
  // Normal, or the set of highlighted, disabled and selected.
  unsigned state() const;
  bool isTracking() const { return tracking_; }
  bool isTouchInside() const { return touchInside_; }
  ContentHorizontalAlignment contentHorizontalAlignment() const { return hAlign_; }
  void setContentHorizontalAlignment(ContentHorizontalAlignment a) {
    hAlign_ = a;
    setNeedsLayout();
  }
  ContentVerticalAlignment contentVerticalAlignment() const { return vAlign_; }
  void setContentVerticalAlignment(ContentVerticalAlignment a) {
    vAlign_ = a;
    setNeedsLayout();
  }

  ActionId addTarget(Action action, unsigned events);
  // `owner->method(sender)` (or `owner->method()`) while the owner lives.
  template <class T, class M>
  ActionId addTarget(const std::shared_ptr<T>& owner, M method, unsigned events) {
    std::weak_ptr<T> weakOwner = owner;
    return addTarget(
        [weakOwner, method](Control& sender) {
          if (auto o = weakOwner.lock()) {
            if constexpr (std::is_invocable_v<M, T&, Control&>) {
              ((*o).*method)(sender);
            } else {
              ((*o).*method)();
            }
          }
        },
        events);
  }
  void removeTarget(ActionId id);
  void removeAllTargets() { actions_.clear(); }
  // The events some action listens to.
  unsigned allControlEvents() const;
  std::size_t actionCount(unsigned events) const;
  // Runs the actions of those events, in the order they were added.
  void sendActionsForControlEvents(unsigned events);

  void touchesBegan(const TouchSet& touches, const Event& event) override;
  void touchesMoved(const TouchSet& touches, const Event& event) override;
  void touchesEnded(const TouchSet& touches, const Event& event) override;
  void touchesCancelled(const TouchSet& touches, const Event& event) override;

 protected:
  // Subclasses hear the tracking (after the control events were sent).
  virtual void beginTracking(const Touch& /*touch*/) {}
  virtual void continueTracking(const Touch& /*touch*/) {}
  virtual void endTracking(const Touch& /*touch*/, bool /*inside*/) {}
  virtual void stateDidChange() {}

 private:
  struct Target {
    ActionId id;
    unsigned events;
    Action action;
  };
  bool inside(const Touch& touch) const;

  std::vector<Target> actions_;
  ActionId nextId_ = 1;
  ContentHorizontalAlignment hAlign_ = ContentHorizontalAlignment::Center;
  ContentVerticalAlignment vAlign_ = ContentVerticalAlignment::Center;
  bool enabled_ = true;
  bool selected_ = false;
  bool highlighted_ = false;
  bool tracking_ = false;
  bool touchInside_ = false;
};

}  // namespace plat
