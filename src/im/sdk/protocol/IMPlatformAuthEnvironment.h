#pragma once
// The sign-in environment over the stand-in platform: the main bundle's identifier and version,
// the device's name, the shared reachability monitor and the standard user defaults. Only the MAC
// credentials come from outside, from the signer the user centre gives.

#include <functional>

#include "im/sdk/protocol/IMAuthEnvironment.h"

class IMPlatformAuthEnvironment : public IMAuthEnvironment {
 public:
  using Signer = std::function<std::optional<IMMacCredentials>(const IMSigningRequest&)>;

  explicit IMPlatformAuthEnvironment(Signer signer);

  std::optional<IMMacCredentials> macCredentials(const IMSigningRequest& request) override;
  std::string bundleIdentifier() const override;
  std::string deviceName() const override;
  std::string shortVersion() const override;
  IMNetworkStatus networkStatus() const override;
  plat::Value userDefault(const std::string& key) const override;
  void setUserDefault(const std::string& key, const plat::Value& value) override;

 private:
  Signer signer_;
};
