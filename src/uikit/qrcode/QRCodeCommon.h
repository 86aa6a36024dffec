#pragma once
// The QR resources: the bundle "QRCodeComponentBundle.bundle" at the root of the application
// bundle, with its texts (default strings table; a missing key answers the key) and images.

#include <string>

#include "platform/image/Image.h"

class QRCodeCommon {
 public:
  static constexpr const char* kBundleName = "QRCodeComponentBundle.bundle";

  // The bundle's folder inside the application bundle.
  static std::string getQRCodeBundle();
  static std::string localizedString(const std::string& key);
  // The image "QRCodeComponentBundle.bundle/<name>" of the application bundle.
  static plat::Image imageNamed(const std::string& name);
};
