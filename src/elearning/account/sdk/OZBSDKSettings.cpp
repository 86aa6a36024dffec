#include "elearning/account/sdk/OZBSDKSettings.h"

#include "platform/base/Guarded.h"
#include "platform/base/ResetRegistry.h"

namespace {

plat::Guarded<OZBSDKSettings>& settings() {
  static plat::Guarded<OZBSDKSettings> value;
  return value;
}

}  // namespace

OZBSDKSettings OZBSDKSettings::current() {
  return settings().get();
}

void OZBSDKSettings::set(OZBSDKSettings next) {
  settings().set(std::move(next));
  plat::ResetRegistry::addOnce<&OZBSDKSettings::reset>();
}

void OZBSDKSettings::reset() {
  settings().set(OZBSDKSettings());
}
