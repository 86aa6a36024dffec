#include "web/decorators/KQPWebComponentResources.h"

#include <mutex>

#include "container/KQPSkin.h"
#include "platform/base/ResetRegistry.h"
#include "platform/files/Bundle.h"
#include "platform/ui/LocalizedStrings.h"

namespace {

// One lazily found bundle path per logic class.
template <class Logic>
struct BundleSlot {
  static std::mutex& mutex() {
    static std::mutex m;
    return m;
  }
  static std::optional<std::string>& path() {
    static std::optional<std::string> p;
    return p;
  }
  static std::string get() {
    std::lock_guard lock(mutex());
    if (!path()) {
      path() = plat::Bundle::main().subBundlePath(Logic::kBundleName);
      plat::ResetRegistry::addOnce<&Logic::resetBundle>();
    }
    return *path();
  }
  static void reset() {
    std::lock_guard lock(mutex());
    path().reset();
  }
};

template <class Logic>
std::string lookup(const std::string& key) {
  return plat::LocalizedStrings::lookup(key, "Localizable", BundleSlot<Logic>::get(), "");
}

}  // namespace

std::string KQPWebComponentBundle::resourceBundle() {
  return BundleSlot<KQPWebComponentBundle>::get();
}
std::string KQPWebComponentBundle::localizedString(const std::string& key) {
  return lookup<KQPWebComponentBundle>(key);
}
void KQPWebComponentBundle::resetBundle() {
  BundleSlot<KQPWebComponentBundle>::reset();
}

plat::Image KQPWebComponentImage::imageNamed(const std::string& name) {
  if (name.empty()) return {};
  auto image = KQPSkin::imageNamedComponentID(name, KQPWebComponentBundle::kComponentId);
  if (!image.isEmpty()) return image;
  return plat::Image::named(std::string(KQPWebComponentBundle::kBundleName) + ".bundle/" + name);
}

std::optional<plat::Color> KQPWebComponentColor::colorWithKey(const std::string& key) {
  return KQPSkin::colorWithKeyComponentID(key, KQPWebComponentBundle::kComponentId);
}

std::string QYVWebViewLogic::resourceBundle() {
  return BundleSlot<QYVWebViewLogic>::get();
}
std::string QYVWebViewLogic::localizedString(const std::string& key) {
  return lookup<QYVWebViewLogic>(key);
}
void QYVWebViewLogic::resetBundle() {
  BundleSlot<QYVWebViewLogic>::reset();
}

std::optional<plat::Color> QYVWebViewSkinLogic::colorCommonWithKey(const std::string& key) {
  return KQPSkin::colorWithKey(key);
}
plat::Image QYVWebViewSkinLogic::imageCommonWithKey(const std::string& key) {
  return KQPSkin::imageNamed(key);
}

std::string QYVPluginDeviceApiLogic::resourceBundle() {
  return BundleSlot<QYVPluginDeviceApiLogic>::get();
}
std::string QYVPluginDeviceApiLogic::localizedString(const std::string& key) {
  return lookup<QYVPluginDeviceApiLogic>(key);
}
void QYVPluginDeviceApiLogic::resetBundle() {
  BundleSlot<QYVPluginDeviceApiLogic>::reset();
}

std::optional<plat::Color> QYVPluginDeviceApiSkinLogic::colorCommonWithKey(const std::string& key) {
  return KQPSkin::colorWithKey(key);
}
plat::Image QYVPluginDeviceApiSkinLogic::imageCommonWithKey(const std::string& key) {
  return KQPSkin::imageNamed(key);
}

std::string kqp_formatWithArgument(const std::string& format, const std::string& argument) {
  for (const char* marker : {"%1$@", "%@"}) {
    if (const auto at = format.find(marker); at != std::string::npos) {
      std::string out = format;
      out.replace(at, std::char_traits<char>::length(marker), argument);
      return out;
    }
  }
  return format;
}
