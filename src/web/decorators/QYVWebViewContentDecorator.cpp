/*
 * Carries messages between a web page and native code, and looks after an optional gradient layer.
 * An incoming message passes from the bridge to handleMessage(), which checks the page's address,
 * decodes the data, calls the client's handler and then answers the page. Outgoing messages use
 * the same bridge, which is created once and kept in bridge_. The other content work is left to
 * the base class, which each view callback here calls last.
 */
#include "web/decorators/QYVWebViewContentDecorator.h"

#include "foundation/ZXULog.h"
#include "platform/base/Base64.h"
#include "web/decorators/KQPWebComponentResources.h"
#include "web/kit/KQPWebTrust.h"

long QYVActionTypeFromString(const std::string& action) {
  // The match is exact and case-sensitive, so "Open" gives 0. Such a message is still delivered,
  // so the handler must expect 0.
  if (action == "open") return 2;
  if (action == "exec") return 1;
  return 0;
}

QYVWebViewContentDecorator::QYVWebViewContentDecorator() : acceptableActionTyps_{1, 2} {}

std::string QYVWebViewContentDecorator::providerFormat() const {
  return QYVWebViewLogic::localizedString("QYVWebViewController_Provider");
}

void QYVWebViewContentDecorator::viewDidLoad() {
  // Read once at view load; hiding the boundaries later does not hide the layer here.
  if (hideWebViewBoundaries() && gradientLayer_) gradientLayer_->setHidden(true);
  WebContentDecorator::viewDidLoad();
}

void QYVWebViewContentDecorator::viewWillAppear(bool animated) {
  // The layer is resized here and on rotation, so one set while the view is showing keeps its own
  // frame until the next of these calls.
  if (auto controller = this->controller(); controller && gradientLayer_)
    gradientLayer_->setFrame(controller->view()->bounds());
  // Called for its effect: the bridge is in place by the time the page shows, even if native code
  // never sends anything.
  bridge();
  WebContentDecorator::viewWillAppear(animated);
}

void QYVWebViewContentDecorator::willAnimateRotationToInterfaceOrientation(long orientation,
                                                                           double duration) {
  if (auto controller = this->controller(); controller && gradientLayer_)
    gradientLayer_->setFrame(controller->view()->bounds());
  WebContentDecorator::willAnimateRotationToInterfaceOrientation(orientation, duration);
}

std::shared_ptr<plat::WebViewJavascriptBridge> QYVWebViewContentDecorator::bridge() {
  if (bridge_) return bridge_;
  const auto controller = this->controller();
  // Nothing is stored in this case, so a later call with a controller can still create the bridge.
  if (!controller) return nullptr;
  // The decorator owns the bridge and the bridge owns this callback, so a strong pointer would
  // form a cycle and neither would be freed.
  const std::weak_ptr<QYVWebViewContentDecorator> weak =
      std::static_pointer_cast<QYVWebViewContentDecorator>(shared_from_this());
  bridge_ = plat::WebViewJavascriptBridge::bridgeForWebView(
      controller->webView(), std::dynamic_pointer_cast<plat::WebViewDelegate>(controller),
      [weak](const plat::Value& data, const std::string& pageURL,
             plat::WebViewJavascriptBridge::ResponseCallback responseCallback) {
        if (auto self = weak.lock()) self->handleMessage(data, pageURL, responseCallback);
      });
  return bridge_;
}

void QYVWebViewContentDecorator::sendMessage2Javascript(const plat::Value& message) {
  // Tested before bridge() so that a null message does not create one.
  if (message.isNull()) return;
  if (auto channel = bridge()) channel->send(message);
}

namespace {

// The page's Base64 text of a JSON object, decoded; null when it is anything else.
plat::Value decodeMessage(const plat::Value& data) {
  const auto* text = data.asString();
  if (!text) return {};
  const auto bytes = plat::base64Decode(*text);
  if (!bytes) return {};
  plat::Error error;
  auto object = plat::Value::fromJSON(std::string(bytes->begin(), bytes->end()), &error);
  // Valid JSON is not enough: an array such as [1,2] parses but is returned as null.
  return object.isDictionary() ? object : plat::Value();
}

long integerOf(const plat::Value& value) {
  // Accepts the number 3 as well as the text "3". A missing value gives 0, so the handler cannot
  // tell it from a real 0.
  if (value.isNumber() || value.isString()) return static_cast<long>(value.integerValue());
  return 0;
}

}  // namespace

void QYVWebViewContentDecorator::handleMessage(
    const plat::Value& data, const std::string& pageURL,
    const plat::WebViewJavascriptBridge::ResponseCallback& responseCallback) {
  if (!KQPWebTrust::isTrustedURL(pageURL)) {
    ZXU_LOG_WARN("page message dropped from an untrusted page {}", KQPWebTrust::originOfURL(pageURL));
    return;
  }
  // Without a handler the data is not even decoded, but the page still gets its reply below.
  if (handler_) {
    const plat::Value object = decodeMessage(data);
    if (object.isNull()) return;  // not Base64 text of a JSON object: dropped, no reply
    const long actionType =
        QYVActionTypeFromString(object["action"].isString() ? object["action"].stringValue() : "");
    const std::string name = object["name"].isString() ? object["name"].stringValue() : "";
    const long type = integerOf(object["type"]);
    plat::Value params;
    // "param" wins and is passed on as it is; "param1" and "param2" are then ignored. Otherwise
    // the handler gets a dictionary with whichever of the two are present, possibly empty.
    if (object.contains("param")) {
      params = object["param"];
    } else {
      params = plat::Value::dictionary();
      if (object.contains("param1")) params.set("param1", object["param1"]);
      if (object.contains("param2")) {
        const plat::Value& second = object["param2"];
        plat::Value parsed;
        // Text in "param2" may itself be JSON: {"a":1} sent as text arrives as a dictionary, while
        // hello fails to parse and arrives as the original text.
        if (const auto* text = second.asString()) {
          plat::Error error;
          parsed = plat::Value::fromJSON(*text, &error);
          if (!error.domain.empty()) parsed = plat::Value();
        }
        params.set("param2", parsed.isNull() ? second : parsed);
      }
    }
    handler_(name, actionType, params, type);
  }
  // Runs after the handler, so the answer can reflect what the handler just did. Without a
  // callback handler the page receives a null value rather than no reply.
  if (responseCallback) responseCallback(callbackHandler_ ? callbackHandler_() : plat::Value());
}
