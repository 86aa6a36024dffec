#pragma once
// The bridge object of a bridge web view, placed in every page context as "iOSInterface". It
// holds the modules by entry name and dispatches the page's calls to them:
//  - invokeMethod runs the module method at once, on the page's thread, and answers its result
//    as pretty-printed JSON text ("{}" when nothing could be called, "{\"access_deny\":1}" when
//    the access control refuses; the names are checked before the access control is asked);
//  - invokeMethodAsync asks the access control first, answers "{}" at once and runs the module
//    method on the bridge's concurrent queue; the module answers through its call context.
// Module code is called inside a guard: an exception it throws is logged with the module and
// the method and the call answers as if nothing could be called.

#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>

#include "platform/base/Value.h"
#include "platform/dispatch/DispatchQueue.h"
#include "web/kit/KQPBridge.h"

namespace plat {
class ScriptContext;
class ScriptExport;
}  // namespace plat
class KQPNativeContext;

class KQPDefJsBridge : public KQPBridge,
                       public KQPBridgeExtend,
                       public std::enable_shared_from_this<KQPDefJsBridge> {
 public:
  static constexpr const char* kAsyncQueueLabel = "vqj.jw.webkit.jsbridge.async.queue";
  static constexpr const char* kGlobalName = "iOSInterface";
  static constexpr const char* kEmptyAnswer = "{}";
  static constexpr const char* kAccessDenyAnswer = "{\"access_deny\":1}";

  // A bridge for a container and an optional access control; it registers "sys" at once.
  static std::shared_ptr<KQPDefJsBridge> bridgeWithContainer(
      const std::shared_ptr<KQPWebViewContainerProtocol>& container,
      std::shared_ptr<KQPJSAccessControlProtocol> accessControl = nullptr);

  // --- KQPBridge (what the page calls)
  std::optional<std::string> invokeMethod(const std::optional<std::string>& entry,
                                          const std::optional<std::string>& method,
                                          const std::optional<std::string>& param) override;
  std::optional<std::string> invokeMethodAsync(const std::optional<std::string>& entry,
                                               const std::optional<std::string>& method,
                                               const std::optional<std::string>& param,
                                               const std::optional<std::string>& callback) override;
  void triggerEvent(const std::optional<std::string>& name, const std::optional<std::string>& param) override;
  void registerListener(const std::optional<std::string>& name,
                        const std::optional<std::string>& callback) override;
  void unRegisterListener(const std::optional<std::string>& name,
                          const std::optional<std::string>& callback) override;
  void printLog(const std::optional<std::string>& message) override;
  std::optional<std::string> require(const std::optional<std::string>& entry) override;

  // --- KQPBridgeExtend
  void injectToJs(const std::shared_ptr<plat::Object>& object, const std::string& key) override;
  void injectToJs(const std::map<std::string, std::shared_ptr<plat::Object>>& objects) override;
  void injectContextObject(const plat::Value& object, const std::string& key) override;
  std::shared_ptr<KQPJsInterfaceWrapper> jsInterfaceWrapperWithKey(const std::string& key) override;

  std::map<std::string, std::shared_ptr<plat::Object>> jsBridges() const;
  plat::Value contextObjects() const;
  std::shared_ptr<KQPWebViewContainerProtocol> webContainer() const { return webContainer_.lock(); }
  const std::shared_ptr<KQPJSAccessControlProtocol>& accessControl() const { return accessControl_; }
  const plat::DispatchQueuePtr& asyncTaskQueue() const { return asyncTaskQueue_; }

  // The web view the bridge belongs to when it has no container (a web view made alone).
  void setOwnWebView(const std::shared_ptr<KQPWebViewProtocol>& webView) { ownWebView_ = webView; }
  // The script object the page sees as "iOSInterface" (made once; it holds the bridge weakly).
  std::shared_ptr<plat::ScriptExport> scriptObject();

 private:
  KQPDefJsBridge() = default;
  std::shared_ptr<KQPWebViewProtocol> currentWebView() const;
  std::shared_ptr<plat::ViewController> currentViewController() const;
  std::shared_ptr<plat::Object> moduleForEntry(const std::optional<std::string>& entry) const;
  // The document the web view shows, as the page's calls see it (read on the page's thread).
  std::shared_ptr<plat::ScriptContext> callingDocument() const;
  std::shared_ptr<KQPNativeContext> makeContext(std::optional<std::string> callbackID,
                                                const std::weak_ptr<plat::ScriptContext>& document) const;
  static plat::Value parseParam(const std::optional<std::string>& param);
  bool allowed(const std::string& entry, const std::string& method) const;

  mutable std::mutex mutex_;
  std::map<std::string, std::shared_ptr<plat::Object>> jsBridges_;
  plat::Value contextObjects_ = plat::Value::dictionary();
  std::weak_ptr<KQPWebViewContainerProtocol> webContainer_;
  std::weak_ptr<KQPWebViewProtocol> ownWebView_;
  std::shared_ptr<KQPJSAccessControlProtocol> accessControl_;
  plat::DispatchQueuePtr asyncTaskQueue_;
  std::shared_ptr<plat::ScriptExport> scriptObject_;
};
