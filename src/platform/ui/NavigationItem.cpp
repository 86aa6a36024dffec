/*
 * Stores what a bar shows for one controller. Each setter here replaces its value and then calls
 * changed(), so the handler runs after the new value is readable, even when the value is the same.
 */
#include "platform/ui/NavigationItem.h"

namespace plat {

void NavigationItem::setTitle(std::string title) {
  title_ = std::move(title);
  changed();
}

void NavigationItem::setTitleView(std::shared_ptr<View> view) {
  titleView_ = std::move(view);
  changed();
}

void NavigationItem::setLeftBarButtonItem(BarButtonItemPtr item, bool) {
  // A null item leaves the list empty instead of holding a null entry.
  left_.clear();
  if (item) left_.push_back(std::move(item));
  changed();
}

void NavigationItem::setLeftBarButtonItems(std::vector<BarButtonItemPtr> items, bool) {
  left_ = std::move(items);
  changed();
}

void NavigationItem::setRightBarButtonItem(BarButtonItemPtr item, bool) {
  right_.clear();
  if (item) right_.push_back(std::move(item));
  changed();
}

void NavigationItem::setRightBarButtonItems(std::vector<BarButtonItemPtr> items, bool) {
  right_ = std::move(items);
  changed();
}

void NavigationItem::setHidesBackButton(bool hides, bool) {
  hidesBack_ = hides;
  changed();
}

}  // namespace plat
