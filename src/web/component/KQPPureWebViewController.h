#pragma once
// The screen of every page the web page component opens: one bridge web view made by a page
// container, the page-script modules and menu items the component hands it, a tap-to-refresh
// overlay after a failed load, and the decorator chain it forwards its life cycle and the web
// view's calls to. The controller only loads, reloads and tracks the page address.
//
// The page address is held as one shared text: setUrl with the very text the controller holds
// loads nothing, any other text (equal or not) loads again.

#include <functional>
#include <map>
#include <memory>
#include <string>

#include "platform/web/WebNavigationDelegate.h"
#include "platform/web/WebView.h"
#include "web/decorators/KQPRefreshOverlayView.h"
#include "web/decorators/KQPWebViewDecorator.h"
#include "web/kit/KQPWebViewFactory.h"

class KQPWebViewContainer;

inline constexpr const char* KQPURLHTTPSchemePrefix = "http://";
inline constexpr const char* kKQPDocumentTitle = "document.title";

// The web page component's web view factory: bridge web views whose page calls pass the
// trusted-page access control.
class KQPWebViewFactoryImp : public KQPDefWebViewFactory {};

class KQPPureWebViewController : public KQPPureWebViewControllerBase,
                                 public plat::WebViewDelegate,
                                 public plat::WebNavigationDelegate {
 public:
  using URLText = std::shared_ptr<const std::string>;
  using RequestHandler = std::function<plat::URLRequest(const plat::URLRequest&)>;

  static std::shared_ptr<KQPPureWebViewController> webViewControllerWithURL(const std::string& url);
  explicit KQPPureWebViewController(const std::string& url);
  ~KQPPureWebViewController() override;
  std::string className() const override { return "KQPPureWebViewController"; }

  // --- loading
  std::string url() const override { return url_ ? *url_ : ""; }
  const URLText& urlText() const { return url_; }
  void setUrl(const URLText& url);
  void setUrl(const std::string& url) { setUrl(std::make_shared<const std::string>(url)); }
  // Only once the view is loaded.
  void loadRequestURL(const std::string& url);
  void loadRequest(const plat::URLRequest& request);
  void loadHTMLString(const std::string& html, const std::string& baseURL);
  void reloadPage();
  const RequestHandler& loadrequestHandler() const { return requestHandler_; }
  void setLoadrequestHandler(RequestHandler handler) { requestHandler_ = std::move(handler); }

  // --- what the decorators read
  std::shared_ptr<plat::WebView> webView() override;
  std::shared_ptr<KQPWebViewProtocol> bridgeWebView();
  std::string currentWebpageTitle() override;
  plat::Color webViewPageBackgroundColor() override;
  bool isFragementJumpWithRequest(plat::WebView& webView, const plat::URLRequest& request,
                                  plat::WebViewNavigationType type) override;
  std::shared_ptr<plat::View> navigationBar() const;

  // --- set by the component before the view loads
  void registerJsContexts(std::map<std::string, std::shared_ptr<plat::Object>> bridges) {
    jsBridges_ = std::move(bridges);
  }
  const std::map<std::string, std::shared_ptr<plat::Object>>& jsBridges() const { return jsBridges_; }
  void registerMenuItems(std::map<std::string, KQPMenuItemPtr> items) { setMenuItems(std::move(items)); }
  const std::string& initialTitle() const { return initialTitle_; }
  void setInitialTitle(std::string title) { initialTitle_ = std::move(title); }
  const std::shared_ptr<KQPWebViewContainer>& webviewContainer() const { return container_; }
  std::shared_ptr<KQPRefreshOverlayView> refreshOverlayView();

  // --- extension points for subclasses
  virtual bool shouldStartDecidePolicy(const plat::URLRequest& /*request*/) { return true; }
  virtual void didStartNavigation() {}
  virtual void failLoadOrNavigation(const plat::URLRequest& /*request*/, const plat::Error* /*error*/) {}
  virtual void finishLoadOrNavigation(const plat::URLRequest& /*request*/) {}

  // --- view controller
  void loadView() override;
  void viewDidLoad() override;
  void viewWillLayoutSubviews() override;
  void viewWillAppear(bool animated) override;
  void viewWillDisappear(bool animated) override;
  bool shouldAutorotate() const override { return false; }

  // --- web view delegate
  bool shouldStartLoadWithRequest(plat::WebView& webView, const plat::URLRequest& request,
                                  plat::WebViewNavigationType type) override;
  void webViewDidStartLoad(plat::WebView& webView) override;
  void webViewDidFinishLoad(plat::WebView& webView) override;
  void didFailLoadWithError(plat::WebView& webView, const plat::Error& error) override;
  // A failure with no error (reloadPage with nothing to load).
  void failWithoutError();

  // --- the newer web view kind's navigation calls: straight to the extension points
  bool decidePolicyForNavigation(plat::WebView& /*webView*/, const plat::URLRequest& request,
                                 plat::WebViewNavigationType /*type*/) override {
    return shouldStartDecidePolicy(request);
  }
  void didStartProvisionalNavigation(plat::WebView& /*webView*/) override { didStartNavigation(); }
  void didFailProvisionalNavigation(plat::WebView& webView, const plat::Error& error) override {
    failLoadOrNavigation(webView.request(), &error);
  }
  void didFailNavigation(plat::WebView& webView, const plat::Error& error) override {
    failLoadOrNavigation(webView.request(), &error);
  }
  void didFinishNavigation(plat::WebView& webView) override { finishLoadOrNavigation(webView.request()); }

 private:
  void setup();
  void handleFailure(plat::WebView* webView, const plat::Error* error);

  URLText url_;
  RequestHandler requestHandler_;
  std::string initialTitle_;
  std::map<std::string, std::shared_ptr<plat::Object>> jsBridges_;
  std::shared_ptr<KQPWebViewContainer> container_;
  std::shared_ptr<KQPWebViewProtocol> webView_;
  std::shared_ptr<KQPRefreshOverlayView> overlay_;
  bool backupNavigateBarHiddenStatus_ = false;
  bool firstBackupNavigateBarHiddenStatus_ = false;
};
