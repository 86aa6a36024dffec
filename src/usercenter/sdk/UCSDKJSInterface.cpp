#include "usercenter/sdk/UCSDKJSInterface.h"

#include "usercenter/sdk/UCManager.h"

const plat::SelectorTable& UCSDKJSInterface::classSelectors() {
  static const auto table = plat::SelectorTable::of<UCSDKJSInterface>(
      nullptr,
      {
          {"getCurrentLoginInfo", &UCSDKJSInterface::scriptCurrentLoginInfo},
          {"getAuthorizationHeaderWithURL:httpMethod:", &UCSDKJSInterface::scriptAuthorizationHeader},
      });
  return table;
}

plat::Value UCSDKJSInterface::scriptCurrentLoginInfo(const plat::Value&, const plat::Value&) {
  return UCManager::getCurrentLoginInfo();
}

plat::Value UCSDKJSInterface::scriptAuthorizationHeader(const plat::Value&, const plat::Value& arguments) {
  const plat::Value& url = arguments[std::size_t{0}];
  const plat::Value& method = arguments[std::size_t{1}];
  if (!url.isString() || !method.isString()) return {};
  const auto header = UCManager::getAuthorizationHeaderWithURL(*url.asString(), *method.asString());
  return header ? plat::Value(*header) : plat::Value();
}
