/*
 * Supplies the recording overlay's texts and images: texts are looked up in the folder
 * resourceBundle() finds, while images go by a relative bundle name without calling it.
 */
#include "uikit/input/QYVAudioRecordingViewLogic.h"

#include "platform/files/Bundle.h"
#include "platform/ui/LocalizedStrings.h"

std::string QYVAudioRecordingViewLogic::resourceBundle() {
  return plat::Bundle::mainSubBundlePathOnce(kBundleName);
}

std::string QYVAudioRecordingViewLogic::localizedString(const std::string& key) {
  return plat::LocalizedStrings::lookup(key, "Localizable", resourceBundle());
}

plat::Image QYVAudioRecordingViewLogic::imageNamed(const std::string& file) {
  return plat::Image::named(std::string(kBundleName) + ".bundle/" + file);
}
