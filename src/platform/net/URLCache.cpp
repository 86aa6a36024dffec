/*
 * Stores whole responses under a key of method and address, each with a byte cost that entries_
 * weighs against its capacity. Every method that touches entries_ holds mutex_ while it does so.
 * The helpers for key, cost and directives take no lock, so they can be called with mutex_ held.
 */
#include "platform/net/URLCache.h"

#include <cctype>

#include "platform/base/SharedInstance.h"

namespace plat {

namespace {

// Whether a "Cache-Control" value holds the "no-store" directive.
bool forbidsStoring(const std::string& cacheControl) {
  // The value is split at commas and each piece is compared whole, without blanks and in lower
  // case: "max-age=0, No-Store" yields "max-age=0", then "no-store", which matches.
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

std::string URLCache::keyOf(const URLRequest& request) {
  // An empty method counts as GET, so both spellings reach one entry. Header fields are not in the
  // key: requests that differ only there share an entry.
  return (request.httpMethod.empty() ? std::string("GET") : request.httpMethod) + " " + request.url;
}

std::size_t URLCache::costOf(const std::string& key, const CachedURLResponse& response) {
  std::size_t cost =
      key.size() + response.data.size() + response.httpVersion.size() + response.response.url.size();
  for (const auto& [name, value] : response.response.headers)
    cost += name.size() + value.size();
  return cost;
}

std::optional<CachedURLResponse> URLCache::cachedResponseForRequest(const URLRequest& request) const {
  std::lock_guard lock(mutex_);
  const CachedURLResponse* found = entries_.find(keyOf(request));
  if (!found) return std::nullopt;
  // The caller gets a copy, which stays valid after the lock is released and the entry is gone.
  return *found;
}

void URLCache::storeCachedResponse(CachedURLResponse response, const URLRequest& request) {
  const std::string key = keyOf(request);
  std::lock_guard lock(mutex_);
  // Erasing comes before the no-store test, as the early return below would otherwise leave the
  // older answer in place.
  entries_.erase(key);
  if (forbidsStoring(response.response.valueForHTTPHeaderField("Cache-Control")) ||
      forbidsStoring(request.valueForHTTPHeaderField("Cache-Control")))
    return;
  // The cost must be taken before the response is moved from.
  const std::size_t cost = costOf(key, response);
  entries_.put(key, std::move(response), cost);
}

void URLCache::removeCachedResponseForRequest(const URLRequest& request) {
  std::lock_guard lock(mutex_);
  entries_.erase(keyOf(request));
}

void URLCache::removeAllCachedResponses() {
  std::lock_guard lock(mutex_);
  entries_.clear();
}

std::size_t URLCache::memoryCapacity() const {
  std::lock_guard lock(mutex_);
  return entries_.capacity();
}

void URLCache::setMemoryCapacity(std::size_t bytes) {
  std::lock_guard lock(mutex_);
  entries_.setCapacity(bytes);
}

std::size_t URLCache::currentMemoryUsage() const {
  std::lock_guard lock(mutex_);
  return entries_.totalCost();
}

}  // namespace plat
