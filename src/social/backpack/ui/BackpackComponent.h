#pragma once
// The backpack component ("rar.od.irodov.backpack"): its pages "backpackMain" (the main page;
// "tab=giftbox" opens it on the gift box),
// "myPack?uid=" (the user's items offered to that person) and the two actions "openGiftBag"
// ("itemid") and "copyGiftCouponCode" ("code"), which run while the page is resolved and show no
// screen. It maps the container's environment onto the backpack client, keeps the client's
// organisation id current after sign-in, re-posts four container events for its screens and
// answers the settings page's cache question.
//
// None of its events is open to outside content (web pages, message links), and the action
// pages act only when the app resolves them: outside content cannot open a gift bag or fill the
// pasteboard by naming an address.
//
// Container environments and the client's: 1 → 0, 2 → 1, 5 → 3, 6 → 2, 10 → 5; any other keeps
// production.

#include <cstdint>
#include <memory>
#include <optional>

#include "container/KQPComponentBase.h"

class BackpackComponent : public KQPComponentBase {
 public:
  static constexpr const char* kComponentId = "rar.od.irodov.backpack";
  static constexpr const char* kSourceControllerKey = "KEY_CMP_SRC_CONTROLLER";
  static constexpr const char* kClaimPrizeEvent = "event_claim_prize";
  static constexpr const char* kSelectResultEvent = "event_ims_select_result";
  static constexpr const char* kSendFlowerSuccessEvent = "event_send_flower_success";
  static constexpr const char* kCacheInfoEvent = "event_appsettting_get_cache_info";

  std::string className() const override { return "BackpackComponent"; }
  static const plat::SelectorTable& classSelectors();
  const plat::SelectorTable* selectorTable() const override { return &classSelectors(); }

  void afterInit() override;
  void logInEvent(const plat::Value& param) override;

  using KQPComponentBase::goPage;
  void goPage(const plat::Value& param, const std::shared_ptr<KQPPageUri>& uri) override;
  std::shared_ptr<KQPPageWrapper> getPage(const std::shared_ptr<KQPPageUri>& uri) override;

  plat::Value receive_claim_prize(const plat::Value& caller, const plat::Value& param);
  plat::Value receive_ims_select_result(const plat::Value& caller, const plat::Value& param);
  plat::Value receive_send_flower_success(const plat::Value& caller, const plat::Value& param);
  // {"cache_info": [{type 1, the cache database}, {type 2, the image cache's folder}, {type 4,
  // the user's audio folder}]}, each with one path.
  plat::Value receive_get_cache_info(const plat::Value& caller, const plat::Value& param);

  // The client's environment of a container environment; nothing for the others.
  static std::optional<std::int64_t> backpackEnvironment(int containerEnvironment);
};
