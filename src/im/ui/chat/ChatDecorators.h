#pragma once
// The layers the chat page's factory stacks for each kind of conversation, with the state the
// factory sets on them. Their own behaviour (the message list, the input area, the kind-specific
// titles and notices, the menu, the flower banner) comes with their own modules; until then each
// layer passes every call inward as the base does, except where the message-list layer ends the
// walk.

#include <memory>
#include <optional>
#include <string>

#include "im/sdk/contacts/model/IMSOfficialAccount.h"
#include "im/ui/chat/ChatInputDecorator.h"
#include "im/ui/chat/MessageDecorator.h"
#include "im/ui/chat/PublicSrvMenuDecorator.h"
#include "platform/base/Value.h"

class IMSConversation;
class MessageStrategy;

// The message-list layer that the conversation-kind layers extend.
class MessageContentDecorator : public MessageDecorator {
 public:
  explicit MessageContentDecorator(std::shared_ptr<IMSConversation> conversation)
      : conversation_(std::move(conversation)) {}
  std::string className() const override { return "MessageContentDecorator"; }
  const std::shared_ptr<IMSConversation>& conversation() const { return conversation_; }
  std::weak_ptr<AudioControlDelegate> audioControlDelegate;

  // Opens the sender's profile itself: the walk ends here.
  void avatarDidClickOnMessage(const IMSMessage::Ptr& /*message*/) override {}
  bool setAvatarImageViewCustomized(CircleAvatarView& /*avatar*/,
                                    const IMSMessage::Ptr& /*message*/) override {
    return false;
  }

 private:
  std::shared_ptr<IMSConversation> conversation_;
};

class ChatMsgDecorator : public MessageContentDecorator, public ChatInputDecoratorDelegate {
 public:
  using MessageContentDecorator::MessageContentDecorator;
  std::string className() const override { return "ChatMsgDecorator"; }
};

class GroupChatMsgDecorator : public MessageContentDecorator {
 public:
  using MessageContentDecorator::MessageContentDecorator;
  std::string className() const override { return "GroupChatMsgDecorator"; }
};

class SystemMessageDecorator : public MessageContentDecorator {
 public:
  using MessageContentDecorator::MessageContentDecorator;
  std::string className() const override { return "SystemMessageDecorator"; }
};

class PublicSrvMsgDecorator : public MessageContentDecorator {
 public:
  PublicSrvMsgDecorator(std::shared_ptr<IMSConversation> conversation,
                        std::optional<IMSOfficialAccount> account)
      : MessageContentDecorator(std::move(conversation)), officialAccount(std::move(account)) {}
  std::string className() const override { return "PublicSrvMsgDecorator"; }
  std::optional<IMSOfficialAccount> officialAccount;
};

class SendFlowerDecorator : public MessageDecorator {
 public:
  explicit SendFlowerDecorator(std::shared_ptr<IMSConversation> conversation)
      : conversation_(std::move(conversation)) {}
  std::string className() const override { return "SendFlowerDecorator"; }

 private:
  std::shared_ptr<IMSConversation> conversation_;
};
