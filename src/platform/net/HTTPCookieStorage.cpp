/*
 * Keeps the cookies in one vector behind a mutex and hands out copies, so a list a caller holds
 * does not change when the storage does.
 */
#include "platform/net/HTTPCookieStorage.h"

#include <algorithm>

#include "platform/base/ResetRegistry.h"

namespace plat {

HTTPCookieStorage& HTTPCookieStorage::sharedHTTPCookieStorage() {
  static HTTPCookieStorage storage;
  ResetRegistry::addOnce<&HTTPCookieStorage::reset>();
  return storage;
}

void HTTPCookieStorage::reset() {
  auto& storage = sharedHTTPCookieStorage();
  std::lock_guard lock(storage.mutex_);
  storage.cookies_.clear();
}

void HTTPCookieStorage::setCookie(const HTTPCookie& cookie) {
  std::lock_guard lock(mutex_);
  const auto same = std::find_if(cookies_.begin(), cookies_.end(), [&](const HTTPCookie& c) {
    return c.name == cookie.name && c.domain == cookie.domain && c.path == cookie.path;
  });
  if (same != cookies_.end()) {
    *same = cookie;
  } else {
    cookies_.push_back(cookie);
  }
}

std::vector<HTTPCookie> HTTPCookieStorage::cookies() const {
  const Date now = Date::now();
  std::lock_guard lock(mutex_);
  std::vector<HTTPCookie> live;
  // An expired cookie is only skipped here; it stays in the vector until it is replaced or the
  // storage is reset.
  for (const auto& c : cookies_)
    if (now < c.expiresDate) live.push_back(c);
  return live;
}

std::vector<HTTPCookie> HTTPCookieStorage::cookiesForHost(const std::string& host) const {
  std::vector<HTTPCookie> matching;
  for (const auto& c : cookies()) {
    // The domain ".example.com" covers "example.com" and "a.example.com" but not "badexample.com",
    // since the dot is part of the compared ending. Without the dot, "example.com" covers that one
    // host.
    const bool covers =
        c.domain == host || (!c.domain.empty() && c.domain[0] == '.' &&
                             (host == c.domain.substr(1) ||
                              (host.size() > c.domain.size() &&
                               host.compare(host.size() - c.domain.size(), c.domain.size(), c.domain) == 0)));
    if (covers) matching.push_back(c);
  }
  return matching;
}

}  // namespace plat
