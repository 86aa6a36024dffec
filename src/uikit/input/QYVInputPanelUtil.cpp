/*
 * Finds the input bar's texts and images: strings come from the bar's resource bundle, images by a
 * path made of bundle name and file.
 */
#include "uikit/input/QYVInputPanelUtil.h"

#include "platform/files/Bundle.h"
#include "platform/ui/LocalizedStrings.h"

std::string QYVInputPanelUtil::resourceBundle() {
  return plat::Bundle::mainSubBundlePathOnce(kBundleName);
}

std::string QYVInputPanelUtil::localizedString(const std::string& key) {
  return plat::LocalizedStrings::lookup(key, "Localizable", resourceBundle());
}

plat::Image QYVInputPanelUtil::imageNamed(const std::string& file) {
  return plat::Image::named(std::string(kBundleName) + ".bundle/" + file);
}
