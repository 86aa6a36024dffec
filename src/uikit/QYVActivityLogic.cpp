/*
 * Finds the share texts in one resource bundle, and answers the screen-height test from a value
 * measured once and kept under a mutex.
 */
#include "uikit/QYVActivityLogic.h"

#include <cmath>
#include <limits>
#include <mutex>
#include <optional>

#include "platform/files/Bundle.h"
#include "platform/ui/LocalizedStrings.h"
#include "platform/ui/Screen.h"

namespace {
std::mutex mutex;
// Empty means not measured yet, which a plain bool could not tell from a cached false.
std::optional<bool> moreThan4S;
}  // namespace

std::string QYVActivityLogic::resourceBundle() {
  return plat::Bundle::mainSubBundlePathOnce(kBundleName);
}

std::string QYVActivityLogic::localizedString(const std::string& key) {
  return plat::LocalizedStrings::lookup(key, "Localizable", resourceBundle());
}

bool QYV_isDeviceMoreThanIphone4S() {
  std::lock_guard lock(mutex);
  if (!moreThan4S) {
    const double height = plat::Screen::main().bounds().height();
    // Only a height within rounding error of 568 gives false; 480 and 667 both give true.
    moreThan4S = !(std::fabs(height - 568) < std::numeric_limits<double>::epsilon());
  }
  return *moreThan4S;
}

void QYV_resetDeviceJudge() {
  std::lock_guard lock(mutex);
  moreThan4S.reset();
}
