#pragma once
// A component's images, colours and fonts by key: from "<componentId>_skin.bundle", falling back
// to "default_skin.bundle" and, for images, the application bundle. "color.plist" maps keys to
// hex texts, "font.plist" keys to point sizes of the system font; both are read at every lookup.

#include <memory>
#include <optional>
#include <string>

#include "platform/base/Value.h"
#include "platform/image/Image.h"
#include "platform/ui/Color.h"
#include "platform/ui/Font.h"

class KQPComponentBase;
class KQPResourceBundle;

class KQPSkin {
 public:
  static plat::Image imageNamed(const std::string& name);
  static plat::Image imageNamedInComponent(const std::string& name, const KQPComponentBase& component);
  static plat::Image imageNamedComponentID(const std::string& name, const std::string& componentId);
  static plat::Image imageNamedInBundle(const std::string& name,
                                        const std::shared_ptr<KQPResourceBundle>& bundle);

  static std::optional<plat::Color> colorWithKey(const std::string& key);
  static std::optional<plat::Color> colorWithKeyInComponent(const std::string& key,
                                                            const KQPComponentBase& component);
  static std::optional<plat::Color> colorWithKeyComponentID(const std::string& key,
                                                            const std::string& componentId);
  static std::optional<plat::Color> colorWithKeyInBundle(const std::string& key,
                                                         const std::shared_ptr<KQPResourceBundle>& bundle);

  static std::optional<plat::Font> fontWithKey(const std::string& key);
  static std::optional<plat::Font> fontWithKeyInComponent(const std::string& key,
                                                          const KQPComponentBase& component);
  static std::optional<plat::Font> fontWithKeyComponentID(const std::string& key,
                                                          const std::string& componentId);
  static std::optional<plat::Font> fontWithKeyInBundle(const std::string& key,
                                                       const std::shared_ptr<KQPResourceBundle>& bundle);
};

// Value helpers over bundles.
struct KQPResourceValues {
  // The image of the name in the bundle; without a bundle the application bundle's image; an
  // empty image for an empty name.
  static plat::Image kqp_imageNamedInBundle(const std::string& name,
                                            const std::shared_ptr<KQPResourceBundle>& bundle);
  // An image of the language folder (what image properties name).
  static plat::Image kqp_imageNamed(const std::string& name);
  // The bundle's "color.plist" value for the key as a colour; nothing without a bundle.
  static std::optional<plat::Color> kqp_colorWithKeyInBundle(
      const std::string& key, const std::shared_ptr<KQPResourceBundle>& bundle);
  // "#RGB", "#RGBA", "#RRGGBB" or "#RRGGBBAA" ("#" optional, any case); nothing for anything
  // else, with a debug line for text of another length.
  static std::optional<plat::Color> kqp_colorWithHexString(const plat::Value& text);
  // The bundle's "font.plist" number for the key as a system font of that size; nothing for 0,
  // a value that is not a number (with a debug line) or no bundle.
  static std::optional<plat::Font> kqp_fontWithKeyInBundle(const std::string& key,
                                                           const std::shared_ptr<KQPResourceBundle>& bundle);
};
