#pragma once
// The parts of an extended-property user search body: the scope, paging and order
// (UserExinfoSearchModel) and one condition (UCUserExinfoProperty). The whole body is
//
//   {"property_scope_type", "property_scope_value", "query_propertys": [{"key", "value",
//    "operator"}, ...], "offset": page number × size, "limit": size, "order", "order_type"}

#include <cstdint>
#include <string>
#include <vector>

#include "platform/base/Value.h"

class UserExinfoSearchModel {
 public:
  // The six keys other than "query_propertys".
  plat::Value getUserExinfoSearchModelJsonDictionary() const;

  std::string scopeType;
  // Text for a realm, a number for an organisation id.
  plat::Value scopeValue;
  std::int64_t size = 0;
  std::int64_t pageNum = 0;
  std::string orderProperty;
  std::string orderType;
};

class UCUserExinfoProperty {
 public:
  plat::Value getUserExinfoPropertyJsonDictionary() const;

  std::string key;
  std::string value;
  std::string operatorValue;
};

// The whole search body of the model and its conditions, in order.
plat::Value uc_userExinfoSearchBody(const UserExinfoSearchModel& model,
                                    const std::vector<UCUserExinfoProperty>& properties);
