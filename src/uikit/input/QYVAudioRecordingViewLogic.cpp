#include "uikit/input/QYVAudioRecordingViewLogic.h"

#include <mutex>
#include <optional>

#include "platform/base/ResetRegistry.h"
#include "platform/files/Bundle.h"
#include "platform/ui/LocalizedStrings.h"

namespace {
std::mutex bundleMutex;
std::optional<std::string> bundlePath;
}  // namespace

std::string QYVAudioRecordingViewLogic::resourceBundle() {
  std::lock_guard lock(bundleMutex);
  if (!bundlePath) {
    bundlePath = plat::Bundle::main().subBundlePath(kBundleName);
    plat::ResetRegistry::addOnce<&QYVAudioRecordingViewLogic::resetBundle>();
  }
  return *bundlePath;
}

void QYVAudioRecordingViewLogic::resetBundle() {
  std::lock_guard lock(bundleMutex);
  bundlePath.reset();
}

std::string QYVAudioRecordingViewLogic::localizedString(const std::string& key) {
  return plat::LocalizedStrings::lookup(key, "Localizable", resourceBundle());
}

plat::Image QYVAudioRecordingViewLogic::imageNamed(const std::string& file) {
  return plat::Image::named(std::string(kBundleName) + ".bundle/" + file);
}
