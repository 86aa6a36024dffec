/*
 * Carries one page call through a module and turns its answer into a script run in the page. The
 * factories record the callback id, the web view and the document that asked; the module then
 * answers through success, fail, callListener or the two handle methods. Completions pass the
 * state check in complete, and both they and listener pushes end in deliver, which builds the
 * script on the calling thread and compares documents later on the main queue. The mutex guards
 * the completion flag and the context dictionary.
 */
#include "web/kit/KQPNativeContext.h"

#include <cctype>
#include <cstdio>

#include "foundation/ZXULog.h"
#include "platform/dispatch/DispatchQueue.h"
#include "platform/web/ScriptContext.h"
#include "web/kit/KQPBridge.h"
#include "web/kit/KQPWebKitHelper.h"

std::shared_ptr<KQPNativeContext> KQPNativeContext::nativeContextWithWithViewController(
    const std::shared_ptr<plat::ViewController>& viewController, std::optional<std::string> callbackID,
    const std::shared_ptr<KQPWebViewProtocol>& webView) {
  std::weak_ptr<plat::ScriptContext> document;
  if (webView) document = webView->currentJSContent();
  return nativeContextForDocument(viewController, std::move(callbackID), webView, document);
}

std::shared_ptr<KQPNativeContext> KQPNativeContext::nativeContextForDocument(
    const std::shared_ptr<plat::ViewController>& viewController, std::optional<std::string> callbackID,
    const std::shared_ptr<KQPWebViewProtocol>& webView, const std::weak_ptr<plat::ScriptContext>& document) {
  std::shared_ptr<KQPNativeContext> context(new KQPNativeContext());
  context->viewController_ = viewController;
  context->callbackID_ = std::move(callbackID);
  context->webView_ = webView;
  context->document_ = document;
  // A document that is already gone still names one: its answers are dropped.
  const std::weak_ptr<plat::ScriptContext> none;
  // Weak pointers are equivalent by owner only when both are empty or share an owner, so an
  // expired pointer still differs from none. Testing expired() instead would confuse a closed
  // document with a call made without one.
  context->hasDocument_ = document.owner_before(none) || none.owner_before(document);
  return context;
}

bool KQPNativeContext::isCompletion() const {
  std::lock_guard lock(mutex_);
  return isCompletion_;
}

plat::Value KQPNativeContext::contexts() const {
  std::lock_guard lock(mutex_);
  return contexts_;
}

plat::Value KQPNativeContext::getContextObjectWithKey(const std::string& key) const {
  std::lock_guard lock(mutex_);
  return key.empty() ? plat::Value() : contexts_[key];
}

void KQPNativeContext::setContextObject(const plat::Value& object, const std::string& key) {
  if (object.isNull() || key.empty()) return;
  std::lock_guard lock(mutex_);
  contexts_.set(key, object);
}

void KQPNativeContext::setContextObjects(const plat::Value& objects) {
  if (!objects.isDictionary()) return;
  std::lock_guard lock(mutex_);
  for (const auto& [key, value] : objects.dictionaryItems())
    contexts_.set(key, value);
}

bool KQPNativeContext::success(const plat::Value& result, bool checkException) {
  if (!complete(result, checkException, "Bridge.callbackSuccess")) return false;
  return true;
}

bool KQPNativeContext::fail(const plat::Value& result, bool checkException) {
  return complete(result, checkException, "Bridge.callbackFail");
}

bool KQPNativeContext::complete(const plat::Value& result, bool checkException, const char* function) {
  {
    // Testing and setting the flag under one lock lets only one of two racing checked completions
    // through.
    std::lock_guard lock(mutex_);
    if (checkException) {
      if (isCompletion_) {
        ZXU_LOG_ERROR("{}: {}", kCallErrorName, kSecondCompletionReason);
        return false;
      }
      // The flag is set before the asynchronous test, so in a synchronous call the first checked
      // completion is refused as not asynchronous and the next one as a second completion.
      isCompletion_ = true;
      if (!isAsync_) {
        ZXU_LOG_ERROR("{}: {}", kCallErrorName, kNotAsyncReason);
        return false;
      }
    } else {
      // Without the check, neither an earlier completion nor a synchronous call stops the
      // delivery; the flag is still set, so a later checked completion is refused.
      isCompletion_ = true;
    }
  }
  deliver(function, result);
  return true;
}

bool KQPNativeContext::callListener(const plat::Value& value) {
  // The completion flag is not consulted, so listener pushes are accepted after success or fail as
  // well.
  if (!isAsync_) {
    ZXU_LOG_ERROR("{}: {}", kCallErrorName, kNotAsyncReason);
    return false;
  }
  deliver("Bridge.callbackListen", value);
  return true;
}

plat::Value KQPNativeContext::handleSuccessResult(const plat::Value& result) {
  plat::Value answer;
  if (result.isDictionary()) {
    answer = result;
    // A "result" the module set itself stays: getIpByHost puts its address list there. An empty
    // dictionary becomes {"result": true}.
    if (!answer.contains("result")) answer.set("result", true);
  }
  if (isAsync_) success(answer.isNull() ? plat::Value(std::string("{}")) : answer);
  return answer;
}

plat::Value KQPNativeContext::handleFailWithMessage(const std::optional<std::string>& message,
                                                    const std::optional<std::string>& recoverySuggestion) {
  if (!message || !recoverySuggestion) return {};
  plat::Value answer = plat::Value::dictionary(
      {{"message", *message}, {"recoverySuggestion", *recoverySuggestion}, {"result", false}});
  if (isAsync_) fail(answer);
  return answer;
}

std::string KQPNativeContext::resultText(const plat::Value& result) {
  if (result.isString()) return *result.asString();
  if (result.isDictionary()) {
    if (auto text = KQPWebKitHelper::jsonRepresentationWithObjec(result, 0)) return *text;
  }
  ZXU_LOG_DEBUG("{}", kNotJSONMessage);
  return "{}";
}

std::string KQPNativeContext::escapeForScriptLiteral(const std::string& text) {
  std::string out;
  out.reserve(text.size() + 16);
  for (std::size_t i = 0; i < text.size(); ++i) {
    const auto c = static_cast<unsigned char>(text[i]);
    switch (c) {
      case '\\':
        out += "\\\\";
        break;
      case '"':
        out += "\\\"";
        break;
      case '/':
        out += "\\/";
        break;
      case '\n':
        out += "\\n";
        break;
      case '\b':
        out += "\\b";
        break;
      case '\f':
        out += "\\f";
        break;
      case '\r':
        out += "\\r";
        break;
      case '\t':
        out += "\\t";
        break;
      case '\'':
        out += "\\'";
        break;
      default:
        // Line and paragraph separators end a script string literal; other control characters
        // (NUL among them) are written as escapes too.
        if (c == 0xE2 && i + 2 < text.size() && static_cast<unsigned char>(text[i + 1]) == 0x80 &&
            (static_cast<unsigned char>(text[i + 2]) == 0xA8 ||
             static_cast<unsigned char>(text[i + 2]) == 0xA9)) {
          out += static_cast<unsigned char>(text[i + 2]) == 0xA8 ? "\\u2028" : "\\u2029";
          // Two bytes are skipped here and the loop's own step passes the third, so the three-byte
          // separator is consumed once.
          i += 2;
        } else if (c < 0x20) {
          char buffer[8];
          std::snprintf(buffer, sizeof buffer, "\\u%04x", c);
          out += buffer;
        } else {
          out.push_back(static_cast<char>(c));
        }
    }
  }
  return out;
}

bool KQPNativeContext::isValidCallbackID(const std::string& id) {
  if (id.empty() || id.size() > 64) return false;
  // The cast matters because isalnum is undefined for negative values other than EOF, and a plain
  // char above 0x7F can be negative.
  for (const char c : id)
    if (!(std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '.' || c == ':' || c == '-'))
      return false;
  return true;
}

void KQPNativeContext::deliver(const char* function, const plat::Value& value) {
  const std::string id = callbackID_.value_or("");
  if (!isValidCallbackID(id)) {
    ZXU_LOG_ERROR("{}: refused callback id for {}", kCallErrorName, function);
    return;
  }
  // The id goes between the quotes unescaped, which is why it is validated first. With id "cb1"
  // and text {"a":1} a success becomes Bridge.callbackSuccess('cb1','{\"a\":1}');
  const std::string script =
      std::string(function) + "('" + id + "','" + escapeForScriptLiteral(resultText(value)) + "');";
  std::weak_ptr<KQPWebViewProtocol> weak = webView_;
  // function is captured as a pointer; its callers pass string literals, which outlive the queued
  // block.
  plat::DispatchQueue::main()->async(
      [weak, document = document_, hasDocument = hasDocument_, script, function] {
        const auto webView = weak.lock();
        if (!webView) return;
        // The document is judged now: the view may have moved on since the call was made.
        const auto shown = webView->currentJSContent();
        // The test for no shown document comes first because an expired document also locks to
        // null, and two nulls would compare equal. A call made without a document is delivered
        // only while the view still shows none.
        if (hasDocument ? !shown || shown != document.lock() : shown != nullptr) {
          ZXU_LOG_DEBUG("{} dropped: the page that asked for it is gone", function);
          return;
        }
        webView->evaluateScript(script);
      });
}
