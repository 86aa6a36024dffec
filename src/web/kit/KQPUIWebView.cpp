/*
 * Builds web views that carry the native bridge and tracks the live ones for the bridge-injecting
 * URL protocol. The factory registers a view with the manager, creates its bridge, installs the
 * script globals and applies settings; the destructor takes the view out again. The manager
 * registers the protocol with the first view and drops it with the last. When the protocol's
 * notification arrives, the manager injects the bridge into each live view on the main thread.
 */
#include "web/kit/KQPUIWebView.h"

#include <algorithm>

#include "foundation/ZXULog.h"
#include "platform/base/ResetRegistry.h"
#include "platform/dispatch/DispatchQueue.h"
#include "platform/web/ScriptContext.h"
#include "web/kit/KQPDefJsBridge.h"
#include "web/kit/KQPScriptObject.h"
#include "web/kit/KQPWebKitHelper.h"
#include "web/kit/KQPWebKitURLProtocol.h"
#include "web/kit/KQPWebSetting.h"

namespace {

struct ClassContexts {
  std::mutex mutex;
  std::map<std::string, std::shared_ptr<plat::Object>> objects;
};

ClassContexts& classContexts() {
  static ClassContexts c;
  plat::ResetRegistry::addOnce<&KQPUIWebView::resetClassContexts>();
  return c;
}

}  // namespace

std::shared_ptr<KQPUIWebView> KQPUIWebView::webviewWithContainer(
    const std::shared_ptr<KQPWebViewContainerProtocol>& container,
    std::shared_ptr<KQPJSAccessControlProtocol> accessControl,
    std::shared_ptr<KQPWebConfigManagerProtocol> webConfigManager) {
  // The view must be owned by a shared_ptr before setup runs: setup and registerContext call
  // shared_from_this, which throws when there is no owner, so this work cannot move into the
  // constructor.
  std::shared_ptr<KQPUIWebView> webView(new KQPUIWebView());
  KQPUIWebViewManager::sharedManager().addWebView(webView);
  webView->webConfigManager_ = std::move(webConfigManager);
  webView->defJsBridge_ = KQPDefJsBridge::bridgeWithContainer(container, std::move(accessControl));
  webView->defJsBridge_->setOwnWebView(webView);
  std::weak_ptr<KQPUIWebView> weak = webView;
  // Installed before injectJavascript, so the handler is already in place when the favicon script
  // is evaluated there.
  webView->setScriptExceptionHandler(
      [](const std::string& text) { ZXU_LOG_ERROR("page script exception: {}", text); });
  webView->injectJavascript();
  webView->setup();
  return webView;
}

KQPUIWebView::~KQPUIWebView() {
  KQPUIWebViewManager::sharedManager().removeWebView(this);
}

void KQPUIWebView::setup() {
  KQPWebSetting setting;
  onWebViewSettingInitial(setting);
  KQPUIWebViewUtil(std::static_pointer_cast<plat::WebView>(shared_from_this()))
      .applyDefaultWebSetting(setting);
  applyInjection();
}

void KQPUIWebView::onWebViewSettingInitial(KQPWebSetting& setting) {
  setting.scalesPageToFit = true;
  setting.dataDetectorTypes = 0;
}

std::shared_ptr<KQPBridge> KQPUIWebView::getJsBridge() {
  return defJsBridge_;
}

void KQPUIWebView::evaluateJavaScript(const std::string& script,
                                      std::function<void(const std::string&, const plat::Error&)> handler) {
  const std::string result = stringByEvaluatingJavaScriptFromString(script);
  // The handler runs before this method returns, and its error is default-constructed whatever the
  // script did.
  if (handler) handler(result, plat::Error());
}

void KQPUIWebView::registerContext(const std::shared_ptr<plat::Object>& object, const std::string& key) {
  if (!object || key.empty()) return;
  // The page source holds the view weakly, since a strong reference kept in the view's own script
  // context would keep the view alive. The address is read at each call, so it follows navigation.
  std::weak_ptr<KQPUIWebView> weak = std::static_pointer_cast<KQPUIWebView>(shared_from_this());
  auto page = [weak]() -> KQPScriptObject::Page {
    auto self = weak.lock();
    return self ? KQPScriptObject::Page{self->request().url, self->pluginId()} : KQPScriptObject::Page{};
  };
  scriptContext()->setGlobal(key, std::make_shared<KQPScriptObject>(object, page));
}

void KQPUIWebView::injectJavascript() {
  const auto context = scriptContext();
  context->setGlobal(KQPDefJsBridge::kGlobalName, defJsBridge_->scriptObject());
  if (const auto favicons = KQPWebKitHelper::injectFaviconString()) context->evaluate(*favicons);
}

void KQPUIWebView::applyInjection() {
  std::map<std::string, std::shared_ptr<plat::Object>> objects;
  {
    auto& c = classContexts();
    std::lock_guard lock(c.mutex);
    // Copied so that registerContext runs without the class lock. The copy is a snapshot: objects
    // registered later are not added to this view by this pass.
    objects = c.objects;
  }
  for (const auto& [key, object] : objects)
    registerContext(object, key);
}

void KQPUIWebView::registerClassContext(const std::shared_ptr<plat::Object>& object, const std::string& key) {
  if (!object || key.empty()) return;
  auto& c = classContexts();
  std::lock_guard lock(c.mutex);
  // A repeated key replaces the object for views set up from now on; a view already set up keeps
  // the one it was given.
  c.objects[key] = object;
}

void KQPUIWebView::resetClassContexts() {
  auto& c = classContexts();
  std::lock_guard lock(c.mutex);
  c.objects.clear();
}

KQPUIWebViewManager& KQPUIWebViewManager::sharedManager() {
  static KQPUIWebViewManager manager;
  return manager;
}

void KQPUIWebViewManager::addWebView(const std::shared_ptr<KQPUIWebView>& webView) {
  if (!webView) return;
  std::lock_guard lock(lock_);
  // The raw pointer identifies the entry at removal: inside the view's destructor the weak pointer
  // has expired and can no longer be locked.
  webviews_.emplace_back(webView.get(), webView);
  tryStartBridgeInjectProtocol();
}

void KQPUIWebViewManager::removeWebView(const KQPUIWebView* webView) {
  if (!webView) return;
  std::lock_guard lock(lock_);
  std::erase_if(webviews_, [&](const auto& entry) { return entry.first == webView; });
  tryStopBridgeInjectProtocol();
}

bool KQPUIWebViewManager::hasBridgeInjectProtocol() const {
  std::lock_guard lock(lock_);
  return !webviews_.empty();
}

std::size_t KQPUIWebViewManager::count() const {
  std::lock_guard lock(lock_);
  return webviews_.size();
}

void KQPUIWebViewManager::tryStartBridgeInjectProtocol() {
  if (webviews_.empty()) return;
  const auto centre = plat::NotificationCenter::defaultCenter();
  // Registered once; again only when the default centre was replaced.
  if (!protocol_) {
    protocol_ = std::make_shared<KQPWebKitURLProtocol>();
    plat::URLProtocol::registerClass(protocol_);
  }
  if (centre_ != centre) {
    // The old observer has to leave the centre that issued it before centre_ is overwritten.
    if (centre_) centre_->removeObserver(observer_);
    centre_ = centre;
    observer_ = centre->addObserver(
        KQPWebKitURLProtocol::kWillSendNotification,
        [](const plat::Notification&) { KQPUIWebViewManager::sharedManager().jsBridgeWillSended(); });
  }
}

void KQPUIWebViewManager::tryStopBridgeInjectProtocol() {
  if (!webviews_.empty()) return;
  if (centre_) centre_->removeObserver(observer_);
  centre_.reset();
  observer_ = {};
  if (protocol_) plat::URLProtocol::unregisterClass(protocol_);
  protocol_.reset();
}

void KQPUIWebViewManager::jsBridgeWillSended() {
  // Lives outside the locked block: if it ends up holding the last reference to a view, releasing
  // it runs the destructor, whose removeWebView takes lock_ again. Injection also runs after the
  // lock is released, since the main thread it waits for may itself need lock_ to add or remove a
  // view.
  std::vector<std::shared_ptr<KQPUIWebView>> live;
  {
    std::lock_guard lock(lock_);
    for (const auto& [raw, weak] : webviews_)
      if (auto webView = weak.lock()) live.push_back(std::move(webView));
  }
  // The pages' contexts belong to the main thread; the answer waits for the injection.
  auto inject = [live] {
    for (const auto& webView : live)
      webView->injectBridge();
  };
  // A synchronous dispatch to the main queue from the main thread would wait for itself, so there
  // the injection runs directly.
  if (plat::isMainThread()) {
    inject();
  } else {
    plat::DispatchQueue::main()->sync(inject);
  }
}
