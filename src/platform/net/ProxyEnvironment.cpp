/*
 * Fills each proxy setting from an ordered list of variable names, where the first one set wins,
 * even with an empty value, which then hides the names after it.
 */
#include "platform/net/ProxyEnvironment.h"

#include <initializer_list>

namespace plat {

ProxyEnvironment ProxyEnvironment::read(Lookup lookup) {
  const auto first = [lookup](std::initializer_list<const char*> names) -> std::string {
    for (const char* name : names) {
      if (const char* value = lookup(name)) return value;
    }
    return {};
  };
  ProxyEnvironment proxies;
  proxies.http = first({"http_proxy", "all_proxy", "ALL_PROXY"});
  proxies.https = first({"https_proxy", "HTTPS_PROXY", "all_proxy", "ALL_PROXY"});
  proxies.exceptions = first({"no_proxy", "NO_PROXY"});
  return proxies;
}

}  // namespace plat
