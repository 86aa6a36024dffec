/*
 * Finds texts, images and colours for the picker and the image cropper by forwarding to the
 * platform's bundle and string lookups and to the app's skin, and keeps the cropper's bundle path
 * in a static guarded by a mutex.
 */
#include "uikit/media/picker/QYVImagePickerLogic.h"

#include <mutex>

#include "container/KQPSkin.h"
#include "platform/base/ResetRegistry.h"
#include "platform/files/Bundle.h"
#include "platform/ui/LocalizedStrings.h"

namespace {
std::mutex mutex;
std::optional<std::string> cropperBundle;
}  // namespace

std::string QYVImagePickerLogic::resourceBundle() {
  return plat::Bundle::mainSubBundlePathOnce(kBundleName);
}

std::string QYVImagePickerLogic::localizedString(const std::string& key) {
  return plat::LocalizedStrings::lookup(key, "Localizable", resourceBundle());
}

plat::Image QYVImagePickerLogic::imageNamed(const std::string& name) {
  return plat::Image::named(std::string(kBundleName) + ".bundle/" + name);
}

std::optional<plat::Color> QYVImagePickerSkinLogic::colorCommonWithKey(const std::string& key) {
  return KQPSkin::colorWithKey(key);
}

plat::Image QYVImagePickerSkinLogic::imageCommonWithKey(const std::string& key) {
  return KQPSkin::imageNamed(key);
}

std::string imagecropper_resourceBundle() {
  std::lock_guard lock(mutex);
  if (!cropperBundle) {
    cropperBundle = plat::Bundle::mainSubBundlePathOnce("QYVImageCropperBundle");
    // The reset is registered when the cache is filled; after it runs, the next call looks the
    // path up again. It takes the same non-recursive mutex, so it must not run inside this block.
    plat::ResetRegistry::addOnce<&imagecropper_resetResourceBundle>();
  }
  return *cropperBundle;
}

void imagecropper_resetResourceBundle() {
  std::lock_guard lock(mutex);
  cropperBundle.reset();
}
