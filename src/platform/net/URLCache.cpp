#include "platform/net/URLCache.h"

#include <cctype>

#include "platform/base/SharedInstance.h"

namespace plat {

namespace {

// Whether a "Cache-Control" value holds the "no-store" directive.
bool forbidsStoring(const std::string& cacheControl) {
  std::size_t start = 0;
  while (start <= cacheControl.size()) {
    const auto end = cacheControl.find(',', start);
    std::string directive = cacheControl.substr(start, end == std::string::npos ? end : end - start);
    std::string word;
    for (const char c : directive)
      if (!std::isspace(static_cast<unsigned char>(c)))
        word += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (word == "no-store") return true;
    if (end == std::string::npos) break;
    start = end + 1;
  }
  return false;
}

}  // namespace

std::shared_ptr<URLCache> URLCache::sharedURLCache() {
  return SharedInstance<URLCache>::get();
}

URLCache::Key URLCache::keyOf(const URLRequest& request) {
  return {request.httpMethod.empty() ? "GET" : request.httpMethod, request.url};
}

std::size_t URLCache::costOf(const Key& key, const CachedURLResponse& response) {
  std::size_t cost = key.first.size() + key.second.size() + response.data.size() +
                     response.httpVersion.size() + response.response.url.size();
  for (const auto& [name, value] : response.response.headers)
    cost += name.size() + value.size();
  return cost;
}

std::optional<CachedURLResponse> URLCache::cachedResponseForRequest(const URLRequest& request) const {
  std::lock_guard lock(mutex_);
  const auto found = entries_.find(keyOf(request));
  if (found == entries_.end()) return std::nullopt;
  use_.splice(use_.end(), use_, found->second.position);
  return found->second.response;
}

void URLCache::storeCachedResponse(CachedURLResponse response, const URLRequest& request) {
  const Key key = keyOf(request);
  std::lock_guard lock(mutex_);
  removeLocked(key);
  if (forbidsStoring(response.response.valueForHTTPHeaderField("Cache-Control")) ||
      forbidsStoring(request.valueForHTTPHeaderField("Cache-Control")))
    return;
  const std::size_t cost = costOf(key, response);
  if (cost > capacity_) return;
  use_.push_back(key);
  entries_.emplace(key, Entry{std::move(response), cost, std::prev(use_.end())});
  usage_ += cost;
  evictLocked();
}

void URLCache::removeLocked(const Key& key) {
  const auto found = entries_.find(key);
  if (found == entries_.end()) return;
  usage_ -= found->second.cost;
  use_.erase(found->second.position);
  entries_.erase(found);
}

void URLCache::evictLocked() {
  while (usage_ > capacity_ && !use_.empty())
    removeLocked(use_.front());
}

void URLCache::removeCachedResponseForRequest(const URLRequest& request) {
  std::lock_guard lock(mutex_);
  removeLocked(keyOf(request));
}

void URLCache::removeAllCachedResponses() {
  std::lock_guard lock(mutex_);
  entries_.clear();
  use_.clear();
  usage_ = 0;
}

std::size_t URLCache::memoryCapacity() const {
  std::lock_guard lock(mutex_);
  return capacity_;
}

void URLCache::setMemoryCapacity(std::size_t bytes) {
  std::lock_guard lock(mutex_);
  capacity_ = bytes;
  evictLocked();
}

std::size_t URLCache::currentMemoryUsage() const {
  std::lock_guard lock(mutex_);
  return usage_;
}

}  // namespace plat
