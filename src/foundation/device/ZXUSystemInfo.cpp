#include "foundation/device/ZXUSystemInfo.h"

#include <mutex>

#include "foundation/device/ZXUBundleProduct.h"
#include "platform/app/Device.h"
#include "platform/base/Text.h"
#include "platform/files/Bundle.h"

namespace {

std::mutex identifierMutex;
std::optional<std::string> cachedIdentifier;

bool containsNoCase(const std::string& text, const char* part) {
  return plat::text::foldCase(text).find(plat::text::foldCase(part)) != std::string::npos;
}

}  // namespace

std::shared_ptr<ZXUSystemInfo> ZXUSystemInfo::singleton() {
  static const std::shared_ptr<ZXUSystemInfo> instance(new ZXUSystemInfo());
  return instance;
}

std::string ZXUSystemInfo::OSVersion() {
  const auto facts = plat::Device::current();
  return facts.systemName + " " + facts.systemVersion;
}

std::string ZXUSystemInfo::appVersion() {
  return zxu_versionString();
}

std::string ZXUSystemInfo::appShortVersion() {
  return zxu_shortVersionString();
}

std::string ZXUSystemInfo::appIdentifier() {
  std::lock_guard lock(identifierMutex);
  if (!cachedIdentifier) cachedIdentifier = plat::Bundle::main().bundleIdentifier();
  return *cachedIdentifier;
}

void ZXUSystemInfo::resetAppIdentifierCache() {
  std::lock_guard lock(identifierMutex);
  cachedIdentifier.reset();
}

std::string ZXUSystemInfo::deviceModel() {
  return plat::Device::current(&plat::DeviceFacts::model);
}

std::optional<std::string> ZXUSystemInfo::appSchema(const std::optional<std::string>& name) {
  const auto types = plat::Bundle::main().objectForInfoDictionaryKey(plat::Bundle::kURLTypesKey);
  for (const auto& entry : types.arrayItems()) {
    if (name) {
      const auto* entryName = entry[plat::Bundle::kURLNameKey].asString();
      if (!entryName || *entryName != *name) continue;
    }
    const auto* scheme = entry[plat::Bundle::kURLSchemesKey][0].asString();
    if (scheme && !scheme->empty()) return *scheme;
  }
  return std::nullopt;
}

bool ZXUSystemInfo::isDevicePhone() {
  const auto model = deviceModel();
  return containsNoCase(model, "iPhone") || containsNoCase(model, "iPod") || containsNoCase(model, "iTouch");
}

bool ZXUSystemInfo::isDevicePad() {
  return containsNoCase(deviceModel(), "iPad");
}

bool ZXUSystemInfo::requiresPhoneOS() {
  return plat::Bundle::main().objectForInfoDictionaryKey(plat::Bundle::kRequiresPhoneOSKey).boolValue();
}

bool ZXUSystemInfo::isScreenSize(double width, double height) {
  const auto facts = plat::Device::current();
  if (!facts.screenHasCurrentMode) return false;
  const double w = facts.screenWidth * facts.screenScale;
  const double h = facts.screenHeight * facts.screenScale;
  return (w == width && h == height) || (w == height && h == width);
}

bool ZXUSystemInfo::isPhone35() {
  if (isDevicePad()) return requiresPhoneOS() && isPad();
  return isScreenSize(320, 480);
}

bool ZXUSystemInfo::isPhoneRetina35() {
  if (isDevicePad()) return requiresPhoneOS() && isPadRetina();
  return isScreenSize(640, 960);
}

bool ZXUSystemInfo::isPhoneRetina4() {
  if (isDevicePad()) return false;
  return isScreenSize(640, 1136);
}

bool ZXUSystemInfo::isPhone() {
  return isPhone35() || isPhoneRetina35() || isPhoneRetina4();
}

bool ZXUSystemInfo::isPad() {
  return isScreenSize(768, 1024);
}

bool ZXUSystemInfo::isPadRetina() {
  return isScreenSize(1536, 2048);
}
