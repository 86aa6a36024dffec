/*
 * Lays out bar button items in two passes: the first adds up the fixed widths and counts the
 * flexible spaces, the second places the views from left to right. Setting items only stores them
 * and asks for layout; the item views join or leave the bar in layoutSubviews. Null items are
 * skipped in both passes.
 */
#include "platform/ui/Toolbar.h"

#include <algorithm>

#include "platform/ui/Color.h"

namespace plat {

Toolbar::Toolbar(Rect frame) : View(frame) {
  setBarStyle(BarStyle::Default);
}

void Toolbar::setItems(std::vector<BarButtonItemPtr> items, bool) {
  items_ = std::move(items);
  setNeedsLayout();
}

void Toolbar::setBarStyle(BarStyle style) {
  barStyle_ = style;
  setBackgroundColor(style == BarStyle::Default
                         ? Color::white(0.97)
                         : Color::white(0, style == BarStyle::BlackTranslucent ? 0.7 : 1));
}

void Toolbar::layoutSubviews() {
  View::layoutSubviews();
  const Size size = bounds().size;
  double fixed = 0;
  int flexible = 0;
  std::size_t views = 0;
  for (const auto& item : items_) {
    if (!item) continue;
    switch (item->systemItem()) {
      case BarButtonItem::SystemItem::FlexibleSpace:
        ++flexible;
        break;
      case BarButtonItem::SystemItem::FixedSpace:
        fixed += std::max(0.0, item->width());
        break;
      default:
        fixed += item->barView()->frame().width();
        ++views;
    }
  }
  const double gaps = views > 1 ? static_cast<double>(views - 1) * kSpacing : 0;
  // In a 320 wide bar, two 40 wide buttons around one flexible space leave 320 - 16 - 80 - 8 = 216
  // for it, so the buttons start at 8 and 272 and the last ends at 312. When the items do not fit,
  // the share is 0 and they run past the end.
  const double share = flexible > 0 ? std::max(0.0, size.width - 2 * kSpacing - fixed - gaps) / flexible : 0;
  std::vector<ViewPtr> placed;
  double x = kSpacing;
  for (const auto& item : items_) {
    if (!item) continue;
    const auto kind = item->systemItem();
    if (kind == BarButtonItem::SystemItem::FlexibleSpace) {
      x += share;
      continue;
    }
    if (kind == BarButtonItem::SystemItem::FixedSpace) {
      x += std::max(0.0, item->width());
      continue;
    }
    const auto view = item->barView();
    const Size own = view->frame().size;
    const double height = std::min(own.height, size.height);
    view->setFrame({{x, (size.height - height) / 2}, {own.width, height}});
    x += own.width + kSpacing;
    placed.push_back(view);
  }
  // A view that has since moved to another parent is left there; only those still in this bar are
  // removed.
  for (const auto& view : shown_)
    if (std::find(placed.begin(), placed.end(), view) == placed.end() && view->superviewPtr() == this)
      view->removeFromSuperview();
  for (const auto& view : placed)
    if (view->superviewPtr() != this) addSubview(view);
  shown_ = std::move(placed);
}

}  // namespace plat
