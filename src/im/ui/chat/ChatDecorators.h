#pragma once
// The layers the chat page's factory stacks for each kind of conversation, one header each: the
// message-list layer and the conversation kinds, the input area and the public-account menu, and
// the flower banner.

#include "im/ui/chat/AudioControlDelegate.h"
#include "im/ui/chat/ChatInputDecorator.h"
#include "im/ui/chat/ChatInputDecoratorDelegate.h"
#include "im/ui/chat/ChatMsgDecorator.h"
#include "im/ui/chat/GroupChatMsgDecorator.h"
#include "im/ui/chat/MessageContentDecorator.h"
#include "im/ui/chat/MessageDecorator.h"
#include "im/ui/chat/PublicSrvMenuDecorator.h"
#include "im/ui/chat/PublicSrvMsgDecorator.h"
#include "im/ui/chat/SendFlowerDecorator.h"
#include "im/ui/chat/SystemMessageDecorator.h"
