/*
 * Looks up fonts, colours, pictures and texts by key through MicroBlogComponentHelper for the
 * detail views.
 */
#include "social/microblog/detail/MicroblogDetailSkin.h"

#include "platform/ui/Screen.h"
#include "social/microblog/common/MicroBlogComponentHelper.h"

namespace mb_detail {

// The font step is added to the fallback only: 15 with a step of 2 gives 17, while a font found in
// the skin is returned as it is.
plat::Font font(const std::string& key, double fallbackSize) {
  return MicroBlogComponentHelper::fontWithKey(key).value_or(
      plat::Font::systemFont(fallbackSize + static_cast<double>(FONT_LEVEL_INDEX())));
}

plat::Color color(const std::string& key, plat::Color fallback) {
  return MicroBlogComponentHelper::colorWithKey(key).value_or(fallback);
}

plat::Image image(const std::string& name) {
  return MicroBlogComponentHelper::imageNamed(name);
}

std::string text(const std::string& key) {
  return MicroBlogComponentHelper::localizedString(key);
}

double screenWidth() {
  return plat::Screen::main().bounds().size.width;
}

}  // namespace mb_detail
