#include "uikit/input/QYVInputPanelUtil.h"

#include <mutex>
#include <optional>

#include "platform/base/ResetRegistry.h"
#include "platform/files/Bundle.h"
#include "platform/ui/LocalizedStrings.h"

namespace {
std::mutex bundleMutex;
std::optional<std::string> bundlePath;
}  // namespace

std::string QYVInputPanelUtil::resourceBundle() {
  std::lock_guard lock(bundleMutex);
  if (!bundlePath) {
    bundlePath = plat::Bundle::main().subBundlePath(kBundleName);
    plat::ResetRegistry::addOnce<&QYVInputPanelUtil::resetBundle>();
  }
  return *bundlePath;
}

void QYVInputPanelUtil::resetBundle() {
  std::lock_guard lock(bundleMutex);
  bundlePath.reset();
}

std::string QYVInputPanelUtil::localizedString(const std::string& key) {
  return plat::LocalizedStrings::lookup(key, "Localizable", resourceBundle());
}

plat::Image QYVInputPanelUtil::imageNamed(const std::string& file) {
  return plat::Image::named(std::string(kBundleName) + ".bundle/" + file);
}
