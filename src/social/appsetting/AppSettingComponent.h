#pragma once
// The settings component "rar.od.irodov.appsetting" and its one page "appsetting". At start it
// registers the events through which the main tab shell and the upgrade component reach it,
// points the abnormal-log upload at its folder and texts, and reads its switches. When the
// shell's badges exist it asks for the new-version state and the newest tab-item number; it
// answers its own cache question. The query and report methods move themselves to the main
// thread, where the settings state lives. A sign-in is passed on to the page and drops the
// gathered cache paths (the new user's folders are asked for at the next measurement).

#include <memory>
#include <string>

#include "container/KQPComponentBase.h"

class AppSettingComponent : public KQPComponentBase {
 public:
  static constexpr const char* kBadgeStartMethod = "methodName_Badge_Start";
  static constexpr const char* kHaveUpgradeMethod = "methodName_Have_Upgrade";
  static constexpr const char* kNewTabItemNumberMethod = "methodName_New_TabItem_Latest_Number";
  static constexpr const char* kOwnCacheInfoMethod = "receive_get_cache_info:param:";
  static constexpr const char* kBadgeStartSelector = "methodName_Badge_Start:param:";
  static constexpr const char* kHaveUpgradeSelector = "methodName_Have_Upgrade:param:";
  static constexpr const char* kNewTabItemNumberSelector = "methodName_New_TabItem_Latest_Number:param:";
  static constexpr const char* kAbnormalLogDomain = "rar.od.irodov.appsetting";
  static constexpr const char* kAbnormalLogUser = "AbnormalLog";

  std::string className() const override { return "AppSettingComponent"; }
  static const plat::SelectorTable& classSelectors();
  const plat::SelectorTable* selectorTable() const override { return &classSelectors(); }

  // The about row of a custom environment (the endpoints file): its title and the page it
  // opens, offered when the declarations name no about row of their own.
  static void setAboutPageByEndpoints(std::string text, std::string pageUrl);
  static void resetForTesting();

  void afterInit() override;
  void registerMyEvent();
  void configAbnormalLogMgr();
  void loadProperty();

  std::shared_ptr<KQPPageWrapper> getPage(const std::shared_ptr<KQPPageUri>& uri) override;
  void goPage(const plat::Value& param, const std::shared_ptr<KQPPageUri>& uri) override;
  void logInEvent(const plat::Value& param) override;

  // "handle_appsettting_get_cache_info": {"settingCacheSize": bytes, "pathsSet": [paths]}.
  plat::Value receive_get_cache_info(const plat::Value& caller, const plat::Value& param);
  // The shell's badge start, the upgrade report and the tab-item number.
  plat::Value receive_badge_start(const plat::Value& caller, const plat::Value& param);
  plat::Value receive_have_upgrade(const plat::Value& caller, const plat::Value& param);
  plat::Value receive_new_tab_item_number(const plat::Value& caller, const plat::Value& param);

  void queryNewVersion();
  void notifyNewVersion();
  void queryNewTabItemLatestNumber();
  void notifyNewTabItemNumberChanged(const plat::Value& number);
};
