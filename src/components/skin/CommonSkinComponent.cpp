#include "components/skin/CommonSkinComponent.h"

#include "components/skin/CSCAppearanceManager.h"
#include "container/KQPSkin.h"
#include "foundation/categories/ZXUImageColor.h"
#include "platform/app/Application.h"

namespace {

constexpr plat::Size kFilledBarImageSize{30, 20};

}  // namespace

void CommonSkinComponent::afterInit() {
  UIAppearanceModify();
}

void CommonSkinComponent::UIAppearanceModify() {
  configStatusBar();
  configNavigationBar();
  configSearchBar();
}

void CommonSkinComponent::configStatusBar() {
  plat::Application::shared().setStatusBarStyle(0, true);
}

void CommonSkinComponent::configNavigationBar() {
  const plat::Image background = imageNamed("general_top_icon_background_image.png");
  if (!background.isEmpty()) {
    // Only the centre point stretches.
    const double h = background.height() / 2;
    const double w = background.width() / 2;
    CSCAppearanceManager::configNavigationBarWithImage(
        background.resizableImage({h, w, h, w}, plat::Image::ResizingMode::Stretch));
  } else if (const auto color = colorWithKey("color_10")) {
    CSCAppearanceManager::configNavigationBarWithImage(imageWithColor(*color, kFilledBarImageSize));
  }
  const plat::Image back = imageNamed("general_top_icon_back_normal.png");
  if (!back.isEmpty()) CSCAppearanceManager::configNavigationBackItemImage(back);
  if (const auto tint = colorWithKey("color_2"))
    CSCAppearanceManager::configNavigationBackItemTextColor(*tint);
  if (const auto title = colorWithKey("color_1")) {
    plat::BarTextAttributes attributes;
    attributes.foregroundColor = *title;
    attributes.font = fontWithKey("character_1");
    CSCAppearanceManager::configNavigationTitleTextAttributes(attributes);
  }
  plat::BarTextAttributes items;
  items.font = plat::Font::systemFont(16);
  CSCAppearanceManager::configUIBarButtonItemTextAttributes(items, plat::kStateNormal);
}

void CommonSkinComponent::configSearchBar() {
  const plat::Image background = imageNamed("general_icon_searchbar_background_image.png");
  if (!background.isEmpty()) {
    CSCAppearanceManager::configSearchBarBackgroundImage(
        zxu_stretchableImageWithCapInsets(background, plat::EdgeInsets{30, 20, 0, 0}));
  } else if (const auto color = colorWithKey("color_11")) {
    CSCAppearanceManager::configSearchBarBackgroundColorImage(imageWithColor(*color, kFilledBarImageSize));
  }
  if (const auto text = colorWithKey("color_3")) {
    plat::BarTextAttributes attributes;
    attributes.foregroundColor = *text;
    attributes.shadowOffset = plat::Size{0, 0};
    attributes.font = fontWithKey("character_4");
    CSCAppearanceManager::configSearchBarTitleTextAttributes(attributes, plat::kStateNormal);
  }
}

std::optional<plat::Color> CommonSkinComponent::colorWithKey(const std::string& key) const {
  return KQPSkin::colorWithKeyComponentID(key, CSCStringDefaultSkinComponentIDKey);
}

plat::Image CommonSkinComponent::imageNamed(const std::string& key) const {
  return KQPSkin::imageNamedComponentID(key, CSCStringDefaultSkinComponentIDKey);
}

std::optional<plat::Font> CommonSkinComponent::fontWithKey(const std::string& key) const {
  return KQPSkin::fontWithKeyComponentID(key, CSCStringDefaultSkinComponentIDKey);
}

plat::Image CommonSkinComponent::imageWithColor(const plat::Color& color, plat::Size size) {
  return zxu_imageWithColor(color, size);
}
