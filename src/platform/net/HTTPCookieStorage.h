#pragma once
// The shared HTTP cookie storage: cookies by name, domain and path, with an expiry. A cookie set
// again under the same name, domain and path replaces the earlier one; expired ones are not
// answered. The loaders of this platform do not send them yet: the storage is what the app
// writes and reads. Any thread.

#include <mutex>
#include <string>
#include <vector>

#include "platform/base/Value.h"

namespace plat {

struct HTTPCookie {
  std::string name;
  std::string value;
  std::string domain;  // a leading "." covers the domain's sub-hosts
  std::string path = "/";
  Date expiresDate;
  friend bool operator==(const HTTPCookie&, const HTTPCookie&) = default;
};

class HTTPCookieStorage {
 public:
  static HTTPCookieStorage& sharedHTTPCookieStorage();
  // Empties the shared storage (tests; also through the reset registry).
  static void reset();

  void setCookie(const HTTPCookie& cookie);
  // The cookies not yet expired, in the order they were first set.
  std::vector<HTTPCookie> cookies() const;
  // Those whose domain covers the host.
  std::vector<HTTPCookie> cookiesForHost(const std::string& host) const;

 private:
  mutable std::mutex mutex_;
  std::vector<HTTPCookie> cookies_;
};

}  // namespace plat
