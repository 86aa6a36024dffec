#pragma once
// The Me component ("rar.od.irodov.me"): offers the personal tab page "me_HomePage", configures
// the Me SDK from the container's environment and its properties, relays sign-in, sign-out, a
// changed avatar and a newer app version to the Me page as notifications, marks the Me tab with
// a dot when a newer version exists, and reports its cache files to the settings page.
//
// Properties: "me_headview_could_click" (Boolean, NO), "me_page_header_url" (text; a "/" is
// added when it does not end with one) and "me_item_events" (the container events that menu
// items of the page configuration may raise; an array of texts, none by default), read in onInit.

#include <cstdint>
#include <memory>
#include <string>

#include "container/KQPComponentBase.h"

class MeComponent : public KQPComponentBase {
 public:
  static constexpr const char* kComponentId = "rar.od.irodov.me";
  static constexpr const char* kHomePage = "me_HomePage";
  static constexpr const char* kGoToHomePageMethod = "me_goToHomePage";
  static constexpr const char* kSourceControllerKey = "KEY_CMP_SRC_CONTROLLER";
  static constexpr const char* kHeadViewCouldClickProperty = "me_headview_could_click";
  static constexpr const char* kPageHeaderURLProperty = "me_page_header_url";
  static constexpr const char* kItemEventsProperty = "me_item_events";
  // Notifications posted (no object, no user info).
  static constexpr const char* kLoginSuccessNotification = "ME_Login_Success";
  static constexpr const char* kLogoutNotification = "ME_Logout";
  static constexpr const char* kChangeAvatarNotification = "me_change_avatar_success";
  static constexpr const char* kHasNewAppNotification = "MeSettingHasNewApp";
  // Events handled.
  static constexpr const char* kChangeAvatarEvent = "uc_on_change_avatar_success";
  static constexpr const char* kUpgradeEvent = "handler_have_upgrade_app_event";
  static constexpr const char* kCacheInfoEvent = "event_appsettting_get_cache_info";

  std::string className() const override { return "MeComponent"; }
  static const plat::SelectorTable& classSelectors();
  const plat::SelectorTable* selectorTable() const override { return &classSelectors(); }

  void onInit() override;
  void afterInit() override;
  void logInEvent(const plat::Value& param) override;
  void logOutEvent(const plat::Value& param) override;

  using KQPComponentBase::goPage;
  void goPage(const plat::Value& param, const std::shared_ptr<KQPPageUri>& uri) override;
  std::shared_ptr<KQPPageWrapper> getPage(const std::shared_ptr<KQPPageUri>& uri) override;

  using KQPComponentBase::receiveEvent;
  plat::Value receiveEvent(const plat::Value& caller, const std::string& methodName,
                           const plat::Value& param) override;

  plat::Value meReceiveUCChangeAvatarSuccess(const plat::Value& caller, const plat::Value& param);
  plat::Value meReceiveHaveUpgradeAppEvent(const plat::Value& caller, const plat::Value& param);
  plat::Value meReceiveGetCacheInfoEvent(const plat::Value& caller, const plat::Value& param);
  // Pushes the page of the parameter's "uid" (asynchronously on the main queue) over the caller's
  // "KEY_CMP_SRC_CONTROLLER"; uid 0 pushes nothing. Answers the parameter.
  plat::Value me_goToHomePage(const plat::Value& caller, const plat::Value& param);

  // "uid" as text or number, read as a decimal unsigned 64-bit number; 0 for anything else.
  static std::uint64_t uidOf(const plat::Value& value);
};
