#pragma once
// The protocols the bridge, its web view and its container speak to each other.

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "platform/base/Error.h"
#include "platform/base/Value.h"

namespace plat {
class ScriptContext;
struct URLRequest;
class View;
class ViewController;
class WebViewDelegate;
}  // namespace plat

class KQPJsEventCenter;
class KQPJsInterfaceWrapper;
struct KQPWebSetting;

// What the page sees of "iOSInterface": every argument arrives as text (nullopt when the page
// passed undefined or null); an answer of nullopt reaches the page as undefined.
class KQPBridge {
 public:
  virtual ~KQPBridge() = default;
  virtual std::optional<std::string> invokeMethod(const std::optional<std::string>& entry,
                                                  const std::optional<std::string>& method,
                                                  const std::optional<std::string>& param) = 0;
  virtual std::optional<std::string> invokeMethodAsync(const std::optional<std::string>& entry,
                                                       const std::optional<std::string>& method,
                                                       const std::optional<std::string>& param,
                                                       const std::optional<std::string>& callback) = 0;
  virtual void triggerEvent(const std::optional<std::string>& name,
                            const std::optional<std::string>& param) = 0;
  virtual void registerListener(const std::optional<std::string>& name,
                                const std::optional<std::string>& callback) = 0;
  virtual void unRegisterListener(const std::optional<std::string>& name,
                                  const std::optional<std::string>& callback) = 0;
  virtual void printLog(const std::optional<std::string>& message) = 0;
  virtual std::optional<std::string> require(const std::optional<std::string>& entry) = 0;
};

// What native code does with a bridge.
class KQPBridgeExtend {
 public:
  virtual ~KQPBridgeExtend() = default;
  virtual void injectToJs(const std::shared_ptr<plat::Object>& object, const std::string& key) = 0;
  virtual void injectToJs(const std::map<std::string, std::shared_ptr<plat::Object>>& objects) = 0;
  virtual void injectContextObject(const plat::Value& object, const std::string& key) = 0;
  virtual std::shared_ptr<KQPJsInterfaceWrapper> jsInterfaceWrapperWithKey(const std::string& key) = 0;
};

// Decides whether a page may call a module method.
class KQPJSAccessControlProtocol {
 public:
  virtual ~KQPJSAccessControlProtocol() = default;
  virtual bool allowAccessWithEntry(const std::string& entry, const std::string& method,
                                    const std::string& srcUrl) = 0;
};

// Carries a page's event into the app.
class KQPBaseDispatcher {
 public:
  virtual ~KQPBaseDispatcher() = default;
  virtual bool triggerEvent(const std::string& eventName, const plat::Value& param) = 0;
};

// What every web view of the system answers.
class KQPWebViewProtocol {
 public:
  virtual ~KQPWebViewProtocol() = default;
  virtual void setDelegateViews(std::weak_ptr<plat::WebViewDelegate> delegate) = 0;
  virtual void loadRequestFromString(const std::string& url) = 0;
  virtual void evaluateJavaScript(
      const std::string& script,
      std::function<void(const std::string& result, const plat::Error& error)> handler) = 0;
  virtual std::string evaluateScript(
      const std::string& script) = 0;  // stringByEvaluatingJavaScriptFromString
  virtual void onWebViewSettingInitial(KQPWebSetting& setting) { (void)setting; }
  virtual std::shared_ptr<KQPBridge> getJsBridge() { return nullptr; }
  virtual void registerContext(const std::shared_ptr<plat::Object>& object, const std::string& key) = 0;
  virtual void injectBridge() {}
  virtual std::shared_ptr<plat::ScriptContext> currentJSContent() = 0;
  virtual std::string getCachedUrl() = 0;
  // The view itself.
  virtual std::shared_ptr<plat::View> view() = 0;
};

// What a bridge needs of the page container that owns its web view.
class KQPWebViewContainerProtocol {
 public:
  virtual ~KQPWebViewContainerProtocol() = default;
  virtual std::shared_ptr<KQPBaseDispatcher> getDispatcher() = 0;
  virtual std::shared_ptr<KQPWebViewProtocol> getWebview() = 0;
  virtual std::shared_ptr<plat::View> getView() = 0;
  virtual std::shared_ptr<KQPJsEventCenter> getEventCenter() = 0;
  virtual std::shared_ptr<plat::ViewController> getWebviewController() = 0;
};
