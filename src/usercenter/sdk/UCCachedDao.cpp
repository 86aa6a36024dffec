#include "usercenter/sdk/UCCachedDao.h"

#include "usercenter/sdk/UCDaoHelper.h"
#include "usercenter/sdk/UCEnvironment.h"

namespace {

// Only a leading placeholder is the base: anywhere else it is left for the request to refuse.
void placeBase(plat::Value& url, const std::string& base) {
  static const std::string placeholder = std::string("${") + UCCachedDao::kBaseUrlKey + "}";
  if (!url.isString()) return;
  const std::string text = url.stringValue();
  if (!text.starts_with(placeholder)) return;
  std::string rest = text.substr(placeholder.size());
  // The API address ends with its version; a definition's path starts with "/".
  if (base.ends_with('/') && rest.starts_with('/')) rest.erase(0, 1);
  url = base + rest;
}

}  // namespace

plat::Value UCCachedDao::definitionNamed(const std::string& name) {
  if (name.empty()) return {};
  plat::Value define = UCDaoHelper::fillToJsonDic(name);
  const auto base = UCEnvironment::currentAPIURL();
  if (!base || !define.isDictionary() || !define.contains("api")) return define;
  plat::Value& api = define["api"];
  if (api.isDictionary()) {
    if (api.contains("url")) placeBase(api["url"], *base);
  } else {
    placeBase(api, *base);
  }
  return define;
}

plat::Value UCCachedDao::bindArguments() {
  plat::Value arguments = plat::Value::dictionary();
  if (const auto api = UCEnvironment::currentAPIURL()) arguments[kBaseUrlKey] = *api;
  return arguments;
}

plat::Value UCCachedDao::argumentsWithBinding(const plat::Value& arguments) {
  plat::Value bound = arguments.isDictionary() ? arguments : plat::Value::dictionary();
  const plat::Value own = bindArguments();
  for (const auto& [key, value] : own.dictionaryItems())
    bound[key] = value;
  return bound;
}
