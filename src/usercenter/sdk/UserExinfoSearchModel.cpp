/*
 * Turns a search model and its conditions into the body of a user search, adding the conditions
 * last to the scope, paging and order keys.
 */
#include "usercenter/sdk/UserExinfoSearchModel.h"

plat::Value UserExinfoSearchModel::getUserExinfoSearchModelJsonDictionary() const {
  // pageNum counts from 0: page 2 of size 20 gives offset 40 and limit 20.
  return plat::Value::dictionary({
      {"property_scope_type", scopeType},
      {"property_scope_value", scopeValue},
      {"offset", static_cast<long long>(pageNum * size)},
      {"limit", static_cast<long long>(size)},
      {"order", orderProperty},
      {"order_type", orderType},
  });
}

plat::Value UCUserExinfoProperty::getUserExinfoPropertyJsonDictionary() const {
  return plat::Value::dictionary({{"key", key}, {"value", value}, {"operator", operatorValue}});
}

plat::Value uc_userExinfoSearchBody(const UserExinfoSearchModel& model,
                                    const std::vector<UCUserExinfoProperty>& properties) {
  plat::Value body = model.getUserExinfoSearchModelJsonDictionary();
  plat::Value conditions = plat::Value::array();
  for (const auto& property : properties)
    conditions.push_back(property.getUserExinfoPropertyJsonDictionary());
  // An empty array is still written when there are no conditions.
  body["query_propertys"] = std::move(conditions);
  return body;
}
