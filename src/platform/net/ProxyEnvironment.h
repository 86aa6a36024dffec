#pragma once
// The proxies the environment names, read as libcurl reads them, so that the engine can read them
// once per process where libcurl would look them up for every request. Private to the URL
// loading module.

#include <string>
#include <string_view>

namespace plat {

struct ProxyEnvironment {
  // Looks a variable up; null when it is not set.
  using Lookup = char* (*)(const char* name);

  // "http_proxy" (never "HTTP_PROXY": a CGI program's caller can set that one), "https_proxy"
  // or "HTTPS_PROXY", then "all_proxy" or "ALL_PROXY" for either; "no_proxy" or "NO_PROXY".
  static ProxyEnvironment read(Lookup lookup);

  // The proxy of a scheme's requests; "" for none.
  const std::string& forScheme(std::string_view scheme) const { return scheme == "https" ? https : http; }

  std::string http;
  std::string https;
  std::string exceptions;  // the hosts reached without a proxy, as the environment lists them
};

}  // namespace plat
