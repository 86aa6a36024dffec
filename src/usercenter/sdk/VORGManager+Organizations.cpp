// The organisation queries the virtual organisation takes over from the user centre.
#include "foundation/ZXULog.h"
#include "net/ModelJSONAdapter.h"
#include "net/ModelRecords.h"
#include "usercenter/sdk/UCErrorCode.h"
#include "usercenter/sdk/UCOrgNode.h"
#include "usercenter/sdk/UCOrganization.h"
#include "usercenter/sdk/UCUser.h"
#include "usercenter/sdk/VORGCachedDao.h"
#include "usercenter/sdk/VORGManager.h"

namespace {

const AnswerDeclaration& organizationClass() {
  static const auto modelClass = ModelClass::of<UCOrganization>("UCOrganization");
  return modelClass;
}

const AnswerDeclaration& vorgNodeClass() {
  static const auto modelClass = ModelClass::of<UCOrgNode>("UCOrgNode");
  return modelClass;
}

plat::Value paged(plat::Value arguments, std::int64_t size, std::int64_t pageNum) {
  arguments["__count"] = static_cast<long long>(size);
  arguments["__page"] = static_cast<long long>(pageNum);
  return arguments;
}

template <class T>
std::optional<std::vector<std::shared_ptr<T>>> mapped(const plat::Value& rows, const plat::Error& failure,
                                                      plat::Error* error) {
  if (failure) {
    plat::setError(error, failure);
    return std::nullopt;
  }
  std::vector<std::shared_ptr<T>> models;
  for (const auto& item : rows.arrayItems())
    if (const auto model = item.as<T>()) models.push_back(model);
  return models;
}

// Users as the service sends them: a list of user rows (or one), read by the user's field table.
const AnswerDeclaration& userRows() {
  static const AnswerDeclaration declared = model_records::of<UCUser>("UCUser", AnswerRoot::ObjectOrList);
  return declared;
}

std::optional<std::vector<std::shared_ptr<UCUser>>> users(const plat::Value& rows, const plat::Error& failure,
                                                          plat::Error* error) {
  if (failure) {
    plat::setError(error, failure);
    return std::nullopt;
  }
  auto found = UCUser::getUsersFromJsonDictionaryArray(rows.isNull() ? plat::Value::array() : rows);
  if (!found)
    plat::setError(error, plat::Error::withDescription(kUCErrorDomain, 0, "the answer holds no users"));
  return found;
}

bool refuseEmptyKey(const std::string& key, plat::Error* error) {
  if (!key.empty()) return false;
  ZXU_LOG_DEBUG("搜索 Key 不能为 nil");
  uc_requireArgumentError(error);
  return true;
}

plat::Value id(std::uint64_t value) {
  return plat::Value(static_cast<unsigned long long>(value));
}

}  // namespace

std::optional<VORGManager::OrganizationList> VORGManager::getSubOrganizations(std::uint64_t orgId,
                                                                              std::int64_t size,
                                                                              std::int64_t pageNum,
                                                                              plat::Error* error) {
  const auto args = arguments(error, plat::Value::dictionary({{kOrgIDKey, id(orgId)}}));
  if (!args) return std::nullopt;
  VORGOrganizationNodeListDao dao;
  plat::Error failure;
  const auto rows = dao.list(paged(*args, size, pageNum), organizationClass(), &failure);
  return mapped<UCOrganization>(rows, failure, error);
}

std::optional<VORGManager::OrganizationList> VORGManager::getSubOrganizations(std::uint64_t orgId,
                                                                              plat::Error* error) {
  return getSubOrganizations(orgId, -1, 0, error);
}

std::optional<VORGManager::OrganizationList> VORGManager::searchOrganizations(const std::string& key,
                                                                              std::int64_t size,
                                                                              std::int64_t pageNum,
                                                                              plat::Error* error) {
  if (refuseEmptyKey(key, error)) return std::nullopt;
  const auto args = arguments(error, plat::Value::dictionary({{kNodeNameKey, key}}));
  if (!args) return std::nullopt;
  VORGOrganizationSearchNodesDao dao;
  plat::Error failure;
  const auto rows = dao.list(paged(*args, size, pageNum), organizationClass(), &failure);
  return mapped<UCOrganization>(rows, failure, error);
}

std::shared_ptr<UCOrganization> VORGManager::getOrganizationWithOrgID(std::uint64_t orgId,
                                                                      plat::Error* error) {
  const auto args = arguments(error, plat::Value::dictionary({{kOrgIDKey, id(orgId)}}));
  if (!args) return nullptr;
  VORGOrganizationDao dao;
  return dao.get(*args, organizationClass(), error).as<UCOrganization>();
}

std::optional<VORGManager::NodeList> VORGManager::getSubOrgNodes(std::uint64_t orgId, std::uint64_t nodeId,
                                                                 std::int64_t size, std::int64_t pageNum,
                                                                 plat::Error* error) {
  const auto args = arguments(
      error, plat::Value::dictionary(
                 {{kOrgIDKey, id(orgId)}, {kNodeIDKey, id(nodeId)}, {kUserIDKey, id(currentUid())}}));
  if (!args) return std::nullopt;
  VORGSubOrgNodeListDao dao;
  plat::Error failure;
  const auto rows = dao.list(paged(*args, size, pageNum), vorgNodeClass(), &failure);
  return mapped<UCOrgNode>(rows, failure, error);
}

std::optional<VORGManager::NodeList> VORGManager::getSubOrgNodes(std::uint64_t orgId, std::uint64_t nodeId,
                                                                 plat::Error* error) {
  return getSubOrgNodes(orgId, nodeId, -1, 0, error);
}

std::shared_ptr<UCOrgNode> VORGManager::getOrgNode(std::uint64_t orgId, std::uint64_t nodeId, bool usingCache,
                                                   plat::Error* error) {
  const auto args =
      arguments(error, plat::Value::dictionary({{kOrgIDKey, id(orgId)}, {kNodeIDKey, id(nodeId)}}));
  if (!args) return nullptr;
  VORGOrgNodeDao dao;
  return dao.get(*args, vorgNodeClass(), error, !usingCache).as<UCOrgNode>();
}

std::optional<VORGManager::UserList> VORGManager::getSubUsers(std::uint64_t orgId, std::uint64_t nodeId,
                                                              std::int64_t size, std::int64_t pageNum,
                                                              plat::Error* error) {
  const auto args = arguments(
      error, plat::Value::dictionary(
                 {{kOrgIDKey, id(orgId)}, {kNodeIDKey, id(nodeId)}, {kUserIDKey, id(currentUid())}}));
  if (!args) return std::nullopt;
  VORGSubUserDao dao;
  plat::Error failure;
  const auto rows = dao.list(paged(*args, size, pageNum), userRows(), &failure);
  return users(rows, failure, error);
}

std::optional<VORGManager::UserList> VORGManager::getSubUsers(std::uint64_t orgId, std::uint64_t nodeId,
                                                              plat::Error* error) {
  return getSubUsers(orgId, nodeId, -1, 0, error);
}

std::optional<VORGManager::UserList> VORGManager::searchUsers(std::uint64_t orgId, const std::string& key,
                                                              std::int64_t size, std::int64_t pageNum,
                                                              plat::Error* error) {
  if (refuseEmptyKey(key, error)) return std::nullopt;
  const auto args = arguments(
      error,
      plat::Value::dictionary(
          {{kOrgIDKey, id(orgId)}, {kNodeIDKey, 0}, {kUserIDKey, id(currentUid())}, {kUserNameKey, key}}));
  if (!args) return std::nullopt;
  VORGSearchUserDao dao;
  plat::Error failure;
  const auto rows = dao.list(paged(*args, size, pageNum), userRows(), &failure);
  return users(rows, failure, error);
}

std::optional<VORGManager::UserList> VORGManager::getUserInfos(const std::vector<std::uint64_t>& uids,
                                                               const std::string& realm, plat::Error* error) {
  const auto args = arguments(error, plat::Value::dictionary({{kRealmKey, realm}}));
  if (!args) return std::nullopt;
  plat::Value body = plat::Value::array();
  for (const auto uid : uids)
    body.push_back(plat::Value::dictionary({{kUserIDKey, std::to_string(uid)}}));
  VORGOrganizationSearchUserDao dao;
  plat::Error failure;
  const plat::Value answer =
      dao.post(body, *args, model_records::of<UCUser>("UCUser", AnswerRoot::List), &failure);
  return users(answer["items"], failure, error);
}
