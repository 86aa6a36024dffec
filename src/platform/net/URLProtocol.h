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
//
// A protocol may also answer a request itself (a resource the app ships): `serveRequest`
// answers it without any traffic. The web view's loader asks `serve` before it sends anything;
// the HTTP client's sessions do not serve requests locally.

#include <memory>
#include <optional>
#include <vector>

#include "platform/net/HTTPURLResponse.h"
#include "platform/net/URLRequest.h"

namespace plat {

// What a protocol that serves a request delivers to the loading client: the response head, then
// the data, then the end of the load.
struct URLProtocolAnswer {
  HTTPURLResponse response;
  Data data;
};

class URLProtocol {
 public:
  virtual ~URLProtocol() = default;

  virtual bool canInitWithRequest(const URLRequest& request) const = 0;
  virtual URLRequest canonicalRequestForRequest(const URLRequest& request) const { return request; }
  // Edits the copy of the request that will be sent.
  virtual void startLoading(URLRequest& request) = 0;
  // Answers an accepted request without sending it; nothing (the default) lets it go out.
  virtual std::optional<URLProtocolAnswer> serveRequest(const URLRequest& request) {
    (void)request;
    return std::nullopt;
  }

  // Adds a protocol (registering one twice keeps one entry, moved to the front).
  static void registerClass(const std::shared_ptr<URLProtocol>& protocol);
  static void unregisterClass(const std::shared_ptr<URLProtocol>& protocol);
  static std::vector<std::shared_ptr<URLProtocol>> registeredClasses();  // the one registered last first
  static void unregisterAll();

  // The answer of the first registered protocol (the one registered last first) that accepts
  // the request and serves it; nothing when none does. Called outside the registry's lock.
  static std::optional<URLProtocolAnswer> serve(const URLRequest& request);

  // What the loading system sends for `request` after the registered protocols saw it: the
  // request itself when none takes it.
  static std::shared_ptr<const URLRequest> prepareRequest(std::shared_ptr<const URLRequest> request);
};

}  // namespace plat
