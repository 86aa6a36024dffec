/*
 * Answers whether a newer version exists by combining one kept positive result with one shared
 * query. A query that finds no kept result joins the pending list, and the first to do so starts
 * the blocking event on the global queue. The worker brings its answer back to the main queue,
 * where saveCheckUpdate stores it, updates the badge and serves the waiting callbacks. A direct
 * report from the component enters at that same last step.
 */
#include "social/appsetting/AppSettingCheckUpdateHelper.h"

#include <fmt/format.h>

#include "components/main/KQPMainConstants.h"
#include "container/KQPLog.h"
#include "container/KQPWendel.h"
#include "foundation/ZXUOperationManager.h"
#include "platform/base/ResetRegistry.h"
#include "platform/notify/NotificationCenter.h"
#include "social/appsetting/ASCmpLocalEnv.h"
#include "social/appsetting/AppSettingConstants.h"
#include "social/appsetting/AppSettingUIHelper.h"

namespace {

struct State {
  std::optional<bool> s_ASCMP_existNewVersion;
  // Having a value is what marks a query as under way, so it is emptied only after its callbacks
  // have run.
  std::optional<std::vector<std::shared_ptr<UpdateCheckBlock>>> arrQueryBlock;
};
State& state() {
  static State s;
  plat::ResetRegistry::addOnce<&AppSettingCheckUpdateHelper::reset>();
  return s;
}

}  // namespace

void AppSettingCheckUpdateHelper::reset() {
  state() = State{};
}

bool AppSettingCheckUpdateHelper::canCheckUpdate() {
  if (!ASCmpLocalEnv::sharedInstance()->bShowCheckUpdate) return false;
  const auto container = KQPWendel::instance();
  return container->handlesEvent(KQPEventHandlerAppUpdate) &&
         container->handlesEvent(KQPEventHandlerAppCheckUpdate);
}

std::optional<bool> AppSettingCheckUpdateHelper::resultOfNewVersionCheck() {
  return state().s_ASCMP_existNewVersion;
}

bool AppSettingCheckUpdateHelper::isQueryPending() {
  return state().arrQueryBlock.has_value();
}

void AppSettingCheckUpdateHelper::asyncQueryExitNewVersion(std::function<void(bool)> callback) {
  auto& s = state();
  // Only true is ever stored here, so a filled optional always means a new version was found.
  if (s.s_ASCMP_existNewVersion) {
    const bool found = *s.s_ASCMP_existNewVersion;
    if (callback) callback(found);
    AppSettingUIHelper::updateAppTabBarBadge(found, AppSettingUIHelper::kBadgeMemberNewVersion);
    return;
  }
  auto record = std::make_shared<UpdateCheckBlock>();
  record->block = std::move(callback);
  if (s.arrQueryBlock) {
    s.arrQueryBlock->push_back(record);
    return;
  }
  s.arrQueryBlock.emplace().push_back(record);
  ZXUOperationQueues::dispatchAsyncGlobalQueue([] {
    kqplog::console("asyncQueryExitNewVersion dispatch_async");
    const plat::Value answers =
        KQPWendel::instance()->triggerEventSync(plat::Value(), KQPEventHandlerAppCheckUpdate, plat::Value());
    // Stays false for an empty answer, a first entry that is no dictionary or a status that is no
    // number. Only the first answer counts: a status of 1 gives true, 0 gives false.
    bool found = false;
    if (answers.isArray() && !answers.empty()) {
      const plat::Value& status = answers[std::size_t{0}]["AppUpdateStatus"];
      if (answers[std::size_t{0}].isDictionary() && status.isNumber()) {
        found = status.boolValue();
        kqplog::console(fmt::format("asyncQueryExitNewVersion find: {}", found ? "YES" : "NO"));
      }
    }
    // Runs for a negative result too; otherwise the pending list would stay filled and later
    // queries would join it without starting a new event.
    ZXUOperationQueues::dispatchSyncMainQueue([found] { saveCheckUpdate(found, false); });
  });
}

void AppSettingCheckUpdateHelper::saveCheckUpdate(bool found, bool notifyQueryResult) {
  auto& s = state();
  if (found) s.s_ASCMP_existNewVersion = true;
  AppSettingUIHelper::updateAppTabBarBadge(found, AppSettingUIHelper::kBadgeMemberNewVersion);
  if (s.arrQueryBlock) {
    // Walks by index and copies the record, because a callback may query again and grow the
    // vector. After a negative result such a query is appended and served in this same pass.
    for (std::size_t i = 0; i < s.arrQueryBlock->size(); ++i) {
      const auto record = (*s.arrQueryBlock)[i];
      kqplog::console("find one updateCheck query block record");
      if (record->block) {
        kqplog::console(fmt::format("callback updateCheck query block: {}", found ? "YES" : "NO"));
        record->block(found);
      }
    }
    s.arrQueryBlock.reset();
  }
  if (notifyQueryResult) plat::NotificationCenter::defaultCenter()->post(AS_CMP_ITN_FIND_OUT_NEW_VER_NOTIFY);
}
