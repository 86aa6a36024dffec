#pragma once
// Views the public-account and search pages share: the search bar above their lists and a
// one-colour image.

#include <memory>
#include <string>

#include "platform/image/Image.h"
#include "platform/ui/Color.h"
#include "platform/ui/Geometry.h"
#include "platform/ui/SearchBar.h"

class PublicAccountCommonViewBuilder {
 public:
  // At (0, 0), as wide as the main screen and 44 high; not translucent, not clipping.
  static std::shared_ptr<plat::SearchBar> buildSearchBarWithPlaceHolder(const std::string& placeholder);
  // The size filled with the colour, not opaque, at the screen's scale.
  static plat::Image imageWithColor(const plat::Color& color, plat::Size size);
};
