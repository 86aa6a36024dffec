#include "platform/net/CredentialPolicy.h"

#include <arpa/inet.h>
#include <netinet/in.h>

#include <algorithm>
#include <atomic>
#include <cctype>
#include <cstdlib>
#include <optional>

#include "platform/net/URL.h"
#include "platform/net/URLError.h"
#include "platform/net/URLRequest.h"

namespace plat {
namespace {

bool allowedFromEnvironment() {
  const char* value = std::getenv("CAMPUS_ALLOW_PLAIN_LOOPBACK");
  return value && std::string_view(value) == "1";
}

std::atomic<bool>& plainLoopback() {
  static std::atomic<bool> allowed{allowedFromEnvironment()};
  return allowed;
}

std::string lowercase(std::string_view text) {
  std::string out(text);
  std::ranges::transform(out, out.begin(),
                         [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return out;
}

std::string withoutBrackets(std::string host) {
  if (host.size() > 2 && host.front() == '[' && host.back() == ']') host = host.substr(1, host.size() - 2);
  return host;
}

// An entry with a scheme is an address: its host and port must both match. A bare entry is a
// host name, matched on any port.
bool matches(const std::string& entry, const URL& url) {
  if (entry.find("://") == std::string::npos)
    return withoutBrackets(lowercase(entry)) == lowercase(url.host());
  const auto address = URL::parse(entry);
  return address && lowercase(address->host()) == lowercase(url.host()) &&
         address->effectivePort() == url.effectivePort();
}

}  // namespace

bool CredentialPolicy::isLoopbackHost(std::string_view host) {
  const std::string bare = withoutBrackets(lowercase(host));
  if (bare == "localhost") return true;
  in_addr v4{};
  if (inet_pton(AF_INET, bare.c_str(), &v4) == 1) return (ntohl(v4.s_addr) >> 24) == 127;
  in6_addr v6{};
  if (inet_pton(AF_INET6, bare.c_str(), &v6) == 1) return IN6_IS_ADDR_LOOPBACK(&v6);
  return false;
}

bool CredentialPolicy::isAcceptableTransport(std::string_view url) {
  const auto parsed = URL::parse(url);
  if (!parsed || parsed->host().empty()) return false;
  if (parsed->scheme() == "https") return true;
  return parsed->scheme() == "http" && allowsPlainLoopback() && isLoopbackHost(parsed->host());
}

bool CredentialPolicy::mayCarryCredentials(std::string_view url,
                                           const std::vector<std::string>& serviceHosts) {
  const auto parsed = URL::parse(url);
  if (!parsed || parsed->host().empty() || !isAcceptableTransport(url)) return false;
  return std::ranges::any_of(serviceHosts, [&](const std::string& entry) { return matches(entry, *parsed); });
}

bool CredentialPolicy::permitsCredentialSend(std::string_view url,
                                             const std::vector<std::string>& serviceHosts, Error* error) {
  if (mayCarryCredentials(url, serviceHosts)) return true;
  const auto parsed = URL::parse(url);
  const std::string origin =
      parsed && !parsed->host().empty() ? parsed->scheme() + "://" + parsed->authority() : std::string();
  setError(error, makeURLError(kURLErrorSecureConnectionRequired, origin));
  return false;
}

bool CredentialPolicy::permitsRequest(const URLRequest& request, Error* error) {
  if (!request.credentialHosts) return true;
  std::string url = request.url;
  // A request sent to a resolved address names its host in "Host": that host is where it goes.
  if (const std::string host = request.valueForHTTPHeaderField("Host"); !host.empty())
    if (const auto parsed = URL::parse(url)) url = parsed->scheme() + "://" + host + "/";
  return permitsCredentialSend(url, *request.credentialHosts, error);
}

bool CredentialPolicy::allowsPlainLoopback() {
  return plainLoopback().load();
}

void CredentialPolicy::setAllowsPlainLoopback(bool allowed) {
  plainLoopback().store(allowed);
}

}  // namespace plat
