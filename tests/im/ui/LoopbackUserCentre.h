#pragma once
// The user centre's avatar, name and session hosts for the IM screen fixtures: loopback
// addresses where nothing listens, so a screen's look-up fails at once and never leaves the
// machine (the configured hosts would be asked of the DNS).

#include "platform/base/Value.h"
#include "usercenter/sdk/UCEnvironment.h"

namespace imtest {

inline void keepUserCentreOnLoopback() {
  UCEnvironment::setServiceURLs(plat::Value::dictionary({
      {UCEnvironment::kCustomAvatarServerURLKey, "http://127.0.0.1:1/avatar"},
      {UCEnvironment::kCustomAvatarCDNServerURLKey, "http://127.0.0.1:1/cdn"},
      {UCEnvironment::kCustomUserCenterServerURLKey, "http://127.0.0.1:1/uc"},
      {UCEnvironment::kCustomCSsessionServerURLKey, "http://127.0.0.1:1/cs"},
      {UCEnvironment::kCustomAvatarInstanceKey, "inst"},
  }));
}

}  // namespace imtest
