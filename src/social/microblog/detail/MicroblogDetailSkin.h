#pragma once
// The microblog skin as the detail parts read it: a missing font falls back to the system font of
// the given size plus the font step, a missing colour to the given one.

#include <string>

#include "platform/image/Image.h"
#include "platform/ui/Color.h"
#include "platform/ui/Font.h"

namespace mb_detail {

plat::Font font(const std::string& key, double fallbackSize);
plat::Color color(const std::string& key, plat::Color fallback = plat::Color::clearColor());
plat::Image image(const std::string& name);
std::string text(const std::string& key);
// The main screen's width, read at each use.
double screenWidth();

}  // namespace mb_detail
