#pragma once
// The plain web page screen feature components open for their own web content: a platform web
// view without the native bridge object, an address or an HTML text (loaded again on every
// appearance), a tap-to-refresh overlay after failures, the decorator chain, and the in-page
// instructions "webview://close", "webview://reload" and, when allowed, "cmp" page links (from
// the app's own and trusted pages only).

#include <functional>
#include <memory>
#include <string>

#include "platform/ui/ImageView.h"
#include "platform/web/WebView.h"
#include "web/decorators/KQPRefreshOverlayView.h"
#include "web/decorators/QYVWebViewDecorator.h"

class QYVWebViewController : public QYVWebViewControllerBase, public plat::WebViewDelegate {
 public:
  using URLText = std::shared_ptr<const std::string>;
  using RequestHandler = std::function<plat::URLRequest(const plat::URLRequest&)>;

  // initWithURL: / initWithURLString:
  explicit QYVWebViewController(const std::string& url);
  // initWithHTMLString:baseURL:
  QYVWebViewController(std::string htmlString, std::string baseURL);
  ~QYVWebViewController() override;
  std::string className() const override { return "QYVWebViewController"; }

  // --- loading
  std::string url() const override { return url_ ? *url_ : ""; }
  const URLText& urlText() const { return url_; }
  void setUrl(const URLText& url);
  void setUrl(const std::string& url) { setUrl(std::make_shared<const std::string>(url)); }
  void loadRequestURL(const std::string& url);
  void loadRequest(const plat::URLRequest& request);
  void loadHTMLString(const std::string& html, const std::string& baseURL);
  void reloadPage();
  const RequestHandler& loadrequestHandler() const { return requestHandler_; }
  void setLoadrequestHandler(RequestHandler handler) { requestHandler_ = std::move(handler); }
  const std::string& htmlString() const { return htmlString_; }
  const std::string& baseURL() const { return baseURL_; }
  bool allowCMPJump() const { return allowCMPJump_; }
  void setAllowCMPJump(bool allow) { allowCMPJump_ = allow; }
  // NO when the address was an instruction (or a cmp link) the controller carried out itself.
  bool handleWebviewInstruction(plat::WebView& webView, const std::string& url);
  void resetWebView();
  void resetWebViewAndChangeWebViewHeight();

  // --- rotation (the screens are portrait-only; the geometry is kept for the rotations the
  // platform may still run)
  // Whether the page's viewport follows the device width.
  bool webViewPageWidthIsDynamic();
  // The part of the page to keep in view across a rotation to a landscape or portrait target.
  plat::Rect rectForVisibleRegionOfWebViewAnimatingToOrientation(plat::InterfaceOrientation orientation);
  struct VisibleRegionInput {
    plat::Point contentOffset;
    plat::Size boundsSize;
    double contentHeight = 0;
    double topInset = 0;
    bool dynamic = false;
    bool landscapeTarget = false;
  };
  static plat::Rect visibleRegion(const VisibleRegionInput& input);
  // Whether a viewport text ("width=device-width, initial-scale=1") makes the page width dynamic.
  static bool viewportIsDynamic(const std::string& content);
  // The view inside the web view's scroll view that shows the page (none when there is no such).
  std::shared_ptr<plat::View> webViewContentView();

  // The page geometry taken when a rotation starts.
  struct WebViewState {
    double frameWidth = 0, frameHeight = 0;
    double contentWidth = 0, contentHeight = 0;
    double contentOffsetX = 0, contentOffsetY = 0;
    double zoomScale = 1, minimumZoomScale = 1, maximumZoomScale = 1;
    double topInset = 0, bottomInset = 0;
  };
  const WebViewState& webViewState() const { return webViewState_; }
  // The picture of the page shown in place of the web view while a rotation runs.
  const std::shared_ptr<plat::ImageView>& webViewRotationSnapshot() const { return snapshot_; }
  // The interface orientation as the last rotation left it.
  plat::InterfaceOrientation interfaceOrientation() const { return interfaceOrientation_; }

  // What the platform calls while it rotates the interface, in this order; the bounds animation of
  // the zoom (on systems without the size-transition interface) ends in animationDidStop.
  void willRotateToInterfaceOrientation(plat::InterfaceOrientation orientation, double duration);
  void willAnimateRotationToInterfaceOrientation(plat::InterfaceOrientation orientation, double duration);
  void didRotateFromInterfaceOrientation(plat::InterfaceOrientation from);
  void setUpWebViewForRotationToOrientation(plat::InterfaceOrientation orientation, double duration);
  void animateWebViewRotationToOrientation(plat::InterfaceOrientation orientation, double duration);
  void restoreWebViewFromRotationFromOrientation(plat::InterfaceOrientation from);
  void animationDidStop(bool finished);

  // --- what the decorators read
  std::shared_ptr<plat::WebView> webView() override;
  std::string currentWebpageTitle() override;
  plat::Color webViewPageBackgroundColor() override;
  bool isFragementJumpWithRequest(plat::WebView& webView, const plat::URLRequest& request,
                                  plat::WebViewNavigationType type) override {
    return beginsNewPage(webView, request, type);
  }
  std::shared_ptr<QYVRefreshOverlayView> refreshOverlayView();

  // --- view controller
  void loadView() override;
  void viewDidLoad() override;
  void viewDidLayoutSubviews() override;
  void viewWillAppear(bool animated) override;
  void viewWillDisappear(bool animated) override;
  bool shouldAutorotate() const override { return false; }

  // --- web view delegate
  bool shouldStartLoadWithRequest(plat::WebView& webView, const plat::URLRequest& request,
                                  plat::WebViewNavigationType type) override;
  void webViewDidStartLoad(plat::WebView& webView) override;
  void webViewDidFinishLoad(plat::WebView& webView) override;
  void didFailLoadWithError(plat::WebView& webView, const plat::Error& error) override;

 private:
  void setup();
  void setupWebView();
  std::shared_ptr<plat::WebView> getQYVWebView();
  void placeBelowNavigationBar();
  void handleFailure(plat::WebView* webView, const plat::Error* error);
  void tearDownWebView();

  URLText url_;
  std::string htmlString_;
  std::string baseURL_;
  RequestHandler requestHandler_;
  bool allowCMPJump_ = false;
  std::shared_ptr<plat::WebView> webView_;
  std::shared_ptr<QYVRefreshOverlayView> overlay_;
  bool backupNavigateBarHiddenStatus_ = false;
  bool firstBackupNavigateBarHiddenStatus_ = false;
  // Rotation.
  bool rotationSkipped() const;
  WebViewState webViewState_;
  std::shared_ptr<plat::ImageView> snapshot_;
  bool rotationDynamic_ = false;
  plat::InterfaceOrientation interfaceOrientation_ = plat::InterfaceOrientation::Portrait;
};
