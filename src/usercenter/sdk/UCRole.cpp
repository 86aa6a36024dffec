#include "usercenter/sdk/UCRole.h"

#include "foundation/categories/ZXUStringHelper.h"
#include "net/ModelJSONAdapter.h"
#include "usercenter/sdk/UCErrorCode.h"
#include "usercenter/sdk/UCJSONFields.h"
#include "usercenter/sdk/UCRoleDao.h"
#include "usercenter/sdk/UCRoleUserDao.h"
#include "usercenter/sdk/UCUser.h"
#include "usercenter/sdk/UCUserRoleDao.h"

namespace {

const ZXUFieldTable<UCRole>& fields() {
  using R = UCRole;
  static const auto f = ZXUFieldTable<R>("UCRole")
                            .field("realm", &R::realm)
                            .field("role_id", &R::roleId, zxu_field::Number{})
                            .required()
                            .field("role_name", &R::roleName)
                            .field("auth_extra", &R::authExtra, zxu_field::Number{})
                            .field("remarks", &R::remarks)
                            .field("is_default", &R::isDefaultRole, zxu_field::NumberFlag{});
  return f;
}

}  // namespace

std::shared_ptr<UCRole> UCRole::fromJSONDictionary(const plat::Value& json, plat::Error* error) {
  auto role = std::make_shared<UCRole>();
  if (!uc_json::read(fields(), json, *role, error)) return nullptr;
  return role;
}

plat::Value UCRole::JSONDictionary() const {
  return fields().write(*this);
}

bool UCRole::isEqualRole(const UCRole& other) const {
  return fields().equal(*this, other);
}

namespace {

AnswerDeclaration roleClass() {
  static const auto c = ModelClass::of<UCRole>("UCRole");
  return c;
}

template <class T>
std::optional<std::vector<std::shared_ptr<T>>> modelsOf(const plat::Value& answer, const plat::Error& failure,
                                                        plat::Error* error) {
  if (failure) {
    plat::setError(error, failure);
    return std::nullopt;
  }
  std::vector<std::shared_ptr<T>> models;
  if (const auto one = answer.as<T>()) models.push_back(one);
  for (const auto& item : answer.arrayItems())
    if (const auto model = item.as<T>()) models.push_back(model);
  return models;
}

}  // namespace

std::optional<std::vector<std::shared_ptr<UCRole>>> UCRole::getRolesWithRealm(const std::string& realm,
                                                                              plat::Error* error) {
  if (zxu_isEmpty(realm)) {
    uc_requireArgumentError(error);
    return std::nullopt;
  }
  UCRoleDao dao;
  plat::Error failure;
  const plat::Value answer = dao.list(plat::Value::dictionary({{"realm", realm}}), roleClass(), &failure);
  return modelsOf<UCRole>(answer, failure, error);
}

std::optional<std::vector<std::shared_ptr<UCRole>>> UCRole::getRolesWithUserId(std::uint64_t userId,
                                                                               const std::string& realm,
                                                                               plat::Error* error) {
  if (zxu_isEmpty(realm)) {
    uc_requireArgumentError(error);
    return std::nullopt;
  }
  UCUserRoleDao dao;
  plat::Error failure;
  const plat::Value answer = dao.list(
      plat::Value::dictionary({{"user_id", static_cast<unsigned long long>(userId)}, {"realm", realm}}),
      roleClass(), &failure);
  return modelsOf<UCRole>(answer, failure, error);
}

std::optional<std::vector<std::shared_ptr<UCUser>>> UCRole::getUsersWithRoleId(std::int64_t roleId,
                                                                               std::int64_t size,
                                                                               std::uint64_t pageNumber,
                                                                               plat::Error* error) {
  static const auto userClass = ModelClass::of<UCUser>("UCUser");
  UCRoleUserDao dao;
  plat::Error failure;
  const plat::Value answer =
      dao.list(plat::Value::dictionary({{"__count", static_cast<long long>(size)},
                                        {"__page", static_cast<unsigned long long>(pageNumber)},
                                        {"role_id", static_cast<long long>(roleId)}}),
               userClass, &failure);
  return modelsOf<UCUser>(answer, failure, error);
}
