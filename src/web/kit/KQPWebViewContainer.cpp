/*
 * Creates a container's web view on first use, injects native objects into its bridge and places
 * it in a root view. getView and openFrame both go through getWebview, which calls initWebview
 * while there is no web view. Objects come from two places, the container's own map and a
 * process-wide registry guarded by a mutex. The factory supplies the web view together with its
 * access control and configuration.
 */
#include "web/kit/KQPWebViewContainer.h"

#include <mutex>

#include "platform/base/ResetRegistry.h"
#include "platform/dispatch/DispatchQueue.h"
#include "platform/ui/View.h"
#include "web/kit/KQPJsEventCenter.h"
#include "web/kit/KQPUIWebView.h"
#include "web/kit/KQPWebConfigManager.h"
#include "web/kit/KQPWebTrust.h"
#include "web/kit/KQPWebViewFactory.h"

namespace {

// Shared by the containers of the process; the mutex guards the map, not the objects in it.
struct Registry {
  std::mutex mutex;
  std::map<std::string, std::shared_ptr<plat::Object>> bridges;
};

Registry& registry() {
  static Registry r;
  plat::ResetRegistry::addOnce<&KQPWebViewContainer::resetInjectionBridges>();
  return r;
}

}  // namespace

std::shared_ptr<KQPWebViewProtocol> KQPDefWebViewFactory::createWebViewWithContainer(
    const std::shared_ptr<KQPWebViewContainerProtocol>& container) {
  return KQPUIWebView::webviewWithContainer(container, getAccessConttol(), getWebConfigManager());
}

std::shared_ptr<KQPJSAccessControlProtocol> KQPDefWebViewFactory::getAccessConttol() {
  // A new access control per call, whereas the configuration manager below is one shared instance.
  return std::make_shared<KQPTrustedAccessControl>();
}

std::shared_ptr<KQPWebConfigManagerProtocol> KQPDefWebViewFactory::getWebConfigManager() {
  return KQPWebConfigManager::sharedWebConfigManager();
}

std::shared_ptr<KQPWebViewContainer> KQPWebViewContainer::webViewContainerWithViewController(
    const std::shared_ptr<plat::ViewController>& viewController, std::shared_ptr<KQPWebViewFactory> factory) {
  std::shared_ptr<KQPWebViewContainer> container(new KQPWebViewContainer());
  container->viewController_ = viewController;
  // A null factory selects the default one, so initWebview can call it without a check.
  container->webviewFactory_ = factory ? std::move(factory) : std::make_shared<KQPDefWebViewFactory>();
  return container;
}

void KQPWebViewContainer::injectToJs(const std::shared_ptr<plat::Object>& object, const std::string& key) {
  if (!object || key.empty()) return;
  auto& r = registry();
  std::lock_guard lock(r.mutex);
  // A repeated key replaces the earlier object. Containers read the registry when they create
  // their web view, so this call does not itself reach web views that already exist.
  r.bridges[key] = object;
}

std::map<std::string, std::shared_ptr<plat::Object>> KQPWebViewContainer::injectionBridges() {
  auto& r = registry();
  std::lock_guard lock(r.mutex);
  // Returns a copy, letting the caller inject the objects after the lock is released; the shared
  // pointers keep them alive.
  return r.bridges;
}

void KQPWebViewContainer::resetInjectionBridges() {
  auto& r = registry();
  std::lock_guard lock(r.mutex);
  r.bridges.clear();
}

std::shared_ptr<KQPWebViewProtocol> KQPWebViewContainer::getWebview() {
  // While the factory makes the web view, the bridge asks for it: it has none yet.
  if (!webview_ && !creating_) initWebview();
  return webview_;
}

void KQPWebViewContainer::initWebview() {
  // Set around the factory call because creation can come back into getWebview, which would
  // otherwise start a second web view; during that time it returns null.
  creating_ = true;
  auto webView = webviewFactory_->createWebViewWithContainer(shared_from_this());
  creating_ = false;
  // Nothing is stored on failure, so the next getWebview tries again.
  if (!webView) return;
  webview_ = webView;
  // A bridge without the extended interface is left without injected objects. Otherwise the
  // container's own objects go in first and the registry's after them.
  if (auto bridge = std::dynamic_pointer_cast<KQPBridgeExtend>(webView->getJsBridge())) {
    if (!injectedBridges_.empty()) bridge->injectToJs(injectedBridges_);
    const auto global = injectionBridges();
    if (!global.empty()) bridge->injectToJs(global);
  }
  // An event center that already exists is kept.
  if (!eventCenter_) eventCenter_ = KQPJsEventCenter::jsEventCenterWithWebview(webView);
}

std::shared_ptr<plat::View> KQPWebViewContainer::getView() {
  // The root view is built once, and later calls return the same one.
  if (!rootView_) {
    rootView_ = std::make_shared<plat::View>();
    if (auto webView = getWebview()) rootView_->addSubview(webView->view());
  }
  return rootView_;
}

void KQPWebViewContainer::openFrame(const std::shared_ptr<plat::View>& view, const KQPLayoutParams&) {
  // The queued block must not keep the container alive: if it is gone when the block runs, nothing
  // is added. The view is captured strongly, so it lasts until then.
  std::weak_ptr<KQPWebViewContainer> weak = shared_from_this();
  plat::DispatchQueue::main()->async([weak, view] {
    auto self = weak.lock();
    if (!self || !view) return;
    // May create the web view here, on the main queue, if nobody has asked for it before.
    if (auto webView = self->getWebview()) webView->view()->addSubview(view);
  });
}
