/*
 * Finds images, colours, fonts and localized texts by key, trying a component's bundle before the
 * default one. The variants taking a component or its id only resolve a bundle and pass it to the
 * matching InBundle method. That method asks the bundle and, on failure, falls back to the method
 * that takes just the key or name. Images, colours and texts report a failed search to
 * plat::ResourceMisses, while fonts leave only debug lines. An empty result from a
 * KQPResourceValues helper is what moves the search on, so those helpers must not substitute
 * defaults of their own.
 */
#include "container/KQPSkin.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>

#include "container/KQPBundle.h"
#include "container/KQPComponentBase.h"
#include "container/KQPI18n.h"
#include "container/KQPLog.h"
#include "container/KQPProtocolUtils.h"
#include "platform/base/ResourceMisses.h"

namespace {

// A hex part; doubled when it is one digit; what does not start with a hex digit reads as 0.
double colorPart(const std::string& text, std::size_t at, std::size_t length) {
  std::string part = text.substr(at, length);
  // The digit is repeated, not padded with a zero, so that "F" means full strength: "F" becomes
  // "FF", 255 / 255 = 1.0, and "8" becomes "88", 136 / 255, about 0.53.
  if (length == 1) part += part;
  // strtoul stops at the first character that is not a hex digit, so "1G" reads as 1.
  return static_cast<double>(std::strtoul(part.c_str(), nullptr, 16)) / 255.0;
}

// A key no colour table holds; the place is recorded with the lookup it is part of.
void missedColor(const std::string& key, const std::shared_ptr<KQPResourceBundle>& bundle) {
  // The bundle may be null when there is no default skin; the place then reads "(no
  // skin)/color.plist".
  plat::ResourceMisses::record(plat::ResourceMisses::Kind::SkinColor, key,
                               (bundle ? bundle->bundlePath() : std::string("(no skin)")) + "/color.plist");
}

}  // namespace

plat::Image KQPResourceValues::kqp_imageNamedInBundle(const std::string& name,
                                                      const std::shared_ptr<KQPResourceBundle>& bundle) {
  if (!bundle) return plat::Image::named(name);
  if (name.empty()) return {};
  return plat::Image::named(name, bundle->bundlePath());
}

plat::Image KQPResourceValues::kqp_imageNamed(const std::string& name) {
  if (name.empty()) return {};
  return kqp_imageNamedInBundle(name, KQPBundle::kqp_mainDirectoryBundle()).withName(name);
}

std::optional<plat::Color> KQPResourceValues::kqp_colorWithKeyInBundle(
    const std::string& key, const std::shared_ptr<KQPResourceBundle>& bundle) {
  if (!bundle) return std::nullopt;
  // A key missing from the table gives a null value, which the parser turns into nothing without a
  // debug line.
  auto color = kqp_colorWithHexString(bundle->propertyList("color.plist")[key]);
  if (!color) return std::nullopt;
  // The parser has tagged the colour with its hex text; the table key replaces that here.
  return color->withKey(key);
}

std::optional<plat::Color> KQPResourceValues::kqp_colorWithHexString(const plat::Value& value) {
  if (kqpStringIsEmpty(value)) return std::nullopt;
  std::string text = *value.asString();
  // Every "#" goes, not just a leading one, and this must happen before the switch, which counts
  // digits only.
  text.erase(std::remove(text.begin(), text.end(), '#'), text.end());
  std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::toupper(c); });
  // The colour remembers the text it came from.
  switch (text.size()) {
    // One digit for each part, with alpha 1.0 when the fourth is absent: "#F80" gives red 1.0,
    // green 136 / 255, blue 0.
    case 3:
    case 4:
      return plat::Color(colorPart(text, 0, 1), colorPart(text, 1, 1), colorPart(text, 2, 1),
                         text.size() == 4 ? colorPart(text, 3, 1) : 1.0)
          .withKey(*value.asString());
    // Two digits for each part: "#33669980" gives 51, 102, 153 and 128 over 255, so 0.2, 0.4, 0.6
    // and an alpha of about 0.5.
    case 6:
    case 8:
      return plat::Color(colorPart(text, 0, 2), colorPart(text, 2, 2), colorPart(text, 4, 2),
                         text.size() == 8 ? colorPart(text, 6, 2) : 1.0)
          .withKey(*value.asString());
    // Only the length is judged here; characters that are not hex digits do not lead to this
    // branch.
    default:
      kqplog::debug("Color value " + *value.asString() +
                    " is invalid.  It should be a hex value of the form #RBG, #RGBA, #RRGGBB, or #RRGGBBAA");
      return std::nullopt;
  }
}

std::optional<plat::Font> KQPResourceValues::kqp_fontWithKeyInBundle(
    const std::string& key, const std::shared_ptr<KQPResourceBundle>& bundle) {
  if (!bundle) return std::nullopt;
  const plat::Value value = bundle->propertyList("font.plist")[key];
  // A missing key arrives as null and takes this branch too, logged with "(null)" as its type.
  if (!value.isNumber()) {
    kqplog::debug("字体大小类型错误，期望类型【NSNumber】，实际类型【" +
                  (value.isNull() ? std::string("(null)") : value.className()) + "】");
    return std::nullopt;
  }
  const double size = value.doubleValue();
  // A size of 0 counts as no font, so fontWithKeyInBundle() goes on to the default skin.
  if (size == 0) return std::nullopt;
  return plat::Font::systemFont(size).withKey(key);
}

plat::Image KQPSkin::imageNamed(const std::string& name) {
  // Lives through both tries below, so that a miss is reported once for the whole search and not
  // for each place.
  plat::ResourceMisses::Lookup lookup;
  // With a null skin the helper would itself search the application bundle, which is done below
  // anyway.
  if (auto skin = KQPBundle::kqp_defaultSkinBundle()) {
    auto image = KQPResourceValues::kqp_imageNamedInBundle(name, skin);
    if (!image.isEmpty()) return image;
  }
  auto image = plat::Image::named(name);
  // An empty name finds nothing by nature and is not reported as a miss.
  if (image.isEmpty() && !name.empty()) lookup.missed(plat::ResourceMisses::Kind::Picture, name);
  return image;
}

plat::Image KQPSkin::imageNamedInComponent(const std::string& name, const KQPComponentBase& component) {
  return imageNamedComponentID(name, component.getId());
}

plat::Image KQPSkin::imageNamedComponentID(const std::string& name, const std::string& componentId) {
  return imageNamedInBundle(name, KQPBundle::kqp_skinBundleWithComponentId(componentId));
}

plat::Image KQPSkin::imageNamedInBundle(const std::string& name,
                                        const std::shared_ptr<KQPResourceBundle>& bundle) {
  plat::ResourceMisses::Lookup lookup;
  // When the bundle is null this already searches the application bundle, so its picture is taken
  // before one from the default skin.
  auto image = KQPResourceValues::kqp_imageNamedInBundle(name, bundle);
  if (!image.isEmpty()) return image;
  image = imageNamed(name);
  if (image.isEmpty() && !name.empty()) lookup.missed(plat::ResourceMisses::Kind::Picture, name);
  return image;
}

std::optional<plat::Color> KQPSkin::colorWithKey(const std::string& key) {
  const auto skin = KQPBundle::kqp_defaultSkinBundle();
  auto color = KQPResourceValues::kqp_colorWithKeyInBundle(key, skin);
  // Recorded even without a default skin, so the report shows that this step was reached.
  if (!color) missedColor(key, skin);
  return color;
}

std::optional<plat::Color> KQPSkin::colorWithKeyInComponent(const std::string& key,
                                                            const KQPComponentBase& component) {
  return colorWithKeyComponentID(key, component.getId());
}

std::optional<plat::Color> KQPSkin::colorWithKeyComponentID(const std::string& key,
                                                            const std::string& componentId) {
  return colorWithKeyInBundle(key, KQPBundle::kqp_skinBundleWithComponentId(componentId));
}

std::optional<plat::Color> KQPSkin::colorWithKeyInBundle(const std::string& key,
                                                         const std::shared_ptr<KQPResourceBundle>& bundle) {
  plat::ResourceMisses::Lookup lookup;
  if (auto color = KQPResourceValues::kqp_colorWithKeyInBundle(key, bundle)) return color;
  // A null bundle had no table to search, so no place is recorded for it; colorWithKey() records
  // its own.
  if (bundle) missedColor(key, bundle);
  auto color = colorWithKey(key);
  // Reported only after both tables failed; a colour found in the default skin is a normal result.
  if (!color) lookup.missed(plat::ResourceMisses::Kind::SkinColor, key);
  return color;
}

std::optional<plat::Font> KQPSkin::fontWithKey(const std::string& key) {
  return KQPResourceValues::kqp_fontWithKeyInBundle(key, KQPBundle::kqp_defaultSkinBundle());
}

std::optional<plat::Font> KQPSkin::fontWithKeyInComponent(const std::string& key,
                                                          const KQPComponentBase& component) {
  return fontWithKeyComponentID(key, component.getId());
}

std::optional<plat::Font> KQPSkin::fontWithKeyComponentID(const std::string& key,
                                                          const std::string& componentId) {
  return fontWithKeyInBundle(key, KQPBundle::kqp_skinBundleWithComponentId(componentId));
}

std::optional<plat::Font> KQPSkin::fontWithKeyInBundle(const std::string& key,
                                                       const std::shared_ptr<KQPResourceBundle>& bundle) {
  // Any failure falls back: no bundle, no such key, a wrong type or a size of 0. A key absent from
  // both font tables logs two debug lines, one from each try.
  if (auto font = KQPResourceValues::kqp_fontWithKeyInBundle(key, bundle)) return font;
  return fontWithKey(key);
}

std::optional<std::string> KQPI18n::localizedStringWithKey(const std::string& key) {
  const auto bundle = KQPBundle::kqp_defaultI18nBundle();
  // Nothing means that there is no default bundle; a key it lacks is seen by callers as the key
  // itself.
  if (!bundle) return std::nullopt;
  return bundle->localizedString(key);
}

std::optional<std::string> KQPI18n::localizedStringWithKeyInComponent(const std::string& key,
                                                                      const KQPComponentBase& component) {
  return localizedStringWithKeyComponentID(key, component.getId());
}

std::optional<std::string> KQPI18n::localizedStringWithKeyComponentID(const std::string& key,
                                                                      const std::string& componentId) {
  return localizedStringWithKeyInBundle(key, KQPBundle::kqp_i18nBundleWithComponentId(componentId));
}

std::optional<std::string> KQPI18n::localizedStringWithKeyInBundle(
    const std::string& key, const std::shared_ptr<KQPResourceBundle>& bundle) {
  plat::ResourceMisses::Lookup lookup;
  if (bundle) {
    auto text = bundle->localizedString(key);
    // Getting the key back is taken as "not found". A translation spelled exactly like its key
    // therefore also moves on to the default bundle.
    if (text != key) return text;
  }
  auto text = localizedStringWithKey(key);
  // The miss is reported but the text is still returned, so the caller may receive the key itself,
  // or nothing without a default bundle.
  if (!text || *text == key) lookup.missed(plat::ResourceMisses::Kind::Text, key);
  return text;
}
