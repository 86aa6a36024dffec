/*
 * Steps through a list of server addresses, with the configured one at position 0, by a retry
 * counter taken modulo the list length. A caller fetches an address, moves the counter on and,
 * once connected, reports the address that worked, which is then preferred for the next fetch.
 */
#include "im/sdk/core/connection/IMHostProvider.h"

#include <mutex>

#include "container/KQPComponentBase.h"
#include "im/sdk/core/util/IMCoreLog.h"

namespace {

std::mutex resolverMutex;
IMHostProvider::Resolver& resolverSlot() {
  static IMHostProvider::Resolver resolver;
  return resolver;
}

std::string stripScheme(const std::string& host) {
  const auto pos = host.find("://");
  return pos == std::string::npos ? host : host.substr(pos + 3);
}

}  // namespace

void IMHostProvider::setResolver(Resolver resolver) {
  std::lock_guard lock(resolverMutex);
  resolverSlot() = std::move(resolver);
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
  // In production the shipped list has 7 entries, the configured address and 6 fallbacks, so a
  // counter of 7 starts again at position 0.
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
  // Pointing the counter at the matching entry makes the next increase lead to the one after it.
  // An address that is not in the list leaves the counter unchanged.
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
    std::lock_guard lock(resolverMutex);
    // The resolver is copied under the lock and called outside it, so a slow one does not hold up
    // setResolver or other providers.
    resolver = resolverSlot();
  }
  const std::string text = imsURL_.host + ":" + std::to_string(imsURL_.port);
  if (resolver) {
    if (auto resolved = resolver(text)) return *resolved;
    IM_CORE_LOG_ERROR("address look-up failed for {}", text);
  }
  // A URL's scheme is no part of a TCP host name.
  return IMURL{stripScheme(imsURL_.host), imsURL_.port};
}
