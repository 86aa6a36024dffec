#pragma once
// The common skin component: at start-up it gives the whole application one look, from the
// default skin, by setting the appearance defaults of the status bar, the navigation bars, their
// bar button items and the search bars. It has no pages and handles no events; later skin
// changes are not applied.

#include <optional>
#include <string>

#include "container/KQPComponentBase.h"
#include "platform/ui/Font.h"
#include "platform/ui/Geometry.h"

inline constexpr const char* CSCStringDefaultSkinComponentIDKey = "default";

class CommonSkinComponent : public KQPComponentBase {
 public:
  std::string className() const override { return "CommonSkinComponent"; }

  void afterInit() override;
  void UIAppearanceModify();
  void configStatusBar();
  void configNavigationBar();
  void configSearchBar();

  // Lookups in the default skin, whatever the component's own id.
  std::optional<plat::Color> colorWithKey(const std::string& key) const;
  plat::Image imageNamed(const std::string& key) const;
  std::optional<plat::Font> fontWithKey(const std::string& key) const;
  // A new image of the size, not opaque, at the screen's scale, filled with the colour.
  static plat::Image imageWithColor(const plat::Color& color, plat::Size size);
};
