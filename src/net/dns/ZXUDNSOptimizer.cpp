/*
 * Holds the process-wide DNS settings, decides which requests qualify, and turns a host into an
 * address. A look-up tries the shared cache, then each configured server in order until one
 * deadline passes. Settings sit in one state object behind its mutex, which is released before the
 * cache or a server is asked. The rewrite puts the address into the URL and the original authority
 * into "Host".
 */
#include "net/dns/ZXUDNSOptimizer.h"

#include <algorithm>
#include <mutex>

#include <cctype>
#include "net/dns/IPv4Text.h"
#include "net/dns/ZXUDNSManager.h"
#include "net/dns/ZXUNSLookup.h"
#include "platform/base/ResetRegistry.h"
#include "platform/base/Text.h"

namespace {

// reset() repeats these starting values, so a changed default must be changed there too; only
// `protocol` outlives a reset.
struct OptimizerState {
  std::mutex mutex;
  bool disabled = false;
  std::set<std::string> whiteList;
  std::vector<std::string> servers{kZXUDNSServerAddress114, kZXUDNSServerAddress8};
  std::shared_ptr<plat::URLProtocol> protocol;
  std::chrono::milliseconds lookupTimeout = ZXUDNSOptimizer::kDefaultLookupTimeout;
};

// The end of a look-up that starts now.
std::chrono::steady_clock::time_point lookupDeadline() {
  // lookupTimeout() takes the state lock, so this must not run while that lock is held.
  return std::chrono::steady_clock::now() + ZXUDNSOptimizer::lookupTimeout();
}

OptimizerState& state() {
  static OptimizerState s;
  plat::ResetRegistry::addOnce<&ZXUDNSOptimizer::reset>();
  return s;
}

// `code` indexes the table directly: it must be 0 to 2, and the texts must stay in the order of
// the ErrorCode values.
plat::Error optimizerError(long long code) {
  static const char* const descriptions[] = {"host内容为空", "无法找到host内容", "DNS优化失败"};
  return plat::Error::withDescription(ZXUDNSOptimizer::kErrorDomain, code, descriptions[code]);
}

// "http" in any case (schemes are ASCII).
bool isHTTPScheme(std::string_view scheme) {
  constexpr std::string_view http = "http";
  if (scheme.size() != http.size()) return false;
  for (std::size_t i = 0; i < http.size(); ++i) {
    if (std::tolower(static_cast<unsigned char>(scheme[i])) != http[i]) return false;
  }
  return true;
}

}  // namespace

void ZXUDNSOptimizer::setGlobalDisableDNSOptimize(bool disable) {
  auto& s = state();
  std::lock_guard lock(s.mutex);
  s.disabled = disable;
  if (s.protocol) {
    // Both calls run under the lock, which is not recursive, so nothing they reach may call back
    // into a method here that locks.
    plat::URLProtocol::unregisterClass(s.protocol);
    plat::URLProtocol::registerClass(s.protocol);
  }
}

bool ZXUDNSOptimizer::isGlobalDisableDNSOptimize() {
  auto& s = state();
  std::lock_guard lock(s.mutex);
  return s.disabled;
}

void ZXUDNSOptimizer::registerURLProtocol() {
  auto& s = state();
  std::lock_guard lock(s.mutex);
  if (s.protocol) plat::URLProtocol::registerClass(s.protocol);
}

void ZXUDNSOptimizer::unregisterURLProtocol() {
  auto& s = state();
  std::lock_guard lock(s.mutex);
  if (s.protocol) plat::URLProtocol::unregisterClass(s.protocol);
}

void ZXUDNSOptimizer::setURLProtocol(std::shared_ptr<plat::URLProtocol> protocol) {
  auto& s = state();
  std::lock_guard lock(s.mutex);
  // Only stores the pointer; registering is left to registerURLProtocol and the global switch.
  s.protocol = std::move(protocol);
}

bool ZXUDNSOptimizer::canOptimizeDNS(const plat::URLRequest& request) {
  const auto url = request.parsedURL();
  if (!url || url->host().empty() || url->isIPv6Literal()) return false;
  return isHTTPScheme(url->rawScheme()) && !dns::isIPText(url->host());
}

void ZXUDNSOptimizer::enableDNSOptimizeRequestWithRequest(plat::URLRequest& request) {
  request.setValue(kMarkValue, kMarkHeader);
}

bool ZXUDNSOptimizer::isEnableDNSOptimizeWithRequest(const plat::URLRequest& request) {
  const auto it = request.headers.find(std::string_view(kMarkHeader));
  // The value must match exactly: "Enable" is not a mark.
  return it != request.headers.end() && it->second == kMarkValue;
}

void ZXUDNSOptimizer::addDNSOptimizeURL(const std::string& host) {
  if (host.empty() || dns::isIPText(host)) return;
  auto& s = state();
  std::lock_guard lock(s.mutex);
  // Hosts are stored and looked up as given, without folding case, so "Example.com" and
  // "example.com" are two entries.
  s.whiteList.insert(host);
}

void ZXUDNSOptimizer::removeDNSOptimizeURL(const std::string& host) {
  if (host.empty() || dns::isIPText(host)) return;
  auto& s = state();
  std::lock_guard lock(s.mutex);
  s.whiteList.erase(host);
}

bool ZXUDNSOptimizer::isInWhiteList(const std::string& host) {
  if (host.empty()) return false;
  auto& s = state();
  std::lock_guard lock(s.mutex);
  return s.whiteList.count(host) != 0;
}

std::set<std::string> ZXUDNSOptimizer::whiteList() {
  auto& s = state();
  std::lock_guard lock(s.mutex);
  return s.whiteList;
}

bool ZXUDNSOptimizer::redirectHostWithRequset(plat::URLRequest& request, plat::Error* error) {
  const auto url = request.parsedURL();
  if (!url || url->host().empty()) {
    plat::setError(error, optimizerError(kErrorNoHost));
    return false;
  }
  const std::string address = getBetterHostByName(url->host());
  if (address.empty()) {
    plat::setError(error, optimizerError(kErrorNoAddress));
    return false;
  }
  const auto rewritten = url->withHost(address);
  if (!rewritten) {
    plat::setError(error, optimizerError(kErrorHostNotInURL));
    return false;
  }
  request.url = rewritten->absoluteString();
  request.setValue(url->authority(), "Host");
  return true;
}

std::string ZXUDNSOptimizer::getBetterHostByName(const std::string& host) {
  if (plat::text::isBlank(host)) return {};
  if (const auto entity = ZXUDNSManager::sharedInstance().ipAddressWithHost(host)) {
    // A valid entity without addresses counts as a miss and goes on to the servers.
    if (const std::string address = entity->batterIP(); !address.empty()) return address;
  }
  // One deadline covers all servers: with 5 s in total, a first server that takes 4 s leaves 1 s
  // for the second.
  const auto deadline = lookupDeadline();
  // The list is a copy, so no lock is held while a server is asked, and a change of servers takes
  // effect from the next look-up.
  for (const auto& server : dnsServerAddresses()) {
    // With a time-out of 0 this stops before the first server, and only the cache can answer.
    if (std::chrono::steady_clock::now() >= deadline) break;
    if (std::string address = ZXUNSLookup(server).getIPAddressWithDomain(host, deadline); !address.empty())
      return address;
  }
  return {};
}

std::optional<std::vector<std::string>> ZXUDNSOptimizer::getIPsAddressWithDomain(const std::string& host) {
  if (plat::text::isBlank(host)) return std::nullopt;
  if (const auto entity = ZXUDNSManager::sharedInstance().ipAddressWithHost(host)) {
    if (!entity->addresses().empty()) return entity->addresses();
  }
  const auto deadline = lookupDeadline();
  for (const auto& server : dnsServerAddresses()) {
    if (std::chrono::steady_clock::now() >= deadline) break;
    // A successful look-up also fills the cache, so the next call for this host can end above.
    if (auto addresses = ZXUNSLookup(server).getIPsAddressWithDomain(host, deadline);
        addresses && !addresses->empty()) {
      return addresses;
    }
  }
  return std::vector<std::string>();
}

void ZXUDNSOptimizer::setDNSServerAddresses(std::vector<std::string> servers) {
  auto& s = state();
  std::lock_guard lock(s.mutex);
  // An empty list is accepted; look-ups here then answer from the cache alone.
  s.servers = std::move(servers);
}

void ZXUDNSOptimizer::setLookupTimeout(std::chrono::milliseconds timeout) {
  auto& s = state();
  std::lock_guard lock(s.mutex);
  // A negative time-out becomes 0.
  s.lookupTimeout = std::max(timeout, std::chrono::milliseconds(0));
}

std::chrono::milliseconds ZXUDNSOptimizer::lookupTimeout() {
  auto& s = state();
  std::lock_guard lock(s.mutex);
  return s.lookupTimeout;
}

std::vector<std::string> ZXUDNSOptimizer::dnsServerAddresses() {
  auto& s = state();
  std::lock_guard lock(s.mutex);
  return s.servers;
}

void ZXUDNSOptimizer::reset() {
  auto& s = state();
  {
    std::lock_guard lock(s.mutex);
    // The pointer itself is kept, so registerURLProtocol can put the protocol back later.
    if (s.protocol) plat::URLProtocol::unregisterClass(s.protocol);
    s.disabled = false;
    s.whiteList.clear();
    s.servers = {kZXUDNSServerAddress114, kZXUDNSServerAddress8};
    s.lookupTimeout = kDefaultLookupTimeout;
  }
  // Outside the block, so the state lock is not held while the cache takes its own.
  ZXUDNSManager::sharedInstance().removeAllHosts();
}
