/*
 * Shows a web page inside a plug-in runtime and gives its script a global object for user, network
 * and photo data and for closing the screen. initialize() wires the runtime, the navigation bar
 * decorator and the export service; loadView() places the web view and viewDidLoad() starts the
 * start page. The web view's callbacks then pass through the decorator, while
 * attachScriptContext() installs the export in documents whose address KQPWebTrust accepts.
 * Results for the page go over the main queue to JSExportWithObject(), which needs the context
 * attached before. url_ keeps the last admitted address for the refresh overlay's reload.
 */
#include "web/plugin/QYVPluginWebController.h"

#include <array>

#include "container/KQPWendel.h"
#include "contentservice/CSDentry.h"
#include "foundation/ZXULog.h"
#include "net/dns/ZXUDNSRequestSerializer.h"
#include "platform/notify/Reachability.h"
#include "platform/ui/LocalizedStrings.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/NavigationItem.h"
#include "usercenter/sdk/UCCurrentUser.h"
#include "usercenter/sdk/UCDelegateObject.h"
#include "usercenter/sdk/UCEUserAvtarManager.h"
#include "usercenter/sdk/UCManager.h"
#include "usercenter/sdk/UCOrgNode.h"
#include "usercenter/sdk/UCOrganization.h"
#include "usercenter/sdk/UCRole.h"
#include "usercenter/sdk/UCUser.h"
#include "web/decorators/KQPWebComponentResources.h"
#include "web/kit/KQPWebTrust.h"
#include "web/plugin/QYVDeviceApi.h"

namespace {

// Calls a page function on the page's next turn. Defined once per context, out of the page's
// enumerable globals.
constexpr const char* kCallLaterName = "__QYVPluginCallLater";
// The helper throws when the name is no function, so a misspelled callback shows up in the
// exception handler's log. The zero timeout lets callFunction() return before the page function
// runs. The property must stay configurable: attachScriptContext() can evaluate this script twice
// on one context, and redefining a fixed property would throw.
constexpr const char* kCallLaterScript =
    "Object.defineProperty(this, '__QYVPluginCallLater', {value: function (name, arg) {"
    " var f = this[name]; if (typeof f !== 'function') throw new ReferenceError(name + ' is not a function');"
    " setTimeout(f, 0, arg); }, enumerable: false, configurable: true});";

// A page may call with fewer arguments than a method takes: a missing text reads as empty, and a
// missing number, below, as 0.
std::string textArgument(const std::vector<plat::Value>& arguments, std::size_t index) {
  return index < arguments.size() ? arguments[index].stringValue() : std::string();
}
std::int64_t numberArgument(const std::vector<plat::Value>& arguments, std::size_t index) {
  return index < arguments.size() ? arguments[index].integerValue() : 0;
}

}  // namespace

// --- the export service

std::uint64_t QYVPluginWebJSExportService::getCurrentUserUid() {
  // 0 stands for "no user" in all cases: not signed in, no current user, or a current user without
  // user data. currentUserInfo() relies on it.
  if (!UCManager::isAuthenticated()) return 0;
  const auto current = UCManager::getCurrentUser();
  const auto user = current ? current->user() : nullptr;
  return user ? user->uid() : 0;
}

std::string QYVPluginWebJSExportService::getUserUid() const {
  // As text the id keeps all its digits, whereas a script number is exact only up to 2^53. Without
  // a user the page gets "0", not an empty text.
  return std::to_string(getCurrentUserUid());
}

bool QYVPluginWebJSExportService::isGuest() const {
  return !UCManager::isAuthenticated();
}

bool QYVPluginWebJSExportService::getNetworkAvaible() const {
  return plat::Reachability::shared()->isReachable();
}

void QYVPluginWebJSExportService::closeWebView() {
  // Held weakly, so a queued close does not keep the controller alive; if it is gone by then,
  // nothing is closed.
  const std::weak_ptr<QYVPluginWebController> weak = webController_;
  plat::DispatchQueue::main()->async([weak] {
    const auto controller = weak.lock();
    if (!controller) return;
    // A modal screen has to be dismissed by its presenter, a pushed one popped from its navigation
    // stack. With neither a presenter nor a navigation controller the call has no effect.
    if (controller->beingPresentedModally()) {
      if (auto presenter = controller->presentingViewController()) presenter->dismissViewController(true);
    } else if (auto navigation = controller->navigationController()) {
      navigation->popViewController(true);
    }
  });
}

// The characters are tested first because the host is pasted into an address for isServiceHost().
// Otherwise "a.com/x" would be judged as host "a.com" while the whole text went on to the
// serializer.
void QYVPluginWebJSExportService::addDNSOptimizeURL(const std::string& host) {
  // DNS handling is app-wide: a page may only name hosts the app already talks to.
  if (host.empty() || host.find_first_of("/?#@ ") != std::string::npos ||
      !UCDelegateObject::singleton()->isServiceHost("https://" + host + "/")) {
    ZXU_LOG_WARN("addDNSOptimizeURL refused for a host that is not a service host");
    return;
  }
  plat::DispatchQueue::main()->async([host] { ZXUDNSRequestSerializer::addDNSOptimizeURL(host); });
}

// Blank user fields don't make this fail; a null result means that there is no user, which
// getUserInfo() turns into the failure call.
plat::Value QYVPluginWebJSExportService::currentUserInfo() {
  const std::uint64_t uid = getCurrentUserUid();
  if (uid == 0) return {};
  // This is a second lookup after the one for the uid, and the session may have changed in
  // between. Hence the null checks: each key is still set, with an empty text, 0 or an empty list
  // as its fallback.
  const auto current = UCManager::getCurrentUser();
  const auto user = current ? current->user() : nullptr;
  plat::Value info = plat::Value::dictionary();
  info["user_id"] = plat::Value(static_cast<unsigned long long>(uid));
  info["user_name"] = user ? user->userName() : std::string();
  info["nick_name"] = user ? user->nickName() : std::string();
  const auto node = user ? user->getOrgNode() : nullptr;
  const auto organization = user ? user->getOrganization() : nullptr;
  info["org_id"] = plat::Value(static_cast<unsigned long long>(node ? node->orgId : 0));
  info["org_name"] = organization ? organization->orgName : std::string();
  info["node_id"] = plat::Value(static_cast<unsigned long long>(node ? node->nodeId : 0));
  info["node_name"] = node ? node->nodeName : std::string();
  plat::Value roles = plat::Value(plat::Value::Array{});
  if (current)
    for (const auto& role : current->rolesArr())
      if (role) roles.push_back(role->JSONDictionary());
  info["roles"] = roles;
  // A page can read members of org_exinfo without testing it first, since anything but a
  // dictionary is replaced by an empty one.
  const plat::Value exInfo = user ? user->orgExInfo() : plat::Value();
  info["org_exinfo"] = exInfo.isDictionary() ? exInfo : plat::Value::dictionary();
  return info;
}

void QYVPluginWebJSExportService::getUserInfo(const std::string& successName,
                                              const std::string& failureName) {
  const auto controller = webController();
  if (!controller) return;
  // The lookup runs off the calling thread and holds the controller strongly until it ends. The
  // answer then returns to the main queue through JSExportOnMainThreadWithFuncName(), so the page
  // must not expect it before getUserInfo() returns.
  plat::DispatchQueue::global()->async([controller, successName, failureName] {
    const plat::Value info = currentUserInfo();
    if (info.isNull()) {
      controller->JSExportOnMainThreadWithFuncName(failureName, plat::Value(kUserInfoFailure));
      return;
    }
    if (info.toJSON().empty()) return;
    controller->JSExportOnMainThreadWithFuncName(successName, info);
  });
}

std::int64_t QYVPluginWebJSExportService::roundedSize(std::int64_t size) {
  if (size < 1) return 0;
  // The first step that is large enough wins, so the list must stay ascending. 80 stays 80 and 100
  // becomes 120, while 961 fits no step and gives 0, the same as a size below 1.
  for (const std::int64_t step : std::array<std::int64_t, 8>{80, 120, 160, 240, 320, 480, 640, 960})
    if (size <= step) return step;
  return 0;
}

std::string QYVPluginWebJSExportService::getUserAvatarURLString(std::int64_t uid, std::int64_t size) const {
  // Rounding comes before the cast, so a negative size arrives as 0 instead of wrapping to a huge
  // unsigned value.
  return UCEUserAvtarManager::getAvatarURLWithUid(static_cast<std::uint64_t>(uid),
                                                  static_cast<std::uint64_t>(roundedSize(size)))
      .value_or("");
}

std::string QYVPluginWebJSExportService::getPhotoURLString(const std::string& dentryId,
                                                           std::int64_t size) const {
  return CSDentry::getDownURLWithSession("", dentryId, "", roundedSize(size)).value_or("");
}

std::string QYVPluginWebJSExportService::getPhotoURLStringArray(const std::string& json) const {
  plat::Error error;
  const plat::Value parsed = plat::Value::fromJSON(json, &error);
  // Text that is not a JSON list gives an empty text, which a page can tell from the JSON list it
  // gets otherwise, even when that list has no entries.
  if (parsed.isNull() || !parsed.isArray()) return {};
  plat::Value answer = plat::Value(plat::Value::Array{});
  for (const auto& element : parsed.arrayItems()) {
    const std::string* dentryId = element["dentryId"].asString();
    // Entries without an id, and below those without an address, are left out. The answer can be
    // shorter than the request, so a page has to match by dentryId and not by position. For
    // [{"dentryId":"a","size":100}] the address is asked for at size 120.
    if (!dentryId || dentryId->empty()) continue;
    const std::string url = getPhotoURLString(*dentryId, element["size"].integerValue());
    if (url.empty()) continue;
    answer.push_back(plat::Value::dictionary({{"dentryId", *dentryId}, {"url", url}}));
  }
  return answer.toJSON();
}

std::vector<std::string> QYVPluginWebJSExportService::scriptMethodNames() const {
  // These names and the branches of callScriptMethod() must be changed together: a name listed
  // here without a branch there would answer with an empty value.
  return {"getUserUid",
          "isGuest",
          "getNetworkAvaible",
          "closeWebView",
          "addDNSOptimizeURL",
          "getUserInfo",
          "getUserAvatarURLString",
          "getPhotoURLString",
          "getPhotoURLStringArray"};
}

// Maps the script's call to the method of the same name. Methods without a result, and names that
// match no branch, fall through to the empty value at the end.
plat::Value QYVPluginWebJSExportService::callScriptMethod(plat::ScriptContext&, const std::string& method,
                                                          const std::vector<plat::Value>& arguments) {
  if (method == "getUserUid") return getUserUid();
  if (method == "isGuest") return isGuest();
  if (method == "getNetworkAvaible") return getNetworkAvaible();
  if (method == "closeWebView") {
    closeWebView();
  } else if (method == "addDNSOptimizeURL") {
    addDNSOptimizeURL(textArgument(arguments, 0));
  } else if (method == "getUserInfo") {
    getUserInfo(textArgument(arguments, 0), textArgument(arguments, 1));
  } else if (method == "getUserAvatarURLString") {
    return getUserAvatarURLString(numberArgument(arguments, 0), numberArgument(arguments, 1));
  } else if (method == "getPhotoURLString") {
    return getPhotoURLString(textArgument(arguments, 0), numberArgument(arguments, 1));
  } else if (method == "getPhotoURLStringArray") {
    return getPhotoURLStringArray(textArgument(arguments, 0));
  }
  return {};
}

// --- the controller

std::shared_ptr<QYVPluginWebController> QYVPluginWebController::create() {
  return make<QYVPluginWebController>();
}

// This work can't move into the constructor: shared_from_this() needs an object that a shared_ptr
// already owns. The folder name is set here, ahead of viewDidLoad(), which asks the runtime for
// the start page.
void QYVPluginWebController::initialize() {
  const auto self = std::static_pointer_cast<QYVPluginWebController>(shared_from_this());
  runtime_ = plat::PluginRuntime::create(self);
  runtime_->setWwwFolderName(kStartPageFolder);
  navigationBarDecorator_ = std::make_shared<QYVPluginNavigationBarDecorator>();
  navigationBarDecorator_->setShowActionButton(true);
  navigationBarDecorator_->setController(self);
  setDecoratorController(navigationBarDecorator_);
  JSExportService_ = std::make_shared<QYVPluginWebJSExportService>();
  JSExportService_->setWebController(self);
  serviceQueue_ = plat::DispatchQueue::serial(kServiceQueueLabel);
  runtime_->registerPlugin(kDeviceApiService, [] { return std::make_shared<QYVDeviceApi>(); });
}

QYVPluginWebController::~QYVPluginWebController() {
  setDecoratorController(nullptr);
}

// Passes this controller as the delegate on each call. Because of shared_from_this() it must not
// be called from a constructor or destructor.
std::shared_ptr<plat::WebView> QYVPluginWebController::webView() {
  return runtime_->webView(std::dynamic_pointer_cast<plat::WebViewDelegate>(shared_from_this()));
}

void QYVPluginWebController::loadView() {
  plat::ViewController::loadView();
  const auto web = webView();
  web->setFrame(view()->bounds());
  view()->addSubview(web);
  // The decorator is set up last, when the web view already has its frame and its place in the
  // view.
  if (auto head = decoratorController()) {
    head->setup();
    head->loadView();
  }
}

void QYVPluginWebController::viewDidLoad() {
  // url_ is what the refresh overlay loads again, so it is set before the load starts. Without a
  // start page it stays empty, and the overlay's action then only stops loading.
  url_.clear();
  if (!startPage().empty()) url_ = runtime_->startPageURL();
  if (pageTitle_ && !pageTitle_->empty()) {
    navigationBarDecorator_->setShowPageTitles(false);
    navigationItem().setTitle(*pageTitle_);
  }
  runtime_->loadStartPage();
  webView()->scalesPageToFit = true;
  if (auto head = decoratorController()) head->viewDidLoad();
}

void QYVPluginWebController::viewWillAppear(bool animated) {
  if (auto head = decoratorController()) head->viewWillAppear(animated);
}

void QYVPluginWebController::viewWillDisappear(bool animated) {
  if (auto head = decoratorController()) head->viewWillDisappear(animated);
}

void QYVPluginWebController::viewDidLayoutSubviews() {
  // The first layout pass creates the overlay if nothing has asked for it yet; later passes just
  // resize it.
  refreshOverlayView()->setFrame(view()->bounds());
}

std::shared_ptr<QYVPluginRefreshOverlayView> QYVPluginWebController::refreshOverlayView() {
  if (!refreshOverlayView_) {
    // The controller keeps the overlay, and the overlay keeps this callback, so a strong pointer
    // here would form a cycle and neither would be freed.
    const std::weak_ptr<QYVPluginWebController> weak =
        std::static_pointer_cast<QYVPluginWebController>(shared_from_this());
    refreshOverlayView_ = WebRefreshOverlayView::addHidden<QYVPluginRefreshOverlayView>(*view(), [weak] {
      const auto self = weak.lock();
      if (!self) return;
      const auto web = self->webView();
      web->stopLoading();
      if (!self->url_.empty()) web->loadRequest(plat::URLRequest(self->url_));
    });
  }
  return refreshOverlayView_;
}

// Runs for the first request and again after each finished load, replacing the context of the
// previous document. If the web view has none, context_ is null and JSExportWithObject() drops its
// calls.
void QYVPluginWebController::attachScriptContext(plat::WebView& webView) {
  context_ = webView.scriptContext();
  if (!context_) return;
  // Set ahead of the address test, so script errors are logged for documents that don't get the
  // export too. That test uses the document's own address because url_ may already name a page
  // that is still loading.
  context_->setExceptionHandler([](const std::string& exception) { ZXU_LOG_ERROR("{}", exception); });
  // The export hands out the user's identity: only the app's own documents and those of the
  // trusted hosts get it.
  if (!KQPWebTrust::isTrustedURL(context_->documentURL())) return;
  context_->setGlobal(kExportGlobal, JSExportService_);
  context_->evaluate(kCallLaterScript);
}

bool QYVPluginWebController::shouldStartLoadWithRequest(plat::WebView& webView,
                                                        const plat::URLRequest& request,
                                                        plat::WebViewNavigationType type) {
  // Attaches early for the first load only, so that the context needn't wait for
  // webViewDidFinishLoad(); once there is a context, it is renewed there.
  if (!context_) attachScriptContext(webView);
  if (auto head = decoratorController();
      head && !head->shouldStartLoadWithRequest(webView, request, static_cast<long>(type)))
    return false;
  // Reached only when the decorator has not refused the request, so a refused address never
  // becomes the one the overlay reloads.
  url_ = request.url;
  return true;
}

void QYVPluginWebController::webViewDidStartLoad(plat::WebView& webView) {
  if (auto head = decoratorController()) head->webViewDidStartLoad(webView);
}

void QYVPluginWebController::webViewDidFinishLoad(plat::WebView& webView) {
  // A finished load takes back the hint that an earlier failure may have left on the overlay.
  refreshOverlayView()->showHintMessageLabel(false);
  if (auto head = decoratorController()) head->webViewDidFinishLoad(webView);
  attachScriptContext(webView);
}

void QYVPluginWebController::didFailLoadWithError(plat::WebView& webView, const plat::Error& error) {
  // WebKit reports these two when a load was handed to a plug-in or stopped by a navigation
  // decision. They are no failure of the page, so neither the overlay nor the decorator hears of
  // them.
  if (error.domain == kWebKitErrorDomain && (error.code == kWebKitErrorPlugInWillHandleLoad ||
                                             error.code == kWebKitErrorFrameLoadInterruptedByPolicyChange))
    return;
  // A cancelled load, such as one stopped by the overlay's reload, shows no hint and is not
  // logged, but the decorator is still told that it ended.
  if (!isURLLoadingCacelledWithError(error)) {
    ZXU_LOG_ERROR("{} occur error:{} {}", "webView:didFailLoadWithError:", error.domain, error.code);
    refreshOverlayView()->showHintMessageLabel(true);
  }
  if (auto head = decoratorController()) head->didFailLoadWithError(webView, error);
}

std::string QYVPluginWebController::currentWebpageTitle() {
  // A title fixed by the opener wins over the document's own, which is otherwise read from the
  // page at each call.
  if (pageTitle_ && !pageTitle_->empty()) return *pageTitle_;
  return webView()->stringByEvaluatingJavaScriptFromString("document.title");
}

plat::Color QYVPluginWebController::webViewPageBackgroundColor() {
  return pageBackgroundColor(*webView());
}

void QYVPluginWebController::JSExportOnMainThreadWithFuncName(const std::string& name,
                                                              const plat::Value& param) {
  // An empty name means that the page gave no callback, and the result is dropped. A null
  // parameter becomes an empty text, so the page function doesn't receive null.
  if (name.empty()) return;
  plat::Value object =
      plat::Value::dictionary({{"name", name}, {"param", param.isNull() ? plat::Value("") : param}});
  const std::weak_ptr<QYVPluginWebController> weak =
      std::static_pointer_cast<QYVPluginWebController>(shared_from_this());
  // Can be called from any thread, as getUserInfo() does from a background queue: name and
  // parameter are copied into the block, and context_ is touched only when it runs on the main
  // queue.
  plat::DispatchQueue::main()->async([weak, object] {
    if (auto self = weak.lock()) self->JSExportWithObject(object);
  });
}

void QYVPluginWebController::JSExportWithObject(const plat::Value& object) {
  // The page's context belongs to the main thread: the calls are ordered by the main queue and
  // reach the page there (the page function itself runs on the page's next turn).
  if (!context_) return;
  context_->callFunction(kCallLaterName, {object["name"], object["param"]});
}

void QYVPluginWebController::WendelTriggerEventOnMainThreadWithName(const std::string& name,
                                                                    const plat::Value& param) {
  if (name.empty()) return;
  // Unlike the page calls above, a null parameter becomes an empty dictionary here. The event also
  // carries this controller as its source, taken strongly only once the block runs.
  const plat::Value parameter = param.isNull() ? plat::Value::dictionary() : param;
  const std::weak_ptr<QYVPluginWebController> weak =
      std::static_pointer_cast<QYVPluginWebController>(shared_from_this());
  plat::DispatchQueue::main()->async([weak, name, parameter] {
    const auto self = weak.lock();
    if (!self) return;
    KQPWendel::instance()->triggerEvent(plat::Value::dictionary({{kSourceControllerKey, plat::Value(self)}}),
                                        name, parameter);
  });
}

void QYVPluginWebController::pluginEvalJs(const std::string& script) {
  // This path uses the runtime's command delegate and not context_, so it does not depend on
  // attachScriptContext(). Without a delegate, or with an empty script, nothing is run.
  const auto delegate = commandDelegate();
  if (delegate && !script.empty()) delegate->evalJs(script);
}

std::string QYVPluginWebController::getLanguageName() const {
  const std::string path =
      plat::LocalizedStrings::pathForTable("Localizable", QYVPluginDeviceApiLogic::resourceBundle());
  // The language is the name of the folder that holds the table. For
  // "/app/en.lproj/Localizable.strings" the last slash is at 13 and the one before at 4, which
  // cuts out "en.lproj" and leaves "en". A slash at 0 is refused because there is no folder before
  // it.
  const auto last = path.rfind('/');
  if (path.empty() || last == std::string::npos || last == 0) return {};
  const auto before = path.rfind('/', last - 1);
  const std::string folder = path.substr(before == std::string::npos ? 0 : before + 1,
                                         last - (before == std::string::npos ? 0 : before + 1));
  const std::string suffix = ".lproj";
  // The length is tested first, since the subtraction in the comparison would wrap for a shorter
  // folder name. A folder without the suffix gives an empty language name.
  if (folder.size() <= suffix.size() ||
      folder.compare(folder.size() - suffix.size(), suffix.size(), suffix) != 0)
    return {};
  return folder.substr(0, folder.size() - suffix.size());
}
