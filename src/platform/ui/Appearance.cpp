/*
 * Keeps one process-wide set of bar defaults, built on first use, and hands out references for
 * callers to read or change in place. Each access also makes sure that the reset hook is
 * registered. applyTo puts an item's settings on a button and leaves alone what is not set.
 */
#include "platform/ui/Appearance.h"

#include "platform/base/ResetRegistry.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"

namespace plat {

namespace {

struct Defaults {
  NavigationBarAppearance navigationBar;
  BarButtonItemAppearance barButtonItem;
  BarButtonItemAppearance barButtonItemInNavigationBar;
  BarButtonItemAppearance barButtonItemInSearchBar;
  SearchBarAppearance searchBar;
  ToolbarAppearance toolbar;
};

Defaults& defaults() {
  static Defaults d;
  ResetRegistry::addOnce<&Appearance::reset>();
  return d;
}

}  // namespace

NavigationBarAppearance& Appearance::navigationBar() {
  return defaults().navigationBar;
}
BarButtonItemAppearance& Appearance::barButtonItem() {
  return defaults().barButtonItem;
}
BarButtonItemAppearance& Appearance::barButtonItemInNavigationBar() {
  return defaults().barButtonItemInNavigationBar;
}
BarButtonItemAppearance& Appearance::barButtonItemInSearchBar() {
  return defaults().barButtonItemInSearchBar;
}
SearchBarAppearance& Appearance::searchBar() {
  return defaults().searchBar;
}
ToolbarAppearance& Appearance::toolbar() {
  return defaults().toolbar;
}

void Appearance::applyTo(Button& button, const BarButtonItemAppearance& appearance) {
  for (const auto& [state, attributes] : appearance.titleTextAttributes) {
    if (attributes.foregroundColor) button.setTitleColor(*attributes.foregroundColor, state);
    // The font goes on the title label itself, not on a state, so only the normal state's font is
    // used.
    if (attributes.font && state == kStateNormal) button.titleLabel()->setFont(*attributes.font);
  }
  // The key is state and metrics: an image under Compact is skipped, one under Default goes to its
  // state.
  for (const auto& [key, image] : appearance.backgroundImages)
    if (key.second == BarMetrics::Default) button.setBackgroundImage(image, key.first);
}

void Appearance::reset() {
  // Assigned in place, so references handed out earlier stay valid and now read the platform's
  // defaults.
  defaults() = Defaults();
}

}  // namespace plat
