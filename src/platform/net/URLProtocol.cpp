/*
 * Keeps the process-wide list of URL protocols and runs requests past them. serve and
 * prepareRequest work on a snapshot of the list, so a change made by a running protocol counts
 * from the next request on, and the snapshot's shared pointers keep an unregistered protocol alive
 * until the call is over.
 */
#include "platform/net/URLProtocol.h"
#include "platform/base/ResetRegistry.h"

#include <algorithm>
#include <atomic>
#include <mutex>

namespace plat {
namespace {

struct Registry {
  std::mutex mutex;
  std::vector<std::shared_ptr<URLProtocol>> protocols;  // registered last first
  // The size of `protocols`, read without the lock: most loads meet no protocol at all.
  std::atomic<std::size_t> count{0};
  // Call it with the mutex held after each change of the list. The release store pairs with the
  // acquire load in registeredClasses.
  void counted() { count.store(protocols.size(), std::memory_order_release); }
};

Registry& registry() {
  static Registry r;
  return r;
}

}  // namespace

void URLProtocol::registerClass(const std::shared_ptr<URLProtocol>& protocol) {
  if (!protocol) return;
  plat::ResetRegistry::addOnce<&plat::URLProtocol::unregisterAll>();
  auto& r = registry();
  std::lock_guard lock(r.mutex);
  // Erasing first keeps one entry per protocol and lets a repeated registration move it to the
  // front.
  std::erase(r.protocols, protocol);
  r.protocols.insert(r.protocols.begin(), protocol);
  r.counted();
}

void URLProtocol::unregisterClass(const std::shared_ptr<URLProtocol>& protocol) {
  auto& r = registry();
  std::lock_guard lock(r.mutex);
  std::erase(r.protocols, protocol);
  r.counted();
}

std::vector<std::shared_ptr<URLProtocol>> URLProtocol::registeredClasses() {
  auto& r = registry();
  if (r.count.load(std::memory_order_acquire) == 0) return {};
  std::lock_guard lock(r.mutex);
  return r.protocols;
}

void URLProtocol::unregisterAll() {
  auto& r = registry();
  std::lock_guard lock(r.mutex);
  r.protocols.clear();
  r.counted();
}

std::optional<URLProtocolAnswer> URLProtocol::serve(const URLRequest& request) {
  for (const auto& protocol : registeredClasses()) {
    if (!protocol->canInitWithRequest(request)) continue;
    // A protocol that accepts but returns no answer does not end the search; the next one is
    // asked.
    if (auto answer = protocol->serveRequest(protocol->canonicalRequestForRequest(request))) return answer;
  }
  return std::nullopt;
}

std::shared_ptr<const URLRequest> URLProtocol::prepareRequest(std::shared_ptr<const URLRequest> request) {
  // Protocols are called outside the registry's lock: one may register or unregister others.
  auto pending = registeredClasses();
  for (;;) {
    // Each round searches from the front again, because a protocol that refused the request may
    // accept the rewritten one. Each round also removes one protocol, so three protocols make at
    // most three rewrites.
    const auto it = std::find_if(pending.begin(), pending.end(), [&](const auto& protocol) {
      return protocol->canInitWithRequest(*request);
    });
    if (it == pending.end()) return request;
    const auto protocol = *it;
    pending.erase(it);
    auto changed = std::make_shared<URLRequest>(protocol->canonicalRequestForRequest(*request));
    protocol->startLoading(*changed);
    request = std::move(changed);
  }
}

}  // namespace plat
