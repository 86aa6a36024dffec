#include "platform/ui/BadgeView.h"

#include <algorithm>

#include "platform/ui/Layer.h"
#include "platform/ui/TextMetrics.h"

namespace plat {

BadgeView::BadgeView() : Label(Rect{0, 0, kMinHeight, kMinHeight}) {
  setFont(Font::boldSystemFont(Font::kSmallSystemFontSize));
  setTextAlignment(TextAlignment::Center);
  // The platform's badge: white on red until a client gives it a look of its own, so that it reads
  // on whatever icon it sits.
  setBackgroundColor(Color::redColor());
  setTextColor(Color::whiteColor());
  layer().setCornerRadius(kMinHeight / 2);
  layer().setMasksToBounds(true);
  setUserInteractionEnabled(false);
}

void BadgeView::setBadgeText(std::string text) {
  const double h = std::max(kMinHeight, TextMetrics::lineHeight(font()));
  const double w = std::max(h, TextMetrics::width(text, font()) + 2 * kInset);
  setText(std::move(text));
  setBounds({0, 0, w, h});
  layer().setCornerRadius(h / 2);
  placeInParent();
}

void BadgeView::placeInParent() {
  if (auto* parent = superviewPtr()) setCenter(parent->bounds().center());
}

}  // namespace plat
