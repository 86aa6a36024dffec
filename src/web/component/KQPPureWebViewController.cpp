#include "web/component/KQPPureWebViewController.h"

#include <algorithm>
#include <cctype>

#include "foundation/ZXULog.h"
#include "platform/app/Device.h"
#include "platform/net/URL.h"
#include "platform/net/URLError.h"
#include "platform/ui/NavigationController.h"
#include "platform/web/ScriptContext.h"
#include "web/kit/KQPComponentDispatcher.h"
#include "web/kit/KQPJsEventCenter.h"
#include "web/kit/KQPWebViewContainer.h"

std::shared_ptr<KQPPureWebViewController> KQPPureWebViewController::webViewControllerWithURL(
    const std::string& url) {
  return std::make_shared<KQPPureWebViewController>(url);
}

KQPPureWebViewController::KQPPureWebViewController(const std::string& url)
    : url_(std::make_shared<const std::string>(cleanURL(url))) {}

KQPPureWebViewController::~KQPPureWebViewController() {
  if (auto web = std::dynamic_pointer_cast<plat::WebView>(webView_ ? webView_->view() : nullptr)) {
    if (web->isLoading()) web->stopLoading();
    web->setDelegate({});
  }
  setDecoratorController(nullptr);
}

void KQPPureWebViewController::setUrl(const URLText& url) {
  if (url == url_) return;
  url_ = url ? std::make_shared<const std::string>(cleanURL(*url)) : nullptr;
  const auto web = webView();
  if (web && web->isLoading()) web->stopLoading();
  if (url_) loadRequest(plat::URLRequest(*url_));
}

void KQPPureWebViewController::loadRequestURL(const std::string& url) {
  if (!isViewLoaded()) return;
  setUrl(cleanURL(url));
}

void KQPPureWebViewController::loadRequest(const plat::URLRequest& request) {
  if (request.url.empty()) return;
  const auto web = webView();
  if (!web) return;
  web->loadRequest(requestHandler_ ? requestHandler_(request) : request);
}

void KQPPureWebViewController::loadHTMLString(const std::string& html, const std::string& baseURL) {
  if (html.empty()) return;
  if (auto web = webView()) web->loadHTMLString(html, baseURL);
}

void KQPPureWebViewController::reloadPage() {
  const auto web = webView();
  if (web && !web->request().url.empty()) {
    web->reload();
  } else if (url_ && !url_->empty()) {
    loadRequest(plat::URLRequest(*url_));
  } else {
    failWithoutError();
  }
}

std::shared_ptr<KQPWebViewProtocol> KQPPureWebViewController::bridgeWebView() {
  if (!webView_ && container_) {
    webView_ = container_->getWebview();
    if (webView_) {
      if (auto view = webView_->view()) {
        view->setContentMode(plat::ContentMode::Redraw);
        view->setOpaque(true);
      }
      webView_->setDelegateViews(std::dynamic_pointer_cast<plat::WebViewDelegate>(shared_from_this()));
    }
  }
  return webView_;
}

std::shared_ptr<plat::WebView> KQPPureWebViewController::webView() {
  const auto bridge = bridgeWebView();
  return bridge ? std::dynamic_pointer_cast<plat::WebView>(bridge->view()) : nullptr;
}

std::string KQPPureWebViewController::currentWebpageTitle() {
  const auto web = webView();
  return web ? web->stringByEvaluatingJavaScriptFromString(kKQPDocumentTitle) : "";
}

plat::Color KQPPureWebViewController::webViewPageBackgroundColor() {
  const auto web = webView();
  return web ? pageBackgroundColor(*web) : plat::Color::whiteColor();
}

bool KQPPureWebViewController::isFragementJumpWithRequest(plat::WebView& webView,
                                                          const plat::URLRequest& request,
                                                          plat::WebViewNavigationType type) {
  return beginsNewPage(webView, request, type);
}

std::shared_ptr<plat::View> KQPPureWebViewController::navigationBar() const {
  const auto navigation = navigationController();
  return navigation ? navigation->navigationBar() : nullptr;
}

std::shared_ptr<KQPRefreshOverlayView> KQPPureWebViewController::refreshOverlayView() {
  if (!overlay_) {
    const std::weak_ptr<KQPPureWebViewController> weak =
        std::static_pointer_cast<KQPPureWebViewController>(shared_from_this());
    overlay_ = WebRefreshOverlayView::addHidden<KQPRefreshOverlayView>(*view(), [weak] {
      if (auto self = weak.lock()) self->reloadPage();
    });
  }
  return overlay_;
}

void KQPPureWebViewController::setup() {
  container_ = KQPWebViewContainer::webViewContainerWithViewController(
      std::static_pointer_cast<plat::ViewController>(shared_from_this()),
      std::make_shared<KQPWebViewFactoryImp>());
  container_->setDispatcher(std::make_shared<KQPComponentDispatcher>());
  setModalPresentationStyle(plat::ModalPresentationStyle::FullScreen);
  if (auto head = decoratorController()) head->setup();
}

void KQPPureWebViewController::loadView() {
  plat::ViewController::loadView();
  setup();
  if (auto head = decoratorController()) head->loadView();
}

void KQPPureWebViewController::viewDidLoad() {
  view()->setBackgroundColor(plat::Color::whiteColor());
  const auto bridge = bridgeWebView();
  if (bridge) {
    view()->addSubview(bridge->view());
    if (auto extend = std::dynamic_pointer_cast<KQPBridgeExtend>(bridge->getJsBridge()))
      if (!jsBridges_.empty()) extend->injectToJs(jsBridges_);
    KQPJsEventCenterManager::sharedManager().registerEventCenter(container_->getEventCenter());
  }
  navigationItem().setTitle(initialTitle_);
  if (auto head = decoratorController()) head->viewDidLoad();
}

// The bounds below the navigation bar: nothing here moves a page's content out from under the
// bars on its own, so the page is drawn where a person can read it.
void KQPPureWebViewController::viewWillLayoutSubviews() {
  const auto web = webView();
  if (!web) return;
  const auto bounds = view()->bounds();
  double top = 0;
  if (const auto navigation = navigationController(); navigation && !navigation->isNavigationBarHidden()) {
    const auto bar = navigation->navigationBar();
    const auto barFrame = bar->convertRectTo(bar->bounds(), view().get());
    top = std::clamp(barFrame.maxY(), 0.0, bounds.height());
  }
  web->setFrame(plat::Rect{0, top, bounds.width(), bounds.height() - top});
}

void KQPPureWebViewController::viewWillAppear(bool animated) {
  const auto web = webView();
  if (url_ && web && web->request().url.empty()) loadRequest(plat::URLRequest(*url_));
  const auto navigation = navigationController();
  if (!firstBackupNavigateBarHiddenStatus_ && (isBeingPresented() || isMovingToParentViewController())) {
    if (navigation) backupNavigateBarHiddenStatus_ = navigation->isNavigationBarHidden();
    firstBackupNavigateBarHiddenStatus_ = true;
  }
  if (navigation && plat::Device::current(&plat::DeviceFacts::idiom) != plat::DeviceFacts::Idiom::Pad)
    navigation->setNavigationBarHidden(false, animated);
  // The second hand-over, without the request handler, only when the first did not start (the
  // web view then still has no request): a started load is not handed over twice.
  if (url_ && web && web->request().url.empty()) web->loadRequest(plat::URLRequest(*url_));
  if (auto head = decoratorController()) head->viewWillAppear(animated);
}

void KQPPureWebViewController::viewWillDisappear(bool animated) {
  const auto navigation = navigationController();
  if (!navigation) return;
  const auto* parent = parentViewController();
  const bool leaving = (parent == navigation.get() && isMovingFromParentViewController()) ||
                       (parent && parent != navigation.get() &&
                        (parent->isBeingDismissed() || navigation->isBeingDismissed())) ||
                       (!parent && presentedViewController() && isBeingDismissed());
  if (leaving) navigation->setNavigationBarHidden(backupNavigateBarHiddenStatus_, animated);
}

bool KQPPureWebViewController::shouldStartLoadWithRequest(plat::WebView& webView,
                                                          const plat::URLRequest& request,
                                                          plat::WebViewNavigationType type) {
  if (auto head = decoratorController();
      head && !head->shouldStartLoadWithRequest(webView, request, static_cast<long>(type)))
    return false;
  if (isFragementJumpWithRequest(webView, request, type))
    url_ = std::make_shared<const std::string>(request.url);
  return shouldStartDecidePolicy(request);
}

void KQPPureWebViewController::webViewDidStartLoad(plat::WebView& webView) {
  if (auto head = decoratorController()) head->webViewDidStartLoad(webView);
  didStartNavigation();
}

void KQPPureWebViewController::webViewDidFinishLoad(plat::WebView& webView) {
  refreshOverlayView()->showHintMessageLabel(false);
  if (auto head = decoratorController()) head->webViewDidFinishLoad(webView);
  finishLoadOrNavigation(webView.request());
}

void KQPPureWebViewController::didFailLoadWithError(plat::WebView& webView, const plat::Error& error) {
  handleFailure(&webView, &error);
}

void KQPPureWebViewController::failWithoutError() {
  handleFailure(webView().get(), nullptr);
}

void KQPPureWebViewController::handleFailure(plat::WebView* webView, const plat::Error* error) {
  if (!reportLoadFailure(webView, error, [this] { refreshOverlayView()->showHintMessageLabel(true); }))
    return;
  if (!webView) return;
  if (auto head = decoratorController()) {
    const plat::Error none;
    head->didFailLoadWithError(*webView, error ? *error : none);
  }
  failLoadOrNavigation(webView->request(), error);
}
