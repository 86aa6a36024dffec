/*
 * Resolves texts, images and colours by name for the web controller families. Texts come from the
 * family's own bundle through one shared lookup, while colours and images go to the skin, either
 * under the web component's id or without one. A small formatter fills a text argument into a
 * localised format.
 */
#include "web/decorators/KQPWebComponentResources.h"

#include "container/KQPSkin.h"
#include "platform/files/Bundle.h"
#include "platform/ui/LocalizedStrings.h"

namespace {

// Logic supplies only kBundleName, so another family needs just that constant to use the same text
// lookup.
template <class Logic>
std::string lookup(const std::string& key) {
  return plat::LocalizedStrings::lookup(key, "Localizable",
                                        plat::Bundle::mainSubBundlePathOnce(Logic::kBundleName), "");
}

}  // namespace

std::string KQPWebComponentBundle::resourceBundle() {
  return plat::Bundle::mainSubBundlePathOnce(KQPWebComponentBundle::kBundleName);
}
std::string KQPWebComponentBundle::localizedString(const std::string& key) {
  return lookup<KQPWebComponentBundle>(key);
}

plat::Image KQPWebComponentImage::imageNamed(const std::string& name) {
  // Without this check an empty name would go on to the fallback as the bare folder path
  // "KQPWebComponentBundle.bundle/".
  if (name.empty()) return {};
  auto image = KQPSkin::imageNamedComponentID(name, KQPWebComponentBundle::kComponentId);
  if (!image.isEmpty()) return image;
  return plat::Image::named(std::string(KQPWebComponentBundle::kBundleName) + ".bundle/" + name);
}

std::optional<plat::Color> KQPWebComponentColor::colorWithKey(const std::string& key) {
  return KQPSkin::colorWithKeyComponentID(key, KQPWebComponentBundle::kComponentId);
}

std::string QYVWebViewLogic::resourceBundle() {
  return plat::Bundle::mainSubBundlePathOnce(QYVWebViewLogic::kBundleName);
}
std::string QYVWebViewLogic::localizedString(const std::string& key) {
  return lookup<QYVWebViewLogic>(key);
}

// No component id is passed here, unlike in KQPWebComponentColor, so a colour defined only for the
// component isn't asked for.
std::optional<plat::Color> QYVWebViewSkinLogic::colorCommonWithKey(const std::string& key) {
  return KQPSkin::colorWithKey(key);
}
plat::Image QYVWebViewSkinLogic::imageCommonWithKey(const std::string& key) {
  return KQPSkin::imageNamed(key);
}

std::string QYVPluginDeviceApiLogic::resourceBundle() {
  return plat::Bundle::mainSubBundlePathOnce(QYVPluginDeviceApiLogic::kBundleName);
}
std::string QYVPluginDeviceApiLogic::localizedString(const std::string& key) {
  return lookup<QYVPluginDeviceApiLogic>(key);
}

std::optional<plat::Color> QYVPluginDeviceApiSkinLogic::colorCommonWithKey(const std::string& key) {
  return KQPSkin::colorWithKey(key);
}
plat::Image QYVPluginDeviceApiSkinLogic::imageCommonWithKey(const std::string& key) {
  return KQPSkin::imageNamed(key);
}

std::string kqp_formatWithArgument(const std::string& format, const std::string& argument) {
  // Only one marker is replaced, the numbered one first: "Open %@" with "Mail" gives "Open Mail".
  // With both kinds present, "%@" stays as it is, and a format without a marker comes back
  // unchanged. The argument isn't scanned again, so a "%@" inside it is kept.
  for (const char* marker : {"%1$@", "%@"}) {
    if (const auto at = format.find(marker); at != std::string::npos) {
      std::string out = format;
      out.replace(at, std::char_traits<char>::length(marker), argument);
      return out;
    }
  }
  return format;
}
