#pragma once
// The web-view script bridge package: a message channel between a page and native code over one
// web view. The bridge becomes the web view's delegate, passes every delegate call on to the
// delegate it was given, and puts its page side into each page once the page has loaded (and
// into the current page at creation), then fires the window event
// "WebViewJavascriptBridgeReady".
//
// Page side, the global "WebViewJavascriptBridge":
//   send(data[, responseCallback])  hands data (any JSON value) to the native handler; the
//                                   callback gets the native reply, once;
//   init(handler)                   handler(data, responseCallback) receives native messages.
// Messages reach the native handler on the main queue, never inside the page's own call, with
// the address of the page that sent them. Main thread only.

#include <functional>
#include <memory>
#include <string>

#include "platform/base/Value.h"
#include "platform/web/WebView.h"

namespace plat {

class WebViewJavascriptBridge : public WebViewDelegate,
                                public std::enable_shared_from_this<WebViewJavascriptBridge> {
 public:
  using ResponseCallback = std::function<void(const Value& response)>;
  // The page's data, the address of the page that sent it, and the reply (null when the page
  // asked for none).
  using Handler =
      std::function<void(const Value& data, const std::string& pageURL, ResponseCallback responseCallback)>;

  static std::shared_ptr<WebViewJavascriptBridge> bridgeForWebView(const std::shared_ptr<WebView>& webView,
                                                                   std::weak_ptr<WebViewDelegate> delegate,
                                                                   Handler handler);
  ~WebViewJavascriptBridge() override;

  // Sends data to the page's handler (queued in the page until it calls init), with no reply.
  void send(const Value& data);

  bool shouldStartLoadWithRequest(WebView& webView, const URLRequest& request,
                                  WebViewNavigationType type) override;
  void webViewDidStartLoad(WebView& webView) override;
  void webViewDidFinishLoad(WebView& webView) override;
  void didFailLoadWithError(WebView& webView, const Error& error) override;

  struct Impl;

 private:
  WebViewJavascriptBridge();
  void install();
  std::unique_ptr<Impl> impl_;
};

}  // namespace plat
