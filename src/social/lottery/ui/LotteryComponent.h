#pragma once
// The lottery component ("rar.od.irodov.lottery"): points the lottery and backpack clients at
// the container's environment, turns the pages "main", "myLotteryRecord" and "lotteryRecord"
// into the draw page and the two record pages, relays the outside claim result to the draw page
// and reports its picture cache to the settings pages.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "container/KQPComponentBase.h"

class LotteryComponent : public KQPComponentBase {
 public:
  static constexpr const char* kComponentId = "rar.od.irodov.lottery";
  static constexpr const char* kMainPage = "main";
  static constexpr const char* kMyRecordPage = "myLotteryRecord";
  static constexpr const char* kRecordPage = "lotteryRecord";
  static constexpr const char* kSourceControllerKey = "KEY_CMP_SRC_CONTROLLER";
  static constexpr const char* kClaimReturnEvent = "event_claim_prize_return";
  static constexpr const char* kCacheInfoEvent = "event_appsettting_get_cache_info";

  std::string className() const override { return "LotteryComponent"; }
  static const plat::SelectorTable& classSelectors();
  const plat::SelectorTable* selectorTable() const override { return &classSelectors(); }

  // The client environment of a container environment; none leaves the clients as they are.
  static std::optional<std::int64_t> clientEnvironment(std::int64_t containerEnvironment);

  void afterInit() override;
  using KQPComponentBase::goPage;
  void goPage(const plat::Value& param, const std::shared_ptr<KQPPageUri>& uri) override;
  std::shared_ptr<KQPPageWrapper> getPage(const std::shared_ptr<KQPPageUri>& uri) override;

  plat::Value receive_claim_prize_return(const plat::Value& caller, const plat::Value& param);
  plat::Value receive_get_cache_info(const plat::Value& caller, const plat::Value& param);
};
