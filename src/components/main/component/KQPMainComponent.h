#pragma once
// The main component ("com.jw.varrok.wendel.main_component", also reachable under the older id
// "com.jw.varrok.wendel.demo.main_component"): it answers the tab shell, the tab editor and the
// start-up benchmark pages, makes a new tab shell the window's root, sends the sign-out to the
// login page (or, in guest mode, to a fresh shell), passes badge changes to the one shell that
// listens, counts the new tab items, shows and hides the floating suspend button, and offers web
// pages the photo and upload modules and the first-generation globals.
//
// The monitoring agent starts only with an app key from the component's properties: no key is
// built in, so a build without one starts no agent.

#include <memory>
#include <string>

#include "components/main/KQPBadgeStatus.h"
#include "components/main/KQPTabBarService.h"
#include "container/KQPComponentBase.h"
#include "platform/image/Image.h"
#include "platform/ui/Color.h"

class KQPMainContainerViewController;

class KQPMainComponent : public KQPComponentBase, public KQPBadge {
 public:
  static constexpr long kApmOption = 4;
  static constexpr const char* kLoginPageURI = "cmp://com.jw.vqj.uc_component/login";
  static constexpr const char* kGuestModeKey = "ucc_parameter_guest_mode_key";
  static constexpr const char* kSourceControllerKey = "KEY_CMP_SRC_CONTROLLER";
  static constexpr const char* kSourceUriKey = "source_uri";

  KQPMainComponent() = default;
  std::string className() const override { return "KQPMainComponent"; }
  static const plat::SelectorTable& classSelectors();
  const plat::SelectorTable* selectorTable() const override { return &classSelectors(); }

  void onInit() override;
  void afterInit() override;
  std::shared_ptr<KQPPageWrapper> getPage(const std::shared_ptr<KQPPageUri>& uri) override;
  using KQPComponentBase::goPage;
  void goPage(const plat::Value& param, const std::shared_ptr<KQPPageUri>& uri) override;

  bool isOpenCustomTab() const;
  // The declared "apm_app_key_ios"; empty when absent or blank.
  std::string apmAppKey() const;

  // Event handlers (registered synchronously).
  plat::Value receive_event_logout(const plat::Value& caller, const plat::Value& param);
  plat::Value receive_event_badge_change(const plat::Value& caller, const plat::Value& param);
  void dealWithBadgetChange(const plat::Value& caller, const plat::Value& param);
  plat::Value receive_event_handler_request_new_table_item_number(const plat::Value& caller,
                                                                  const plat::Value& param);
  plat::Value receive_event_handler_suspend_view_change_event(const plat::Value& caller,
                                                              const plat::Value& param);

  // The component keeps no mark of its own; the one listener is held weakly.
  KQPBadgeStatusPtr queryBadge(const std::string&) override { return nullptr; }
  void registerBadgeChange(const std::string& pageName,
                           std::weak_ptr<KQPBadgeChangeListener> listener) override;
  void unRegisterBadgeChange(const std::string& pageName,
                             const std::weak_ptr<KQPBadgeChangeListener>& listener) override;

  // Web page abilities.
  void injectVXRToWebView();
  void injectUploadImageAbilityToWebView();
  void injectCSAbilityToWebView();
  void injectUCAbilityToWebView();

  static plat::Image imageNamedFromDefault(const std::string& name);
  static std::optional<plat::Color> colorWithKeyFromDefault(const std::string& key);

  bool initReady() const { return initReady_; }
  KQPTabBarService* service() const { return service_.get(); }
  std::shared_ptr<KQPMainContainerViewController> mainController() const { return mainController_.lock(); }
  std::shared_ptr<KQPBadgeChangeListener> badgeChangeListener() const { return badgeChangeListener_.lock(); }

 private:
  static void registerModule(const std::string& name, const std::shared_ptr<plat::Object>& module);

  bool initReady_ = false;
  std::weak_ptr<KQPBadgeChangeListener> badgeChangeListener_;
  std::unique_ptr<KQPTabBarService> service_;
  std::weak_ptr<KQPMainContainerViewController> mainController_;
};
