#include "usercenter/ui/UCComponentJsBridge.h"

#include <optional>

#include "foundation/ZXULog.h"
#include "foundation/categories/ZXUStringHelper.h"
#include "platform/net/URL.h"
#include "platform/net/URLRequest.h"
#include "usercenter/sdk/UCDelegateObject.h"
#include "usercenter/sdk/UCManager.h"
#include "web/kit/KQPBridge.h"
#include "web/kit/KQPNativeContext.h"
#include "web/kit/KQPWebTrust.h"

const KQPJSProtocol UCComponentJsInterface{"UCComponentJsInterface", {"getMACContent:param:"}, {}, {}};

namespace {

std::optional<std::string> nonBlankText(const plat::Value& param, const char* key) {
  const plat::Value& value = param[key];
  if (!value.isString() || zxu_isEmpty(value.stringValue())) return std::nullopt;
  return value.stringValue();
}

// The address without its query and fragment, for log lines.
std::string withoutQuery(const std::string& url) {
  return url.substr(0, url.find_first_of("?#"));
}

}  // namespace

UCComponentJsBridge::UCComponentJsBridge()
    : allowMethod_{"GET", "POST", "PUT", "DELETE", "HEAD", "OPTIONS", "PATCH", "DEPRECATED_GET_OR_POST"} {}

const plat::SelectorTable& UCComponentJsBridge::classSelectors() {
  static const auto table = plat::SelectorTable::of<UCComponentJsBridge>(
      nullptr, {{"getMACContent:param:", &UCComponentJsBridge::getMACContent}});
  return table;
}

plat::Value UCComponentJsBridge::getMACContent(const plat::Value& caller, const plat::Value& param) {
  const auto context = caller.as<KQPNativeContext>();
  if (!context) return {};
  const auto webView = context->webView();
  const std::string page = webView ? webView->getCachedUrl() : std::string();
  if (!KQPWebTrust::isTrustedURL(page)) {
    ZXU_LOG_ERROR("UC.getMACContent refused for an untrusted page {}", withoutQuery(page));
    return context->handleFailWithMessage("permission denied", "the page is not trusted");
  }
  const char* mustProvide = "must provide param:url&method";
  if (!param.isDictionary() || param.empty())
    return context->handleFailWithMessage("invild param", mustProvide);
  const auto url = nonBlankText(param, "url");
  const auto method = nonBlankText(param, "method");
  if (!url || !method) return context->handleFailWithMessage("invild param", mustProvide);
  if (!allowMethod_.contains(*method))
    return context->handleFailWithMessage(
        "invild param:method", "allow method:GET,POST,PUT,DELETE,HEAD,OPTIONS,PATCH,DEPRECATED_GET_OR_POST");
  if (!plat::URL::parse(*url))
    return context->handleFailWithMessage("invild param", "must provide an ISO3986 url");
  if (!UCDelegateObject::singleton()->isServiceHost(*url)) {
    ZXU_LOG_ERROR("UC.getMACContent refused for a host outside the user centre: {}", withoutQuery(*url));
    return context->handleFailWithMessage("invild param:url", "url must be on a user-centre service host");
  }
  plat::URLRequest request(*url);
  request.httpMethod = *method;
  const std::string value = UCManager::generateMACContentWithRequest(request, 0);
  if (value.empty()) return context->handleFailWithMessage("generateMacContent fail", "please retry");
  return context->handleSuccessResult(plat::Value::dictionary({{"returnMessage", value}}));
}
