#pragma once
// The message-list layer of a person chat (the file-transfer assistant and chatting with oneself
// included): the peer's name as title, the typing notice, the shake, the peer's online state and
// phone number, the person settings page, and a history cleared elsewhere.

#include <memory>
#include <string>

#include "im/ui/chat/ChatInputDecoratorDelegate.h"
#include "im/ui/chat/MessageContentDecorator.h"
#include "platform/dispatch/TimerHandle.h"
#include "platform/ui/ViewShaker.h"

class ChatMsgDecorator : public MessageContentDecorator, public ChatInputDecoratorDelegate {
 public:
  static constexpr const char* kTypingType = "TYPING";
  static constexpr const char* kShakeType = "SHAKE_WINDOW";
  static constexpr const char* kSetPhoneNumName = "ChatMsgDecoratorSetPhoneNum";
  static constexpr const char* kPhoneNumberEvent = "im_send_get_user_phone_number_event";
  static constexpr double kTypingSeconds = 5.0;
  static constexpr double kOnlineStateHeight = 16;

  explicit ChatMsgDecorator(std::shared_ptr<IMSConversation> conversation);
  std::string className() const override { return "ChatMsgDecorator"; }

  void viewDidLoad() override;
  void viewWillDisappear(bool animated) override;
  void rightHeaderButtonClick() override;
  void registerNotification() override;
  void notify_ReceiveMessage(const IMSMessage::Ptr& message) override;

  // Restores the title after a typing notice.
  void updateTypingLable();
  void handleNotify(const plat::Notification& notification);
  void onReceiveDeleteAllMsg(const std::shared_ptr<UiNotification>& notification);
  static std::string getOnlineStateTip(std::int32_t platformMask);
  void addOnlineStateControl(const std::string& text);
  void updatePhoneNum(const plat::Notification& notification);

  bool isFileAssistantChat() const;
  // Phone-authority queries still running (they block a global queue on the tool service).
  static int phoneChecksInFlight();
  // The shakes of the list so far (the shake animation).
  std::size_t listShakeCount() const { return shaker_ ? shaker_->shakeCount() : 0; }

 private:
  std::string peerUid() const;
  void showTitle();

  plat::TimerHandle typingTimer_;
  std::unique_ptr<plat::ViewShaker> shaker_;
};
