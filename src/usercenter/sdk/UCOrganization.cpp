#include "usercenter/sdk/UCOrganization.h"

#include "usercenter/sdk/UCJSONFields.h"

namespace {

const ZXUFieldTable<UCOrganization>& fields() {
  using O = UCOrganization;
  static const auto f = ZXUFieldTable<O>("UCOrganization")
                            .field("org_id", &O::orgId, zxu_field::Number{})
                            .required()
                            .field("org_name", &O::orgName)
                            .field("org_full_name", &O::orgFullName)
                            .field("org_exinfo", &O::orgExinfo, zxu_field::Dictionary{});
  return f;
}

}  // namespace

std::shared_ptr<UCOrganization> UCOrganization::fromJSONDictionary(const plat::Value& json,
                                                                   plat::Error* error) {
  auto organization = std::make_shared<UCOrganization>();
  if (!uc_json::read(fields(), json, *organization, error)) return nullptr;
  return organization;
}

plat::Value UCOrganization::JSONDictionary() const {
  return fields().write(*this);
}

bool UCOrganization::isEqualOrganization(const UCOrganization& other) const {
  return fields().equal(*this, other);
}
