#include "components/upgrade/KQPUpgradeConstants.h"

#include <filesystem>
#include <mutex>

#include "container/KQPBundle.h"
#include "container/KQPSkin.h"
#include "platform/base/ResetRegistry.h"
#include "platform/files/Bundle.h"

namespace {

std::mutex bundleMutex;
std::shared_ptr<KQPResourceBundle> bundleOnce;

void resetResourceBundle() {
  std::lock_guard lock(bundleMutex);
  bundleOnce.reset();
}

}  // namespace

std::optional<plat::Color> KQPAColor::colorWithKey(const std::string& key) {
  return KQPSkin::colorWithKeyComponentID(key, KQPAStringComponentIDKey);
}

std::shared_ptr<KQPResourceBundle> kqpacomponent_resourceBundle() {
  std::lock_guard lock(bundleMutex);
  if (!bundleOnce) {
    const std::string inner = plat::Bundle::main().subBundlePath("KQPUpgradeComponentBundle");
    std::error_code ignored;
    const bool shipped = !inner.empty() && std::filesystem::is_directory(inner, ignored);
    bundleOnce = KQPResourceBundle::bundleWithPath(shipped ? inner : plat::Bundle::main().resourcePath());
    plat::ResetRegistry::addOnce<&resetResourceBundle>();
  }
  return bundleOnce;
}

std::string kqpacomponent_localizedString(const std::string& key) {
  const auto bundle = kqpacomponent_resourceBundle();
  if (!bundle) return "";
  std::string text = bundle->localizedString(key);
  // The bundle answers the key itself when no table has it.
  return text == key ? "" : text;
}
