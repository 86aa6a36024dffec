#pragma once
// The shared URL cache: stored responses with their bodies, one per request address and method.
// The loading system does not fill it on its own here; the app's code stores, reads and drops
// entries, which is all its users ask of it. Thread-safe; the process-wide reset
// empties it.

#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <utility>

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
  static std::shared_ptr<URLCache> sharedURLCache();

  std::optional<CachedURLResponse> cachedResponseForRequest(const URLRequest& request) const;
  void storeCachedResponse(CachedURLResponse response, const URLRequest& request);
  void removeCachedResponseForRequest(const URLRequest& request);
  void removeAllCachedResponses();

 private:
  static std::pair<std::string, std::string> keyOf(const URLRequest& request);

  mutable std::mutex mutex_;
  std::map<std::pair<std::string, std::string>, CachedURLResponse> entries_;
};

}  // namespace plat
