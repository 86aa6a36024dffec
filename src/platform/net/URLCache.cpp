#include "platform/net/URLCache.h"

#include "platform/base/SharedInstance.h"

namespace plat {

std::shared_ptr<URLCache> URLCache::sharedURLCache() {
  return SharedInstance<URLCache>::get();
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
