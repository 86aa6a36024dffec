#include "usercenter/sdk/VORGEnvironment.h"

#include <mutex>

namespace {

const char* const kKeys[] = {
    VORGEnvironment::kServerDevelopURLKey,    VORGEnvironment::kServerDebugURLKey,
    VORGEnvironment::kServerPressureURLKey,   VORGEnvironment::kServerPreProductionURLKey,
    VORGEnvironment::kServerProductionURLKey, VORGEnvironment::kServerProductionURLKeyReserve};

struct State {
  std::mutex mutex;
  std::map<std::string, std::string> addresses;
  std::int64_t environment = VORGEnvironment::kProductionEnvironment;
  std::string address;
  std::int64_t version = 0;
  std::string versionPath = VORGEnvironment::kServerVersion1Key;
};

State& state() {
  static State s;
  return s;
}

std::string addressOf(const State& s, std::int64_t environment) {
  const auto found = s.addresses.find(kKeys[environment]);
  return found == s.addresses.end() ? std::string() : found->second;
}

}  // namespace

void VORGEnvironment::setServiceAddresses(const std::map<std::string, std::string>& addresses) {
  auto& s = state();
  std::lock_guard lock(s.mutex);
  s.addresses = addresses;
  if (s.environment >= 0 && s.environment <= 5) s.address = addressOf(s, s.environment);
}

void VORGEnvironment::reset() {
  auto& s = state();
  std::lock_guard lock(s.mutex);
  s.addresses.clear();
  s.environment = kProductionEnvironment;
  s.address.clear();
  s.version = 0;
  s.versionPath = kServerVersion1Key;
}

void VORGEnvironment::setServerEnvironment(std::int64_t environment) {
  auto& s = state();
  std::lock_guard lock(s.mutex);
  s.environment = environment;
  if (environment >= 0 && environment <= 5) s.address = addressOf(s, environment);
}

std::int64_t VORGEnvironment::serverEnvironment() {
  auto& s = state();
  std::lock_guard lock(s.mutex);
  return s.environment;
}

void VORGEnvironment::setServerVersion(std::int64_t version) {
  auto& s = state();
  std::lock_guard lock(s.mutex);
  s.version = version;
  if (version == 0) s.versionPath = kServerVersion1Key;
}

std::int64_t VORGEnvironment::serverVersion() {
  auto& s = state();
  std::lock_guard lock(s.mutex);
  return s.version;
}

std::string VORGEnvironment::serviceAddress() {
  auto& s = state();
  std::lock_guard lock(s.mutex);
  return s.address;
}

std::optional<std::string> VORGEnvironment::currentAPIURL() {
  auto& s = state();
  std::lock_guard lock(s.mutex);
  if (s.address.empty()) return std::nullopt;
  std::string url = s.address;
  if (url.back() != '/') url += '/';
  return url + s.versionPath;
}
