#pragma once
// A conversation as the message database keeps it: the conversation-list row of
// "RecentConversationInfo". The conversation layer hands one in when the first message of a
// conversation is stored and builds its conversation objects from the rows read back.

#include <cstdint>
#include <limits>
#include <memory>
#include <optional>
#include <string>

#include "im/sdk/conversation/IMSMessage.h"
#include "im/sdk/conversation/IMSURI.h"
#include "platform/base/Value.h"

struct IMRecentConversationInfo {
  std::string conversationID;
  std::int64_t entityGroupType = 0;
  std::uint64_t groupId = 0;
  std::shared_ptr<IMSURI> contactURI;
  std::string contactName;
  // Saturates at 65,535 rather than wrapping.
  std::uint16_t unreadMessageAmount = 0;
  // The conversation's extension dictionary; nothing when the stored text is empty or not JSON.
  std::optional<plat::Value> ext;
  // The newest message the row shows; nothing when its content gives no message.
  IMSMessage::Ptr latestMessage;

  static std::uint16_t saturatedUnread(std::int64_t count) {
    if (count <= 0) return 0;
    constexpr std::int64_t kMax = std::numeric_limits<std::uint16_t>::max();
    return static_cast<std::uint16_t>(count > kMax ? kMax : count);
  }
};
