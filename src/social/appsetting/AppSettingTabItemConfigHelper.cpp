/*
 * Keeps the latest tab-item number and the callbacks waiting for it. The first query sends a
 * request event from the global queue, and later ones only join the list. The answer does not come
 * back from that event call: it arrives as a separate report that ends in the save method, which
 * stores the number, updates the badge, serves the list and notifies observers.
 */
#include "social/appsetting/AppSettingTabItemConfigHelper.h"

#include <fmt/format.h>

#include "components/main/KQPMainConstants.h"
#include "container/KQPLog.h"
#include "container/KQPWendel.h"
#include "foundation/ZXUOperationManager.h"
#include "platform/base/ResetRegistry.h"
#include "platform/notify/NotificationCenter.h"
#include "social/appsetting/AppSettingConstants.h"
#include "social/appsetting/AppSettingUIHelper.h"

namespace {

struct State {
  std::uint64_t ui_ASCmpNewTabItemLatestNumber = 0;
  // An empty optional means no request is under way; a list is created together with its first
  // record.
  std::optional<std::vector<std::shared_ptr<NewItemLatestNumberQueryBlock>>>
      arr_ASCmpNewTabItemLatestNumberQueryBlock;
};
State& state() {
  static State s;
  plat::ResetRegistry::addOnce<&AppSettingTabItemConfigHelper::reset>();
  return s;
}

}  // namespace

void AppSettingTabItemConfigHelper::reset() {
  state() = State{};
}

std::uint64_t AppSettingTabItemConfigHelper::newTabItemLatestNumber() {
  return state().ui_ASCmpNewTabItemLatestNumber;
}

bool AppSettingTabItemConfigHelper::isQueryPending() {
  return state().arr_ASCmpNewTabItemLatestNumberQueryBlock.has_value();
}

void AppSettingTabItemConfigHelper::asyncQueryNewTabItemLatestNumber(
    std::function<void(std::uint64_t)> callback) {
  auto record = std::make_shared<NewItemLatestNumberQueryBlock>();
  record->block = std::move(callback);
  auto& pending = state().arr_ASCmpNewTabItemLatestNumberQueryBlock;
  // Three queries in a row thus send one event, and a single report calls all three callbacks.
  if (pending) {
    pending->push_back(record);
    return;
  }
  pending.emplace().push_back(record);
  ZXUOperationQueues::dispatchAsyncGlobalQueue([] {
    KQPWendel::instance()->triggerEvent(plat::Value(), KQPEventHandlerRequestNewTableItemNumber,
                                        plat::Value());
  });
}

void AppSettingTabItemConfigHelper::saveNewTabItemLatestNumberAndNotifyQueryResult(std::uint64_t number) {
  auto& s = state();
  // Stored first, because the callbacks below are handed the stored number and may also read it
  // through the getter.
  s.ui_ASCmpNewTabItemLatestNumber = number;
  AppSettingUIHelper::updateAppTabBarBadge(number != 0, AppSettingUIHelper::kBadgeMemberNewTabItem);
  if (s.arr_ASCmpNewTabItemLatestNumberQueryBlock) {
    // Read by index: records a callback appends are served in the same pass.
    for (std::size_t i = 0; i < s.arr_ASCmpNewTabItemLatestNumberQueryBlock->size(); ++i) {
      // The copied pointer keeps the record alive if a callback appends another one and the vector
      // moves its storage.
      const auto record = (*s.arr_ASCmpNewTabItemLatestNumberQueryBlock)[i];
      kqplog::console("find one newTabItemLatestNumber query block record");
      if (record->block) {
        kqplog::console(fmt::format("callback newTabItemLatestNumber query block: {}",
                                    s.arr_ASCmpNewTabItemLatestNumberQueryBlock->size()));
        record->block(s.ui_ASCmpNewTabItemLatestNumber);
      }
    }
    // Emptied only after the loop, so a query made inside a callback joins this pass instead of
    // sending a new request.
    s.arr_ASCmpNewTabItemLatestNumberQueryBlock.reset();
  }
  // Posted with or without waiting queries, so an open page also learns of numbers nobody asked
  // for.
  plat::NotificationCenter::defaultCenter()->post(AS_CMP_ITN_NEW_TAB_ITEM_LATEST_NUMBER_NOTIFY,
                                                  plat::Value(static_cast<unsigned long long>(number)));
}
