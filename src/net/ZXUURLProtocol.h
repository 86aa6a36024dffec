#pragma once
// The URL protocol of the HTTP layer: every http and https request the process loads passes it
// once. It gives the request-handler pool its will-send hook and, when the DNS optimisation asks
// for it, sends plain http requests to the resolved address with a "Host" field. A failed
// rewrite is logged and the request goes out to the host it names.
//
// load() (the module's start-up call) hands it to the DNS optimiser, whose switch registers it.

#include <memory>

#include "platform/net/URLProtocol.h"

class ZXUURLProtocol : public plat::URLProtocol {
 public:
  static constexpr const char* kURLProtocolHandledKey = "URLProtocolHandledKey";

  static std::shared_ptr<ZXUURLProtocol> shared();
  // Start-up: installs the protocol with the DNS optimiser (registration follows its switch).
  static void load();

  // Not for copies it already sent; otherwise exactly the schemes "http" and "https".
  bool canInitWithRequest(const plat::URLRequest& request) const override;
  void startLoading(plat::URLRequest& request) override;
};
