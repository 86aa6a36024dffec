#pragma once
// What the decorators of a web page controller read and change of it. The three web page
// controllers (the web page component's, the plain one and the plug-in one) derive from their
// family's base below, which adds what that family's decorators need and holds the head of the
// decorator chain.

#include <functional>
#include <map>
#include <memory>
#include <string>

#include "platform/base/Error.h"
#include "platform/net/URLRequest.h"
#include "platform/ui/Color.h"
#include "platform/ui/ViewController.h"
#include "platform/web/WebView.h"

// The address the load listener of a page requests once the page's load event has fired.
inline constexpr const char* kKQPCompleteRPCURL = "webviewprogress:///complete";
inline constexpr const char* kQYVCompleteRPCURL = "webviewprogress:///complete";
inline constexpr const char* kQYVPluginCompleteRPCURL = "webviewprogress:///complete";
inline constexpr const char* kKQPDocumentReadyState = "document.readyState";
inline constexpr const char* kQYVDocumentReadyState = "document.readyState";
// The listener: when the page's load event fires, a hidden frame requests the completion address.
inline constexpr const char* kKQPLoadListenerScriptFormat =
    "window.addEventListener('load',function() { var iframe = document.createElement('iframe');"
    "iframe.style.display = 'none';iframe.src = '%@';document.body.appendChild(iframe);}, false);";

// The web kit's error domain and the codes the controllers and decorators tell apart.
inline constexpr const char* kWebKitErrorDomain = "WebKitErrorDomain";
inline constexpr long kWebKitErrorFrameLoadInterruptedByPolicyChange = 102;
inline constexpr long kWebKitErrorCannotShowURL = 101;
inline constexpr long kWebKitErrorPlugInWillHandleLoad = 204;

class KQPDecoratedWebController : public plat::ViewController {
 public:
  std::string className() const override { return "KQPDecoratedWebController"; }

  virtual std::shared_ptr<plat::WebView> webView() = 0;
  // The address of the current top-level page ("" for none).
  virtual std::string url() const = 0;
  // The page's document title.
  virtual std::string currentWebpageTitle() = 0;
  // Whether a request begins a new top-level page (not an anchor jump nor a history move).
  virtual bool isFragementJumpWithRequest(plat::WebView& webView, const plat::URLRequest& request,
                                          plat::WebViewNavigationType type) = 0;
  // The page body's computed background colour, white when it has none.
  virtual plat::Color webViewPageBackgroundColor() = 0;

  // True for the load-completion address.
  virtual bool requestLoadFinish(const std::string& url) const { return url == kKQPCompleteRPCURL; }
  // True for a web-kit error with code 101 or a URL-loading error with code -999.
  virtual bool isURLLoadingCacelledWithError(const plat::Error& error) const;
  // Presented modally rather than pushed: with a presented navigation controller, when first in
  // its stack or when its visible controller is this one's parent; else when this controller
  // has a presenting controller.
  virtual bool beingPresentedModally() const;

  // What the web controllers share.
  // An address without a scheme gets "http://" in front; others are kept.
  static std::string cleanURL(const std::string& url);
  // A main-document http(s) navigation that is neither back/forward nor a jump to a fragment of
  // the web view's current address.
  static bool beginsNewPage(plat::WebView& webView, const plat::URLRequest& request,
                            plat::WebViewNavigationType type);
  // The page body's computed background colour as the page answers it.
  static plat::Color pageBackgroundColor(plat::WebView& webView);
  // Whether this is the top controller of its navigation controller.
  bool isTopOfNavigation() const;
  // The opening both page controllers give a failed load: false for the two web-kit codes that
  // are no failure (a plug-in takes the load over, a policy change interrupts it); otherwise,
  // unless the load was cancelled, logs it with the address without its query and calls
  // `showHint` (the tap-to-refresh hint), and answers true. No error is a failure too.
  bool reportLoadFailure(const plat::WebView* webView, const plat::Error* error,
                         const std::function<void()>& showHint) const;
};

// Reads a CSS colour as a page answers it ("rgb(10, 20, 30)", "rgba(0, 0, 0, 0.5)"): white for
// no colour, fewer than three parts or a transparent one; the alpha is a fraction of 1.
plat::Color kqp_colorFromComputedStyle(const std::string& text);
