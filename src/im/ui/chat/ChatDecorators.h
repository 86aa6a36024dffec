#pragma once
// The layers the chat page's factory stacks for each kind of conversation. The message-list
// layers and the flower banner have their own headers; the input area and the public-account
// menu are here with the state the factory sets on them, passing every call inward as the base
// does until their own behaviour comes.

#include <memory>
#include <optional>
#include <string>

#include "im/sdk/contacts/model/IMSOfficialAccount.h"
#include "im/ui/chat/AudioControlDelegate.h"
#include "im/ui/chat/ChatInputDecoratorDelegate.h"
#include "im/ui/chat/ChatMsgDecorator.h"
#include "im/ui/chat/GroupChatMsgDecorator.h"
#include "im/ui/chat/MessageContentDecorator.h"
#include "im/ui/chat/MessageDecorator.h"
#include "im/ui/chat/PublicSrvMsgDecorator.h"
#include "im/ui/chat/SendFlowerDecorator.h"
#include "im/ui/chat/SystemMessageDecorator.h"
#include "platform/base/Value.h"

class IMSConversation;
class MessageStrategy;

// The input area: the sending strategy and the tools it offers.
class ChatInputDecorator : public MessageDecorator {
 public:
  ChatInputDecorator(std::shared_ptr<MessageStrategy> strategy, std::shared_ptr<IMSConversation> conversation)
      : strategy_(std::move(strategy)), conversation_(std::move(conversation)) {}
  std::string className() const override { return "ChatInputDecorator"; }
  const std::shared_ptr<MessageStrategy>& strategy() const { return strategy_; }
  const std::shared_ptr<IMSConversation>& conversation() const { return conversation_; }

  bool isQuickReply = false;
  bool sendFlowerEnable = false;
  bool erpTaskEnable = false;
  bool sendNetDiskFileEnable = false;
  bool isShakeWindowShow = false;
  bool isCustomQuickReply = false;
  plat::Value customQuickReplyList;
  std::weak_ptr<AudioControlDelegate> audioControlDelegate;
  std::weak_ptr<ChatInputDecoratorDelegate> delegate;

 private:
  std::shared_ptr<MessageStrategy> strategy_;
  std::shared_ptr<IMSConversation> conversation_;
};

class PublicSrvMenuDecorator : public ChatInputDecorator {
 public:
  PublicSrvMenuDecorator(std::shared_ptr<MessageStrategy> strategy, std::optional<IMSOfficialAccount> account,
                         std::shared_ptr<IMSConversation> conversation)
      : ChatInputDecorator(std::move(strategy), std::move(conversation)),
        officialAccount(std::move(account)) {}
  std::string className() const override { return "PublicSrvMenuDecorator"; }
  std::optional<IMSOfficialAccount> officialAccount;
};
