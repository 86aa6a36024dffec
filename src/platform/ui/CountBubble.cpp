/*
 * Keeps a badge's centre on a chosen corner, or on the centre, of its superview; attachTo() and
 * setBubbleText() both end in place(), which reads the superview's bounds at that moment, so a
 * later resize shows at the next text change.
 */
#include "platform/ui/CountBubble.h"

namespace plat {

void CountBubble::attachTo(const ViewPtr& parent, Corner corner, Point offset, Font font) {
  corner_ = corner;
  offset_ = offset;
  setFont(std::move(font));
  if (parent) parent->addSubview(std::static_pointer_cast<View>(shared_from_this()));
  // Setting the same text again hides or places the bubble, now that the superview and font are
  // known.
  setBubbleText(text());
}

void CountBubble::setBubbleText(std::string text) {
  // Nothing to count draws nothing: an empty bubble is not a dot.
  setHidden(text.empty());
  setBadgeText(std::move(text));
  place();
}

void CountBubble::place() {
  const View* parent = superviewPtr();
  if (!parent) return;
  const Rect b = parent->bounds();
  if (corner_ == Corner::Center) {
    setCenter({b.center().x + offset_.x, b.center().y + offset_.y});
    return;
  }
  const bool left = corner_ == Corner::TopLeft || corner_ == Corner::BottomLeft;
  const bool top = corner_ == Corner::TopLeft || corner_ == Corner::TopRight;
  setCenter({(left ? b.minX() : b.maxX()) + offset_.x, (top ? b.minY() : b.maxY()) + offset_.y});
}

}  // namespace plat
