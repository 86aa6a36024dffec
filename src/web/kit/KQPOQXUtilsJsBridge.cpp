/*
 * Gives pages a small text store and a host name lookup. Each method follows the same path:
 * recover the context from the caller, reject unusable parameters with handleFailWithMessage, do
 * the work, and answer through handleSuccessResult. Both handlers return the answer and, in an
 * asynchronous call, also send it to the page, so a method returns their result directly and calls
 * neither success nor fail itself. The two store methods must build the same component and key
 * string to find each other's entries.
 */
#include "web/kit/KQPOQXUtilsJsBridge.h"

#include "foundation/ZXUWriteAnswer.h"
#include "net/dns/ZXUDNSOptimizer.h"
#include "platform/files/UserDefaults.h"
#include "web/kit/KQPNativeContext.h"
#include "web/kit/KQPWebKitHelper.h"

// These strings repeat the keys of classSelectors: the protocol lists what a page may call, the
// table maps each selector to its member function. A new method needs both.
const KQPJSProtocol KQPOQXUtilsJsInterface{
    "KQPOQXUtilsJsInterface", {"getLocalValue:param:", "setLocalValue:param:", "getIpByHost:param:"}, {}, {}};

KQPOQXUtilsJsBridge::KQPOQXUtilsJsBridge() : userDefaults_(plat::UserDefaults::suite(kSuiteName)) {}

const plat::SelectorTable& KQPOQXUtilsJsBridge::classSelectors() {
  static const auto table = plat::SelectorTable::of<KQPOQXUtilsJsBridge>(
      nullptr, {
                   {"getLocalValue:param:", &KQPOQXUtilsJsBridge::getLocalValue},
                   {"setLocalValue:param:", &KQPOQXUtilsJsBridge::setLocalValue},
                   {"getIpByHost:param:", &KQPOQXUtilsJsBridge::getIpByHost},
               });
  return table;
}

plat::Value KQPOQXUtilsJsBridge::getLocalValue(const plat::Value& caller, const plat::Value& param) {
  const auto context = caller.as<KQPNativeContext>();
  if (!context) return {};
  const char* suggestion = "invalid params:component&key";
  if (!param.isDictionary() || param.empty())
    return context->handleFailWithMessage("invalid params", suggestion);
  const auto component = KQPWebKitHelper::nonEmptyText(param, "component");
  const auto key = KQPWebKitHelper::nonEmptyText(param, "key");
  if (!component || !key) return context->handleFailWithMessage("must provide non emptry param", suggestion);
  plat::Value answer = plat::Value::dictionary();
  const plat::Value stored = userDefaults_->objectForKey(*component + "." + *key);
  // An entry that is absent or not text leaves "value" out and the answer is {"result": true}, so
  // a page recognises a missing entry by the missing key, not by a failure.
  if (stored.isString()) answer.set("value", stored);
  return context->handleSuccessResult(answer);
}

plat::Value KQPOQXUtilsJsBridge::setLocalValue(const plat::Value& caller, const plat::Value& param) {
  const auto context = caller.as<KQPNativeContext>();
  if (!context) return {};
  const char* suggestion = "invalid params:component&key&value";
  if (!param.isDictionary() || param.empty())
    return context->handleFailWithMessage("invalid params", suggestion);
  const auto component = KQPWebKitHelper::nonEmptyText(param, "component");
  const auto key = KQPWebKitHelper::nonEmptyText(param, "key");
  const auto value = KQPWebKitHelper::nonEmptyText(param, "value");
  if (!component || !key || !value)
    return context->handleFailWithMessage("must provide non emptry param", suggestion);
  // Stored as text because getLocalValue hands back only strings. Component "shop" and key "city"
  // write the entry "shop.city".
  ZXU_LOG_IF_UNWRITTEN(userDefaults_->setObject(plat::Value(*value), *component + "." + *key));
  return context->handleSuccessResult(plat::Value::dictionary());
}

plat::Value KQPOQXUtilsJsBridge::getIpByHost(const plat::Value& caller, const plat::Value& param) {
  const auto context = caller.as<KQPNativeContext>();
  if (!context) return {};
  const char* suggestion = "invalid params:host";
  if (!param.isDictionary() || param.empty())
    return context->handleFailWithMessage("invalid params", suggestion);
  const auto host = KQPWebKitHelper::nonEmptyText(param, "host");
  if (!host) return context->handleFailWithMessage("must provide non emptry param", suggestion);
  const std::string test = host->rfind("http://", 0) == 0 ? *host : "http://" + *host;
  if (!ZXUDNSOptimizer::canOptimizeDNS(plat::URLRequest(test)))
    return context->handleFailWithMessage("invalid host format",
                                          std::string("host format like:") + kExampleHost);
  const auto addresses = ZXUDNSOptimizer::getIPsAddressWithDomain(*host);
  if (!addresses || addresses->empty())
    return context->handleFailWithMessage("get ip list failure", "please try again");
  plat::Value list = plat::Value::array();
  for (const auto& a : *addresses)
    list.push_back(plat::Value(a));
  // "result" already holds the list, so handleSuccessResult keeps it and does not put true there.
  return context->handleSuccessResult(plat::Value::dictionary({{"result", list}}));
}
