#pragma once
// The IM component "zad.av.uvariz.ed": the IM feature's one point of contact with the container.
// At afterInit it registers its thirteen events (all synchronous, so each handler runs on the
// thread that triggers it), observes the application's foreground and background notices and
// offers the web pages' "share to contacts" menu item. Sign-in starts the IM SDK for the user and
// observes it; sign-out stops it. It republishes some received custom messages as container
// events, keeps the icon badge, runs the delayed organisation synchronisation and answers the
// container's requests for its pages (cmp://zad.av.uvariz.ed/<page>, names compared
// case-insensitively).
//
// Three events send IM messages as the user without asking ("send_customIMMessage",
// "send_customTelIMMessage", "send_customBoxIMMessage"), and forwarding can read local files:
// none of them is among outsideEvents(), so web pages and message links cannot raise them.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "container/KQPComponentBase.h"
#include "im/sdk/core/manager/IMSObserver.h"
#include "im/ui/component/IMQRAssistant.h"
#include "platform/base/Guarded.h"
#include "platform/dispatch/OperationQueue.h"
#include "platform/notify/NotificationCenter.h"
#include "platform/ui/ViewController.h"

class IMSComponent : public KQPComponentBase, public IMSObserver {
 public:
  static constexpr const char* kComponentId = "zad.av.uvariz.ed";

  // Page names.
  static constexpr const char* IMS_KEY_PAGE_CHAT_LIST = "chat_list";
  static constexpr const char* IMS_KEY_PAGE_CHAT = "chat";
  static constexpr const char* IMS_KEY_PAGE_CONTACT = "contact";
  static constexpr const char* IMS_KEY_PAGE_GROUP_DETAIL = "group_detail";
  static constexpr const char* IMS_KEY_PAGE_DISMISS_GROUP = "dismiss_group";
  static constexpr const char* IMS_KEY_PAGE_SETTING = "setting";
  static constexpr const char* IMS_KEY_PAGE_FONT_SIZE_SETTING = "fontsize_setting";
  static constexpr const char* IMS_KEY_PAGE_GROUP_SHARE = "group_share";
  static constexpr const char* IMS_KEY_PAGE_SELECT_LIST = "select_list";
  static constexpr const char* IMS_KEY_PAGE_MULTI_SELECT_LIST = "multi_select_list";
  static constexpr const char* IMS_KEY_PAGE_NETDISK_SELECT_LIST = "netdisk_select_list";
  static constexpr const char* IMS_KEY_PAGE_VIDEO = "video";
  static constexpr const char* IMS_KEY_PAGE_GROUP_SHARE_FILE = "cnf_file";
  static constexpr const char* IMS_KEY_PAGE_CONTACT_FOR_CLOUD = "cloud_contact";
  static constexpr const char* IMS_KEY_PAGE_VIRTUAL_ORG_SELECT = "virtual_org_select";
  static constexpr const char* IMS_KEY_SELECT_TITLE = "title";
  static constexpr const char* IMS_KEY_SELECT_RESULT = "event_ims_select_result";
  static constexpr const char* IMS_KEY_EVENT_VIRTUAL_ORG_SELECT_RESULT =
      "event_ims_select_virtual_org_result";

  // Keys of event parameters.
  static constexpr const char* kSourceControllerKey = "KEY_CMP_SRC_CONTROLLER";
  static constexpr const char* kBadgeControllerKey =
      "key_handler_draggable_badge_current_view_controller_param";
  static constexpr const char* kBadgeShouldDisappearKey =
      "key_handler_draggable_badge_should_disappear_param";
  static constexpr const char* kLoginUserKey = "UCCLoginUserKey";
  static constexpr double kOrganizationSyncDelay = 10;

  IMSComponent() = default;
  ~IMSComponent() override;
  std::string className() const override { return "IMSComponent"; }
  static const plat::SelectorTable& classSelectors();
  const plat::SelectorTable* selectorTable() const override { return &classSelectors(); }

  // Life cycle.
  void afterInit() override;
  void logInEvent(const plat::Value& param) override;
  void logOutEvent(const plat::Value& param) override;
  using KQPComponentBase::receiveEvent;
  plat::Value receiveEvent(const plat::Value& caller, const std::string& methodName,
                           const plat::Value& param) override;

  // Pages.
  std::shared_ptr<KQPPageWrapper> getPage(const std::shared_ptr<KQPPageUri>& uri) override;
  void goPage(const plat::Value& param, const std::shared_ptr<KQPPageUri>& uri) override;
  void goPage(const plat::Value& param, const std::shared_ptr<KQPPageUri>& uri,
              KQPGoPageResult result) override;

  // IMSObserver.
  void onMessageReceived(const Message& message) override;

  // +[IMSComponent(IMUI) triggerAvatarClick:viewController:]: raises "im_click_portrait"; a uid
  // of 0 or a missing controller is refused with an error line.
  static void triggerAvatarClick(std::uint64_t uid, const plat::ViewControllerPtr& viewController);

  // Container event handlers (the table's order).
  plat::Value app_register_remote_notification(const plat::Value& caller, const plat::Value& param);
  plat::Value receive_event_badge_will_disappear(const plat::Value& caller, const plat::Value& param);
  plat::Value receive_event_badge_should_disappear(const plat::Value& caller, const plat::Value& param);
  plat::Value receive_event_sendFlowerChatAskMessageViewStartPlayAudio(const plat::Value& caller,
                                                                       const plat::Value& param);
  plat::Value receive_event_send_customIMMessage(const plat::Value& caller, const plat::Value& param);
  plat::Value receive_event_send_customTelIMMessage(const plat::Value& caller, const plat::Value& param);
  plat::Value receive_event_send_customBoxImMessage(const plat::Value& caller, const plat::Value& param);
  plat::Value messageForward(const plat::Value& caller, const plat::Value& param);
  plat::Value phoneNum(const plat::Value& caller, const plat::Value& param);
  plat::Value receive_event_qrcontent(const plat::Value& caller, const plat::Value& param);
  plat::Value receive_event_qrimage(const plat::Value& caller, const plat::Value& param);
  plat::Value receive_event_appsettting_get_cache_info(const plat::Value& caller, const plat::Value& param);
  plat::Value shareToContacts(const plat::Value& caller, const plat::Value& param);

  // Internal operations.
  static bool needHandleBadgeViewDisappearEventForController(const plat::ViewControllerPtr& controller);
  static bool enableFetchOrganizationAutomatically();
  void startOrganizationSynchronize();
  void cancelOrganizationSynchronize();
  void preLoadPlistRelatedData();
  // The pending organisation synchronisation; null when none.
  std::shared_ptr<plat::Operation> operation() const;
  void applicationWillEnterForeground();
  void applicationDidEnterBackground();

 private:
  void setOperation(std::shared_ptr<plat::Operation> operation);
  void dismissGroup(const plat::ViewControllerPtr& source, std::uint64_t gid);
  void goChatPage(const plat::ViewControllerPtr& source, const plat::Value& param);
  // Pushes the chat with the person (or the group) on the source's navigation once its
  // conversation is known: at once when the device knows it, else on the group service's answer,
  // whose failure is told over the source page.
  static void pushChat(const plat::ViewControllerPtr& source, const std::string& id, bool group,
                       const plat::Value& quickReplies);

  plat::Guarded<std::shared_ptr<plat::Operation>> operation_;
  std::vector<plat::NotificationCenter::Token> observations_;
};
