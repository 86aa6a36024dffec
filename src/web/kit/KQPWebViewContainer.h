#pragma once
// One page's web container: it makes the page's web view through its factory on the first
// request, merges the modules meant for this container and then the process-wide ones into the
// web view's bridge, and owns the page's event centre and dispatcher.
//
// Precedence of an entry name: the page controller's modules (merged after creation) over the
// process-wide registry over this container's modules over the built-in "sys". The process-wide
// registry takes effect in web views made after a registration.

#include <map>
#include <memory>
#include <string>

#include "web/kit/KQPBridge.h"
#include "web/kit/KQPWebSetting.h"

class KQPWebViewFactory;

class KQPWebViewContainer : public KQPWebViewContainerProtocol,
                            public std::enable_shared_from_this<KQPWebViewContainer> {
 public:
  static std::shared_ptr<KQPWebViewContainer> webViewContainerWithViewController(
      const std::shared_ptr<plat::ViewController>& viewController,
      std::shared_ptr<KQPWebViewFactory> factory = nullptr);

  // The process-wide module registry.
  static void injectToJs(const std::shared_ptr<plat::Object>& object, const std::string& key);
  static std::map<std::string, std::shared_ptr<plat::Object>> injectionBridges();
  static void resetInjectionBridges();  // for tests

  std::shared_ptr<KQPBaseDispatcher> getDispatcher() override { return dispatcher_; }
  void setDispatcher(std::shared_ptr<KQPBaseDispatcher> dispatcher) { dispatcher_ = std::move(dispatcher); }
  std::shared_ptr<KQPWebViewProtocol> getWebview() override;
  std::shared_ptr<plat::View> getView() override;
  std::shared_ptr<KQPJsEventCenter> getEventCenter() override { return eventCenter_; }
  std::shared_ptr<plat::ViewController> getWebviewController() override { return viewController_.lock(); }
  // Adds the view over the web view, later, on the main queue.
  void openFrame(const std::shared_ptr<plat::View>& view, const KQPLayoutParams& layoutParams);

  // Modules for this container only; filled before the web view is made.
  std::map<std::string, std::shared_ptr<plat::Object>>& injectedBridges() { return injectedBridges_; }
  const std::shared_ptr<KQPWebViewFactory>& webviewFactory() const { return webviewFactory_; }

 private:
  KQPWebViewContainer() = default;
  void initWebview();

  std::shared_ptr<KQPBaseDispatcher> dispatcher_;
  std::shared_ptr<KQPWebViewProtocol> webview_;
  std::shared_ptr<plat::View> rootView_;
  std::shared_ptr<KQPWebViewFactory> webviewFactory_;
  std::shared_ptr<KQPJsEventCenter> eventCenter_;
  std::map<std::string, std::shared_ptr<plat::Object>> injectedBridges_;
  std::weak_ptr<plat::ViewController> viewController_;
  bool creating_ = false;
};
