#pragma once
// The process's request handlers: objects of any module that have a say in every HTTP request
// (the user centre signs requests here, the data layer adds its "Accept" fields). Handlers are
// consulted in the order they were added; one added twice is consulted twice.
//
// The pool takes a lock only to change or copy its list; every walk goes over a copy, so
// handlers may be added and removed from any thread, also while a walk runs (a handler removed
// during a walk may still be called by that walk). Handlers are called on the caller's thread.

#include <memory>
#include <mutex>
#include <optional>
#include <vector>

#include "platform/base/Error.h"
#include "platform/net/URLRequest.h"

class ZXUHTTPRequestHandleDelegate {
 public:
  virtual ~ZXUHTTPRequestHandleDelegate() = default;

  // Just before an operation is made for the request: edit it in place (headers).
  virtual void HandleBeforeRequest(plat::URLRequest& request) { static_cast<void>(request); }
  // When the loading system is about to send its copy of a request: edit it in place. The
  // request names the host it goes to: sign only requests for the service hosts.
  virtual void handleWillSendRequest(plat::URLRequest& request) { static_cast<void>(request); }
  // A request failed. Answer 1 for "handled, ask no further handler"; nothing means the
  // handler does not take part.
  virtual std::optional<long long> handleError(const plat::Error& error, const plat::URLRequest& request) {
    static_cast<void>(error);
    static_cast<void>(request);
    return std::nullopt;
  }
  // A module found that authorisation is missing; answers as handleError.
  virtual std::optional<long long> handleNoAuthorization(const plat::URLRequest& request) {
    static_cast<void>(request);
    return std::nullopt;
  }
};

class ZXUHTTPRequestHandlePool {
 public:
  // The one pool of the process.
  static ZXUHTTPRequestHandlePool& sharedPool();

  ZXUHTTPRequestHandlePool(const ZXUHTTPRequestHandlePool&) = delete;
  ZXUHTTPRequestHandlePool& operator=(const ZXUHTTPRequestHandlePool&) = delete;

  // Appends the handler (held strongly); an empty one is ignored.
  void addHandler(std::shared_ptr<ZXUHTTPRequestHandleDelegate> handler);
  // Removes every entry of the handler.
  void removeHandler(const std::shared_ptr<ZXUHTTPRequestHandleDelegate>& handler);
  std::vector<std::shared_ptr<ZXUHTTPRequestHandleDelegate>> handlers() const;
  // Empties the list (tests start from a fresh pool).
  void removeAllHandlers();

  void HandleBeforeRequest(plat::URLRequest& request) const;
  void handleWillSendRequest(plat::URLRequest& request) const;
  // 0 when no handler takes part; 1 as soon as one answers 1; else the last answer.
  long long handleError(const plat::Error& error, const plat::URLRequest& request) const;
  long long handleNoAuthorization(const plat::URLRequest& request) const;

 private:
  ZXUHTTPRequestHandlePool() = default;
  mutable std::mutex mutex_;
  std::vector<std::shared_ptr<ZXUHTTPRequestHandleDelegate>> handlers_;
};
