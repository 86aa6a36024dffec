#pragma once
// The sheet both share pickers show: a dim veil over the page, a light panel at the bottom with
// the actions four to a row (a 60-point picture with its name under it) and a cancel button. A
// tap on the veil above the panel cancels too, as a tap beside a sheet does. Main thread only.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/image/Image.h"
#include "platform/ui/Button.h"
#include "platform/ui/View.h"

namespace plat {

struct SheetTile {
  std::string title;
  Image image;
  Image backgroundImage;
  std::function<void()> action;
};

struct SheetGrid {
  std::shared_ptr<View> root;
  std::vector<std::shared_ptr<Button>> buttons;  // one per tile, in order
  std::shared_ptr<Button> cancel;
};

// `cancel` runs for the cancel button and a tap on the veil; its title is `cancelTitle`.
SheetGrid makeSheetGrid(const std::vector<SheetTile>& tiles, const std::string& cancelTitle,
                        const std::function<void()>& cancel);

}  // namespace plat
