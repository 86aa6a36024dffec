#pragma once
// Fills the AuthRequest of every IM sign-in: the uid in decimal, platform type 2, the user's MAC
// credentials as JSON in authData and the device description as JSON in loginInfo. The device
// name in that description is made once per installation and kept in the user defaults; a
// kicked-offline notice whose reason is that name concerns an earlier login of this installation.

#include <cstdint>
#include <memory>
#include <string>

#include "im/sdk/protocol/IMAuthEnvironment.h"
#include "platform/base/Error.h"

namespace impb {
class AuthRequest;
}  // namespace impb

class IMAuthRequestFiller {
 public:
  static constexpr const char* kDeviceNameKey = "kIMS_Auth_Device_Name_Key";
  // The host of the signing address; the IM server checks the mac with the same one.
  static constexpr const char* kDefaultSigningHost = "im.signature.host";
  static constexpr const char* kErrorDomain = "im";
  // No credentials to sign in with (no signed-in user, or the mac could not be computed).
  static constexpr long long kErrorNoCredentials = 401;

  explicit IMAuthRequestFiller(std::shared_ptr<IMAuthEnvironment> environment,
                               std::string signingHost = kDefaultSigningHost);

  // The request for the user `uid`; nullptr with the "im" 401 error when there are no usable
  // credentials: a sign-in without them is never sent.
  std::shared_ptr<const impb::AuthRequest> authRequest(std::uint64_t uid, plat::Error* error = nullptr);

  // The signed request behind authData: POST to http://<signing host>/id=<uid>.
  IMSigningRequest signingRequest(std::uint64_t uid) const;
  // {"access_token", "nonce", "mac"} as pretty-printed JSON; empty when a value is no valid UTF-8.
  static std::string authData(const IMMacCredentials& credentials);
  // {"device_name", "network_type", "version", "encrypt": "0"} as pretty-printed JSON; empty when
  // it cannot be written (a name that is no valid UTF-8).
  std::string loginInfo();

  // This installation's device name: the stored one, or "<bundle id>.<device name>@<seconds since
  // 1970>" made now and stored.
  std::string deviceName();
  // Whether a kicked-offline reason names this installation's own earlier login.
  bool isOwnDevice(const std::string& kickedReason);

 private:
  std::shared_ptr<IMAuthEnvironment> environment_;
  std::string signingHost_;
};
