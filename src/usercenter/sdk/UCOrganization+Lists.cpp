// The organisation's queries: each goes to the injected ability, the local copy or the server,
// in that order of preference.
#include "net/ModelRecords.h"
#include "rest/cache/VXRCacheDao.h"
#include "usercenter/sdk/OrganizationAllNodesCountDao.h"
#include "usercenter/sdk/OrganizationAllNodesListDao.h"
#include "usercenter/sdk/OrganizationAllUserDao.h"
#include "usercenter/sdk/OrganizationAllUsersCountDao.h"
#include "usercenter/sdk/UCCachedDao.h"
#include "usercenter/sdk/UCDaoFactory.h"
#include "usercenter/sdk/UCOrgLocalCopy.h"
#include "usercenter/sdk/UCOrgNode.h"
#include "usercenter/sdk/UCOrgNodeAbility.h"
#include "usercenter/sdk/UCOrgNodeDao.h"
#include "usercenter/sdk/UCOrgNodeSearchDao.h"
#include "usercenter/sdk/UCOrgNodeUserDao.h"
#include "usercenter/sdk/UCOrgNodeUserSearchDao.h"
#include "usercenter/sdk/UCOrgQuery.h"
#include "usercenter/sdk/UCOrganization.h"
#include "usercenter/sdk/UCUser.h"

namespace {

plat::Value rootArguments(std::uint64_t orgId) {
  return plat::Value::dictionary({{"org_id", static_cast<unsigned long long>(orgId)}, {"node_id", 0}});
}

}  // namespace

std::optional<UCOrganization::NodeList> UCOrganization::getSubOrgNodesWithSize(std::int64_t size,
                                                                               std::uint64_t pageNum,
                                                                               plat::Error* error) {
  if (const auto ability = organizationAbility())
    return ability->getSubOrgNodes(orgId, 0, size, static_cast<std::int64_t>(pageNum), error);
  if (canUseIncrementDao())
    return uc_org::sorted<UCOrgNode>(UCOrgLocalCopy(orgId).childNodes(0, size, pageNum), nodeSortDescriptors);
  UCOrgNodeDao dao;
  plat::Error failure;
  const auto rows =
      uc_org::serverList(dao, rootArguments(orgId), size, pageNum, uc_org::orgNodeRows(), &failure);
  return uc_org::sorted(uc_org::nodesOf(rows, failure, error), nodeSortDescriptors);
}

std::optional<UCOrganization::UserList> UCOrganization::getUserWithSize(std::int64_t size,
                                                                        std::uint64_t pageNum,
                                                                        plat::Error* error) {
  if (const auto ability = organizationAbility())
    return ability->getSubUsers(orgId, 0, size, static_cast<std::int64_t>(pageNum), error);
  if (canUseIncrementDao())
    return uc_org::sorted<UCUser>(UCOrgLocalCopy(orgId).usersInNode(0, size, pageNum), userSortDescriptors);
  UCOrgNodeUserDao dao;
  plat::Error failure;
  const auto rows =
      uc_org::serverList(dao, rootArguments(orgId), size, pageNum, uc_org::userRows(), &failure);
  return uc_org::sorted(uc_org::usersOf(rows, failure, error), userSortDescriptors);
}

std::optional<UCOrganization::UserList> UCOrganization::getAllUserWithSize(std::int64_t size,
                                                                           std::uint64_t pageNum,
                                                                           plat::Error* error) {
  if (canUseIncrementDao())
    return uc_org::sorted<UCUser>(UCOrgLocalCopy(orgId).allUsers(size, pageNum), userSortDescriptors);
  OrganizationAllUserDao dao;
  plat::Value arguments = rootArguments(orgId);
  arguments["__count"] = static_cast<long long>(size);
  arguments["__timestamp"] = "0";
  arguments["__start"] = static_cast<long long>(size * static_cast<std::int64_t>(pageNum));
  plat::Error failure;
  const plat::Value answer = dao.get(arguments, uc_org::userRows(), &failure);
  return uc_org::sorted(uc_org::usersOf(answer["items"], failure, error), userSortDescriptors);
}

std::optional<UCOrganization::NodeList> UCOrganization::searchOrgNodesWithKey(const std::string& key,
                                                                              std::int64_t size,
                                                                              std::uint64_t pageNum,
                                                                              plat::Error* error) {
  UCOrgNodeSearchDao dao;
  plat::Value arguments = rootArguments(orgId);
  // The binding escapes the key as one query value.
  arguments["node_name"] = key;
  plat::Error failure;
  const auto rows = uc_org::serverList(dao, arguments, size, pageNum, uc_org::orgNodeClass(), &failure);
  return uc_org::sorted(uc_org::mappedNodesOf(rows, failure, error), nodeSortDescriptors);
}

std::optional<UCOrganization::UserList> UCOrganization::searchUsersWithKey(const std::string& key,
                                                                           std::int64_t size,
                                                                           std::uint64_t pageNum,
                                                                           plat::Error* error) {
  if (const auto ability = organizationAbility())
    return ability->searchUsers(orgId, key, size, static_cast<std::int64_t>(pageNum), error);
  if (canUseIncrementDao())
    return uc_org::sorted<UCUser>(UCOrgLocalCopy(orgId).searchUsers(key, size, pageNum), userSortDescriptors);
  UCOrgNodeUserSearchDao dao;
  plat::Value arguments = rootArguments(orgId);
  // The binding escapes the key as one query value.
  arguments["user_name"] = key;
  plat::Error failure;
  const auto rows = uc_org::serverList(dao, arguments, size, pageNum, uc_org::userRows(), &failure);
  return uc_org::sorted(uc_org::usersOf(rows, failure, error), userSortDescriptors);
}

std::optional<UCOrganization::NodeList> UCOrganization::getOrganizationNextOrgNodeWith(std::int64_t size,
                                                                                       std::uint64_t pageNum,
                                                                                       plat::Error* error) {
  OrganizationAllNodesListDao dao;
  plat::Error failure;
  const auto rows =
      uc_org::serverList(dao, plat::Value::dictionary({{"org_id", static_cast<unsigned long long>(orgId)}}),
                         size, pageNum, uc_org::orgNodeRows(), &failure);
  return uc_org::sorted(uc_org::nodesOf(rows, failure, error), nodeSortDescriptors);
}

std::int64_t UCOrganization::getOrganizationAllNodesCount() {
  OrganizationAllNodesCountDao dao;
  return uc_org::countOf(dao, plat::Value::dictionary({{"org_id", static_cast<unsigned long long>(orgId)}}),
                         "node_amount");
}

std::int64_t UCOrganization::getOrganizationAllUsersCount() {
  OrganizationAllUsersCountDao dao;
  return uc_org::countOf(dao, plat::Value::dictionary({{"org_id", static_cast<unsigned long long>(orgId)}}),
                         "user_amount");
}

void UCOrganization::retrieveOrgListDataWithListener(std::shared_ptr<VXRListDataRetrieveListener> listener,
                                                     bool /*isForceRequest*/) {
  listDao = UCDaoFactory::OrginazationNextNodeCacheDao();
  // Always forced: the organisation's tree is asked for afresh whenever a page opens it.
  listDao->retrieveListDataWithListener(std::move(listener),
                                        UCCachedDao::argumentsWithBinding(plat::Value::dictionary(
                                            {{"org_id", static_cast<unsigned long long>(orgId)}})),
                                        true);
}

void UCOrganization::retrieveUserListDataWithListener(std::shared_ptr<VXRListDataRetrieveListener> listener,
                                                      bool /*isForceRequest*/) {
  listDao = UCDaoFactory::OrginazationNextUserCacheDao();
  listDao->retrieveListDataWithListener(
      std::move(listener), UCCachedDao::argumentsWithBinding(UCOrgLocalCopy::listArguments(orgId)), true);
}

void UCOrganization::nextPageOrgListDataWithListener(std::shared_ptr<VXRListDataRetrieveListener> listener) {
  listDao = UCDaoFactory::OrginazationNextNodeCacheDao();
  listDao->nextPageWithListener(std::move(listener));
}

void UCOrganization::nextPageUserListDataWithListener(std::shared_ptr<VXRListDataRetrieveListener> listener) {
  listDao = UCDaoFactory::OrginazationNextUserCacheDao();
  listDao->nextPageWithListener(std::move(listener));
}

void UCOrganization::setLocal(bool local) {
  UCDaoFactory::incrementStatus(local);
}
