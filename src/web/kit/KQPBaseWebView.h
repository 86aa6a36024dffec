#pragma once
// The first-generation web view: no bridge object, only script globals registered for the class
// (KQPBaseWebView::registerContext(name, object)), set in the context of a new web view's first
// page. Its registry is separate from the bridge web view's. Native objects reach the page
// through KQPScriptObject, so only trusted documents can call them.

#include <map>
#include <memory>
#include <string>

#include "platform/web/WebView.h"
#include "web/kit/KQPBridge.h"

class KQPBaseWebView : public plat::WebView, public KQPWebViewProtocol {
 public:
  // A web view with the default settings (delegate included) and the class's globals.
  static std::shared_ptr<KQPBaseWebView> webView(plat::Rect frame = {});
  std::string className() const override { return "KQPBaseWebView"; }

  static void registerClassContext(const std::string& name, const std::shared_ptr<plat::Object>& object);
  static void resetClassContexts();  // for tests
  void applyInjection();

  void setDelegateViews(std::weak_ptr<plat::WebViewDelegate> delegate) override {
    setDelegate(std::move(delegate));
  }
  void loadRequestFromString(const std::string& url) override { loadRequest(plat::URLRequest(url)); }
  void evaluateJavaScript(const std::string& script,
                          std::function<void(const std::string&, const plat::Error&)> handler) override;
  std::string evaluateScript(const std::string& script) override {
    return stringByEvaluatingJavaScriptFromString(script);
  }
  void registerContext(const std::shared_ptr<plat::Object>& object, const std::string& key) override;
  std::shared_ptr<plat::ScriptContext> currentJSContent() override { return scriptContext(); }
  std::string getCachedUrl() override { return request().url; }
  std::shared_ptr<plat::View> view() override {
    return std::static_pointer_cast<plat::View>(shared_from_this());
  }

 private:
  using plat::WebView::WebView;
};
