#pragma once
// The shared edit menu: a row of titled items shown pointing at a rectangle of a view. Showing
// and hiding post the will/did notifications on the default centre (object: none); picking an
// item hides the menu first, as the platform does, then runs the item's action. Main thread
// only.

#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/ui/Geometry.h"

namespace plat {

class View;

struct MenuItem {
  std::string title;
  // The selector name the item stands for (what responders are asked about).
  std::string action;
  std::function<void()> perform;
};

class MenuController {
 public:
  static constexpr const char* kWillShowMenuNotification = "UIMenuControllerWillShowMenuNotification";
  static constexpr const char* kDidShowMenuNotification = "UIMenuControllerDidShowMenuNotification";
  static constexpr const char* kWillHideMenuNotification = "UIMenuControllerWillHideMenuNotification";
  static constexpr const char* kDidHideMenuNotification = "UIMenuControllerDidHideMenuNotification";

  static MenuController& sharedMenuController();
  // A hidden menu without items again (tests).
  static void reset();

  const std::vector<MenuItem>& menuItems() const { return items_; }
  void setMenuItems(std::vector<MenuItem> items) { items_ = std::move(items); }
  // The rectangle, in the view's coordinates, the menu points at; the view is held weakly.
  void setTargetRect(const Rect& rect, const std::shared_ptr<View>& view);
  Rect targetRect() const { return targetRect_; }
  std::shared_ptr<View> targetView() const { return targetView_.lock(); }

  bool isMenuVisible() const { return visible_; }
  // Posts the notifications only when the visibility changes.
  void setMenuVisible(bool visible, bool animated = false);
  bool lastChangeAnimated() const { return animated_; }

  // A person taps the item of that title on the shown menu; false when the menu is hidden or has
  // no such item.
  bool pickItem(const std::string& title);
  // ... the item at that place of menuItems().
  bool pickItemAt(std::size_t index);

 private:
  std::vector<MenuItem> items_;
  Rect targetRect_;
  std::weak_ptr<View> targetView_;
  bool visible_ = false;
  bool animated_ = false;
};

}  // namespace plat
