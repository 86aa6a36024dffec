#pragma once
// The one-line preview of a message (cached on the message object), the order of a conversation
// list (pinned first) and its unread total.

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "im/sdk/conversation/IMSMessage.h"
#include "platform/base/Value.h"

class IMSConversation;

// IMSMessage(Recent) recentText: computed once per message object, then answered from the cache.
std::string recentText(const IMSMessage::Ptr& message);
// IMSMessage(RecentText).
std::optional<std::string> recentTextCache(const IMSMessage& message);
void setRecentTextCache(const IMSMessage& message, std::string text);

// The message's in-memory extra attributes ("ex"): never stored, gone with the message object.
// Only messages held by a shared pointer carry them.
plat::Value messageEx(const IMSMessage& message);
void setMessageExValue(const IMSMessage& message, const std::string& key, plat::Value value);

// Turns smiley codes of a text into their tips; the message panel installs its codec here (the
// default leaves the text as it is).
using IMRichTextEncoder = std::function<std::string(const std::string&)>;
void setRichTextEncoder(IMRichTextEncoder encoder);
std::string encodeRichText(const std::string& text);

// Whether the message's sender is the signed-in user.
bool isOwnMessage(const IMSMessage& message);

// NSMutableArray(Conversation).
void sortConversations(std::vector<std::shared_ptr<IMSConversation>>& conversations);
std::uint64_t totalNotifyCount(const std::vector<std::shared_ptr<IMSConversation>>& conversations);
