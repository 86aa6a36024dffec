/*
 * Decides which links the web view may load and follows the page's loads to their end. A "cmp"
 * link is handed to the container or refused, and other requests go on to the shared content
 * decorator. Load starts raise a counter that finishes and failures lower, and the bridge is
 * injected on a finish that brings it to zero.
 */
#include "web/decorators/KQPWebViewContentDecorator.h"

#include "container/KQPWendel.h"
#include "foundation/ZXULog.h"
#include "platform/net/URL.h"
#include "web/decorators/KQPRegisteActionActivity.h"
#include "web/decorators/KQPWebComponentResources.h"
#include "web/kit/KQPBridge.h"
#include "web/kit/KQPWebTrust.h"

std::string KQPWebViewContentDecorator::providerFormat() const {
  return KQPWebComponentBundle::localizedString("KQPWebViewController_Provider");
}

bool KQPWebViewContentDecorator::shouldStartLoadWithRequest(plat::WebView& webView,
                                                            const plat::URLRequest& request,
                                                            long navigationType) {
  const auto url = plat::URL::parse(request.url);
  if (url && url->scheme() == "cmp") {
    // Page content may open app pages only from the app's own and trusted pages.
    const std::string& page = webView.request().url;
    // Trust is judged by the page now in the web view, not by the link, since any page can write a
    // "cmp" link.
    if (!KQPWebTrust::isTrustedURL(page)) {
      ZXU_LOG_WARN("cmp link refused from an untrusted page {}", KQPWebTrust::originOfURL(page));
      return false;
    }
    plat::Value param;
    if (auto controller = this->controller())
      param = plat::Value::dictionary({{kKQPKeyCmpSrcController, plat::Value(controller)}});
    KQPWendel::instance()->goPage(param, request.url);
    return false;
  }
  return WebContentDecorator::shouldStartLoadWithRequest(webView, request, navigationType);
}

void KQPWebViewContentDecorator::webViewDidStartLoad(plat::WebView& webView) {
  ++numRequestsLoading_;
  WebContentDecorator::webViewDidStartLoad(webView);
}

void KQPWebViewContentDecorator::webViewDidFinishLoad(plat::WebView& webView) {
  // The counter is unsigned, so an end without a counted start must not lower it below zero, where
  // it would wrap to a huge value and hold back the injection.
  if (numRequestsLoading_ > 0) --numRequestsLoading_;
  updateProviderFromWebView();
  handleLoadRequestCompletionWithError(nullptr);
  if (numRequestsLoading_ == 0)
    if (auto controller = this->controller())
      if (auto bridgeView = std::dynamic_pointer_cast<KQPWebViewProtocol>(controller->webView()))
        bridgeView->injectBridge();
  // Named explicitly, this call passes over WebContentDecorator's version.
  KQPWebViewDecorator::webViewDidFinishLoad(webView);
}

void KQPWebViewContentDecorator::didFailLoadWithError(plat::WebView& webView, const plat::Error& error) {
  if (numRequestsLoading_ > 0) --numRequestsLoading_;
  WebContentDecorator::didFailLoadWithError(webView, error);
}
