#pragma once
// Where the share actions find their texts and images, and the device-size test of the sheet.

#include <string>

class QYVActivityLogic {
 public:
  static constexpr const char* kBundleName = "QYVActivityViewControllerBundle";
  // The app's resources folder, or its "QYVActivityViewControllerBundle.bundle" when that
  // exists; found once (plat::Bundle::mainSubBundlePathOnce).
  static std::string resourceBundle();
  // The text of the key in that bundle's default table (the key itself when missing).
  static std::string localizedString(const std::string& key);
};

// +[UIDevice QYV_isDeviceMoreThanIphone4S]: false exactly on a screen 568 points high, true for
// every other height (the name reads the other way round; the share sheet's layout relies on it
// as it is). Computed once per process; the reset is for tests.
bool QYV_isDeviceMoreThanIphone4S();
void QYV_resetDeviceJudge();
