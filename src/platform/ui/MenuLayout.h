#pragma once
// Where the shared edit menu shows and where its items are, in the window's coordinates. The
// screen draws the menu there, the screen page and the test driver tap the item a touch lands
// on (the menu is not a view, so hit testing cannot find it).
//
// The menu is a dark rounded bar of 36-point rows above the target rectangle (below it when
// there is no room above under the status bar), centred on it and kept 8 points inside the
// window, with a small arrow at the target. Each item is its title (14 points) with 12 points on
// each side; items that do not fit one row go on to the next.

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "platform/ui/Geometry.h"

namespace plat {

class Window;

struct MenuLayout {
  static constexpr double kRowHeight = 36;
  static constexpr double kItemPadding = 12;
  static constexpr double kArrowHeight = 8;
  static constexpr double kMargin = 8;
  static constexpr double kFontSize = 14;

  struct Item {
    std::string title;
    Rect rect;
    // Its place in the menu's items: what picking it takes.
    std::size_t index = 0;
  };

  Rect panel;
  // The arrow's tip and whether it points down (the menu above the target) or up.
  Point arrowTip;
  bool arrowDown = true;
  std::vector<Item> items;

  // Null while the shared menu is hidden, has no items, or its target is not in this window.
  static std::optional<MenuLayout> forWindow(const Window& window);
  // The item under the point (null: none).
  const Item* itemAt(Point p) const;
};

}  // namespace plat
