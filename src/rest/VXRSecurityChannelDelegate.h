#pragma once
// What a request signer (the user centre's) offers besides the request-handler hooks it takes
// part in. Both operations are optional: nothing means "not offered".

#include <cstdint>
#include <optional>
#include <string>

#include "net/ZXUHTTPRequestHandlePool.h"

class VXRSecurityChannelDelegate : public ZXUHTTPRequestHandleDelegate {
 public:
  // The "Authorization" value for the request.
  virtual std::optional<std::string> getMACContentWithRequest(const plat::URLRequest& request) {
    static_cast<void>(request);
    return std::nullopt;
  }
  // The algorithm number the signer uses (VXRHMACAlgorithm).
  virtual std::optional<std::uint32_t> algorithmForCalculateMAC() { return std::nullopt; }
};
