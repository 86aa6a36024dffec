#pragma once
// A constraint handle of a hand-laid view: a relation the view applies in its own layout, with an
// offset that can be changed, a priority, and a switch to take it out of the layout and put it
// back. Changing either asks the owning view for a new layout; the view reads the handle there.

#include <memory>

#include "platform/ui/View.h"

namespace plat {

class LayoutConstraint {
 public:
  static constexpr double kPriorityRequired = 1000;
  static constexpr double kPriorityLow = 250;

  LayoutConstraint(View* owner, double offset, double priority = kPriorityRequired)
      : owner_(owner), offset_(offset), priority_(priority) {}

  double offset() const { return offset_; }
  void setOffset(double offset) {
    offset_ = offset;
    changed();
  }
  double priority() const { return priority_; }
  bool isActive() const { return active_; }
  void activate() { setActive(true); }
  void deactivate() { setActive(false); }
  void setActive(bool active) {
    active_ = active;
    changed();
  }

 private:
  void changed() {
    if (owner_) owner_->setNeedsLayout();
  }

  View* owner_;
  double offset_;
  double priority_;
  bool active_ = true;
};

}  // namespace plat
