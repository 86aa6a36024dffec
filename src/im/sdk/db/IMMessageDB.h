#pragma once
// How the conversation layer reaches the message tables. Every operation is one synchronous
// call that may be made from any thread; a writing operation answers true only when all of its
// work was stored, a reading one answers its empty result when nothing can be read.

#include <cstdint>
#include <string>
#include <vector>

#include "im/sdk/conversation/IMSMessage.h"
#include "im/sdk/db/IMRecentConversationInfo.h"
#include "im/sdk/shared/IMInboxDB.h"

class IMMessageDB {
 public:
  using Messages = std::vector<IMSMessage::Ptr>;
  virtual ~IMMessageDB() = default;

  // Stores the message in its own conversation's table and keeps the conversation's recent row
  // in step; `conversation` fills a recent row made for the first message. Sets `dbId` (and a
  // provisional `msgId` when it has none).
  [[nodiscard]] virtual bool conv_addMessage(IMSMessage& /*message*/,
                                             const IMRecentConversationInfo& /*conversation*/) {
    return false;
  }
  // The same for a message that arrived with its inbox record: a store that can, keeps the
  // message, its recent row and the record together or none of them (`inboxStored` then says
  // so); otherwise the caller records the arrival itself.
  [[nodiscard]] virtual bool conv_addReceivedMessage(IMSMessage& message,
                                                     const IMRecentConversationInfo& conversation,
                                                     const IMSInboxMessage& /*inbox*/, bool& inboxStored) {
    inboxStored = false;
    return conv_addMessage(message, conversation);
  }
  // One arrival of a batch: its message with the conversation's recent row, and its inbox record.
  struct ReceivedRow {
    IMSMessage::Ptr message;  // none: the inbox record alone
    IMRecentConversationInfo conversation;
    IMSInboxMessage inbox;  // inbox id 0: none
  };
  // Stores a batch of arrivals in order, in one transaction: every row with its recent row kept
  // in step (as conv_addMessage) and every inbox record (one already there is kept), or none of
  // them. The tables the rows need are made in the same transaction. Sets each message's `dbId`
  // (and a provisional `msgId` when it has none).
  [[nodiscard]] virtual bool conv_addReceivedMessages(std::vector<ReceivedRow>& rows) { return rows.empty(); }
  // Rewrites the row of the message's `dbId`.
  [[nodiscard]] virtual bool conv_updateMessage(const IMSMessage& /*message*/) { return false; }
  // What the server's answer to a send sets: written before the message object takes it, so the
  // row is current when the next packet is handled while the object is still the screens'.
  struct SentOutcome {
    std::uint64_t time = 0;
    std::uint64_t msgId = 0;
    std::int64_t status = 0;
  };
  // The same rewrite with the outcome's time, id and status in place of the message's. A sent
  // outcome also removes, in the same write, a row of the same sender already stored under the
  // outcome's id (the server's copy of the message, which came before the answer).
  [[nodiscard]] virtual bool conv_updateSentMessage(const IMSMessage& /*message*/,
                                                    const SentOutcome& /*outcome*/) {
    return false;
  }
  [[nodiscard]] virtual bool conv_deleteMessage(const IMSMessage& /*message*/) { return false; }
  [[nodiscard]] virtual bool conv_deleteAllMessage(const std::string& /*convId*/,
                                                   std::uint32_t /*entityGroupType*/) {
    return false;
  }
  // Marks read every message whose id is at most `cursor`.
  [[nodiscard]] virtual bool conv_updateReadMessage(const std::string& /*convId*/,
                                                    std::uint32_t /*entityGroupType*/,
                                                    std::uint64_t /*cursor*/) {
    return false;
  }
  [[nodiscard]] virtual bool conv_setAllMessagesRead(const std::string& /*convId*/,
                                                     std::uint32_t /*entityGroupType*/) {
    return false;
  }
  // Recalls the messages of the message's time; sets `isRecall` on the object.
  [[nodiscard]] virtual bool conv_setRecallFlag(IMSMessage& /*message*/) { return false; }
  // Makes room for a message with a replacement key: true when it may be stored (an older stored
  // message with that key is gone), false when a stored one is at least as new.
  [[nodiscard]] virtual bool conv_deleteMessageReplaceId(const IMSMessage& /*message*/) { return false; }

  virtual bool conv_isMessageExist(const IMSMessage& /*message*/) { return false; }
  virtual std::uint16_t conv_getUnreadMessageAmount(const std::string& /*convId*/,
                                                    std::uint32_t /*entityGroupType*/) {
    return 0;
  }
  virtual IMSMessage::Ptr conv_getLatestMessage(const std::string& /*convId*/,
                                                std::uint32_t /*entityGroupType*/) {
    return nullptr;
  }
  virtual Messages conv_getLatestCountMessage(const std::string& /*convId*/, std::uint16_t /*count*/,
                                              std::uint32_t /*entityGroupType*/) {
    return {};
  }
  virtual Messages conv_getMessageEarlierThan(const IMSMessage& /*message*/, std::uint16_t /*count*/) {
    return {};
  }
  virtual Messages conv_getMessagesFrom(const IMSMessage& /*from*/, const IMSMessage& /*to*/) { return {}; }
  virtual Messages conv_getAllPictureMessage(const std::string& /*convId*/,
                                             std::uint32_t /*entityGroupType*/) {
    return {};
  }
  virtual IMSMessage::Ptr conv_getEarliesttUnreadMessage(const std::string& /*convId*/,
                                                         std::uint32_t /*entityGroupType*/) {
    return nullptr;
  }
  virtual IMSMessage::Ptr conv_getMaxUnreadMessage(const std::string& /*convId*/,
                                                   std::uint32_t /*entityGroupType*/) {
    return nullptr;
  }
  virtual IMSMessage::Ptr conv_getMessageByTime(std::uint64_t /*time*/, const std::string& /*convId*/) {
    return nullptr;
  }
};
