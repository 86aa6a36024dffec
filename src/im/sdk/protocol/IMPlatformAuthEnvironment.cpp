/*
 * Answers the sign-in's questions by asking the platform's shared objects afresh on each call, so
 * nothing is cached here. The signer given at construction is the only state.
 */
#include "im/sdk/protocol/IMPlatformAuthEnvironment.h"

#include "foundation/ZXUWriteAnswer.h"
#include "platform/app/Device.h"
#include "platform/files/Bundle.h"
#include "platform/files/UserDefaults.h"
#include "platform/notify/Reachability.h"

IMPlatformAuthEnvironment::IMPlatformAuthEnvironment(Signer signer) : signer_(std::move(signer)) {}

std::optional<IMMacCredentials> IMPlatformAuthEnvironment::macCredentials(const IMSigningRequest& request) {
  // Calling an empty std::function throws std::bad_function_call, so an environment built without
  // a signer answers no credentials instead.
  return signer_ ? signer_(request) : std::nullopt;
}

std::string IMPlatformAuthEnvironment::bundleIdentifier() const {
  return plat::Bundle::main().bundleIdentifier();
}

std::string IMPlatformAuthEnvironment::deviceName() const {
  return plat::Device::current(&plat::DeviceFacts::name);
}

std::string IMPlatformAuthEnvironment::shortVersion() const {
  return plat::Bundle::main().shortVersion();
}

IMNetworkStatus IMPlatformAuthEnvironment::networkStatus() const {
  // There is no default case, so a compiler that warns about unhandled enumerators points here
  // when a status is added. Unknown breaks out to the final return, which also gives any unlisted
  // value a defined result.
  switch (plat::Reachability::shared()->status()) {
    case plat::Reachability::Status::NotReachable:
      return IMNetworkStatus::NotReachable;
    case plat::Reachability::Status::ReachableViaWWAN:
      return IMNetworkStatus::WWAN;
    case plat::Reachability::Status::ReachableViaWiFi:
      return IMNetworkStatus::WIFI;
    case plat::Reachability::Status::Unknown:
      break;
  }
  return IMNetworkStatus::Unknown;
}

plat::Value IMPlatformAuthEnvironment::userDefault(const std::string& key) const {
  return plat::UserDefaults::standard()->objectForKey(key);
}

void IMPlatformAuthEnvironment::setUserDefault(const std::string& key, const plat::Value& value) {
  // The store writes its file on every change, so the name is on disk before the sign-in goes out.
  ZXU_LOG_IF_UNWRITTEN(plat::UserDefaults::standard()->setObject(value, key));
}
