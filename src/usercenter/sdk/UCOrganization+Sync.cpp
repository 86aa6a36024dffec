// The organisation's incremental synchronisation and the gate that lets queries read its result.
#include <mutex>
#include <set>

#include "foundation/ZXULog.h"
#include "usercenter/sdk/OrganizationAllNodeListIncrementDao.h"
#include "usercenter/sdk/OrganizationUserIncrementDao.h"
#include "usercenter/sdk/UCCachedDao.h"
#include "usercenter/sdk/UCManager.h"
#include "usercenter/sdk/UCOrgLocalCopy.h"
#include "usercenter/sdk/UCOrganization.h"

namespace {

std::mutex syncMutex;
std::set<std::uint64_t> synchronizing;

// Marks the organisation as synchronising for its lifetime, when no other synchronisation of
// it runs: testing and setting the mark is one step.
class SyncFlight {
 public:
  explicit SyncFlight(std::uint64_t orgId) : orgId_(orgId) {
    const std::lock_guard lock(syncMutex);
    owner_ = synchronizing.insert(orgId).second;
  }
  ~SyncFlight() {
    if (!owner_) return;
    const std::lock_guard lock(syncMutex);
    synchronizing.erase(orgId_);
  }
  SyncFlight(const SyncFlight&) = delete;
  SyncFlight& operator=(const SyncFlight&) = delete;
  bool owner() const { return owner_; }

 private:
  std::uint64_t orgId_;
  bool owner_ = false;
};

}  // namespace

bool UCOrganization::isSynchronizing(std::uint64_t orgId) {
  const std::lock_guard lock(syncMutex);
  return synchronizing.count(orgId) > 0;
}

bool UCOrganization::isFirstIncrementFinished() {
  if (!isFirstIncrementFinishedStore) {
    const plat::Value arguments = UCCachedDao::argumentsWithBinding(UCOrgLocalCopy::listArguments(orgId));
    isFirstIncrementFinishedStore =
        OrganizationAllNodeListIncrementDao().isFirstIncrementFinished(arguments) &&
        OrganizationUserIncrementDao().isFirstIncrementFinished(arguments);
  }
  return isFirstIncrementFinishedStore && !isSynchronizing(orgId);
}

bool UCOrganization::canUseIncrementDao() {
  return enableIncrementUpdate && isFirstIncrementFinished() && !isSynchronizing(orgId) &&
         UCManager::canUseOrganizationIncrement();
}

void UCOrganization::triggerSynchronize() {
  if (!UCManager::canUseOrganizationIncrement()) return;
  const SyncFlight flight(orgId);
  if (!flight.owner()) return;
  isSynchronize = true;
  ZXU_LOG_DEBUG("开始组织树增量获取");

  const plat::Value arguments = UCCachedDao::argumentsWithBinding(UCOrgLocalCopy::listArguments(orgId));
  OrganizationAllNodeListIncrementDao nodes;
  plat::Error failure;
  if (!nodes.triggerSynchronize(arguments, &failure))
    ZXU_LOG_ERROR("organisation {} nodes: {}", orgId, failure.localizedDescription());
  OrganizationUserIncrementDao users;
  failure = {};
  if (!users.triggerSynchronize(arguments, &failure))
    ZXU_LOG_ERROR("organisation {} users: {}", orgId, failure.localizedDescription());

  // Users moving between nodes change the totals as much as nodes moving do.
  UCOrgLocalCopy local(orgId);
  auto totals = local.totals();
  const bool due =
      !totals.isComputedToday() || nodes.isTickChanged() || users.isTickChanged() || !totals.tableExists();
  if (due && !totals.recount(local)) ZXU_LOG_ERROR("organisation {}: the user totals were not stored", orgId);

  ZXU_LOG_DEBUG("结束组织树增量获取");
  isSynchronize = false;
}
