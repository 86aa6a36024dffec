#pragma once
// What the content decorators of the web page component and of the plain web controller share:
// the controller's background, the provider line behind the page, the page's load listener
// (which lets the progress bar complete once the page's load event has fired), the long-press
// callout switch and a completion callback after each load that was not cancelled.

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "platform/base/Error.h"
#include "platform/net/URLRequest.h"
#include "platform/web/WebView.h"
#include "web/decorators/KQPWebpageProviderView.h"

template <class Family, class ProviderView>
class WebContentDecorator : public Family {
 public:
  using Controller = typename Family::ControllerType;

  void loadView() override;
  bool shouldStartLoadWithRequest(plat::WebView& webView, const plat::URLRequest& request,
                                  long navigationType) override;
  void webViewDidFinishLoad(plat::WebView& webView) override;
  void didFailLoadWithError(plat::WebView& webView, const plat::Error& error) override;

  void handleLoadRequestCompletionWithError(const plat::Error* error);
  // The localised provider line for the request's host; nothing without a host.
  std::optional<std::string> providerStringWithRequest(const plat::URLRequest* request) const;
  std::shared_ptr<ProviderView> webpageProviderView();

  bool disableContextualPopupMenu() const { return disableCallout_; }
  void setDisableContextualPopupMenu(bool on) { disableCallout_ = on; }
  bool hideWebViewBoundaries() const { return hideBoundaries_; }
  void setHideWebViewBoundaries(bool on) { hideBoundaries_ = on; }
  bool hideWebpageProviderInfomation() const { return hideProvider_; }
  void setHideWebpageProviderInfomation(bool on) { hideProvider_ = on; }
  const std::function<void()>& webviewLoadRequestCompletion() const { return completion_; }
  void setWebviewLoadRequestCompletion(std::function<void()> completion) {
    completion_ = std::move(completion);
  }

 protected:
  virtual std::string providerFormat() const = 0;
  // Shows the provider line for the web view's current request.
  void updateProviderFromWebView();

 private:
  bool disableCallout_ = false;
  bool hideBoundaries_ = false;
  bool hideProvider_ = false;
  std::function<void()> completion_;
  std::shared_ptr<ProviderView> provider_;
};
