#pragma once
// The user centre's service addresses: the API server with its version path, the content
// service's session server, the avatar server and its CDN, and the content-service instance that
// holds avatars. A numbered environment selects a whole set; a custom set can be given instead.
//
//   number  environment     API, session, avatar server     avatar CDN                 instance
//   0       development     development                     pre-production avatar
//   "preproduction_content_cscommon" 1       debug           debug                           pre-production
//   avatar      "preproduction_content_cscommon" 2       pre-production  pre-production pre-production avatar
//   "preproduction_content_cscommon" 3       pressure test   pressure test (avatar kept)     pre-production
//   avatar      "preproduction_content_cscommon" 5       production B    production B pre-production avatar
//   "preproduction_content_cscommon" 10      AWS region      AWS                             AWS avatar
//   "cscommon" 16      reserve         reserve                         reserve CDN                "cscommon"
//   other   production      production                      production CDN             "cscommon"
//
// The addresses of each environment are settings (setAddresses) whose defaults are the rows
// above; tests point them, or the custom set, at a loopback server. Every user-centre request
// builds its address from currentAPIURL(), read at the moment of the call. All of it may be used
// from any thread.

#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>

#include "platform/base/Value.h"

// Raised by setServiceURLs when a custom address is missing.
class UCEnvironmentException : public std::runtime_error {
 public:
  static constexpr const char* kName = "UCEnvironmentExceptionName";
  explicit UCEnvironmentException(const std::string& key);
  const char* name() const { return kName; }
  const std::string& key() const { return key_; }

 private:
  std::string key_;
};

// The environments the numbers select.
enum class UCEnvironmentKind {
  Development,
  Debug,
  PreProduction,
  PressureTest,
  Production,
  ProductionB,
  AWS,
  Reserve
};

// What one environment contributes when it is selected. An empty avatar server keeps the one
// selected before (the pressure-test environment has none of its own).
struct UCEnvironmentAddresses {
  std::string apiServer;
  std::string csSessionServer;
  std::string avatarServer;
  std::string avatarCDNServer;
  std::string avatarInstance;
  friend bool operator==(const UCEnvironmentAddresses&, const UCEnvironmentAddresses&) = default;
};

class UCEnvironment {
 public:
  // The keys of setServiceURLs, in the order they are applied.
  static constexpr const char* kCustomUserCenterServerURLKey = "UCCustomUserCenterServerURLKey";
  static constexpr const char* kCustomCSsessionServerURLKey = "UCCustomCSsessionServerURLKey";
  static constexpr const char* kCustomAvatarServerURLKey = "UCCustomAvatarServerURLKey";
  static constexpr const char* kCustomAvatarCDNServerURLKey = "UCCustomAvatarCDNServerURLKey";
  static constexpr const char* kCustomAvatarInstanceKey = "UCCustomAvatarInstanceKey";

  // The number a custom set of addresses stores: no numbered environment's tokens are restored
  // under it.
  static constexpr std::int64_t kCustomEnvironment = INT64_MAX;

  static constexpr std::int64_t kInitialEnvironment = 4;
  static constexpr std::int64_t kInitialVersion = 5;
  static constexpr const char* kInitialAPIVersion = "v0.93";
  static constexpr const char* kCSsessionVersion = "v0.1";
  static constexpr const char* kAvatarVersion = "v0.1";

  // Stores the number and selects that environment's addresses.
  static void setServiceEnvironment(std::int64_t environment);
  static std::int64_t currentServiceEnvironment();
  // Stores the number and selects the API version text: 1 "v0.6", 2 "v0.7", 3 "v0.8", 4 "v0.9",
  // 5 "v0.91", 6 "v0.93", any other "v0.3".
  static void setServiceVersion(std::int64_t version);
  static std::int64_t currentServiceVersion();
  static void setUCServerAvatarCDNURLKey(const std::string& url);

  // A custom set: every one of the five keys must hold a text that is not blank. They are all
  // checked before anything changes; a missing one raises UCEnvironmentException naming it and
  // leaves everything as it was. Otherwise the environment becomes kCustomEnvironment (the
  // production set underneath) and the five values replace the addresses. Null: nothing.
  static void setServiceURLs(const plat::Value& urls);
  // True, or UCEnvironmentException when `url` is not a text that is not blank.
  static bool checkAndThrowExpressionWithURL(const plat::Value& url, const std::string& key);

  // "<server>[/]<version>": the server address, a "/" unless it ends with one, and the version
  // text; nothing when the server address is blank.
  static std::optional<std::string> currentAPIURL();
  static std::optional<std::string> currentCSsessionURL();
  static std::optional<std::string> currentAvatarURL();
  static std::optional<std::string> currentAvatarCDNURL();
  static std::string currentAvatarInstance();
  static std::string currentAPIVersion();

  // The settings: the addresses an environment contributes when selected.
  static UCEnvironmentAddresses addresses(UCEnvironmentKind kind);
  static void setAddresses(UCEnvironmentKind kind, UCEnvironmentAddresses addresses);
  // The environment a number selects.
  static UCEnvironmentKind kindOf(std::int64_t environment);

  // Back to the state at start: numbers 4 and 5, the production addresses, "v0.93", and the
  // default settings.
  static void reset();
};
