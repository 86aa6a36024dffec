#include "components/skin/CSCAppearanceManager.h"

using plat::Appearance;
using plat::BarMetrics;

void CSCAppearanceManager::configNavigationBarWithImage(const plat::Image& image) {
  Appearance::navigationBar().backgroundImages[BarMetrics::Default] = image;
}

void CSCAppearanceManager::configNavigationBarWithColor(const plat::Color& color) {
  Appearance::navigationBar().barTintColor = color;
}

void CSCAppearanceManager::configNavigationBackItemImage(const plat::Image& image) {
  auto& bar = Appearance::navigationBar();
  bar.backIndicatorImage = image;
  bar.backIndicatorTransitionMaskImage = image;
}

void CSCAppearanceManager::configNavigationBackItemTextColor(const plat::Color& color) {
  Appearance::navigationBar().tintColor = color;
}

void CSCAppearanceManager::configNavigationItemImage(const plat::Image& image) {
  auto& images = Appearance::barButtonItemInNavigationBar().backgroundImages;
  for (const unsigned state : {plat::kStateNormal, plat::kStateHighlighted, plat::kStateDisabled})
    images[{state, BarMetrics::Default}] = image;
}

void CSCAppearanceManager::configNavigationTitleTextAttributes(const plat::BarTextAttributes& attributes) {
  Appearance::navigationBar().titleTextAttributes = attributes;
}

void CSCAppearanceManager::configUIBarButtonItemTextAttributes(const plat::BarTextAttributes& attributes,
                                                               unsigned state) {
  Appearance::barButtonItem().titleTextAttributes[state] = attributes;
}

void CSCAppearanceManager::configSearchBarTitleTextAttributes(const plat::BarTextAttributes& attributes,
                                                              unsigned state) {
  Appearance::barButtonItemInSearchBar().titleTextAttributes[state] = attributes;
}

void CSCAppearanceManager::configSearchBarBackgroundColor(const plat::Color& color) {
  Appearance::searchBar().barTintColor = color;
}

void CSCAppearanceManager::configSearchBarBackgroundImage(const plat::Image& image) {
  Appearance::searchBar().backgroundImage = image;
}

void CSCAppearanceManager::configSearchBarBackgroundColorImage(const plat::Image& image) {
  Appearance::searchBar().positionedBackgroundImages[{plat::BarPosition::Any, BarMetrics::Default}] = image;
}

void CSCAppearanceManager::configSearchBarCancelButtonBackgroundImage(const plat::Image& image,
                                                                      unsigned state) {
  Appearance::barButtonItemInSearchBar().backgroundImages[{state, BarMetrics::Default}] = image;
}

void CSCAppearanceManager::configToolbarBackgroundImage(const plat::Image& image, plat::BarPosition position,
                                                        plat::BarMetrics metrics) {
  Appearance::toolbar().backgroundImages[{position, metrics}] = image;
}
