#pragma once
// The e-learning tab item: its title, its plain and selected pictures from the component bundle,
// tag 0, and the component's selected-title colour RGB (21, 140, 219).

#include <string>

#include "platform/ui/Color.h"
#include "platform/ui/TabBarItem.h"

class CustomTabBarItem {
 public:
  static plat::Color selectedTitleColor() { return plat::Color::rgb255(21, 140, 219); }

  // Sets the item up in place (a screen's tab item belongs to the screen).
  static void apply(plat::TabBarItem& item, const std::string& title, const std::string& imageName,
                    const std::string& selectedImageName);
};
