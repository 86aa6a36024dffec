#include "usercenter/sdk/UCRole.h"

#include "usercenter/sdk/UCJSONFields.h"

namespace {

const uc_json::FieldList<UCRole>& fields() {
  static const auto f = [] {
    uc_json::FieldList<UCRole> list;
    list.member("realm", &UCRole::realm)
        .member("role_id", &UCRole::roleId)
        .member("role_name", &UCRole::roleName)
        .member("auth_extra", &UCRole::authExtra)
        .member("remarks", &UCRole::remarks)
        .member("is_default", &UCRole::isDefaultRole);
    return list;
  }();
  return f;
}

}  // namespace

std::shared_ptr<UCRole> UCRole::fromJSONDictionary(const plat::Value& json, plat::Error* error) {
  auto role = std::make_shared<UCRole>();
  if (!fields().read(json, *role, error)) return nullptr;
  return role;
}

plat::Value UCRole::JSONDictionary() const {
  return fields().write(*this);
}

bool UCRole::isEqualRole(const UCRole& other) const {
  return fields().equal(*this, other);
}
