/*
 * Does the page content work shared by two decorator families: background colour, provider line
 * and the steps after a load. The provider text is set when a request starts and again from the
 * web view's current request when the load finishes or fails. Both endings then go through
 * handleLoadRequestCompletionWithError() before the family's own callback runs. Methods that find
 * no controller or web view skip the work that needs it.
 */
#include "web/decorators/WebContentDecorator.h"

#include "platform/net/URL.h"
#include "web/decorators/KQPWebComponentResources.h"
#include "web/decorators/KQPWebViewDecorator.h"
#include "web/decorators/QYVWebViewDecorator.h"

namespace {
// In WebKit this style turns off the menu shown on a long press of a link or image.
constexpr const char* kCalloutOffScript = "document.body.style.webkitTouchCallout='none';";
}

template <class Family, class ProviderView>
void WebContentDecorator<Family, ProviderView>::loadView() {
  // White when the boundaries are hidden, otherwise a light grey. With hidden boundaries the
  // colour is replaced by the page's own once a load reaches the "interactive" step below.
  if (auto controller = this->controller())
    controller->view()->setBackgroundColor(hideBoundaries_ ? plat::Color::whiteColor()
                                                           : plat::Color(0.741, 0.741, 0.76, 1));
  Family::loadView();
}

template <class Family, class ProviderView>
std::shared_ptr<ProviderView> WebContentDecorator<Family, ProviderView>::webpageProviderView() {
  // Created on first use with the size the controller's view has at that moment, and reused
  // afterwards.
  if (!provider_) {
    const auto controller = this->controller();
    provider_ = std::make_shared<ProviderView>(controller ? controller->view()->bounds() : plat::Rect());
    provider_->setHidden(true);
    if (auto web = controller ? controller->webView() : nullptr) {
      web->addSubview(provider_);
      // addSubview() places the view on top, so it has to be sent back afterwards or it would lie
      // over the page.
      web->sendSubviewToBack(provider_);
    }
  }
  return provider_;
}

template <class Family, class ProviderView>
std::optional<std::string> WebContentDecorator<Family, ProviderView>::providerStringWithRequest(
    const plat::URLRequest* request) const {
  if (!request) return std::nullopt;
  const auto url = plat::URL::parse(request->url);
  // An address such as about:blank parses but has no host, so it gives no provider line instead of
  // one with an empty name.
  if (!url || url->host().empty()) return std::nullopt;
  return kqp_formatWithArgument(providerFormat(), url->host());
}

template <class Family, class ProviderView>
bool WebContentDecorator<Family, ProviderView>::shouldStartLoadWithRequest(plat::WebView& webView,
                                                                           const plat::URLRequest& request,
                                                                           long navigationType) {
  const auto controller = this->controller();
  // Asked for each request, even when the provider line is hidden. A completion signal is not a
  // new page, so it must not change the provider text. The result affects only that text; whether
  // the load goes ahead is the family's answer.
  const bool completion = controller && controller->requestLoadFinish(request.url);
  if (!completion && !hideProvider_) webpageProviderView()->setText(providerStringWithRequest(&request));
  return Family::shouldStartLoadWithRequest(webView, request, navigationType);
}

template <class Family, class ProviderView>
void WebContentDecorator<Family, ProviderView>::updateProviderFromWebView() {
  if (hideProvider_) return;
  const auto controller = this->controller();
  const auto web = controller ? controller->webView() : nullptr;
  // Without a web view the null request leads to an empty text, so no earlier host stays behind.
  webpageProviderView()->setText(providerStringWithRequest(web ? &web->request() : nullptr));
}

template <class Family, class ProviderView>
void WebContentDecorator<Family, ProviderView>::webViewDidFinishLoad(plat::WebView& webView) {
  updateProviderFromWebView();
  // The client's completion callback runs inside this call, and so before the family hears that
  // the load has finished.
  handleLoadRequestCompletionWithError(nullptr);
  Family::webViewDidFinishLoad(webView);
}

template <class Family, class ProviderView>
void WebContentDecorator<Family, ProviderView>::didFailLoadWithError(plat::WebView& webView,
                                                                     const plat::Error& error) {
  updateProviderFromWebView();
  handleLoadRequestCompletionWithError(&error);
  Family::didFailLoadWithError(webView, error);
}

template <class Family, class ProviderView>
void WebContentDecorator<Family, ProviderView>::handleLoadRequestCompletionWithError(
    const plat::Error* error) {
  const auto controller = this->controller();
  const auto web = controller ? controller->webView() : nullptr;
  if (!web) return;
  // At "interactive" the document is parsed but its load event is still to come, so the listener
  // can report it. In any other state, such as "complete", neither the listener nor the page's
  // background colour is set here.
  if (web->stringByEvaluatingJavaScriptFromString(kKQPDocumentReadyState) == "interactive") {
    web->stringByEvaluatingJavaScriptFromString(
        kqp_formatWithArgument(kKQPLoadListenerScriptFormat, kKQPCompleteRPCURL));
    if (hideBoundaries_) controller->view()->setBackgroundColor(controller->webViewPageBackgroundColor());
  }
  // A cancelled load stops here, without the callout script or the completion callback. The
  // listener step above has already run by then.
  if (error && controller->isURLLoadingCacelledWithError(*error)) return;
  if (disableCallout_) web->stringByEvaluatingJavaScriptFromString(kCalloutOffScript);
  // The callback gets no argument, so a client cannot tell from it whether the load finished or
  // failed.
  if (completion_) completion_();
}

// The method bodies are visible only in this source file, so each family needs its own
// instantiation here; using another pair of types without one would fail at link time.
template class WebContentDecorator<KQPWebViewDecorator, KQPWebpageProviderView>;
template class WebContentDecorator<QYVWebViewDecorator, QYVWebpageProviderView>;
