#pragma once
// The count bubble: a small rounded badge that a client pins to a corner of a parent view with
// an offset and fills with a short text. It sizes itself to its text (the badge rules of
// BadgeView) and keeps its place at the corner when the text changes.

#include <memory>
#include <string>

#include "platform/ui/BadgeView.h"

namespace plat {

class CountBubble : public BadgeView {
 public:
  // Center pins the bubble's centre on the parent's centre instead of a corner.
  enum class Corner { TopLeft, TopRight, BottomLeft, BottomRight, Center };

  CountBubble() = default;
  std::string className() const override { return "CountBubble"; }

  // Adds the bubble to `parent` with its centre on the corner, moved by `offset`.
  void attachTo(const ViewPtr& parent, Corner corner, Point offset, Font font);
  Corner corner() const { return corner_; }
  Point offset() const { return offset_; }

  // Sets the text and places the bubble again; with an empty text the bubble is hidden.
  void setBubbleText(std::string text);

 private:
  void place();

  Corner corner_ = Corner::TopRight;
  Point offset_;
};

}  // namespace plat
