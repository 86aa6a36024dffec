#pragma once
// The choice of the access-server address for each connection attempt: the configured host
// (resolved through the address helper), or, where the environment has one, an entry of its
// fallback list, remembering the address that last worked. Used only on the service queue.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "im/sdk/core/connection/IMEnvironment.h"
#include "im/sdk/core/connection/IMURL.h"

class IMHostProvider {
 public:
  // Turns "http://host:port" into the address to connect to; nothing when it cannot.
  using Resolver = std::function<std::optional<IMURL>(const std::string& url)>;

  explicit IMHostProvider(int environment);
  IMHostProvider();

  IMURL getAvailableURL();
  void increaseRetryIndex();
  void setAvailableHost(const std::string& host, std::uint16_t port);
  void resetRetryIndex() { retryIndex_ = 0; }
  // The configured address made connectable: resolved, or with the scheme stripped.
  IMURL lookupIMHost() const;

  // The address helper every provider uses (a setting; by default the host is taken as is).
  static void setResolver(Resolver resolver);

  bool enableIPLookUp() const { return enableIPLookUp_; }
  int retryIndex() const { return retryIndex_; }
  const std::vector<IMURL>& urlList() const { return urlList_; }

 private:
  IMURL imsURL_;
  std::vector<IMURL> urlList_;
  bool enableIPLookUp_ = false;
  int retryIndex_ = 0;
  std::optional<IMURL> availableURL_;
};
