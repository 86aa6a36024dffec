#pragma once
// The activity component "rar.od.irodov.activity": it reads its properties into the activity
// settings when it starts, chooses the activity and interaction environments from the
// container's, answers its three pages ("actList", "actDetail" with "actId", "actMyList" with
// "uid") and two events: the newest activity id seen ("active_get_max_data") and its cache
// paths ("event_appsettting_get_cache_info"), both run on the triggering thread.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "container/KQPComponentBase.h"

class ActivityComponent : public KQPComponentBase {
 public:
  static constexpr const char* kComponentId = "rar.od.irodov.activity";
  static constexpr const char* kMaxDataEvent = "active_get_max_data";
  static constexpr const char* kCacheInfoEvent = "event_appsettting_get_cache_info";
  static constexpr const char* kMaxDataMethod = "receive_get_max_activityid:param:";
  static constexpr const char* kCacheInfoMethod = "receive_get_cache_info:param:";
  static constexpr const char* kBadDetailAddress = "参数没有按规范传递，请检查";

  std::string className() const override { return "ActivityComponent"; }
  static const plat::SelectorTable& classSelectors();
  const plat::SelectorTable* selectorTable() const override { return &classSelectors(); }
  // Registers the class with the class factory under its name.
  static void registerClass();

  void onInit() override;
  void afterInit() override;
  // The container's number for the activity client: 1->0, 2->1, 5->3, 6->2, 10->5, 16->6; none
  // for any other (production stays).
  static std::optional<std::int64_t> activityEnvironmentOf(int containerEnvironment);

  std::shared_ptr<KQPPageWrapper> getPage(const std::shared_ptr<KQPPageUri>& uri) override;
  void goPage(const plat::Value& param, const std::shared_ptr<KQPPageUri>& uri) override;

  // {"max_data": the newest activity id seen, as text}.
  plat::Value receive_get_max_activityid(const plat::Value& caller, const plat::Value& param);
  // {"cache_info": [{"type": 1, "paths": [database]}, {"type": 2, ...images}, {"type": 3, ...record}]}.
  plat::Value receive_get_cache_info(const plat::Value& caller, const plat::Value& param);
};
