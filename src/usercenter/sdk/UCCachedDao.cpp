#include "usercenter/sdk/UCCachedDao.h"

#include "usercenter/sdk/UCDaoHelper.h"
#include "usercenter/sdk/UCEnvironment.h"

plat::Value UCCachedDao::listDataSourceDefine() const {
  if (listDefinition_.empty()) return {};
  return UCDaoHelper::fillToJsonDic(listDefinition_);
}

plat::Value UCCachedDao::detailDataSourceDefine() const {
  if (detailDefinition_.empty()) return {};
  return UCDaoHelper::fillToJsonDic(detailDefinition_);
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
