#pragma once
// The plain web controller's content decorator. Besides the shared content work it owns the
// message bridge between the page and native code: a page message is Base64 text of a JSON
// object {"action": "open"|"exec"|..., "name", "type", "param" | "param1"/"param2"}; it reaches
// javascript2NativeHandler decoded, and the page's reply callback gets
// javascript2NativeCallbackHandler's answer. Messages from pages that are neither the app's own
// nor served by a trusted host are dropped without a reply. It also keeps a client's gradient
// layer the size of the controller's view.

#include <functional>
#include <memory>
#include <set>
#include <string>

#include "platform/ui/Layer.h"
#include "platform/web/WebViewJavascriptBridge.h"
#include "web/decorators/QYVWebViewDecorator.h"
#include "web/decorators/WebContentDecorator.h"

// "open" -> 2, "exec" -> 1, anything else -> 0.
long QYVActionTypeFromString(const std::string& action);

class QYVWebViewContentDecorator : public WebContentDecorator<QYVWebViewDecorator, QYVWebpageProviderView> {
 public:
  using Javascript2NativeHandler =
      std::function<void(const std::string& name, long actionType, const plat::Value& params, long type)>;
  using Javascript2NativeCallbackHandler = std::function<plat::Value()>;

  QYVWebViewContentDecorator();
  std::string className() const override { return "QYVWebViewContentDecorator"; }

  void viewDidLoad() override;
  void viewWillAppear(bool animated) override;
  void willAnimateRotationToInterfaceOrientation(long orientation, double duration) override;

  // Made on first use, over the controller's web view, with the controller as the delegate the
  // bridge passes the web view's calls on to.
  std::shared_ptr<plat::WebViewJavascriptBridge> bridge();
  // Sends a message to the page's bridge handler; nothing for no message.
  void sendMessage2Javascript(const plat::Value& message);
  // What the bridge hands over: the page's data, its address and the reply (null when none).
  void handleMessage(const plat::Value& data, const std::string& pageURL,
                     const plat::WebViewJavascriptBridge::ResponseCallback& responseCallback);

  const Javascript2NativeHandler& javascript2NativeHandler() const { return handler_; }
  void setJavascript2NativeHandler(Javascript2NativeHandler handler) { handler_ = std::move(handler); }
  const Javascript2NativeCallbackHandler& javascript2NativeCallbackHandler() const {
    return callbackHandler_;
  }
  void setJavascript2NativeCallbackHandler(Javascript2NativeCallbackHandler handler) {
    callbackHandler_ = std::move(handler);
  }
  const std::set<long>& acceptableActionTyps() const { return acceptableActionTyps_; }
  void setAcceptableActionTyps(std::set<long> types) { acceptableActionTyps_ = std::move(types); }
  const std::shared_ptr<plat::Layer>& gradientLayer() const { return gradientLayer_; }
  void setGradientLayer(std::shared_ptr<plat::Layer> layer) { gradientLayer_ = std::move(layer); }

 protected:
  std::string providerFormat() const override;

 private:
  std::shared_ptr<plat::WebViewJavascriptBridge> bridge_;
  Javascript2NativeHandler handler_;
  Javascript2NativeCallbackHandler callbackHandler_;
  std::set<long> acceptableActionTyps_;
  std::shared_ptr<plat::Layer> gradientLayer_;
};
