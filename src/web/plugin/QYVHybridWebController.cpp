#include "web/plugin/QYVHybridWebController.h"

#include <algorithm>
#include <cctype>

#include "container/KQPPageUri.h"
#include "container/KQPPageWrapper.h"
#include "container/KQPWendel.h"
#include "foundation/ZXULog.h"
#include "platform/app/Application.h"
#include "platform/files/Bundle.h"
#include "platform/ui/Button.h"
#include "platform/ui/LocalizedStrings.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/ScrollView.h"
#include "uikit/QYVPullToRefresh.h"
#include "web/plugin/QYVHybridWebControllerService.h"

namespace {

std::string lower(std::string text) {
  std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
  return text;
}

bool startsWith(const std::string& text, const char* prefix) {
  return text.rfind(prefix, 0) == 0;
}

}  // namespace

// --- the page global

void QYVHybridWebJSExportService::allowURLJump() {
  const std::weak_ptr<QYVPluginWebController> weak = webController();
  plat::DispatchQueue::main()->async([weak] {
    if (auto hybrid = std::dynamic_pointer_cast<QYVHybridWebController>(weak.lock()))
      hybrid->setIsAllowURLJump(true);
  });
}

void QYVHybridWebJSExportService::execute(const std::string& json, const std::string& successName,
                                          const std::string& failureName) {
  const auto controller = webController();
  if (!controller) return;
  plat::DispatchQueue::global()->async([controller, json, successName, failureName] {
    const auto request = QYVHybridWebControllerService::parseRequestDescription(json);
    plat::Error error;
    const plat::Value answer =
        QYVHybridWebControllerService::execute(request.url, request.params, request.method, &error);
    const bool failed = error.code != 0 || !error.domain.empty();
    const plat::Value failure =
        failed ? QYVHybridWebControllerService::failureDictionary(error) : plat::Value();
    plat::DispatchQueue::main()->async([controller, failed, answer, failure, successName, failureName] {
      if (!controller->context()) return;
      if (failed) {
        controller->JSExportWithObject(plat::Value::dictionary({{"name", failureName}, {"param", failure}}));
      } else {
        controller->JSExportWithObject(plat::Value::dictionary({{"name", successName}, {"param", answer}}));
      }
    });
  });
}

std::vector<std::string> QYVHybridWebJSExportService::scriptMethodNames() const {
  auto names = QYVPluginWebJSExportService::scriptMethodNames();
  names.push_back("allowURLJump");
  names.push_back("execute");
  return names;
}

plat::Value QYVHybridWebJSExportService::callScriptMethod(plat::ScriptContext& context,
                                                          const std::string& method,
                                                          const std::vector<plat::Value>& arguments) {
  const auto text = [&arguments](std::size_t i) {
    return i < arguments.size() ? arguments[i].stringValue() : "";
  };
  if (method == "allowURLJump") {
    allowURLJump();
    return {};
  }
  if (method == "execute") {
    execute(text(0), text(1), text(2));
    return {};
  }
  return QYVPluginWebJSExportService::callScriptMethod(context, method, arguments);
}

// --- the command plug-in

void QYVCommonServicePlugin::pluginInitialize() {
  registerCommand(kCommand,
                  [this](const plat::InvokedPluginCommand& command) { commonServicePlugin(command); });
}

void QYVCommonServicePlugin::commonServicePlugin(const plat::InvokedPluginCommand& command) {
  const auto controller = viewController();
  ZXU_LOG_INFO("commonServicePlugin");
  ZXU_LOG_INFO("controller class:{}", controller ? controller->className() : "(none)");
  const std::weak_ptr<QYVHybridWebController> hybrid =
      std::dynamic_pointer_cast<QYVHybridWebController>(controller);
  if (hybrid.expired()) return;
  const plat::Value arguments = command.arguments;
  plat::DispatchQueue::main()->async([hybrid, arguments] {
    if (auto self = hybrid.lock()) self->commonServicePluginDispatcher(arguments);
  });
}

// --- the controller

std::shared_ptr<QYVHybridWebController> QYVHybridWebController::create() {
  return make<QYVHybridWebController>();
}

void QYVHybridWebController::initialize() {
  QYVPluginWebController::initialize();
  isAddRefresh_ = false;
  isNeedNotifyH5_ = false;
  auto service = std::make_shared<QYVHybridWebJSExportService>();
  service->setWebController(std::static_pointer_cast<QYVPluginWebController>(shared_from_this()));
  setJSExportService(service);
  runtime()->registerPlugin(QYVCommonServicePlugin::kService,
                            [] { return std::make_shared<QYVCommonServicePlugin>(); });
}

QYVHybridWebController::~QYVHybridWebController() {
  mLoadingDecorator_.reset();
  mPJumpDecorator_.reset();
  mCloseCurrViewDecorator_.reset();
  mMenuDecorator_.reset();
  mDatePickerDecorator_.reset();
  parentHWebVC_.reset();
}

std::string QYVHybridWebLogic::resourceBundle() {
  return plat::Bundle::mainSubBundlePathOnce(kBundleName);
}

std::shared_ptr<QYVHybridWebController> QYVHybridWebController::createPageJumpWebController() {
  return create();
}

void QYVHybridWebController::viewDidLoad() {
  QYVPluginWebController::viewDidLoad();
  const auto web = webView();
  web->dataDetectorTypes = 0;
  navigationBarDecorator()->setShowActionButton(false);
  const auto scroll = web->scrollView();
  scroll->setBounces(false);
  initcommonServiceDecorator();
  view()->setBackgroundColor(plat::Color::whiteColor());
  scroll->setShowsVerticalScrollIndicator(false);
  scroll->setAutoresizingMask(view()->autoresizingMask());
  if (isAddRefresh_) addRefreshControl();
}

void QYVHybridWebController::initcommonServiceDecorator() {
  const auto self = std::static_pointer_cast<QYVHybridWebController>(shared_from_this());
  const auto web = webView();
  const auto prepare = [&](auto& decorator) {
    using T = typename std::decay_t<decltype(decorator)>::element_type;
    if (decorator) return;
    decorator = std::make_shared<T>();
    decorator->setViewController(self);
    decorator->setWebView(web);
  };
  prepare(mLoadingDecorator_);
  prepare(mPJumpDecorator_);
  prepare(mCloseCurrViewDecorator_);
}

void QYVHybridWebController::createMenuDecorator() {
  if (mMenuDecorator_) return;
  mMenuDecorator_ = std::make_shared<QYVMenuDecorator>();
  mMenuDecorator_->setViewController(std::static_pointer_cast<QYVHybridWebController>(shared_from_this()));
  mMenuDecorator_->setWebView(webView());
}

void QYVHybridWebController::createDatePickerDecorator() {
  if (mDatePickerDecorator_) return;
  mDatePickerDecorator_ = std::make_shared<QYVDatePickerDecorator>();
  mDatePickerDecorator_->setViewController(
      std::static_pointer_cast<QYVHybridWebController>(shared_from_this()));
  mDatePickerDecorator_->setWebView(webView());
}

void QYVHybridWebController::viewDidAppear(bool animated) {
  QYVPluginWebController::viewDidAppear(animated);
  viewDidAppeared_ = true;
  callJSFuncWhenViewAppear();
  isNeedNotifyH5_ = false;
}

void QYVHybridWebController::viewDidDisappear(bool animated) {
  QYVPluginWebController::viewDidDisappear(animated);
  isNeedNotifyH5_ = true;
}

void QYVHybridWebController::webViewDidStartLoad(plat::WebView& webView) {
  QYVPluginWebController::webViewDidStartLoad(webView);
  QYVLoadingDecorator::startLoading(view());
}

void QYVHybridWebController::webViewDidFinishLoad(plat::WebView& webView) {
  QYVPluginWebController::webViewDidFinishLoad(webView);
  webViewDidStarted_ = true;
  if (!hasCallJsFuncWhenViewWillAppear_) callJSFuncWhenViewAppear();
}

void QYVHybridWebController::callJSFuncWhenViewAppear() {
  if (!webViewDidStarted_ || !viewDidAppeared_) return;
  if (const auto& page = context()) {
    if (jsFunc_ && !jsFunc_->empty() && jsFuncParam_)
      page->callFunction(*jsFunc_, {plat::Value(*jsFuncParam_)});
    if (jsFinishFunc_ && !jsFinishFunc_->empty() && jsFinishFuncParam_)
      page->callFunction(*jsFinishFunc_, {plat::Value(*jsFinishFuncParam_)});
    jsFunc_.reset();
    jsFinishFunc_.reset();
    hasCallJsFuncWhenViewWillAppear_ = true;
  }
  if (isNeedNotifyH5_) pluginEvalJs(kWillUpdateScript);
}

bool QYVHybridWebController::routeJump(plat::WebView& webView, const plat::URLRequest& request) {
  if (!isAllowURLJump_ || wwwFolderName().empty()) return false;
  // Only the app's own hybrid pages may hand addresses to the container.
  if (!runtime()->isStartFolderURL(webView.request().url)) return false;
  const std::string address = lower(request.url);
  const plat::Value caller =
      plat::Value::dictionary({{kSourceControllerKey, plat::Value(shared_from_this())}});
  if (startsWith(address, "http")) {
    // Schemes are case-insensitive, the container's page addresses are not: "HTTP://" would be
    // refused there after the web view had been told not to load it.
    const auto colon = request.url.find(':');
    const std::string url = colon == std::string::npos
                                ? request.url
                                : lower(request.url.substr(0, colon)) + request.url.substr(colon);
    KQPWendel::instance()->goPage(caller, url);
    return true;
  }
  if (startsWith(address, "ftp") || startsWith(address, "mailto")) {
    // The container opens only its own and web pages; these belong to the system's handlers.
    plat::Application::shared().openURL(request.url);
    return true;
  }
  if (startsWith(address, "cmp")) {
    const auto wrapper = KQPWendel::instance()->getPage(KQPPageUri::pageURIWithURL(request.url));
    const auto page = wrapper ? wrapper->getController() : nullptr;
    if (page) page->setHidesBottomBarWhenPushed(true);
    if (page && navigationController()) {
      navigationController()->pushViewController(page, true);
      return true;
    }
  }
  return false;
}

bool QYVHybridWebController::shouldStartLoadWithRequest(plat::WebView& webView,
                                                        const plat::URLRequest& request,
                                                        plat::WebViewNavigationType type) {
  if (request.url.find(kNoticeDetailPage) != std::string::npos)
    ZXU_LOG_INFO("通知公告详情URL:{}", request.url.substr(0, request.url.find('?')));
  if (routeJump(webView, request)) return false;
  return QYVPluginWebController::shouldStartLoadWithRequest(webView, request, type);
}

void QYVHybridWebController::commonServicePluginDispatcher(const plat::Value& arguments) {
  const std::string key = arguments.isArray() && arguments.size() >= 1 ? arguments[0].stringValue() : "";
  const plat::Value param = arguments.isArray() && arguments.size() >= 2 ? arguments[1] : plat::Value();
  // Parameters carry page data: only the action is logged.
  ZXU_LOG_INFO("-START- {} \r\n", "commonServicePluginDispatcher:");
  ZXU_LOG_INFO("CMD_Event :: (Key,param)=({},{})", key, param.isNull() ? "(null)" : "(given)");
  commonServicePluginDispatcher(key, param);
  ZXU_LOG_INFO("-END- {} \r\n", "commonServicePluginDispatcher:");
}

void QYVHybridWebController::commonServicePluginDispatcher(const std::string& key, const plat::Value& param) {
  // The action decorators come with the view; an action before it finds them made.
  initcommonServiceDecorator();
  const std::weak_ptr<QYVHybridWebController> weak =
      std::static_pointer_cast<QYVHybridWebController>(shared_from_this());
  if (key == "action_skipTo") {
    mPJumpDecorator_->jumpToPage(QYVPageJumpEntity(param));
  } else if (key == "action_closeCurrView") {
    mCloseCurrViewDecorator_->closeCurrView(QYVCloseCurrViewEntity(param));
  } else if (key == "action_menu") {
    createMenuDecorator();
    mMenuDecorator_->showWithJsonData(param, [weak](const QYVMenuEntity& entry) {
      const auto self = weak.lock();
      if (!self) return;
      QYVPageJumpEntity jump;
      jump.url = entry.url;
      jump.page = entry.params;
      jump.isAddRefresh = entry.isAddRefresh;
      self->mPJumpDecorator_->jumpToPage(jump);
    });
  } else if (key == "action_finishLoad") {
    QYVLoadingDecorator::finishLoading(view());
  } else if (key == "action_donePulldown") {
    endRefreshing();
  } else if (key == "action_donePullup") {
    endLoadMore();
  } else if (key == "action_datetime") {
    createDatePickerDecorator();
    mDatePickerDecorator_->showWithDate(param.stringValue(), [](std::int64_t) {});
  } else if (key == "action_addRefresh") {
    addRefreshControl();
  } else if (key == "action_toast") {
    QYVLoadingDecorator::showShortToast(QYVToastEntity(param), view());
  } else if (key == "action_allowURLJump") {
    isAllowURLJump_ = true;
  } else if (key == "action_setRefreshTime") {
    if (param.isString() && mPullToRefreshView_) mPullToRefreshView_->setTimeStr(*param.asString());
  }
}

void QYVHybridWebController::addRefreshControl() {
  const auto scroll = webView()->scrollView();
  scroll->setBounces(true);
  mPullToRefreshView_ = QYVHPullToRefreshView::create();
  const std::string bundle = QYVHybridWebLogic::resourceBundle();
  mPullToRefreshView_->setPullReleaseStr(
      plat::LocalizedStrings::lookup("QYVHybridWeb_PullRelease", "Localizable", bundle, ""));
  mPullToRefreshView_->setPullDownStr(
      plat::LocalizedStrings::lookup("QYVHybridWeb_PullDown", "Localizable", bundle, ""));
  const std::weak_ptr<QYVHybridWebController> weak =
      std::static_pointer_cast<QYVHybridWebController>(shared_from_this());
  const auto refresh = QYV_addPullToRefreshWithActionHandler(*scroll, [weak](QYVRefreshControl&) {
    if (auto self = weak.lock()) self->mLoadingDecorator_->callJsFunc(kPullDownScript);
  });
  if (refresh) refresh->setContainView(mPullToRefreshView_);
  QYV_addPullToLoadMoreWithActionHandler(*scroll, [weak](QYVRefreshControl&) {
    if (auto self = weak.lock()) self->mLoadingDecorator_->callJsFunc(kPullUpScript);
  });
  pluginEvalJs(kStartPullDownScript);
}

void QYVHybridWebController::endRefreshing() {
  QYV_endRefreshing(*webView()->scrollView());
  pluginEvalJs(kStartPullDownScript);
}

void QYVHybridWebController::endLoadMore() {
  const auto scroll = webView()->scrollView();
  QYV_endLoadMore(*scroll);
  // Bring the newly loaded part into view: a screenful further down, less a margin.
  const auto frame = scroll->frame();
  const double y = scroll->contentOffset().y + frame.size.height - 30;
  scroll->scrollRectToVisible(plat::Rect{{0, std::max(0.0, y)}, {frame.size.width, frame.size.height}}, true);
}

void QYVHybridWebController::chageCurrWebUrl(const std::string& url) {
  const auto web = webView();
  web->stopLoading();
  plat::URLRequest request(url);
  request.timeoutInterval = 6;
  web->loadRequest(request);
  setStartPage(url);
}

void QYVHybridWebController::addDebugBtn() {
  auto button = plat::Button::withType(plat::Button::Type::Custom);
  const auto bounds = view()->bounds();
  button->setFrame(plat::Rect{{(bounds.size.width - 100) / 2, (bounds.size.height - 45) / 2}, {100, 45}});
  button->setBackgroundColor(plat::Color::grayColor());
  button->setTitle("Clear");
  const std::weak_ptr<QYVHybridWebController> weak =
      std::static_pointer_cast<QYVHybridWebController>(shared_from_this());
  button->addTarget(
      [weak](plat::Control&) {
        if (auto self = weak.lock()) self->clearCache();
      },
      plat::kTouchUpInside);
  view()->addSubview(button);
}

void QYVHybridWebController::clearCache() {
  webView()->reload();
}
