#pragma once
// Serves the bridge script at "http://localhost/JsBridge.js" (any case; not with a query) from
// the web kit's "NativeInterface.js". Before it answers it posts
// "KQPWebKitJsBridgeWillSendedNotification", on which every live bridge web view puts
// "iOSInterface" into its page, so the object is there when the script runs.
//
// The answer: 200 with the script, or, without the file, 404 for GET and 204 otherwise; header
// fields "Content-Type: application/javascript" and the length only (the request's own header
// fields are not reflected into a page-readable answer).

#include "platform/net/URLProtocol.h"

class KQPWebKitURLProtocol : public plat::URLProtocol {
 public:
  static constexpr const char* kBridgeScriptURL = "http://localhost/JsBridge.js";
  static constexpr const char* kHandledKey = "KQPWebKitURLProtocolHandledKey";
  static constexpr const char* kWillSendNotification = "KQPWebKitJsBridgeWillSendedNotification";

  bool canInitWithRequest(const plat::URLRequest& request) const override;
  void startLoading(plat::URLRequest& request) override { (void)request; }
  std::optional<plat::URLProtocolAnswer> serveRequest(const plat::URLRequest& request) override;

  // The script's bytes, read on the first request that finds the file and kept (tests forget them).
  static plat::Data scriptData();
  static void resetScriptData();
};
