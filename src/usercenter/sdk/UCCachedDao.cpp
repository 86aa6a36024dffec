/*
 * Reads list and detail definitions from the user centre's bundle with the current API address
 * placed in them, and binds that address into callers' arguments.
 */
#include "usercenter/sdk/UCCachedDao.h"

#include "usercenter/sdk/UCDaoDefinition.h"
#include "usercenter/sdk/UCDaoHelper.h"
#include "usercenter/sdk/UCEnvironment.h"

plat::Value UCCachedDao::definitionNamed(const std::string& name) {
  if (name.empty()) return {};
  return UCDaoHelper::placeBaseURL(uc_definitionOrNull(UCDaoHelper::bundle(), name),
                                   UCEnvironment::currentAPIURL());
}

plat::Value UCCachedDao::bindArguments() {
  plat::Value arguments = plat::Value::dictionary();
  if (const auto api = UCEnvironment::currentAPIURL()) arguments[kBaseUrlKey] = *api;
  return arguments;
}

plat::Value UCCachedDao::argumentsWithBinding(const plat::Value& arguments) {
  // Arguments that are no dictionary are replaced by an empty one; the loop below then overwrites
  // any BaseUrl the caller bound.
  plat::Value bound = arguments.isDictionary() ? arguments : plat::Value::dictionary();
  const plat::Value own = bindArguments();
  for (const auto& [key, value] : own.dictionaryItems())
    bound[key] = value;
  return bound;
}
