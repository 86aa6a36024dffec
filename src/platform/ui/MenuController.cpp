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
  if (!visible_) return false;
  for (const auto& item : items_) {
    if (item.title != title) continue;
    // The action may change the items: keep this one alive past the hide.
    const auto perform = item.perform;
    setMenuVisible(false, true);
    if (perform) perform();
    return true;
  }
  return false;
}

}  // namespace plat
