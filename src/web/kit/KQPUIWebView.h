#pragma once
// The bridge web view: a platform web view that carries the page's bridge object
// (KQPDefJsBridge, with "sys" from the start) and puts it into the page as "iOSInterface" at
// creation, whenever a page asks for the bridge script and when its owner re-injects it.
//
// Script globals registered for the class (registerContext(object, key)) are set once, in the
// context of a new web view's first (blank) page; they are not set again after a navigation.
// Native objects reach the page through KQPScriptObject, so only trusted documents can call them.

#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "platform/notify/NotificationCenter.h"
#include "platform/web/WebView.h"
#include "web/kit/KQPBridge.h"

class KQPDefJsBridge;
namespace plat {
class URLProtocol;
}
class KQPWebConfigManagerProtocol;

class KQPUIWebView : public plat::WebView, public KQPWebViewProtocol {
 public:
  static constexpr const char* kInitErrorName = "KQPUIWebView init error";

  static std::shared_ptr<KQPUIWebView> webviewWithContainer(
      const std::shared_ptr<KQPWebViewContainerProtocol>& container,
      std::shared_ptr<KQPJSAccessControlProtocol> accessControl = nullptr,
      std::shared_ptr<KQPWebConfigManagerProtocol> webConfigManager = nullptr);
  ~KQPUIWebView() override;

  std::string className() const override { return "KQPUIWebView"; }

  // --- KQPWebViewProtocol
  void setDelegateViews(std::weak_ptr<plat::WebViewDelegate> delegate) override {
    setDelegate(std::move(delegate));
  }
  void loadRequestFromString(const std::string& url) override { loadRequest(plat::URLRequest(url)); }
  void evaluateJavaScript(const std::string& script,
                          std::function<void(const std::string&, const plat::Error&)> handler) override;
  std::string evaluateScript(const std::string& script) override {
    return stringByEvaluatingJavaScriptFromString(script);
  }
  void onWebViewSettingInitial(KQPWebSetting& setting) override;
  std::shared_ptr<KQPBridge> getJsBridge() override;
  void registerContext(const std::shared_ptr<plat::Object>& object, const std::string& key) override;
  void injectBridge() override { injectJavascript(); }
  std::shared_ptr<plat::ScriptContext> currentJSContent() override { return scriptContext(); }
  std::string getCachedUrl() override { return request().url; }
  std::shared_ptr<plat::View> view() override {
    return std::static_pointer_cast<plat::View>(shared_from_this());
  }

  // "iOSInterface" and the favicon script into the current page.
  void injectJavascript();
  // Every class-level global into the current page.
  void applyInjection();
  // Records a global for web views made afterwards.
  static void registerClassContext(const std::shared_ptr<plat::Object>& object, const std::string& key);
  static void resetClassContexts();  // for tests

  const std::shared_ptr<KQPDefJsBridge>& defJsBridge() const { return defJsBridge_; }
  const std::shared_ptr<KQPWebConfigManagerProtocol>& webConfigManager() const { return webConfigManager_; }
  // The plug-in whose page this web view shows ("" for none): page-script stores are keyed by it.
  const std::string& pluginId() const { return pluginId_; }
  void setPluginId(std::string id) { pluginId_ = std::move(id); }

 private:
  KQPUIWebView() = default;
  void setup();

  std::shared_ptr<KQPDefJsBridge> defJsBridge_;
  std::shared_ptr<KQPWebConfigManagerProtocol> webConfigManager_;
  std::string pluginId_;
};

// The live bridge web views. While one lives, the bridge-script protocol is registered and the
// manager listens for the script's requests, re-injecting every live web view before the
// script is answered; both are registered once and removed with the last web view.
class KQPUIWebViewManager {
 public:
  static KQPUIWebViewManager& sharedManager();
  void addWebView(const std::shared_ptr<KQPUIWebView>& webView);
  void removeWebView(const KQPUIWebView* webView);
  bool hasBridgeInjectProtocol() const;
  void jsBridgeWillSended();
  std::size_t count() const;

 private:
  void tryStartBridgeInjectProtocol();
  void tryStopBridgeInjectProtocol();

  mutable std::recursive_mutex lock_;
  std::vector<std::pair<const KQPUIWebView*, std::weak_ptr<KQPUIWebView>>> webviews_;
  std::shared_ptr<plat::URLProtocol> protocol_;
  std::shared_ptr<plat::NotificationCenter> centre_;
  plat::NotificationCenter::Token observer_;
};
