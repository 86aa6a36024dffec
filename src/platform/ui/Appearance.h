#pragma once
// The appearance defaults of the bar classes: what a skin sets once for every navigation bar,
// bar button item (everywhere, inside navigation bars, inside search bars), search bar and
// toolbar. Bars made afterwards take them when they are built; bars already on screen keep
// what they have. Set on the main thread, as the platform's own appearance proxies are.

#include <map>
#include <optional>
#include <utility>

#include "platform/image/Image.h"
#include "platform/ui/Color.h"
#include "platform/ui/Control.h"
#include "platform/ui/Font.h"
#include "platform/ui/Geometry.h"

namespace plat {

class Button;

enum class BarMetrics { Default, Compact };
enum class BarPosition { Any, Bottom, Top, TopAttached };

// Title text attributes of a bar or bar button item: what is not set stays the platform's default
// (the shadow offset is kept for a skin to read; the headless bars draw no shadow).
struct BarTextAttributes {
  std::optional<Color> foregroundColor;
  std::optional<Font> font;
  std::optional<Size> shadowOffset;
  bool empty() const { return !foregroundColor && !font && !shadowOffset; }
};

struct NavigationBarAppearance {
  std::map<BarMetrics, Image> backgroundImages;
  std::optional<Color> barTintColor;
  std::optional<Color> tintColor;
  Image backIndicatorImage;
  Image backIndicatorTransitionMaskImage;
  BarTextAttributes titleTextAttributes;
};

struct BarButtonItemAppearance {
  std::map<unsigned, BarTextAttributes> titleTextAttributes;  // by control state
  std::map<std::pair<unsigned, BarMetrics>, Image> backgroundImages;
};

struct SearchBarAppearance {
  std::optional<Color> barTintColor;
  Image backgroundImage;
  std::map<std::pair<BarPosition, BarMetrics>, Image> positionedBackgroundImages;
};

struct ToolbarAppearance {
  std::map<std::pair<BarPosition, BarMetrics>, Image> backgroundImages;
};

class Appearance {
 public:
  static NavigationBarAppearance& navigationBar();
  static BarButtonItemAppearance& barButtonItem();
  static BarButtonItemAppearance& barButtonItemInNavigationBar();
  static BarButtonItemAppearance& barButtonItemInSearchBar();
  static SearchBarAppearance& searchBar();
  static ToolbarAppearance& toolbar();

  // The image for the key, or an empty image.
  template <class Key>
  static Image imageFor(const std::map<Key, Image>& images, const Key& key) {
    const auto found = images.find(key);
    return found == images.end() ? Image() : found->second;
  }
  // A button of a bar button item takes the item attributes and background images per state.
  static void applyTo(Button& button, const BarButtonItemAppearance& appearance);
  // Back to the platform's defaults (tests).
  static void reset();
};

}  // namespace plat
