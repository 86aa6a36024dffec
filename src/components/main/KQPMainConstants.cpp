/*
 * Looks up colours, images and texts under the main component's id, keeping one lazily found
 * resource bundle behind a mutex.
 */
#include "components/main/KQPMainConstants.h"

#include <mutex>

#include "container/KQPBundle.h"
#include "container/KQPSkin.h"
#include "platform/base/ResetRegistry.h"
#include "platform/files/Bundle.h"

namespace {

std::mutex bundleMutex;
std::shared_ptr<KQPResourceBundle> bundleOnce;

}  // namespace

std::optional<plat::Color> KQPMColor::colorWithKey(const std::string& key) {
  return KQPSkin::colorWithKeyComponentID(key, KQPMStringComponentIDKey);
}

plat::Image KQPMImage::imageNamed(const std::string& name) {
  return KQPSkin::imageNamedComponentID(name, KQPMStringComponentIDKey);
}

// The pointer is returned by value, so a bundle still in use outlives a reset. A null result is
// not kept as an answer: the next call looks again. The mutex is not recursive, so creating the
// bundle must not lead back here.
std::shared_ptr<KQPResourceBundle> kqpmaincomponent_resourceBundle() {
  std::lock_guard lock(bundleMutex);
  if (!bundleOnce) {
    bundleOnce =
        KQPResourceBundle::bundleWithPath(plat::Bundle::main().subBundlePath("KQPMainComponentBundle"));
    plat::ResetRegistry::addOnce<&kqpmaincomponent_resetResourceBundle>();
  }
  return bundleOnce;
}

void kqpmaincomponent_resetResourceBundle() {
  std::lock_guard lock(bundleMutex);
  bundleOnce.reset();
}

std::string kqpmaincomponent_localizedString(const std::string& key) {
  auto bundle = kqpmaincomponent_resourceBundle();
  if (!bundle) return key;
  return bundle->localizedString(key);
}
