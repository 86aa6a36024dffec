#pragma once
// The web page component's content decorator. Besides the shared content work it opens
// container-page links ("cmp" addresses) as container pages, from the app's own and trusted
// pages only, and never lets the web view load them; and it tells the bridge web view to inject
// its bridge each time the page's loads have all finished.

#include <cstdint>

#include "web/decorators/KQPWebViewDecorator.h"
#include "web/decorators/WebContentDecorator.h"

class KQPWebViewContentDecorator : public WebContentDecorator<KQPWebViewDecorator, KQPWebpageProviderView> {
 public:
  std::string className() const override { return "KQPWebViewContentDecorator"; }

  bool shouldStartLoadWithRequest(plat::WebView& webView, const plat::URLRequest& request,
                                  long navigationType) override;
  void webViewDidStartLoad(plat::WebView& webView) override;
  void webViewDidFinishLoad(plat::WebView& webView) override;
  void didFailLoadWithError(plat::WebView& webView, const plat::Error& error) override;

  std::uint64_t numRequestsLoading() const { return numRequestsLoading_; }

 protected:
  std::string providerFormat() const override;

 private:
  std::uint64_t numRequestsLoading_ = 0;
};
