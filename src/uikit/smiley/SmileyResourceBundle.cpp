#include "uikit/smiley/SmileyResourceBundle.h"

#include <mutex>
#include <optional>

#include "platform/base/ResetRegistry.h"
#include "platform/files/Bundle.h"
#include "platform/ui/LocalizedStrings.h"
#include "uikit/smiley/QYVSmileyUnit.h"

namespace {
std::mutex bundleMutex;
std::optional<std::string> bundlePath;
}  // namespace

std::string SmileyResourceBundle(std::string_view /*className*/) {
  std::lock_guard lock(bundleMutex);
  if (!bundlePath) {
    // Every class of this program lives in the main bundle.
    bundlePath = plat::Bundle::main().subBundlePath("QYVSmileyBundle");
    plat::ResetRegistry::addOnce<&resetSmileyResourceBundle>();
  }
  return *bundlePath;
}

void resetSmileyResourceBundle() {
  std::lock_guard lock(bundleMutex);
  bundlePath.reset();
}

std::string SmileyLocalizedString(const std::string& key) {
  return plat::LocalizedStrings::lookup(key, "Localizable", SmileyResourceBundle());
}
