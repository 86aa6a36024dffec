#pragma once
// The send-flowers component ("rar.od.irodov.flower"). afterInit points the flower and backpack
// clients at the container's environment and registers seven events:
//
//   event                                     sync  answer / effect
//   "event_personhome_get_button_view"        yes   {"flowerButtonView": a new flower button}
//   "event_personhome_pullrefresh"            no    posts "sf_notification_refresh_send_flower_button"
//   "event_send_flower_success"               no    posts "sf_notification_send_flower_success"
//   "event_sendflower_sended_status"          yes   {"sendFlowerStatus": sent to the uid today}
//   "event_sendflower_chat_askmessage_view"   yes   {"chatAskMessageView": a new chat strip}, and
//                                                   posts the button refresh for the uid
//   "event_ims_chat_start_play_audio"         yes   posts "sf_notification_stop_play_audio"
//   "event_appsettting_get_cache_info"        yes   {"cache_info": types 1-4 with their paths}
//
// The two asynchronous ones post through the main queue, the others on the calling thread,
// always with the event's parameter as object. Pages: "sendFlower" (presented over the caller),
// "flowerManager" and "sendFlowerTask" (pushed), and "thank" (goPage only: the thank flow).
// Method names: "goSendFlower", "goSendFlowerTask", "goFlowerManager" (pages, on the main
// queue), "addFlower" and "reduceFlower" (the cached count, never below 0). None of its events
// or methods may be raised by outside content.

#include <cstdint>
#include <memory>
#include <string>

#include "container/KQPComponentBase.h"

class SendFlowerComponent : public KQPComponentBase {
 public:
  static constexpr const char* kComponentId = "rar.od.irodov.flower";
  static constexpr const char* kSourceControllerKey = "KEY_CMP_SRC_CONTROLLER";
  static constexpr const char* kRefreshButtonNotification = "sf_notification_refresh_send_flower_button";
  static constexpr const char* kSendSuccessNotification = "sf_notification_send_flower_success";
  static constexpr const char* kStopPlayNotification = "sf_notification_stop_play_audio";

  std::string className() const override { return "SendFlowerComponent"; }
  static const plat::SelectorTable& classSelectors();
  const plat::SelectorTable* selectorTable() const override { return &classSelectors(); }

  void afterInit() override;
  void logInEvent(const plat::Value& param) override;
  void logOutEvent(const plat::Value& param) override;

  using KQPComponentBase::goPage;
  void goPage(const plat::Value& param, const std::shared_ptr<KQPPageUri>& uri) override;
  std::shared_ptr<KQPPageWrapper> getPage(const std::shared_ptr<KQPPageUri>& uri) override;
  using KQPComponentBase::receiveEvent;
  plat::Value receiveEvent(const plat::Value& caller, const std::string& methodName,
                           const plat::Value& param) override;

  // Container environment -> the flower and backpack numbers (nothing for the others).
  static void selectEnvironments(int containerEnvironment);

  plat::Value receive_personhome_getFlowerButtonView(const plat::Value& caller, const plat::Value& param);
  plat::Value receive_personhome_refreshFlowerButtonTitle(const plat::Value& caller,
                                                          const plat::Value& param);
  plat::Value receive_send_flower_success(const plat::Value& caller, const plat::Value& param);
  plat::Value receive_sended_flower_status(const plat::Value& caller, const plat::Value& param);
  plat::Value receive_chat_askmessage_view(const plat::Value& caller, const plat::Value& param);
  plat::Value receive_chat_stop_play_audio(const plat::Value& caller, const plat::Value& param);
  plat::Value receive_get_cache_info(const plat::Value& caller, const plat::Value& param);

 private:
  void showSendPage(const plat::Value& param, const std::shared_ptr<KQPPageUri>& uri);
};
