/*
 * Chooses between plain and incrementally synchronised list objects by one atomic flag, read anew
 * at each call, so a change of status affects only objects made afterwards.
 */
#include "usercenter/sdk/UCDaoFactory.h"
#include "platform/base/ResetRegistry.h"

#include <atomic>

#include "usercenter/sdk/OrganizationAllNodeListIncrementDao.h"
#include "usercenter/sdk/OrganizationAllNodesListDao.h"
#include "usercenter/sdk/OrganizationUserDao.h"
#include "usercenter/sdk/OrganizationUserIncrementDao.h"

namespace {

std::atomic<bool> incrementStatusFlag{false};

void resetIncrementStatus() {
  incrementStatusFlag.store(false);
}

}  // namespace

void UCDaoFactory::incrementStatus(bool status) {
  incrementStatusFlag.store(status);
  // Setting the status also registers its reset, which puts the flag back to off; addOnce keeps
  // repeated calls from registering it again.
  plat::ResetRegistry::addOnce<&resetIncrementStatus>();
}

bool UCDaoFactory::isIncrementStatus() {
  return incrementStatusFlag.load();
}

std::shared_ptr<VXRCacheDao> UCDaoFactory::OrginazationNextNodeCacheDao() {
  if (isIncrementStatus()) return std::make_shared<OrganizationAllNodeListIncrementDao>();
  return std::make_shared<OrganizationAllNodesListDao>();
}

std::shared_ptr<VXRCacheDao> UCDaoFactory::OrginazationNextUserCacheDao() {
  if (isIncrementStatus()) return std::make_shared<OrganizationUserIncrementDao>();
  return std::make_shared<OrganizationUserDao>();
}
