#pragma once
// The shared edit menu as a person meets it in a driven window: the titles of the menu drawn
// there (none while none shows), and a tap on a drawn item, which the menu takes before any view.

#include <string>
#include <vector>

#include "platform/ui/MenuController.h"
#include "platform/ui/MenuLayout.h"
#include "support/ui/UIDriver.h"

inline std::vector<std::string> editMenuItems(UIDriver& ui) {
  std::vector<std::string> titles;
  ui.window().layoutPass();
  if (const auto menu = plat::MenuLayout::forWindow(ui.window()))
    for (const auto& item : menu->items)
      titles.push_back(item.title);
  return titles;
}

// False when no drawn item inside the window has the title.
inline bool tapEditMenuItem(UIDriver& ui, const std::string& title) {
  ui.window().layoutPass();
  const auto menu = plat::MenuLayout::forWindow(ui.window());
  if (!menu) return false;
  for (const auto& item : menu->items) {
    if (item.title != title || !ui.window().bounds().contains(item.rect.center())) continue;
    const bool picked = plat::MenuController::sharedMenuController().pickItemAt(item.index);
    ui.settle();
    return picked;
  }
  return false;
}
