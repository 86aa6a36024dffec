#include "platform/net/CredentialPolicy.h"

#include <arpa/inet.h>
#include <netinet/in.h>

#include <algorithm>
#include <atomic>
#include <cctype>
#include <cstdlib>
#include <optional>

#include "platform/base/CredentialNames.h"
#include "platform/base/ShareableLink.h"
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

// The common addresses every request goes to, told acceptable without parsing them: https, and
// plain http to the loopback address while that is allowed. False says only "look closer".
bool plainlyAcceptable(std::string_view url) {
  if (url.starts_with("https://")) return true;
  if (!url.starts_with("http://") || !CredentialPolicy::allowsPlainLoopback()) return false;
  const std::string_view rest = url.substr(7);
  const auto end = rest.find_first_of(":/?#@");
  if (end == std::string_view::npos || rest[end] == '@') return false;
  const std::string_view host = rest.substr(0, end);
  return host == "127.0.0.1" || host == "localhost";
}

// Form text ("a=1&b=2", a query): whether an item's name is a credential's.
bool formNamesCredential(std::string_view form) {
  while (!form.empty()) {
    const auto amp = form.find('&');
    if (isCredentialItem(form.substr(0, amp))) return true;
    if (amp == std::string_view::npos) break;
    form.remove_prefix(amp + 1);
  }
  return false;
}

// JSON text: whether a member's name at any depth is a credential's. Read as tokens only (a text
// followed by ":" is a name), so a body cut short or not quite JSON is still looked into.
bool jsonNamesCredential(std::string_view json) {
  for (std::size_t i = 0; i < json.size(); ++i) {
    if (json[i] != '"') continue;
    std::string name;
    std::size_t end = i + 1;
    for (; end < json.size() && json[end] != '"'; ++end) {
      if (json[end] == '\\' && end + 1 < json.size()) ++end;
      name += json[end];
    }
    auto next = json.find_first_not_of(" \t\r\n", end + 1);
    if (next != std::string_view::npos && json[next] == ':' && isCredentialName(name)) return true;
    i = end;
  }
  return false;
}

// A multipart form: whether a part's name is a credential's.
bool partNamesCredential(std::string_view body) {
  static constexpr std::string_view kName = "name=\"";
  for (auto at = body.find(kName); at != std::string_view::npos; at = body.find(kName, at + 1)) {
    // "filename=" names a file, not a field.
    if (at > 0 && std::isalpha(static_cast<unsigned char>(body[at - 1]))) continue;
    const auto start = at + kName.size();
    const auto end = body.find('"', start);
    if (end == std::string_view::npos) break;
    if (isCredentialName(body.substr(start, end - start))) return true;
  }
  return false;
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
  if (!request.credentialHosts) {
    // Looked into only when the transport would refuse it: the common request pays nothing. A
    // request that carries no credential is told so before its address is parsed.
    if (!request.mainDocumentURL.empty() || plainlyAcceptable(request.url) || !carriesCredential(request) ||
        isAcceptableTransport(request.url))
      return true;
    return permitsCredentialSend(request.url, {}, error);
  }
  std::string url = request.url;
  // A request sent to a resolved address names its host in "Host": that host is where it goes.
  if (const std::string host = request.valueForHTTPHeaderField("Host"); !host.empty())
    if (const auto parsed = URL::parse(url)) url = parsed->scheme() + "://" + host + "/";
  return permitsCredentialSend(url, *request.credentialHosts, error);
}

bool CredentialPolicy::carriesCredential(const URLRequest& request, bool inAddress) {
  for (const auto& field : request.headers)
    if (isCredentialName(field.first)) return true;
  if (inAddress) {
    const std::string_view url = request.url;
    if (const auto question = url.find('?'); question != std::string_view::npos) {
      const std::string_view query = url.substr(question + 1);
      if (formNamesCredential(query.substr(0, query.find('#')))) return true;
    }
  }
  if (request.body.empty()) return false;
  const std::string_view body(reinterpret_cast<const char*>(request.body.data()), request.body.size());
  const std::string type = lowercase(request.valueForHTTPHeaderField("Content-Type"));
  if (type.find("multipart/") != std::string::npos) return partNamesCredential(body);
  const auto first = body.find_first_not_of(" \t\r\n");
  if (type.find("json") != std::string::npos ||
      (first != std::string_view::npos && (body[first] == '{' || body[first] == '[')))
    return jsonNamesCredential(body);
  return formNamesCredential(body);
}

bool CredentialPolicy::allowsPlainLoopback() {
  return plainLoopback().load();
}

void CredentialPolicy::setAllowsPlainLoopback(bool allowed) {
  plainLoopback().store(allowed);
}

std::string CredentialPolicy::shareableLink(std::string_view link) {
  return plat::shareableLink(link);
}

}  // namespace plat
