#pragma once
// Writes the platform's appearance defaults, one setting per call; bars made afterwards take them.

#include "platform/image/Image.h"
#include "platform/ui/Appearance.h"
#include "platform/ui/Color.h"

class CSCAppearanceManager {
 public:
  static void configNavigationBarWithImage(const plat::Image& image);
  static void configNavigationBarWithColor(const plat::Color& color);
  // The back indicator and its transition mask are the same image.
  static void configNavigationBackItemImage(const plat::Image& image);
  static void configNavigationBackItemTextColor(const plat::Color& color);
  // Bar button items inside navigation bars, normal, highlighted and disabled.
  static void configNavigationItemImage(const plat::Image& image);
  static void configNavigationTitleTextAttributes(const plat::BarTextAttributes& attributes);
  static void configUIBarButtonItemTextAttributes(const plat::BarTextAttributes& attributes, unsigned state);
  // Bar button items inside search bars.
  static void configSearchBarTitleTextAttributes(const plat::BarTextAttributes& attributes, unsigned state);
  static void configSearchBarBackgroundColor(const plat::Color& color);
  static void configSearchBarBackgroundImage(const plat::Image& image);
  // For any bar position and the default metrics.
  static void configSearchBarBackgroundColorImage(const plat::Image& image);
  static void configSearchBarCancelButtonBackgroundImage(const plat::Image& image, unsigned state);
  static void configToolbarBackgroundImage(const plat::Image& image, plat::BarPosition position,
                                           plat::BarMetrics metrics);
};
