/*
 * Shows one page, from an address or an HTML text, in a web view that is made on first need and
 * can be torn down and rebuilt. Loading the view builds the web view, appearing starts the load,
 * and the delegate calls then filter each request and pass events on to the decorators. Failures
 * lead to the overlay, whose tap comes back to reloadPage. The current address is shared state:
 * setUrl and navigation inside the page change it, and reloading and later appearances read it.
 * The controller must be owned by a shared_ptr before its view loads.
 */
#include "web/plain/QYVWebViewController.h"

#include <algorithm>
#include <cctype>

#include "container/KQPPageUri.h"
#include "container/KQPPageWrapper.h"
#include "container/KQPWendel.h"
#include "foundation/ZXULog.h"
#include "platform/app/Application.h"
#include "platform/app/Device.h"
#include "platform/net/URL.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Screen.h"
#include "platform/ui/ScrollView.h"
#include "uikit/QYVShareActivities.h"
#include "uikit/QYVToastHud.h"
#include "web/decorators/KQPWebComponentResources.h"
#include "web/kit/KQPWebTrust.h"

namespace {
constexpr const char* kSourceControllerKey = "KEY_CMP_SRC_CONTROLLER";

// The cast to unsigned char is required, since std::tolower is undefined for negative char values,
// which non-ASCII bytes can be.
std::string lower(std::string text) {
  for (auto& c : text)
    c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return text;
}
}  // namespace

QYVWebViewController::QYVWebViewController(const std::string& url)
    : url_(std::make_shared<const std::string>(cleanURL(url))) {}

QYVWebViewController::QYVWebViewController(std::string htmlString, std::string baseURL)
    : htmlString_(std::move(htmlString)), baseURL_(std::move(baseURL)) {}

// The delegate is cleared because others may still hold the web view after this object is gone.
QYVWebViewController::~QYVWebViewController() {
  if (webView_) {
    if (webView_->isLoading()) webView_->stopLoading();
    webView_->setDelegate({});
  }
  setDecoratorController(nullptr);
}

void QYVWebViewController::setup() {
  setModalPresentationStyle(plat::ModalPresentationStyle::FullScreen);
  if (auto head = decoratorController()) head->setup();
}

// Makes the web view once and returns the same one until a teardown. It does not touch the
// controller's view, so setupWebView can call it while the view is being built. shared_from_this
// rules out calling it from a constructor.
std::shared_ptr<plat::WebView> QYVWebViewController::getQYVWebView() {
  if (!webView_) {
    webView_ = std::make_shared<plat::WebView>();
    webView_->setDelegate(std::dynamic_pointer_cast<plat::WebViewDelegate>(shared_from_this()));
    webView_->setAutoresizingMask(plat::kFlexibleSize);
    webView_->setBackgroundColor(plat::Color::clearColor());
    webView_->scalesPageToFit = true;
    webView_->setContentMode(plat::ContentMode::Redraw);
    webView_->setOpaque(true);
  }
  return webView_;
}

void QYVWebViewController::setupWebView() {
  const auto web = getQYVWebView();
  web->setFrame(view()->bounds());
  view()->addSubview(web);
}

// The root is placed below a visible status bar: with a bar of 20 and a screen height of 480 it
// starts at 20 and is 460 high. setView must come before setupWebView, which reads view() for the
// frame and the parent.
void QYVWebViewController::loadView() {
  setup();
  auto root = std::make_shared<plat::View>(plat::Screen::main().bounds());
  const double statusBar =
      plat::Application::shared().isStatusBarHidden() ? 0 : plat::Application::kStatusBarHeight;
  auto frame = root->frame();
  frame.origin.y = statusBar;
  frame.size.height -= statusBar;
  root->setFrame(frame);
  root->setAutoresizingMask(plat::kFlexibleSize);
  root->setOpaque(true);
  root->setClipsToBounds(true);
  setView(root);
  setupWebView();
  if (auto head = decoratorController()) head->loadView();
}

void QYVWebViewController::viewDidLoad() {
  if (auto head = decoratorController()) head->viewDidLoad();
}

// Made on first use, normally at the first layout pass. The tap handler holds the controller
// weakly because the controller owns the overlay, and a strong capture would keep both alive
// forever.
std::shared_ptr<QYVRefreshOverlayView> QYVWebViewController::refreshOverlayView() {
  if (!overlay_) {
    const std::weak_ptr<QYVWebViewController> weak =
        std::static_pointer_cast<QYVWebViewController>(shared_from_this());
    overlay_ = WebRefreshOverlayView::addHidden<QYVRefreshOverlayView>(*view(), [weak] {
      if (auto self = weak.lock()) self->reloadPage();
    });
  }
  return overlay_;
}

void QYVWebViewController::viewDidLayoutSubviews() {
  refreshOverlayView()->setFrame(view()->bounds());
}

// A page that fills the view starts below the navigation bar: nothing here moves a page's
// content out from under the bars on its own. A frame the page was given otherwise stays.
void QYVWebViewController::placeBelowNavigationBar() {
  const auto web = getQYVWebView();
  const auto bounds = view()->bounds();
  const auto navigation = navigationController();
  if (!navigation || navigation->isNavigationBarHidden() || web->frame() != bounds) return;
  const auto bar = navigation->navigationBar();
  const double top = std::clamp(bar->convertRectTo(bar->bounds(), view().get()).maxY(), 0.0, bounds.height());
  web->setFrame(plat::Rect{0, top, bounds.width(), bounds.height() - top});
}

void QYVWebViewController::viewWillAppear(bool animated) {
  const auto navigation = navigationController();
  // The bar's state is saved once, and before the step below shows the bar; saved later, it would
  // record this screen's own change instead of what the previous screen had.
  if (!firstBackupNavigateBarHiddenStatus_ && (isBeingPresented() || isMovingToParentViewController())) {
    if (navigation) backupNavigateBarHiddenStatus_ = navigation->isNavigationBarHidden();
    firstBackupNavigateBarHiddenStatus_ = true;
  }
  if (navigation && plat::Device::current(&plat::DeviceFacts::idiom) != plat::DeviceFacts::Idiom::Pad &&
      !beingPresentedModally())
    navigation->setNavigationBarHidden(false, animated);
  placeBelowNavigationBar();
  const auto web = webView();
  // An empty request address marks a web view that has loaded nothing yet, so coming back to this
  // screen does not reload an address. It also makes a rebuilt web view load the address at the
  // next appearance.
  if (url_ && !url_->empty() && web->request().url.empty()) {
    loadRequest(plat::URLRequest(*url_));
  } else if (!htmlString_.empty()) {
    loadHTMLString(htmlString_, baseURL_);
  }
  if (auto head = decoratorController()) head->viewWillAppear(animated);
}

void QYVWebViewController::viewWillDisappear(bool animated) {
  const auto navigation = navigationController();
  if (!navigation) return;
  const auto* parent = parentViewController();
  // True when this controller itself is popped, when the container around it or the navigation
  // controller is dismissed, or when it is dismissed without a parent while presenting another.
  // Being covered by a pushed page does not count, so the bar is not restored then.
  const bool leaving = (parent == navigation.get() && isMovingFromParentViewController()) ||
                       (parent && parent != navigation.get() &&
                        (parent->isBeingDismissed() || navigation->isBeingDismissed())) ||
                       (!parent && presentedViewController() && isBeingDismissed());
  if (leaving) navigation->setNavigationBarHidden(backupNavigateBarHiddenStatus_, animated);
}

// The comparison is by pointer, not by text: setting an equal address in a new string loads it
// again. Null stops a running load and starts none.
void QYVWebViewController::setUrl(const URLText& url) {
  if (url == url_) return;
  url_ = url ? std::make_shared<const std::string>(cleanURL(*url)) : nullptr;
  const auto web = webView();
  if (web->isLoading()) web->stopLoading();
  if (url_) loadRequest(plat::URLRequest(*url_));
}

// Does nothing until the view is loaded, because setUrl reaches webView(), which would force the
// view into being.
void QYVWebViewController::loadRequestURL(const std::string& url) {
  if (isViewLoaded()) setUrl(cleanURL(url));
}

// Requests made by this controller pass through the handler, which may replace them, for instance
// to add headers. Navigation started inside the page does not come through here.
void QYVWebViewController::loadRequest(const plat::URLRequest& request) {
  if (request.url.empty()) return;
  webView()->loadRequest(requestHandler_ ? requestHandler_(request) : request);
}

void QYVWebViewController::loadHTMLString(const std::string& html, const std::string& baseURL) {
  if (!html.empty()) webView()->loadHTMLString(html, baseURL);
}

// Tries the web view's own request first, then the stored address. With neither, it reports a
// failure without an error, which is why handleFailure accepts a null one.
void QYVWebViewController::reloadPage() {
  const auto web = webView();
  if (!web->request().url.empty()) {
    web->reload();
  } else if (url_ && !url_->empty()) {
    loadRequest(plat::URLRequest(*url_));
  } else {
    handleFailure(web.get(), nullptr);
  }
}

void QYVWebViewController::tearDownWebView() {
  if (!webView_) return;
  webView_->loadHTMLString("", "");
  webView_->stopLoading();
  webView_->setDelegate({});
  webView_->removeFromSuperview();
  webView_.reset();
}

// The new web view starts blank; nothing is loaded here.
void QYVWebViewController::resetWebView() {
  if (!webView_) return;
  tearDownWebView();
  setupWebView();
}

// The web view is built here rather than by getQYVWebView because it starts 1 high and only its
// width follows the parent. Its height stays 1 until someone sets it.
void QYVWebViewController::resetWebViewAndChangeWebViewHeight() {
  if (!webView_) return;
  tearDownWebView();
  auto frame = view()->bounds();
  frame.size.height = 1;
  webView_ = std::make_shared<plat::WebView>(frame);
  webView_->setDelegate(std::dynamic_pointer_cast<plat::WebViewDelegate>(shared_from_this()));
  webView_->setAutoresizingMask(plat::kFlexibleWidth);
  webView_->setBackgroundColor(plat::Color::clearColor());
  webView_->scalesPageToFit = true;
  webView_->setContentMode(plat::ContentMode::Redraw);
  webView_->setOpaque(true);
  view()->addSubview(webView_);
}

// view() is called for its effect: it loads the view first, so the web view is already placed in
// it when callers get it.
std::shared_ptr<plat::WebView> QYVWebViewController::webView() {
  view();
  return getQYVWebView();
}

std::string QYVWebViewController::currentWebpageTitle() {
  return webView()->stringByEvaluatingJavaScriptFromString("document.title");
}

plat::Color QYVWebViewController::webViewPageBackgroundColor() {
  return pageBackgroundColor(*webView());
}

bool QYVWebViewController::handleWebviewInstruction(plat::WebView& webView, const std::string& url) {
  const auto parsed = plat::URL::parse(url);
  if (!parsed) return true;
  const std::string scheme = lower(parsed->scheme());
  const std::string host = lower(parsed->host());
  if (scheme == "cmp" && allowCMPJump_) {
    // Page content opens app pages only from the app's own and trusted pages.
    if (!KQPWebTrust::isTrustedURL(webView.request().url)) {
      ZXU_LOG_WARN("cmp link refused from an untrusted page {}",
                   KQPWebTrust::originOfURL(webView.request().url));
      return false;
    }
    const auto wendel = KQPWendel::instance();
    // The page is looked up before navigating, so that an address without a controller shows a
    // message instead.
    const auto page = wendel->getPage(KQPPageUri::pageURIWithURL(url));
    if (page && page->getController()) {
      wendel->goPage(plat::Value::dictionary({{kSourceControllerKey, plat::Value(shared_from_this())}}), url);
    } else {
      QYVToastHud::instance()->show(true, QYVWebViewLogic::localizedString("QYVWebViewController_CMP_Failse"),
                                    view());
    }
    return false;
  }
  if (scheme == "webview" && host == "close") {
    if (beingPresentedModally()) {
      if (auto presenter = presentingViewController()) presenter->dismissViewController(true);
    } else if (auto navigation = navigationController()) {
      navigation->popViewController(true);
    }
    return false;
  }
  if (scheme == "webview" && host == "reload") {
    // The address is copied before loading stops, and the cached response is removed first so that
    // the new load does not get the old copy.
    const plat::URLRequest request(webView.request().url);
    if (auto cache = QYVActivityURLCache::sharedURLCache())
      cache->removeCachedResponseForRequest(request.url);
    webView.stopLoading();
    webView.loadRequest(request);
    return false;
  }
  return true;
}

// Instructions come first, so decorators never see them. The stored address changes only after the
// decorators have agreed, and it is assigned directly because setUrl would stop this load and
// start another.
bool QYVWebViewController::shouldStartLoadWithRequest(plat::WebView& webView, const plat::URLRequest& request,
                                                      plat::WebViewNavigationType type) {
  if (!handleWebviewInstruction(webView, request.url)) return false;
  if (auto head = decoratorController();
      head && !head->shouldStartLoadWithRequest(webView, request, static_cast<long>(type)))
    return false;
  if (isFragementJumpWithRequest(webView, request, type))
    url_ = std::make_shared<const std::string>(request.url);
  return true;
}

void QYVWebViewController::webViewDidStartLoad(plat::WebView& webView) {
  if (auto head = decoratorController()) head->webViewDidStartLoad(webView);
}

void QYVWebViewController::webViewDidFinishLoad(plat::WebView& webView) {
  refreshOverlayView()->showHintMessageLabel(false);
  if (auto head = decoratorController()) head->webViewDidFinishLoad(webView);
}

void QYVWebViewController::didFailLoadWithError(plat::WebView& webView, const plat::Error& error) {
  handleFailure(&webView, &error);
}

// Decorators hear of a failure only when reportLoadFailure returns true. They take the error by
// reference, so a missing one is replaced by an empty Error.
void QYVWebViewController::handleFailure(plat::WebView* webView, const plat::Error* error) {
  if (!reportLoadFailure(webView, error, [this] { refreshOverlayView()->showHintMessageLabel(true); }))
    return;
  if (!webView) return;
  if (auto head = decoratorController()) {
    const plat::Error none;
    head->didFailLoadWithError(*webView, error ? *error : none);
  }
}

namespace {
constexpr const char* kViewportScript =
    "(function() {var metaTags = document.getElementsByTagName('meta');for (i=0; i<metaTags.length; i++) "
    "{if (metaTags[i].name=='viewport') {return metaTags[i].getAttribute('content');}}})()";
constexpr double kEpsilon = 1.1920928955078125e-7;
}  // namespace

// Whitespace and case are removed before matching, so "Initial-Scale = 1.0" counts. Marks are
// matched as substrings, and an empty text, as from a page without a viewport tag, gives false.
bool QYVWebViewController::viewportIsDynamic(const std::string& content) {
  std::string text;
  for (const char c : content)
    if (c != ' ' && c != '\t' && c != '\n')
      text += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  if (text.empty()) return false;
  for (const char* mark : {"maximum-scale=1", "user-scalable=no", "width=device-width"})
    if (text.find(mark) != std::string::npos) return true;
  return text.find("initial-scale=1") != std::string::npos;
}

bool QYVWebViewController::webViewPageWidthIsDynamic() {
  return viewportIsDynamic(webView()->stringByEvaluatingJavaScriptFromString(kViewportScript));
}

// The size passed in is the one before the rotation. A landscape target keeps the width and trims
// the height to what the page really shows.
plat::Rect QYVWebViewController::visibleRegion(const VisibleRegionInput& in) {
  double x = in.contentOffset.x, y = in.contentOffset.y;
  const double w = in.boundsSize.width;
  double h = in.boundsSize.height;
  if (!in.landscapeTarget) {
    if (in.dynamic) {
      // A dynamic page gets a square region of the current width, pulled up at the page's end:
      // width 480, offset 900 and content height 1000 give y 520 and height 480.
      if (in.contentHeight < y + w) y = in.contentHeight - w;
      h = w;
    } else {
      // A fixed-width page keeps its centre while the height grows to the turned proportions. For
      // 480 by 320 at offset 400 the height becomes 720 and y becomes 400 + 160 - 360 = 200, so
      // the centre stays at 560. At offset 100 y would be -100 and is set to 0.
      const double scaled = h > 0 ? w * w / h : 0;
      y = y + h / 2 - scaled / 2;
      if (y < 0) {
        y = 0;
      } else if (in.contentHeight < scaled + y) {
        y = in.contentHeight - scaled;
      }
      h = scaled;
    }
  } else if (y < kEpsilon) {
    // At the top, the inset still showing is taken off the height: offset -20 with a top inset of
    // 64 removes 44.
    h = h - std::max(0.0, y + in.topInset);
    y = 0;
  } else if (in.contentHeight < y + h) {
    // Near the end only the remaining content counts: offset 900, height 480 and content height
    // 1000 leave 100.
    h = in.contentHeight - y;
  }
  return plat::Rect{{x, y}, {w, h}};
}

plat::Rect QYVWebViewController::rectForVisibleRegionOfWebViewAnimatingToOrientation(
    plat::InterfaceOrientation orientation) {
  const auto web = webView();
  const auto scroll = web->scrollView();
  VisibleRegionInput input;
  input.contentOffset = scroll ? scroll->contentOffset() : plat::Point{};
  input.boundsSize = web->bounds().size;
  input.contentHeight = scroll ? scroll->contentSize().height : 0;
  input.topInset = scroll ? scroll->contentInset().top : 0;
  input.dynamic = webViewPageWidthIsDynamic();
  input.landscapeTarget = orientation == plat::InterfaceOrientation::LandscapeLeft ||
                          orientation == plat::InterfaceOrientation::LandscapeRight;
  return visibleRegion(input);
}
