/*
 * Builds two shared view pieces and keeps no state: a search bar that takes the main screen's
 * width once, when it is made, and an image left to qyv_imageWithColor.
 */
#include "im/ui/common/PublicAccountCommonViewBuilder.h"

#include "platform/ui/Screen.h"
#include "uikit/QYVImageHelpers.h"

std::shared_ptr<plat::SearchBar> PublicAccountCommonViewBuilder::buildSearchBarWithPlaceHolder(
    const std::string& placeholder) {
  auto bar =
      std::make_shared<plat::SearchBar>(plat::Rect{{0, 0}, {plat::Screen::main().bounds().width(), 44}});
  bar->setTranslucent(false);
  bar->setClipsToBounds(false);
  bar->setPlaceholder(placeholder);
  return bar;
}

plat::Image PublicAccountCommonViewBuilder::imageWithColor(const plat::Color& color, plat::Size size) {
  return qyv_imageWithColor(color, size);
}
