#include "usercenter/sdk/UCEnvironment.h"

#include <array>
#include <mutex>

#include "foundation/categories/ZXUStringHelper.h"
#include "platform/base/ResetRegistry.h"

namespace {

constexpr const char* kPreproductionInstance = "preproduction_content_cscommon";
constexpr const char* kInstance = "cscommon";
constexpr const char* kPreproductionAvatar = "https://cs-avatar.beta.vqj.jw";
constexpr const char* kAWSAvatar = "https://cs-avatar.aws.vqj.jw";

std::array<UCEnvironmentAddresses, 8> defaultSettings() {
  std::array<UCEnvironmentAddresses, 8> s;
  s[int(UCEnvironmentKind::Development)] = {"https://uc.dev.vqj.jw", "https://cs.dev.vqj.jw",
                                            "https://cs-avatar.dev.vqj.jw", kPreproductionAvatar,
                                            kPreproductionInstance};
  s[int(UCEnvironmentKind::Debug)] = {"https://uc.debug.vqj.jw", "https://cs.debug.vqj.jw",
                                      "https://cs-avatar.debug.vqj.jw", kPreproductionAvatar,
                                      kPreproductionInstance};
  s[int(UCEnvironmentKind::PreProduction)] = {"https://uc.beta.vqj.jw", "https://cs.beta.vqj.jw",
                                              kPreproductionAvatar, kPreproductionAvatar,
                                              kPreproductionInstance};
  s[int(UCEnvironmentKind::PressureTest)] = {"https://uc.pressure.vqj.jw", "https://cs.pressure.vqj.jw", "",
                                             kPreproductionAvatar, kPreproductionInstance};
  s[int(UCEnvironmentKind::Production)] = {"https://uc.vqj.jw", "https://cs.vqj.jw",
                                           "https://cs-avatar.vqj.jw", "https://cdncs.vqj.jw", kInstance};
  s[int(UCEnvironmentKind::ProductionB)] = {"https://uc.b.vqj.jw", "https://cs.b.vqj.jw",
                                            "https://cs-avatar.b.vqj.jw", kPreproductionAvatar,
                                            kPreproductionInstance};
  s[int(UCEnvironmentKind::AWS)] = {"https://uc.aws.vqj.jw", "https://cs.aws.vqj.jw", kAWSAvatar, kAWSAvatar,
                                    kInstance};
  s[int(UCEnvironmentKind::Reserve)] = {"https://uc.reserve.vqj.jw", "https://cs.reserve.vqj.jw",
                                        "https://cs-avatar.reserve.vqj.jw", "https://cdncs.reserve.vqj.jw",
                                        kInstance};
  return s;
}

struct State {
  std::mutex mutex;
  std::array<UCEnvironmentAddresses, 8> settings = defaultSettings();
  std::int64_t environment = UCEnvironment::kInitialEnvironment;
  std::int64_t version = UCEnvironment::kInitialVersion;
  UCEnvironmentAddresses current = settings[int(UCEnvironmentKind::Production)];
  std::string apiVersion = UCEnvironment::kInitialAPIVersion;

  void resetLocked() {
    settings = defaultSettings();
    environment = UCEnvironment::kInitialEnvironment;
    version = UCEnvironment::kInitialVersion;
    current = settings[int(UCEnvironmentKind::Production)];
    apiVersion = UCEnvironment::kInitialAPIVersion;
  }

  void selectLocked(std::int64_t number) {
    environment = number;
    const UCEnvironmentAddresses& chosen = settings[int(UCEnvironment::kindOf(number))];
    const std::string avatar = chosen.avatarServer.empty() ? current.avatarServer : chosen.avatarServer;
    current = chosen;
    current.avatarServer = avatar;
  }
};

State& state() {
  static State s;
  plat::ResetRegistry::addOnce<&UCEnvironment::reset>();
  return s;
}

std::optional<std::string> joined(const std::string& server, const std::string& version) {
  if (zxu_isEmpty(server)) return std::nullopt;
  return server + (server.ends_with('/') ? "" : "/") + version;
}

constexpr std::array<const char*, 5> kCustomKeys = {
    UCEnvironment::kCustomUserCenterServerURLKey, UCEnvironment::kCustomCSsessionServerURLKey,
    UCEnvironment::kCustomAvatarServerURLKey, UCEnvironment::kCustomAvatarCDNServerURLKey,
    UCEnvironment::kCustomAvatarInstanceKey};

}  // namespace

UCEnvironmentException::UCEnvironmentException(const std::string& key)
    : std::runtime_error("设定地址需要提供key为【" + key + "】的值"), key_(key) {}

UCEnvironmentKind UCEnvironment::kindOf(std::int64_t environment) {
  switch (environment) {
    case 0:
      return UCEnvironmentKind::Development;
    case 1:
      return UCEnvironmentKind::Debug;
    case 2:
      return UCEnvironmentKind::PreProduction;
    case 3:
      return UCEnvironmentKind::PressureTest;
    case 5:
      return UCEnvironmentKind::ProductionB;
    case 10:
      return UCEnvironmentKind::AWS;
    case 16:
      return UCEnvironmentKind::Reserve;
    default:
      return UCEnvironmentKind::Production;
  }
}

void UCEnvironment::setServiceEnvironment(std::int64_t environment) {
  auto& s = state();
  std::lock_guard lock(s.mutex);
  s.selectLocked(environment);
}

std::int64_t UCEnvironment::currentServiceEnvironment() {
  auto& s = state();
  std::lock_guard lock(s.mutex);
  return s.environment;
}

void UCEnvironment::setServiceVersion(std::int64_t version) {
  static constexpr std::array<const char*, 7> kVersions = {"v0.3", "v0.6",  "v0.7", "v0.8",
                                                           "v0.9", "v0.91", "v0.93"};
  auto& s = state();
  std::lock_guard lock(s.mutex);
  s.version = version;
  s.apiVersion = (version >= 1 && version <= 6) ? kVersions[static_cast<std::size_t>(version)] : kVersions[0];
}

std::int64_t UCEnvironment::currentServiceVersion() {
  auto& s = state();
  std::lock_guard lock(s.mutex);
  return s.version;
}

void UCEnvironment::setUCServerAvatarCDNURLKey(const std::string& url) {
  auto& s = state();
  std::lock_guard lock(s.mutex);
  s.current.avatarCDNServer = url;
}

bool UCEnvironment::checkAndThrowExpressionWithURL(const plat::Value& url, const std::string& key) {
  if (!url.isString() || zxu_stringIsEmpty(url)) throw UCEnvironmentException(key);
  return true;
}

void UCEnvironment::setServiceURLs(const plat::Value& urls) {
  if (urls.isNull()) return;
  // Every address is checked before any is taken, so a faulty set changes nothing.
  for (const char* key : kCustomKeys)
    checkAndThrowExpressionWithURL(urls[key], key);
  auto& s = state();
  std::lock_guard lock(s.mutex);
  s.selectLocked(kCustomEnvironment);
  s.current.apiServer = *urls[kCustomUserCenterServerURLKey].asString();
  s.current.csSessionServer = *urls[kCustomCSsessionServerURLKey].asString();
  s.current.avatarServer = *urls[kCustomAvatarServerURLKey].asString();
  s.current.avatarCDNServer = *urls[kCustomAvatarCDNServerURLKey].asString();
  s.current.avatarInstance = *urls[kCustomAvatarInstanceKey].asString();
}

std::optional<std::string> UCEnvironment::currentAPIURL() {
  auto& s = state();
  std::lock_guard lock(s.mutex);
  return joined(s.current.apiServer, s.apiVersion);
}

std::optional<std::string> UCEnvironment::currentCSsessionURL() {
  auto& s = state();
  std::lock_guard lock(s.mutex);
  return joined(s.current.csSessionServer, kCSsessionVersion);
}

std::optional<std::string> UCEnvironment::currentAvatarURL() {
  auto& s = state();
  std::lock_guard lock(s.mutex);
  return joined(s.current.avatarServer, kAvatarVersion);
}

std::optional<std::string> UCEnvironment::currentAvatarCDNURL() {
  auto& s = state();
  std::lock_guard lock(s.mutex);
  return joined(s.current.avatarCDNServer, kAvatarVersion);
}

std::string UCEnvironment::currentAvatarInstance() {
  auto& s = state();
  std::lock_guard lock(s.mutex);
  return s.current.avatarInstance;
}

std::string UCEnvironment::currentAPIVersion() {
  auto& s = state();
  std::lock_guard lock(s.mutex);
  return s.apiVersion;
}

UCEnvironmentAddresses UCEnvironment::addresses(UCEnvironmentKind kind) {
  auto& s = state();
  std::lock_guard lock(s.mutex);
  return s.settings[int(kind)];
}

void UCEnvironment::setAddresses(UCEnvironmentKind kind, UCEnvironmentAddresses addresses) {
  auto& s = state();
  std::lock_guard lock(s.mutex);
  s.settings[int(kind)] = std::move(addresses);
}

void UCEnvironment::reset() {
  auto& s = state();
  std::lock_guard lock(s.mutex);
  s.resetLocked();
}
