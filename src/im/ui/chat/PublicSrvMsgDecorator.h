#pragma once
// The message-list layer of a public-account chat: the account's name as title, its detail page
// behind the header button, the avatars of the rows, and an unsubscription or a history cleared
// elsewhere.

#include <memory>
#include <optional>
#include <string>

#include "im/sdk/contacts/model/IMSOfficialAccount.h"
#include "im/ui/chat/MessageContentDecorator.h"

class PublicSrvMsgDecorator : public MessageContentDecorator {
 public:
  static constexpr const char* kDetailPageClass = "PublicAccountDetailViewController";

  PublicSrvMsgDecorator(std::shared_ptr<IMSConversation> conversation,
                        std::optional<IMSOfficialAccount> account);
  std::string className() const override { return "PublicSrvMsgDecorator"; }
  std::optional<IMSOfficialAccount> officialAccount;

  void viewDidLoad() override;
  void rightHeaderButtonClick() override;
  void registerNotification() override;
  void avatarDidClickOnMessage(const IMSMessage::Ptr& message) override;
  bool setAvatarImageViewCustomized(CircleAvatarView& avatar, const IMSMessage::Ptr& message) override;

  void handleNotify(const plat::Notification& notification);
  void onReceiveDeleteAllPSPMsg(const std::shared_ptr<UiNotification>& notification);
  void handleUnsubscribeNotification(const std::shared_ptr<UiNotification>& notification);
};
