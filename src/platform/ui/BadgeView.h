#pragma once
// A badge widget: a rounded label that sizes itself to its text (6 points of inset on each
// side, at least 16 points high and never narrower than high) and centres itself in its parent;
// white on red unless its client colours it.

#include "platform/ui/Label.h"

namespace plat {

class BadgeView : public Label {
 public:
  static constexpr double kMinHeight = 16;
  static constexpr double kInset = 6;

  BadgeView();
  std::string className() const override { return "BadgeView"; }
  // Sets the text, sizes the badge and centres it in its superview.
  void setBadgeText(std::string text);
  // Centres the badge in its superview's bounds.
  void placeInParent();
};

}  // namespace plat
