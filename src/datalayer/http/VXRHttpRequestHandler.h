#pragma once
// The data layer's request handler: once the first wrapper is made it gives every request of
// the process "Accept: application/json" and the app's "Accept-Language", replacing what the
// request had.

#include <memory>

#include "net/ZXUHTTPRequestHandlePool.h"

class VXRHttpRequestHandler : public ZXUHTTPRequestHandleDelegate {
 public:
  // The one instance; the first call adds it to the shared request-handler pool.
  static std::shared_ptr<VXRHttpRequestHandler> singleton();

  void HandleBeforeRequest(plat::URLRequest& request) override;

 private:
  struct Key {};

 public:
  explicit VXRHttpRequestHandler(Key) {}
};
