#include "im/sdk/core/connection/IMHostProvider.h"

#include <map>
#include <mutex>

#include "container/KQPComponentBase.h"
#include "im/sdk/core/util/IMCoreLog.h"

namespace {

struct Settings {
  std::map<int, IMURL> hosts;
  std::map<int, std::vector<IMURL>> fallbacks;
  IMHostProvider::Resolver resolver;
};

Settings shippedSettings() {
  Settings s;
  s.hosts = {{1, {"http://ims.dev.campus.example", 12200}}, {2, {"http://ims.test.campus.example", 8080}},
             {5, {"http://ims.pre.campus.example", 8080}},  {8, {"http://ims.campus.example", 22200}},
             {9, {"http://ims.aws.campus.example", 8080}},  {10, {"http://ims.party.campus.example", 8080}},
             {16, {"http://ims.intl.campus.example", 8080}}};
  s.fallbacks = {{5, {{"10.0.5.1", 8080}, {"10.0.5.2", 8080}, {"10.0.5.3", 8080}}},
                 {8,
                  {{"10.0.8.1", 22200},
                   {"10.0.8.2", 22200},
                   {"10.0.8.3", 22200},
                   {"10.0.8.4", 22200},
                   {"10.0.8.5", 22200},
                   {"10.0.8.6", 22200}}}};
  return s;
}

std::mutex settingsMutex;
Settings& settings() {
  static Settings s = shippedSettings();
  return s;
}

std::string stripScheme(const std::string& host) {
  const auto pos = host.find("://");
  return pos == std::string::npos ? host : host.substr(pos + 3);
}

}  // namespace

IMURL IMEnvironment::imsHost() {
  return imsHost(KQPComponentBase::getEnvironmnent());
}

IMURL IMEnvironment::imsHost(int environment) {
  std::lock_guard lock(settingsMutex);
  auto& hosts = settings().hosts;
  auto it = hosts.find(environment);
  if (it == hosts.end()) {
    IM_CORE_LOG_WARN("no access server for environment {}, using production", environment);
    it = hosts.find(kProduction);
  }
  return it == hosts.end() ? IMURL{} : it->second;
}

std::vector<IMURL> IMEnvironment::fallbackHosts(int environment) {
  std::lock_guard lock(settingsMutex);
  auto it = settings().fallbacks.find(environment);
  return it == settings().fallbacks.end() ? std::vector<IMURL>{} : it->second;
}

void IMEnvironment::setImsHost(int environment, IMURL url) {
  std::lock_guard lock(settingsMutex);
  settings().hosts[environment] = std::move(url);
}

void IMEnvironment::setFallbackHosts(int environment, std::vector<IMURL> hosts) {
  std::lock_guard lock(settingsMutex);
  settings().fallbacks[environment] = std::move(hosts);
}

void IMEnvironment::resetSettings() {
  std::lock_guard lock(settingsMutex);
  settings() = shippedSettings();
}

void IMHostProvider::setResolver(Resolver resolver) {
  std::lock_guard lock(settingsMutex);
  settings().resolver = std::move(resolver);
}

IMHostProvider::IMHostProvider() : IMHostProvider(KQPComponentBase::getEnvironmnent()) {}

IMHostProvider::IMHostProvider(int environment) : imsURL_(IMEnvironment::imsHost(environment)) {
  urlList_.push_back(imsURL_);
  if (environment == 5 || environment == IMEnvironment::kProduction) {
    enableIPLookUp_ = true;
    for (auto& url : IMEnvironment::fallbackHosts(environment))
      urlList_.push_back(std::move(url));
  }
}

IMURL IMHostProvider::getAvailableURL() {
  if (availableURL_) return *availableURL_;
  if (!enableIPLookUp_) return lookupIMHost();
  const auto index = static_cast<std::size_t>(retryIndex_) % urlList_.size();
  // Position 0 is the configured address itself.
  return index == 0 ? lookupIMHost() : urlList_[index];
}

void IMHostProvider::increaseRetryIndex() {
  ++retryIndex_;
  availableURL_.reset();
}

void IMHostProvider::setAvailableHost(const std::string& host, std::uint16_t port) {
  if (!enableIPLookUp_) return;
  availableURL_ = IMURL{host, port};
  for (std::size_t i = 0; i < urlList_.size(); ++i) {
    if (urlList_[i].host == host && urlList_[i].port == port) {
      retryIndex_ = static_cast<int>(i);
      break;
    }
  }
}

IMURL IMHostProvider::lookupIMHost() const {
  Resolver resolver;
  {
    std::lock_guard lock(settingsMutex);
    resolver = settings().resolver;
  }
  const std::string text = imsURL_.host + ":" + std::to_string(imsURL_.port);
  if (resolver) {
    if (auto resolved = resolver(text)) return *resolved;
    IM_CORE_LOG_ERROR("address look-up failed for {}", text);
  }
  // A URL's scheme is no part of a TCP host name.
  return IMURL{stripScheme(imsURL_.host), imsURL_.port};
}
