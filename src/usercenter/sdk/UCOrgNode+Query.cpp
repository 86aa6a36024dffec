// The node's queries and counts: each query with an ability branch goes to the injected node
// ability, the local copy or the server, in that order of preference.
#include "platform/base/ExactNumber.h"
#include "usercenter/sdk/OrgNodeNextLevelNodesCountDao.h"
#include "usercenter/sdk/OrgNodeNextLevelUsersCountDao.h"
#include "usercenter/sdk/OrganizationAllNodeListIncrementDao.h"
#include "usercenter/sdk/OrganizationUserIncrementDao.h"
#include "usercenter/sdk/UCCachedDao.h"
#include "usercenter/sdk/UCManager.h"
#include "usercenter/sdk/UCOrgLocalCopy.h"
#include "usercenter/sdk/UCOrgNode.h"
#include "usercenter/sdk/UCOrgNodeAbility.h"
#include "usercenter/sdk/UCOrgNodeDao.h"
#include "usercenter/sdk/UCOrgNodeSearchDao.h"
#include "usercenter/sdk/UCOrgNodeUserDao.h"
#include "usercenter/sdk/UCOrgNodeUserSearchDao.h"
#include "usercenter/sdk/UCOrgQuery.h"
#include "usercenter/sdk/UCOrganization.h"
#include "usercenter/sdk/UCSubOrgNodeCountDao.h"
#include "usercenter/sdk/UCSubOrgNodeUserCountDao.h"
#include "usercenter/sdk/UCUser.h"

namespace {

plat::Value nodeArguments(std::uint64_t orgId, std::uint64_t nodeId) {
  return plat::Value::dictionary({{"org_id", static_cast<unsigned long long>(orgId)},
                                  {"node_id", static_cast<unsigned long long>(nodeId)}});
}

// A current count: the member when the answer is an object holding a number, else 0.
std::uint64_t currentCount(VXRRestDao& dao, const plat::Value& arguments, const char* member,
                           plat::Error* error) {
  plat::Error failure;
  // The count is a whole number within 64 bits, when the answer holds it.
  const auto declared =
      ModelClass::shape("count", AnswerRoot::Object, [member](const plat::Value& json, plat::Error*) {
        return !json.contains(member) || plat::exactly<std::uint64_t>(json[member]).has_value();
      });
  const plat::Value answer = dao.get(arguments, declared, &failure);
  if (failure) {
    plat::setError(error, failure);
    return 0;
  }
  if (!answer.isDictionary() || !answer[member].isNumber()) return 0;
  return answer[member].unsignedLongLongValue();
}

}  // namespace

std::optional<UCOrgNode::NodeList> UCOrgNode::getSubOrgNodesWithSize(std::int64_t size, std::uint64_t pageNum,
                                                                     plat::Error* error) {
  if (const auto ability = orgNodeAbility())
    return ability->getSubOrgNodes(orgId, nodeId, size, static_cast<std::int64_t>(pageNum), error);
  if (canUseIncrementDao())
    return uc_org::sorted<UCOrgNode>(UCOrgLocalCopy(orgId).childNodes(nodeId, size, pageNum),
                                     nodeSortDescriptors);
  UCOrgNodeDao dao;
  plat::Error failure;
  const auto rows =
      uc_org::serverList(dao, nodeArguments(orgId, nodeId), size, pageNum, uc_org::orgNodeRows(), &failure);
  return uc_org::sorted(uc_org::nodesOf(rows, failure, error), nodeSortDescriptors);
}

std::optional<UCOrgNode::UserList> UCOrgNode::getUserWithSize(std::int64_t size, std::uint64_t pageNum,
                                                              plat::Error* error) {
  if (const auto ability = orgNodeAbility())
    return ability->getSubUsers(orgId, nodeId, size, static_cast<std::int64_t>(pageNum), error);
  if (canUseIncrementDao())
    return uc_org::sorted<UCUser>(UCOrgLocalCopy(orgId).usersInNode(nodeId, size, pageNum),
                                  userSortDescriptors);
  UCOrgNodeUserDao dao;
  plat::Error failure;
  const auto rows =
      uc_org::serverList(dao, nodeArguments(orgId, nodeId), size, pageNum, uc_org::userRows(), &failure);
  return uc_org::sorted(uc_org::usersOf(rows, failure, error), userSortDescriptors);
}

std::optional<UCOrgNode::NodeList> UCOrgNode::searchOrgNodesWithKey(const std::string& key, std::int64_t size,
                                                                    std::uint64_t pageNum,
                                                                    plat::Error* error) {
  UCOrgNodeSearchDao dao;
  plat::Value arguments = nodeArguments(orgId, nodeId);
  // The binding escapes the key as one query value.
  arguments["node_name"] = key;
  plat::Error failure;
  const auto rows = uc_org::serverList(dao, arguments, size, pageNum, uc_org::orgNodeClass(), &failure);
  return uc_org::sorted(uc_org::mappedNodesOf(rows, failure, error), nodeSortDescriptors);
}

std::optional<UCOrgNode::UserList> UCOrgNode::searchUsersWithKey(const std::string& key, std::int64_t size,
                                                                 std::uint64_t pageNum, plat::Error* error) {
  if (const auto ability = orgNodeAbility())
    return ability->searchUsers(orgId, key, size, static_cast<std::int64_t>(pageNum), error);
  UCOrgNodeUserSearchDao dao;
  plat::Value arguments = nodeArguments(orgId, nodeId);
  // The binding escapes the key as one query value.
  arguments["user_name"] = key;
  plat::Error failure;
  const auto rows = uc_org::serverList(dao, arguments, size, pageNum, uc_org::userRows(), &failure);
  return uc_org::sorted(uc_org::usersOf(rows, failure, error), userSortDescriptors);
}

std::shared_ptr<UCOrgNode> UCOrgNode::getParentNodeWithError(plat::Error* error) const {
  UCOrgNodeDao dao;
  return uc_org::serverDetail(dao, nodeArguments(orgId, parentId), uc_org::orgNodeClass(), error)
      .as<UCOrgNode>();
}

std::int64_t UCOrgNode::getOrgNodeAllNodesCount() const {
  OrgNodeNextLevelNodesCountDao dao;
  return uc_org::countOf(dao, nodeArguments(orgId, nodeId), "node_amount");
}

std::int64_t UCOrgNode::getOrgNodeAllUsersCount() const {
  OrgNodeNextLevelUsersCountDao dao;
  return uc_org::countOf(dao, nodeArguments(orgId, nodeId), "user_amount");
}

std::uint64_t UCOrgNode::getSubNodeCountWithType(std::int64_t type, plat::Error* error) const {
  UCSubOrgNodeCountDao dao;
  plat::Value arguments = nodeArguments(orgId, nodeId);
  arguments["type"] = static_cast<long long>(type);
  return currentCount(dao, arguments, "node_amount", error);
}

std::uint64_t UCOrgNode::getSubNodeCountWithError(plat::Error* error) const {
  return getSubNodeCountWithType(0, error);
}

std::uint64_t UCOrgNode::getProjectSubNodeCountWithError(plat::Error* error) const {
  return getSubNodeCountWithType(1, error);
}

std::uint64_t UCOrgNode::getSubNodeUserCountWithError(plat::Error* error) const {
  UCSubOrgNodeUserCountDao dao;
  return currentCount(dao, nodeArguments(orgId, nodeId), "user_amount", error);
}

bool UCOrgNode::isFirstIncrementFinished() {
  // The node reads the organisation's lists, so their state is the organisation's.
  if (!isFirstIncrementFinishedStore) {
    const plat::Value arguments = UCCachedDao::argumentsWithBinding(UCOrgLocalCopy::listArguments(orgId));
    isFirstIncrementFinishedStore =
        OrganizationAllNodeListIncrementDao().isFirstIncrementFinished(arguments) &&
        OrganizationUserIncrementDao().isFirstIncrementFinished(arguments);
  }
  return isFirstIncrementFinishedStore;
}

bool UCOrgNode::canUseIncrementDao() {
  return enableIncrementUpdate && isFirstIncrementFinished() && !UCOrganization::isSynchronizing(orgId) &&
         UCManager::canUseOrganizationIncrement();
}
