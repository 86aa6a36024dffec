#pragma once
// What the IM sign-in needs from outside the protocol: the signed-in user's MAC credentials, facts
// about the app and the device, the network status, and the user defaults that keep this
// installation's device name. The user centre, the device facts and the stored settings fill it
// in; tests give fakes.

#include <optional>
#include <string>

#include "platform/base/Value.h"

// The MAC authorization of one request: the access token, the nonce and the mac.
struct IMMacCredentials {
  std::string accessToken;
  std::string nonce;
  std::string mac;
};

// The request that is signed, never sent: the IM server checks the mac against the same method,
// host and request URI.
struct IMSigningRequest {
  std::string method;      // "POST"
  std::string host;        // the signing host the client and the IM server share
  std::string requestUri;  // "/id=<uid>"
  std::string url() const { return "http://" + host + requestUri; }
};

enum class IMNetworkStatus { NotReachable, WWAN, WIFI, Unknown };

class IMAuthEnvironment {
 public:
  virtual ~IMAuthEnvironment() = default;

  // The signed-in user's MAC authorization of `request`; nullopt when no user is signed in or the
  // mac could not be computed.
  virtual std::optional<IMMacCredentials> macCredentials(const IMSigningRequest& request) = 0;

  // The main bundle's identifier.
  virtual std::string bundleIdentifier() const = 0;
  // The user-visible name of the device; empty when the device gives none.
  virtual std::string deviceName() const = 0;
  // The app's short version string ("CFBundleShortVersionString"); empty when it has none.
  virtual std::string shortVersion() const = 0;
  // The reachability monitor's current status.
  virtual IMNetworkStatus networkStatus() const = 0;

  // The user defaults: the value under `key` (null when none), and storing one, written to
  // storage at once.
  virtual plat::Value userDefault(const std::string& key) const = 0;
  virtual void setUserDefault(const std::string& key, const plat::Value& value) = 0;
};
