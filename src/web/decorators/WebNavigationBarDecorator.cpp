#include "web/decorators/WebNavigationBarDecorator.h"

#include <algorithm>
#include <chrono>

#include "platform/ui/NavigationController.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/Window.h"
#include "web/decorators/KQPWebLoadingView.h"
#include "web/decorators/KQPWebViewDecorator.h"
#include "web/decorators/QYVPluginDecorator.h"
#include "web/decorators/QYVWebViewDecorator.h"

namespace {
constexpr double kBarHeight = 2;
constexpr double kBarAnimationSeconds = 0.2;
}  // namespace

template <class Family>
WebNavigationBarDecorator<Family>::~WebNavigationBarDecorator() {
  unRegisterNotification();
}

template <class Family>
std::shared_ptr<plat::WebView> WebNavigationBarDecorator<Family>::webView() const {
  const auto controller = this->controller();
  return controller ? controller->webView() : nullptr;
}

template <class Family>
double WebNavigationBarDecorator<Family>::controllerWidth() const {
  const auto controller = this->controller();
  return controller ? controller->view()->bounds().width() : 0;
}

template <class Family>
double WebNavigationBarDecorator<Family>::topInset() const {
  const auto web = webView();
  return web && web->scrollView() ? web->scrollView()->contentInset().top : 0;
}

template <class Family>
std::optional<plat::Color> WebNavigationBarDecorator<Family>::windowTintColor() const {
  const auto controller = this->controller();
  if (!controller) return std::nullopt;
  if (const auto navigation = controller->navigationController(); navigation && navigation->isViewLoaded())
    if (const auto* window = navigation->view()->window()) return window->tintColor();
  if (controller->isViewLoaded())
    if (const auto* window = controller->view()->window()) return window->tintColor();
  return std::nullopt;
}

template <class Family>
void WebNavigationBarDecorator<Family>::setup() {
  showLoadingBar_ = true;
  showPageTitles_ = true;
  Family::setup();
}

template <class Family>
void WebNavigationBarDecorator<Family>::loadView() {
  const auto controller = this->controller();
  if (controller) {
    if constexpr (std::is_same_v<Family, KQPWebViewDecorator>)
      loadingBar_ =
          std::make_shared<KQPWebLoadingView>(plat::Rect{{0, topInset()}, {controllerWidth(), kBarHeight}});
    else if constexpr (std::is_same_v<Family, QYVWebViewDecorator>)
      loadingBar_ =
          std::make_shared<QYVWebLoadingView>(plat::Rect{{0, topInset()}, {controllerWidth(), kBarHeight}});
    else
      loadingBar_ = std::make_shared<QYVPluginLoadingView>(
          plat::Rect{{0, topInset()}, {controllerWidth(), kBarHeight}});
    loadingBar_->setAutoresizingMask(plat::kFlexibleWidth);
    if (loadingBarTintColor_) loadingBar_->setTintColor(loadingBarTintColor_);
    loadingBar_->setBackgroundColor(initialBarColor());
  }
  Family::loadView();
}

template <class Family>
void WebNavigationBarDecorator<Family>::viewDidLoad() {
  familyViewDidLoad();
  Family::viewDidLoad();
}

template <class Family>
void WebNavigationBarDecorator<Family>::registerNotification() {
  if (observing_) return;
  const std::weak_ptr<WebNavigationBarDecorator> weak =
      std::static_pointer_cast<WebNavigationBarDecorator>(this->shared_from_this());
  historyObserver_ = plat::NotificationCenter::defaultCenter()->addObserver(
      plat::kWebHistoryItemChangedNotification, [weak](const plat::Notification& notification) {
        if (auto self = weak.lock()) self->webViewHistoryDidChange(notification);
      });
  observing_ = true;
}

template <class Family>
void WebNavigationBarDecorator<Family>::unRegisterNotification() {
  if (!observing_) return;
  plat::NotificationCenter::defaultCenter()->removeObserver(historyObserver_);
  observing_ = false;
}

template <class Family>
void WebNavigationBarDecorator<Family>::webViewHistoryDidChange(const plat::Notification& /*notification*/) {
  changeTitle();
  if (rebuildsItemsOnHistoryChange()) setupNavigationBarItems();
}

template <class Family>
void WebNavigationBarDecorator<Family>::viewWillAppear(bool animated) {
  setupNavigationBarItems();
  if (isFinishLoad_) changeTitle();
  Family::viewWillAppear(animated);
}

template <class Family>
void WebNavigationBarDecorator<Family>::willAnimateRotationToInterfaceOrientation(long orientation,
                                                                                  double duration) {
  if (handlesRotation() && loadingBar_) {
    auto frame = loadingBar_->frame();
    frame.origin.x = loadingProgress_ * controllerWidth() - frame.width();
    frame.origin.y = topInset();
    loadingBar_->setFrame(frame);
  }
  Family::willAnimateRotationToInterfaceOrientation(orientation, duration);
}

template <class Family>
bool WebNavigationBarDecorator<Family>::shouldStartLoadWithRequest(plat::WebView& webView,
                                                                   const plat::URLRequest& request,
                                                                   long navigationType) {
  const auto controller = this->controller();
  if (controller && controller->requestLoadFinish(request.url)) {
    finishLoadProgress();
    return false;
  }
  setActionButtonEnableStatus(false);
  if (controller && controller->isFragementJumpWithRequest(
                        webView, request, static_cast<plat::WebViewNavigationType>(navigationType)))
    resetLoadProgress();
  return Family::shouldStartLoadWithRequest(webView, request, navigationType);
}

template <class Family>
void WebNavigationBarDecorator<Family>::webViewDidStartLoad(plat::WebView& webView) {
  setActionButtonEnableStatus(false);
  isFinishLoad_ = false;
  ++loadingCount_;
  maxLoadCount_ = std::max(maxLoadCount_, loadingCount_);
  startLoadProgress();
  Family::webViewDidStartLoad(webView);
}

template <class Family>
void WebNavigationBarDecorator<Family>::webViewDidFinishLoad(plat::WebView& webView) {
  setActionButtonEnableStatus(true);
  isFinishLoad_ = true;
  handleLoadRequestCompletion();
  Family::webViewDidFinishLoad(webView);
  if constexpr (std::is_same_v<Family, QYVPluginDecorator>) setupNavigationBarItems();
}

template <class Family>
void WebNavigationBarDecorator<Family>::didFailLoadWithError(plat::WebView& webView,
                                                             const plat::Error& error) {
  if (error.code == -999) return;  // a cancelled load changes nothing
  if (loadingBar_) loadingBar_->setAlpha(0);
  setActionButtonEnableStatus(false);
  handleLoadRequestCompletion();
  Family::didFailLoadWithError(webView, error);
  if constexpr (std::is_same_v<Family, QYVPluginDecorator>) setupNavigationBarItems();
}

template <class Family>
void WebNavigationBarDecorator<Family>::handleLoadRequestCompletion() {
  --loadingCount_;
  incrementLoadProgress();
  const auto web = webView();
  if (!web) return;
  const std::string state = web->stringByEvaluatingJavaScriptFromString(kKQPDocumentReadyState);
  if (state == "interactive") {
    interactive_ = true;
    changeTitle();
  }
  if (state == "complete") {
    const auto controller = this->controller();
    if (controller && !controller->url().empty() && controller->url() == web->request().url)
      finishLoadProgress();
  }
  afterLoadCompletion(state == "interactive");
}

template <class Family>
void WebNavigationBarDecorator<Family>::resetLoadProgress() {
  loadingCount_ = 0;
  maxLoadCount_ = 0;
  interactive_ = false;
  loadingProgress_ = 0;
  setLoadingProgress(0);
}

template <class Family>
void WebNavigationBarDecorator<Family>::startLoadProgress() {
  const auto web = webView();
  if (!web || !web->isLoading() || loadingProgress_ >= 0.1) return;
  const auto controller = this->controller();
  if (loadingBar_ && controller) {
    const double width = controllerWidth();
    loadingBar_->setFrame(plat::Rect{{-width, topInset()}, {width, loadingBar_->frame().height()}});
    loadingBar_->setAlpha(1);
    if (showLoadingBar_) placeLoadingBar();
  }
  setLoadingProgress(0.1);
}

template <class Family>
void WebNavigationBarDecorator<Family>::incrementLoadProgress() {
  if (maxLoadCount_ == 0) return;  // a completion after a reset without a new start
  const float progress = static_cast<float>(loadingProgress_);
  const float maxProgress = interactive_ ? 0.9f : 0.5f;
  const float ratio = static_cast<float>(loadingCount_) / static_cast<float>(maxLoadCount_);
  const float next = std::min(maxProgress, progress + (maxProgress - progress) * ratio);
  setLoadingProgress(next);
}

template <class Family>
void WebNavigationBarDecorator<Family>::finishLoadProgress() {
  setLoadingProgress(1);
  changeTitle();
}

template <class Family>
void WebNavigationBarDecorator<Family>::setLoadingProgress(double progress) {
  if (!(progress == 0 || progress > loadingProgress_)) return;
  loadingProgress_ = progress;
  if (!showLoadingBar_ || !loadingBar_) return;
  const std::weak_ptr<WebNavigationBarDecorator> weak =
      std::static_pointer_cast<WebNavigationBarDecorator>(this->shared_from_this());
  const double width = controllerWidth();
  const auto bar = loadingBar_;
  plat::View::animate(
      kBarAnimationSeconds, 0, plat::kAnimationCurveEaseOut,
      [bar, progress, width] {
        auto frame = bar->frame();
        frame.origin.x = progress * width - frame.width();
        bar->setFrame(frame);
      },
      [weak, progress](bool) {
        auto self = weak.lock();
        if (!self || progress < 1 || !self->loadingBar_) return;
        const auto fading = self->loadingBar_;
        plat::View::animate(kBarAnimationSeconds, [fading] { fading->setAlpha(0); });
      });
}

template <class Family>
void WebNavigationBarDecorator<Family>::setLoadingBarTintColor(std::optional<plat::Color> color) {
  if (color == loadingBarTintColor_) return;
  loadingBarTintColor_ = std::move(color);
  if (!loadingBar_) return;
  loadingBar_->setBackgroundColor(loadingBarTintColor_);
  loadingBar_->setTintColor(loadingBarTintColor_);
}

template <class Family>
void WebNavigationBarDecorator<Family>::setActionButtonEnableStatus(bool enabled) {
  if (enabled == actionButtonEnabled_) return;
  actionButtonEnabled_ = enabled;
  setupNavigationBarItems();
}

template <class Family>
void WebNavigationBarDecorator<Family>::assignTitle() {
  const auto controller = this->controller();
  if (!controller || !controller->isTopOfNavigation() || !showPageTitles_) return;
  controller->navigationItem().setTitle(controller->currentWebpageTitle());
}

template <class Family>
void WebNavigationBarDecorator<Family>::changeTitle() {
  const auto controller = this->controller();
  if (!controller || !controller->isTopOfNavigation() || !showPageTitles_) return;
  applyTitle();
}

template <class Family>
void WebNavigationBarDecorator<Family>::applyRightItems(const std::vector<plat::BarButtonItemPtr>& items) {
  if (auto controller = this->controller()) controller->navigationItem().setRightBarButtonItems(items);
}

template <class Family>
void WebNavigationBarDecorator<Family>::setupNavigationBarItems() {
  const auto controller = this->controller();
  if (!controller || !controller->isTopOfNavigation()) return;
  controller->navigationItem().setLeftBarButtonItems(leftBarItems());
  applyRightItems(rightBarItems());
}

template <class Family>
void WebNavigationBarDecorator<Family>::onClose() {
  const auto controller = this->controller();
  if (!controller) return;
  if (controller->beingPresentedModally()) {
    if (auto presenter = controller->presentingViewController()) presenter->dismissViewController(true);
    return;
  }
  if (auto navigation = controller->navigationController()) navigation->popViewController(true);
}

template class WebNavigationBarDecorator<KQPWebViewDecorator>;
template class WebNavigationBarDecorator<QYVWebViewDecorator>;
template class WebNavigationBarDecorator<QYVPluginDecorator>;
