#pragma once
// The shared URL cache: stored responses with their bodies, one per request address and method.
// The loading system does not fill it on its own here; the app's code stores, reads and drops
// entries, which is all its users ask of it. Thread-safe; the process-wide reset
// empties it.
//
// It holds at most memoryCapacity() bytes (bodies, addresses and header fields counted): storing
// past that lets the least recently stored or read entries go first, and an entry larger than
// the whole capacity is not kept. A response or request marked "Cache-Control: no-store" is never
// kept (storing it drops what was kept for the request).

#include <cstddef>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <utility>

#include "platform/base/CostCache.h"
#include "platform/base/Value.h"
#include "platform/net/HTTPURLResponse.h"
#include "platform/net/URLRequest.h"

namespace plat {

struct CachedURLResponse {
  HTTPURLResponse response;
  // The protocol version the response was made with ("HTTP/1.1"), "" when not known.
  std::string httpVersion;
  Data data;
};

class URLCache {
 public:
  static constexpr std::size_t kDefaultMemoryCapacity = 16u * 1024 * 1024;

  static std::shared_ptr<URLCache> sharedURLCache();

  std::optional<CachedURLResponse> cachedResponseForRequest(const URLRequest& request) const;
  void storeCachedResponse(CachedURLResponse response, const URLRequest& request);
  void removeCachedResponseForRequest(const URLRequest& request);
  void removeAllCachedResponses();

  std::size_t memoryCapacity() const;
  // A smaller capacity lets entries go at once.
  void setMemoryCapacity(std::size_t bytes);
  std::size_t currentMemoryUsage() const;

 private:
  // The method and the address: "GET https://...".
  static std::string keyOf(const URLRequest& request);
  static std::size_t costOf(const std::string& key, const CachedURLResponse& response);

  mutable std::mutex mutex_;
  mutable CostCache<std::string, CachedURLResponse> entries_{kDefaultMemoryCapacity};
};

}  // namespace plat
