#pragma once
// The input bar's resources: its texts in the bundle "QYVInputPanelBundle.bundle" (the main
// bundle's resources when the folder is missing; a missing text shows its key) and its images by
// "QYVInputPanelBundle.bundle/<file>" from the main bundle.

#include <string>

#include "platform/image/Image.h"

class QYVInputPanelUtil {
 public:
  static constexpr const char* kBundleName = "QYVInputPanelBundle";

  // The app's resources folder, or its "QYVInputPanelBundle.bundle" when that exists;
  // found once (plat::Bundle::mainSubBundlePathOnce).
  static std::string resourceBundle();

  static std::string localizedString(const std::string& key);
  static plat::Image imageNamed(const std::string& file);
};
