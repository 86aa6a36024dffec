#include "platform/ui/MenuController.h"

#include "platform/base/ResetRegistry.h"
#include "platform/notify/NotificationCenter.h"
#include "platform/ui/View.h"

namespace plat {

namespace {
MenuController& storage() {
  static MenuController menu;
  return menu;
}
}  // namespace

MenuController& MenuController::sharedMenuController() {
  ResetRegistry::addOnce<&MenuController::reset>();
  return storage();
}

void MenuController::reset() {
  storage() = MenuController();
}

void MenuController::setTargetRect(const Rect& rect, const std::shared_ptr<View>& view) {
  targetRect_ = rect;
  targetView_ = view;
}

void MenuController::setMenuVisible(bool visible, bool animated) {
  animated_ = animated;
  if (visible == visible_) return;
  const auto center = NotificationCenter::defaultCenter();
  center->post(visible ? kWillShowMenuNotification : kWillHideMenuNotification);
  visible_ = visible;
  center->post(visible ? kDidShowMenuNotification : kDidHideMenuNotification);
}

bool MenuController::pickItem(const std::string& title) {
  for (std::size_t i = 0; i < items_.size(); ++i)
    if (items_[i].title == title) return pickItemAt(i);
  return false;
}

bool MenuController::pickItemAt(std::size_t index) {
  if (!visible_ || index >= items_.size()) return false;
  // The action may change the items: keep this one alive past the hide.
  const auto perform = items_[index].perform;
  setMenuVisible(false, true);
  if (perform) perform();
  return true;
}

}  // namespace plat
