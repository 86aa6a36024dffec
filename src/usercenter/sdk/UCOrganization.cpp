#include "usercenter/sdk/UCOrganization.h"

#include "usercenter/sdk/UCJSONFields.h"

namespace {

const uc_json::FieldList<UCOrganization>& fields() {
  static const auto f = [] {
    uc_json::FieldList<UCOrganization> list;
    list.member("org_id", &UCOrganization::orgId)
        .member("org_name", &UCOrganization::orgName)
        .member("org_full_name", &UCOrganization::orgFullName)
        .member("org_exinfo", &UCOrganization::orgExinfo);
    return list;
  }();
  return f;
}

}  // namespace

std::shared_ptr<UCOrganization> UCOrganization::fromJSONDictionary(const plat::Value& json,
                                                                   plat::Error* error) {
  auto organization = std::make_shared<UCOrganization>();
  if (!fields().read(json, *organization, error)) return nullptr;
  return organization;
}

plat::Value UCOrganization::JSONDictionary() const {
  return fields().write(*this);
}

bool UCOrganization::isEqualOrganization(const UCOrganization& other) const {
  return fields().equal(*this, other);
}
