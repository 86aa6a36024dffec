#pragma once
// The navigation calls of the platform's newer web view kind, for controllers that serve both
// kinds. The headless web view speaks only the older delegate (WebViewDelegate); nothing here
// sends these, so they are reached only by a caller that stands in for the newer kind.

#include "platform/base/Error.h"
#include "platform/net/URLRequest.h"
#include "platform/web/WebView.h"

namespace plat {

class WebNavigationDelegate {
 public:
  virtual ~WebNavigationDelegate() = default;
  // Whether the navigation to `request` may go on.
  virtual bool decidePolicyForNavigation(WebView& /*webView*/, const URLRequest& /*request*/,
                                         WebViewNavigationType /*type*/) {
    return true;
  }
  virtual void didStartProvisionalNavigation(WebView& /*webView*/) {}
  virtual void didFailProvisionalNavigation(WebView& /*webView*/, const Error& /*error*/) {}
  virtual void didCommitNavigation(WebView& /*webView*/) {}
  virtual void didFinishNavigation(WebView& /*webView*/) {}
  virtual void didFailNavigation(WebView& /*webView*/, const Error& /*error*/) {}
};

}  // namespace plat
