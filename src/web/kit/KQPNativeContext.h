#pragma once
// The context of one page call, handed to the module method as its caller. An asynchronous call
// answers by completing the context: success or fail once, and listener pushes any number of
// times; each delivery becomes a callback script evaluated in the calling web view on the main
// queue, in the order of the deliveries.
//
// An answer goes only to the document that made the call: the context keeps that document's
// identity (the web view's script context when the call was made), and a delivery finding the web
// view showing another document (or none) is dropped, never given to the page that came next.
//
// Contract violations by a module (a second completion, a completion or a listener push in a
// synchronous call, a callback id the page could not have made) are refused: logged as
// "KQPNativeContext call error" with the reason, nothing is sent to the page, and the call
// answers false. They never end the process.

#include <memory>
#include <mutex>
#include <optional>
#include <string>

#include "platform/base/Object.h"
#include "platform/base/Value.h"

namespace plat {
class ScriptContext;
class ViewController;
}  // namespace plat
class KQPWebViewProtocol;

class KQPNativeContext : public plat::Object {
 public:
  static constexpr const char* kCallErrorName = "KQPNativeContext call error";
  static constexpr const char* kSecondCompletionReason = "已经完成过回调（成功/失败），请确认不要调用第二次";
  static constexpr const char* kNotAsyncReason = "非异步调用，不能调用回调";
  static constexpr const char* kNotJSONMessage = "返回值必须是能转换成json的NSDictionary类型";

  static std::shared_ptr<KQPNativeContext> nativeContextWithWithViewController(
      const std::shared_ptr<plat::ViewController>& viewController, std::optional<std::string> callbackID,
      const std::shared_ptr<KQPWebViewProtocol>& webView);
  // The same for a call made by `document` (the web view's document when the page called; the
  // form above takes the one it shows now, and is for the page's own thread).
  static std::shared_ptr<KQPNativeContext> nativeContextForDocument(
      const std::shared_ptr<plat::ViewController>& viewController, std::optional<std::string> callbackID,
      const std::shared_ptr<KQPWebViewProtocol>& webView, const std::weak_ptr<plat::ScriptContext>& document);

  std::string className() const override { return "KQPNativeContext"; }

  bool isAsync() const { return isAsync_; }
  void setIsAsync(bool async) { isAsync_ = async; }
  bool isCompletion() const;
  const std::optional<std::string>& callbackID() const { return callbackID_; }
  std::shared_ptr<KQPWebViewProtocol> webView() const { return webView_.lock(); }
  std::shared_ptr<plat::ViewController> viewController() const { return viewController_.lock(); }

  plat::Value contexts() const;
  plat::Value getContextObjectWithKey(const std::string& key) const;
  void setContextObject(const plat::Value& object, const std::string& key);
  void setContextObjects(const plat::Value& objects);

  // A result is a dictionary or a text; anything else (and a dictionary JSON cannot hold) is
  // sent as "{}".
  bool success(const plat::Value& result, bool checkException = true);
  bool fail(const plat::Value& result, bool checkException = true);
  bool callListener(const plat::Value& value);

  // A copy of the dictionary with "result": true added when absent (null for no dictionary); in
  // an asynchronous call it is also sent as success ("{}" for no dictionary).
  plat::Value handleSuccessResult(const plat::Value& result);
  // {"message", "recoverySuggestion", "result": false} (null unless both texts are given); in an
  // asynchronous call it is also sent as failure.
  plat::Value handleFailWithMessage(const std::optional<std::string>& message,
                                    const std::optional<std::string>& recoverySuggestion);
  void openView(const plat::Value&) {}

  // The text a result becomes, and that text escaped for a single-quoted script literal.
  static std::string resultText(const plat::Value& result);
  static std::string escapeForScriptLiteral(const std::string& text);
  // Callback ids the bridge script makes: 1 to 64 letters, digits, "_", ".", ":" or "-".
  static bool isValidCallbackID(const std::string& id);

 private:
  KQPNativeContext() = default;
  bool complete(const plat::Value& result, bool checkException, const char* function);
  void deliver(const char* function, const plat::Value& value);

  bool isAsync_ = false;
  bool isCompletion_ = false;
  std::optional<std::string> callbackID_;
  std::weak_ptr<KQPWebViewProtocol> webView_;
  std::weak_ptr<plat::ScriptContext> document_;
  bool hasDocument_ = false;  // the web view showed a document when the call was made
  std::weak_ptr<plat::ViewController> viewController_;
  plat::Value contexts_ = plat::Value::dictionary();
  mutable std::mutex mutex_;
};
