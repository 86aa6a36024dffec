/*
 * Joins a page's script to a native handler by putting a script object and a native object into
 * the web view's current context. Page messages go from the script object through the native one
 * to the main queue and then to the handler, whose reply finds its way back by a callback id.
 * Native messages are called straight into the page, which queues them until it has a handler.
 * Installing is repeatable and happens at creation, after loads and before each native send, since
 * every main-document navigation brings a fresh context.
 */
#include "platform/web/WebViewJavascriptBridge.h"

#include <map>

#include "platform/dispatch/DispatchQueue.h"
#include "platform/web/ScriptContext.h"

namespace plat {

namespace {

// The page script spells this name out itself, so the two must change together.
constexpr const char* kNativeGlobal = "__WebViewJavascriptBridgeNative";

// The page side. Replies and native messages come back through _reply and _receive.
constexpr const char* kPageSide = R"JS((function () {
  if (window.WebViewJavascriptBridge) return;
  var native = window.__WebViewJavascriptBridgeNative;
  var callbacks = {}, nextId = 1, handler = null, queued = [];
  window.WebViewJavascriptBridge = {
    send: function (data, responseCallback) {
      var id = '';
      if (typeof responseCallback === 'function') { id = 'cb_' + (nextId++); callbacks[id] = responseCallback; }
      native.send(data === undefined ? null : data, id);
    },
    init: function (h) {
      handler = h;
      var pending = queued; queued = [];
      for (var i = 0; i < pending.length; i++) handler(pending[i], function () {});
    },
    _receive: function (data) {
      if (handler) handler(data, function () {}); else queued.push(data);
    },
    _reply: function (id, data) {
      var cb = callbacks[id];
      if (!cb) return;
      delete callbacks[id];
      cb(data);
    }
  };
})();)JS";

}  // namespace

// Web view and delegate are held weakly, so the bridge keeps neither alive and each use locks them
// first.
struct WebViewJavascriptBridge::Impl {
  std::weak_ptr<WebView> webView;
  std::weak_ptr<WebViewDelegate> delegate;
  Handler handler;
};

namespace {

class NativeSide : public ScriptExport {
 public:
  explicit NativeSide(std::weak_ptr<WebViewJavascriptBridge> bridge,
                      std::function<void(Value, std::string)> deliver)
      : bridge_(std::move(bridge)), deliver_(std::move(deliver)) {}
  std::vector<std::string> scriptMethodNames() const override { return {"send"}; }
  Value callScriptMethod(ScriptContext& /*context*/, const std::string& method,
                         const std::vector<Value>& arguments) override {
    if (method != "send" || bridge_.expired()) return {};
    Value data = arguments.empty() ? Value() : arguments[0];
    // A missing or non-string id becomes "", which further on means that no reply is wanted.
    std::string id = arguments.size() > 1 && arguments[1].isString() ? arguments[1].stringValue() : "";
    deliver_(std::move(data), std::move(id));
    return {};
  }

 private:
  std::weak_ptr<WebViewJavascriptBridge> bridge_;
  std::function<void(Value, std::string)> deliver_;
};

}  // namespace

WebViewJavascriptBridge::WebViewJavascriptBridge() : impl_(std::make_unique<Impl>()) {}
WebViewJavascriptBridge::~WebViewJavascriptBridge() = default;

std::shared_ptr<WebViewJavascriptBridge> WebViewJavascriptBridge::bridgeForWebView(
    const std::shared_ptr<WebView>& webView, std::weak_ptr<WebViewDelegate> delegate, Handler handler) {
  // The shared pointer must own the bridge before install() runs, because weak_from_this() is
  // empty until then. The web view takes its delegate weakly, so the caller has to keep the
  // returned pointer or messages stop arriving.
  std::shared_ptr<WebViewJavascriptBridge> bridge(new WebViewJavascriptBridge());
  bridge->impl_->webView = webView;
  bridge->impl_->delegate = std::move(delegate);
  bridge->impl_->handler = std::move(handler);
  if (webView) {
    webView->setDelegate(bridge);
    bridge->install();
  }
  return bridge;
}

void WebViewJavascriptBridge::install() {
  const auto webView = impl_->webView.lock();
  if (!webView) return;
  const auto context = webView->scriptContext();
  if (context->hasGlobal("WebViewJavascriptBridge")) return;
  const std::weak_ptr<WebViewJavascriptBridge> weak = weak_from_this();
  const std::weak_ptr<ScriptContext> weakContext = context;
  const std::string pageURL = context->documentURL();
  // The address is captured at install, so a message handled after a navigation still names its
  // sender. The weak context makes a reply to a page that is gone do nothing.
  auto deliver = [weak, weakContext, pageURL](Value data, std::string id) {
    DispatchQueue::main()->async([weak, weakContext, pageURL, data = std::move(data), id = std::move(id)] {
      auto self = weak.lock();
      if (!self || !self->impl_->handler) return;
      ResponseCallback reply;
      if (!id.empty()) {
        // A page's first send with a callback carries "cb_1"; the reply passes that id to _reply,
        // which removes the callback before calling it, so a second reply is ignored.
        reply = [weakContext, id](const Value& response) {
          if (auto page = weakContext.lock())
            page->callFunction("WebViewJavascriptBridge._reply", {Value(id), response});
        };
      }
      self->impl_->handler(data, pageURL, std::move(reply));
    });
  };
  // The native object goes in first because the page script reads it once, while being evaluated;
  // the event comes last so that its listeners find the bridge.
  context->setGlobal(kNativeGlobal, std::make_shared<NativeSide>(weak, std::move(deliver)));
  context->evaluate(kPageSide);
  context->dispatchWindowEvent("WebViewJavascriptBridgeReady");
}

void WebViewJavascriptBridge::send(const Value& data) {
  const auto webView = impl_->webView.lock();
  if (!webView) return;
  // Covers a send before the page has finished loading; it returns early when the page side is
  // present.
  install();
  webView->scriptContext()->callFunction("WebViewJavascriptBridge._receive", {data});
}

bool WebViewJavascriptBridge::shouldStartLoadWithRequest(WebView& webView, const URLRequest& request,
                                                         WebViewNavigationType type) {
  auto delegate = impl_->delegate.lock();
  return !delegate || delegate->shouldStartLoadWithRequest(webView, request, type);
}

void WebViewJavascriptBridge::webViewDidStartLoad(WebView& webView) {
  if (auto delegate = impl_->delegate.lock()) delegate->webViewDidStartLoad(webView);
}

void WebViewJavascriptBridge::webViewDidFinishLoad(WebView& webView) {
  // A finish reported while other loads are pending, such as a frame's, installs nothing.
  // Installing before forwarding lets the delegate use the bridge at once.
  if (!webView.isLoading()) install();
  if (auto delegate = impl_->delegate.lock()) delegate->webViewDidFinishLoad(webView);
}

void WebViewJavascriptBridge::didFailLoadWithError(WebView& webView, const Error& error) {
  if (auto delegate = impl_->delegate.lock()) delegate->didFailLoadWithError(webView, error);
}

}  // namespace plat
