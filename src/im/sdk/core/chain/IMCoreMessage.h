#pragma once
// The unit the IM service layer and the connection core exchange: a kind (the notify type), a
// content dictionary keyed by the kCN_ texts (arguments, and after the answer the results), an
// identity and the request packet built for it.
//
// Every core message takes the next number of one process-wide counter (the first is 1; never
// reset), whatever its type or user; callbacks are kept under it. Core messages may be made on
// any thread; their content is written by the chain on the service queue and read by the
// sender once its callback has run.

#include <atomic>
#include <cstdint>
#include <memory>

#include "platform/base/Object.h"
#include "platform/base/Value.h"

class IMOutPacketProtobuf;

// One value space for both directions.
enum IMCoreNotifyType : std::int64_t {
  IMCoreNotifyConnectionStatusChange = 0,  // posted: "kCN_CSC_STATUS"
  IMCoreNotifyConversationMessageArrived = 1,
  IMCoreNotifyAckInboxMessage = 3,
  IMCoreNotifySendConversationMessage = 4,
  IMCoreNotifyKickedOffline = 5,
  IMCoreNotifyMarkRead = 6,  // sent: mark read; posted: another device read
  IMCoreNotifyGetMaxReadMessageId = 7,
  IMCoreNotifyGetConversationMessages = 8,
  IMCoreNotifySetUserConfig = 9,
  IMCoreNotifyDeleteUserConfig = 10,
  IMCoreNotifyMessageBatchArrived = 11,
  IMCoreNotifyReadCursorBatch = 12,
  IMCoreNotifySyncUnreadTotal = 13,
  IMCoreNotifyGetInboxMessage = 14,
  IMCoreNotifyRecallMessage = 15,
  IMCoreNotifyOnlineState = 16,
  IMCoreNotifyConnectionError = 17,  // posted: "kCN_CONNECTION_ERROR_*"
};

class IMCoreMessage : public plat::Object {
 public:
  // A new core message of the type with an empty content and the next number.
  static std::shared_ptr<IMCoreMessage> initWithType(std::int64_t notifyType);
  explicit IMCoreMessage(std::int64_t notifyType);

  std::string className() const override { return "IMCoreMessage"; }
  std::string description() const override;

  std::int32_t seq() const { return seq_; }

  std::int64_t notifyType = 0;
  plat::Value content = plat::Value::dictionary();
  // The request packet built for this core message (its cancellation needs it).
  std::shared_ptr<IMOutPacketProtobuf> packet;

 private:
  const std::int32_t seq_;
  inline static std::atomic<std::int32_t> coreMessageSeq_{0};
};

using IMCoreMessagePtr = std::shared_ptr<IMCoreMessage>;
