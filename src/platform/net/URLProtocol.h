#pragma once
// URL protocols: hooks registered with the loading system that see every request before it is
// sent and may inspect, mark and rewrite it. Before a load starts (and again for the new request
// of every redirect) the loading system offers the request to the registered protocols, the one
// registered last first. A protocol that accepts it (`canInitWithRequest`) prepares the copy
// that goes out (`startLoading`); it marks that copy with a request property of its own so that
// it refuses it when it is offered again. The copy is then offered to the remaining protocols,
// and each protocol takes part at most once per request.
//
// `startLoading` runs on the thread that starts the load and may block it (a DNS lookup): the
// request operations of the HTTP client start their loads on worker threads.

#include <memory>
#include <vector>

#include "platform/net/URLRequest.h"

namespace plat {

class URLProtocol {
 public:
  virtual ~URLProtocol() = default;

  virtual bool canInitWithRequest(const URLRequest& request) const = 0;
  virtual URLRequest canonicalRequestForRequest(const URLRequest& request) const { return request; }
  // Edits the copy of the request that will be sent.
  virtual void startLoading(URLRequest& request) = 0;

  // Adds a protocol (registering one twice keeps one entry, moved to the front).
  static void registerClass(const std::shared_ptr<URLProtocol>& protocol);
  static void unregisterClass(const std::shared_ptr<URLProtocol>& protocol);
  static std::vector<std::shared_ptr<URLProtocol>> registeredClasses();  // the one registered last first
  static void unregisterAll();

  // What the loading system sends for `request` after the registered protocols saw it.
  static URLRequest prepareRequest(URLRequest request);
};

}  // namespace plat
