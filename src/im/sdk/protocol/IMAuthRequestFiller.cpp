/*
 * Assembles the sign-in request: the environment signs a request for the uid, the credentials
 * become JSON text, and the login info is added before the builder makes the message. Unusable
 * credentials end the process before anything is built. loginInfo sends the name from deviceName
 * and isOwnDevice compares against it, so both depend on the stored name staying unchanged between
 * calls.
 */
#include "im/sdk/protocol/IMAuthRequestFiller.h"

#include <chrono>
#include <nlohmann/json.hpp>

#include "im/sdk/protocol/IMAddress.h"
#include "im/sdk/protocol/IMSchemaBuilder.h"
#include "im/sdk/protocol/User_access_server_client_methods.pb.h"
#include "platform/dispatch/Clock.h"

namespace {

const char* networkTypeText(IMNetworkStatus status) {
  // There is no default label, so a compiler can warn when a new status is not handled. Unknown
  // leaves the switch and shares the final return.
  switch (status) {
    case IMNetworkStatus::NotReachable:
      return "NotReachable";
    case IMNetworkStatus::WWAN:
      return "WWAN";
    case IMNetworkStatus::WIFI:
      return "WIFI";
    case IMNetworkStatus::Unknown:
      break;
  }
  return "unknown";
}

// Seconds since 1970 with their fraction to the microsecond, without trailing zeros.
std::string secondsText(std::chrono::system_clock::time_point now) {
  const auto micros = std::chrono::duration_cast<std::chrono::microseconds>(now.time_since_epoch()).count();
  std::string text = std::to_string(micros / 1'000'000);
  // Adding 1,000,000 keeps the leading zeros. For 50,000 microseconds it gives "1050000", cut to
  // "050000" and trimmed to "05", so the text ends in ".05"; plain "50000" would have become ".5".
  // On a whole second nothing is left and no point is written.
  std::string fraction = std::to_string(1'000'000 + micros % 1'000'000).substr(1);
  while (!fraction.empty() && fraction.back() == '0')
    fraction.pop_back();
  if (!fraction.empty()) text += "." + fraction;
  return text;
}

// Pretty-printed JSON text; nlohmann writes "/" unescaped, so the text needs no mending.
std::string jsonText(const nlohmann::json& object) {
  return object.dump(2);
}

}  // namespace

IMAuthRequestFiller::IMAuthRequestFiller(std::shared_ptr<IMAuthEnvironment> environment,
                                         std::string signingHost)
    : environment_(std::move(environment)), signingHost_(std::move(signingHost)) {}

std::shared_ptr<const impb::AuthRequest> IMAuthRequestFiller::authRequest(std::uint64_t uid,
                                                                          plat::Error* error) {
  auto credentials = environment_->macCredentials(signingRequest(uid));
  if (!credentials || credentials->accessToken.empty()) {
    plat::setError(error,
                   plat::Error::withDescription(kErrorDomain, kErrorNoCredentials,
                                                "No signed-in user whose credentials could sign in to IM"));
    return nullptr;
  }
  std::string credentialsText = authData(*credentials);
  // An empty text is how authData reports a failure. Both refusals carry the same code, so only
  // the description tells them apart.
  if (credentialsText.empty()) {
    plat::setError(error, plat::Error::withDescription(kErrorDomain, kErrorNoCredentials,
                                                       "The signed-in user's credentials are no valid text"));
    return nullptr;
  }
  IMSchemaBuilder<impb::AuthRequest> builder;
  builder->set_platformtype(IMAddress::kClientPlatformType);
  builder->set_uid(std::to_string(uid));
  builder->set_authdata(std::move(credentialsText));
  // An empty login info does not stop the sign-in, unlike empty credentials.
  builder->set_logininfo(loginInfo());
  return builder.build(error);
}

IMSigningRequest IMAuthRequestFiller::signingRequest(std::uint64_t uid) const {
  return {"POST", signingHost_, "/id=" + std::to_string(uid)};
}

std::string IMAuthRequestFiller::authData(const IMMacCredentials& credentials) {
  try {
    // The dump has to happen inside the try block, because nlohmann checks the UTF-8 only when it
    // writes the text.
    return jsonText(
        {{"access_token", credentials.accessToken}, {"nonce", credentials.nonce}, {"mac", credentials.mac}});
  } catch (const nlohmann::json::exception&) {
    return {};  // a value that is no valid UTF-8
  }
}

std::string IMAuthRequestFiller::loginInfo() {
  const std::string version = environment_->shortVersion();
  try {
    return jsonText({{"device_name", deviceName()},
                     {"network_type", networkTypeText(environment_->networkStatus())},
                     {"version", version.empty() ? "unknown" : version},
                     {"encrypt", "0"}});
  } catch (const nlohmann::json::exception&) {
    return {};
  }
}

std::string IMAuthRequestFiller::deviceName() {
  const plat::Value stored = environment_->userDefault(kDeviceNameKey);
  // A stored value that is empty or no string is replaced below. A good one is kept even after the
  // device is renamed.
  if (stored.isString() && !stored.stringValue().empty()) return stored.stringValue();
  std::string device = environment_->deviceName();
  if (device.empty()) device = "unknown";
  std::string name =
      environment_->bundleIdentifier() + "." + device + "@" + secondsText(plat::Clock::current().now());
  environment_->setUserDefault(kDeviceNameKey, name);
  return name;
}

bool IMAuthRequestFiller::isOwnDevice(const std::string& kickedReason) {
  // If no name is stored yet, this comparison makes and stores one.
  return kickedReason == deviceName();
}
