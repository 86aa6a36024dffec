#include "uikit/qrcode/QRCodeCommon.h"

#include "platform/files/Bundle.h"
#include "platform/ui/LocalizedStrings.h"

// The folder is read each time rather than kept: the application bundle's folder is a setting
// that can change (tests point it elsewhere), and the lookups below cache their tables anyway.
std::string QRCodeCommon::getQRCodeBundle() {
  return plat::Bundle::main().resourcePath() + "/" + kBundleName;
}

std::string QRCodeCommon::localizedString(const std::string& key) {
  return plat::LocalizedStrings::lookup(key, "Localizable", getQRCodeBundle());
}

plat::Image QRCodeCommon::imageNamed(const std::string& name) {
  return plat::Image::named(std::string(kBundleName) + "/" + name);
}
