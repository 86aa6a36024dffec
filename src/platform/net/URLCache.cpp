#include "platform/net/URLCache.h"

#include "platform/base/ResetRegistry.h"

namespace plat {

namespace {

std::mutex sharedMutex;
std::shared_ptr<URLCache>& slot() {
  static std::shared_ptr<URLCache> cache;
  return cache;
}
void resetShared() {
  std::lock_guard lock(sharedMutex);
  slot() = nullptr;
}

}  // namespace

std::shared_ptr<URLCache> URLCache::sharedURLCache() {
  std::lock_guard lock(sharedMutex);
  if (!slot()) slot() = std::make_shared<URLCache>();
  ResetRegistry::addOnce<&resetShared>();
  return slot();
}

std::pair<std::string, std::string> URLCache::keyOf(const URLRequest& request) {
  return {request.httpMethod.empty() ? "GET" : request.httpMethod, request.url};
}

std::optional<CachedURLResponse> URLCache::cachedResponseForRequest(const URLRequest& request) const {
  std::lock_guard lock(mutex_);
  const auto found = entries_.find(keyOf(request));
  if (found == entries_.end()) return std::nullopt;
  return found->second;
}

void URLCache::storeCachedResponse(CachedURLResponse response, const URLRequest& request) {
  std::lock_guard lock(mutex_);
  entries_[keyOf(request)] = std::move(response);
}

void URLCache::removeCachedResponseForRequest(const URLRequest& request) {
  std::lock_guard lock(mutex_);
  entries_.erase(keyOf(request));
}

void URLCache::removeAllCachedResponses() {
  std::lock_guard lock(mutex_);
  entries_.clear();
}

}  // namespace plat
