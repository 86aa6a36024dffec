#include "im/sdk/core/chain/IMConversationMessageChainB.h"

#include <optional>
#include <string>
#include <vector>

#include "im/sdk/core/chain/IMCoreMessageKeys.h"
#include "im/sdk/core/packets/IMOutPacketProtobuf.h"
#include "im/sdk/core/packets/IMOutPacketProtobufCreatManager.h"
#include "im/sdk/core/packets/IMProtobufReceivedPacket.h"
#include "im/sdk/core/util/IMCoreLog.h"
#include "im/sdk/protocol/Common.pb.h"
#include "im/sdk/protocol/Conversation_server_methods.pb.h"
#include "im/sdk/protocol/IMAddress.h"
#include "im/sdk/protocol/IMProtocolMethods.h"
#include "im/sdk/protocol/Instant_messaging_server_methods.pb.h"
#include "im/sdk/protocol/Package.pb.h"

namespace {

using Methods = IMProtocolMethods;

constexpr std::uint64_t kLocalIdFactor = 1000;

std::string bytesOf(const plat::Value& value) {
  if (const plat::Data* data = value.asData()) return std::string(data->begin(), data->end());
  return value.stringValue();
}

std::vector<std::string> textsOf(const plat::Value& value) {
  std::vector<std::string> texts;
  for (const plat::Value& item : value.arrayItems())
    texts.push_back(item.stringValue());
  return texts;
}

// The fields of an arrived message; nothing when its sender's address cannot be read.
std::optional<IMArrivedConversationMessage> arrived(const impb::InboxMsgArrivedNotify& notice,
                                                    std::string conversationId) {
  if (!IMAddress::userPoint(notice.senderuauri())) return std::nullopt;
  IMArrivedConversationMessage message;
  message.conversationId = std::move(conversationId);
  message.conversationType = std::to_string(notice.convtype());
  message.senderId = IMAddress::senderUid(notice.senderuauri()).value_or(0);
  message.msgId = notice.convmsgid() * kLocalIdFactor;
  message.msgTime = notice.msgtime();
  message.content = notice.content();
  message.inboxMsgId = notice.inboxmsgid();
  message.isRead = notice.read();
  message.isListen = notice.listen();
  message.isAck = notice.ack();
  return message;
}

std::optional<std::string> conversationOf(const IMProtobufReceivedPacket& packet) {
  if (!packet.body || !packet.body->has_from()) return std::nullopt;
  return IMAddress::conversationId(packet.body->from());
}

const char* errorDomainFor(std::int32_t method) {
  switch (method) {
    case Methods::kRecallMsg:
      return IMConversationMessageChainB::kRecallErrorDomain;
    case Methods::kQueryOnlineInfo:
      return IMConversationMessageChainB::kOnlineStateErrorDomain;
    default:
      return IMConversationMessageChainB::kConversationErrorDomain;
  }
}

plat::Error decodeError(const std::string& what) {
  return plat::Error::withDescription(IMConversationMessageChainB::kDecodeErrorDomain,
                                      IMConversationMessageChainB::kDecodeErrorCode, what);
}

}  // namespace

void IMConversationMessageChainB::handleSendCoreMessage(const IMCoreMessagePtr& coreMessage) {
  const plat::Value& content = coreMessage->content;
  const auto& factory = context()->factory();
  switch (coreMessage->notifyType) {
    case IMCoreNotifyAckInboxMessage:
      sendRequest(coreMessage, factory->creat_SEND_ACK_INBOX_MSG_REQ(std::to_string(
                                   content[kCN_ACK_INBOX_MSG_REQ_INBOX_MSG_ID].unsignedLongLongValue())));
      break;
    case IMCoreNotifySendConversationMessage:
      sendRequest(coreMessage, factory->creat_SEND_CONV_MSG_REQUEST(
                                   content[kCN_SEND_CONV_MSG_CONVERSATION_ID].stringValue(),
                                   content[kCN_SEND_CONV_MSG_CONVERSATION_TYPE].stringValue(),
                                   bytesOf(content[kCN_SEND_CONV_MSG_CONVERSATION_CONTENT]),
                                   content[kCN_SEND_CONV_MSG_CONVERSATION_QOS].integerValue()));
      break;
    case IMCoreNotifyMarkRead:
      sendRequest(coreMessage, factory->creat_SEND_MARK_READ_CONV_MSG(
                                   content[kCN_MARK_READ_CONV_MSG_REQ_MSG_ID].unsignedLongLongValue(),
                                   content[kCN_MARK_READ_CONV_MSG_REQ_CONV_ID].stringValue()));
      break;
    case IMCoreNotifyReadCursorBatch:
      sendRequest(coreMessage, factory->creat_GET_CONV_READ_CURSOR_BATCH(
                                   textsOf(content[kCN_GET_CONV_READ_CURSOR_BATCH_CONV_IDS])));
      break;
    case IMCoreNotifySyncUnreadTotal:
      sendRequest(coreMessage, factory->creat_SyncUnreadTotal_REQUEST(static_cast<std::uint32_t>(
                                   content[kCN_SYNC_UNREAD_TOTAL_TO_SERVICEE].integerValue())));
      break;
    case IMCoreNotifyGetInboxMessage:
      sendRequest(coreMessage,
                  factory->creat_GetInboxMessage_REQUEST(
                      content[kCN_GET_INBOX_MSG_INBOX_MSG_ID].unsignedLongLongValue(),
                      static_cast<std::uint32_t>(content[kCN_GET_INBOX_MSG_LIMIT].unsignedLongLongValue())));
      break;
    case IMCoreNotifyRecallMessage:
      sendRequest(coreMessage,
                  factory->creat_RECALL_MSG_REQUEST(content[kCN_RECALL_MESSAGE_TIME].unsignedLongLongValue(),
                                                    content[kCN_RECALL_MESSAGE_CONV_ID].stringValue()));
      break;
    case IMCoreNotifyOnlineState:
      sendRequest(coreMessage, factory->creat_OnlineState_REQUEST(textsOf(content[kCN_GET_ONLINESTATE_UID])));
      break;
    default:
      // Types 7 and 8 are not served; 9 and 10 belong to the push-configuration element.
      break;
  }
}

void IMConversationMessageChainB::sendRequest(const IMCoreMessagePtr& coreMessage,
                                              const std::shared_ptr<IMOutPacketProtobuf>& packet) {
  if (!packet) return;
  coreMessage->packet = packet;
  context()->addCoreMessage(coreMessage, packet->firstReqSeq);
  handleSendPacket(packet);
}

void IMConversationMessageChainB::handleReceivedPacket(
    const std::shared_ptr<IMProtobufReceivedPacket>& packet) {
  if (packet->header.op == IMPacketHeaderProtobuf::kOpRequest) {
    const auto* request = dynamic_cast<const IMPacketCommonRequest*>(packet.get());
    if (!request) return;
    switch (packet->methodID) {
      case Methods::kConvMsgReadNotify:
        receiveConversationMessageRead(*request);
        break;
      case Methods::kInboxMsgArrivedBatchNotify:
        receiveInboxMessageArrivedBatch(*request);
        break;
      case Methods::kInboxMsgArrivedNotify:
        receiveInboxMessageArrived(*request);
        break;
      case Methods::kKickedOfflineNotify:
        IM_CORE_LOG_WARN("signed out by another device");
        postKickedOffline();
        break;
      default:
        break;
    }
  } else if (packet->header.op == IMPacketHeaderProtobuf::kOpResponse) {
    if (const auto* response = dynamic_cast<const IMPacketCommonResponse*>(packet.get()))
      receiveResponse(*response);
  }
}

void IMConversationMessageChainB::receiveInboxMessageArrived(const IMPacketCommonRequest& request) {
  const auto* notice = request.request<impb::InboxMsgArrivedNotify>();
  if (!notice) return;
  auto conversationId = conversationOf(request);
  auto message = conversationId ? arrived(*notice, *conversationId) : std::nullopt;
  if (!message) {
    IM_CORE_LOG_ERROR("arrived message at inbox id {} left out: its addresses cannot be read",
                      notice->inboxmsgid());
    context()->addMissedInboxId(notice->inboxmsgid());
    return;
  }
  const auto& factory = context()->factory();
  const bool own = IMAddress::isOwnPoint(
      notice->senderuauri(), IMAddress::parseUid(factory->getUserId()).value_or(0), factory->getPointID());
  postConversationMsg(*message, own);
}

void IMConversationMessageChainB::receiveInboxMessageArrivedBatch(const IMPacketCommonRequest& request) {
  const auto* batch = request.request<impb::InboxMsgArrivedNotifyBatch>();
  if (!batch) return;
  plat::Value messages = plat::Value::array();
  for (const impb::InboxMsgArrivedNotify& entry : batch->msg()) {
    auto message = arrived(entry, entry.convid());
    if (!message) {
      IM_CORE_LOG_ERROR("batch entry at inbox id {} left out: its sender cannot be read", entry.inboxmsgid());
      context()->addMissedInboxId(entry.inboxmsgid());
      continue;
    }
    messages.push_back(buildCoreMessage(*message, entry.recallflag()));
  }
  postBatchMessage(messages, batch->remain(), batch->maxinboxid());
}

void IMConversationMessageChainB::receiveConversationMessageRead(const IMPacketCommonRequest& request) {
  const auto* notice = request.request<impb::ConvMsgReadNotify>();
  if (!notice) return;
  auto conversationId = conversationOf(request);
  if (!conversationId) {
    IM_CORE_LOG_ERROR("read notice left out: its conversation cannot be read");
    return;
  }
  postConversationMsgRead(*conversationId, static_cast<std::int64_t>(notice->convmsgid()));
}

void IMConversationMessageChainB::receiveResponse(const IMPacketCommonResponse& response) {
  switch (response.methodID) {
    case Methods::kGetInboxMsg:
    case Methods::kAckInboxMsg:
    case Methods::kSyncUnreadTotal:
    case Methods::kQueryOnlineInfo:
    case Methods::kSendConvMsg:
    case Methods::kMarkReadConvMsg:
    case Methods::kGetConvReadCursorBatch:
    case Methods::kRecallMsg:
      break;
    default:
      return;
  }
  auto coreMessage = context()->removeCoreMessage(response.seq);
  if (!coreMessage) {
    IM_CORE_LOG_DEBUG("answer {} ({}) has nobody waiting for it", response.seq, response.getCmdName());
    return;
  }
  plat::Error error;
  if (response.err_code != 0) {
    error = plat::Error(errorDomainFor(response.methodID), response.err_code);
  } else if (response.decodeError) {
    error = response.decodeError;
  }
  if (!error) {
    plat::Value& content = coreMessage->content;
    switch (response.methodID) {
      case Methods::kSendConvMsg:
        if (const auto* answer = response.response<impb::SendConvMsgResponse>()) {
          content.set(kCN_SEND_CONV_MSG_CONVERSATION_RESPONSE_MSG_ID,
                      static_cast<unsigned long long>(answer->msgid() * kLocalIdFactor));
          content.set(kCN_SEND_CONV_MSG_CONVERSATION_RESPONSE_MSG_TIME,
                      static_cast<unsigned long long>(answer->msgtime()));
        }
        break;
      case Methods::kGetInboxMsg:
        if (const auto* answer = response.response<impb::GetInboxMsgResponse>()) {
          plat::Value batch = plat::Value::array();
          for (const impb::InboxMsgArrivedNotify& entry : answer->msg()) {
            auto message = arrived(entry, entry.convid());
            if (!message) {
              error = decodeError("an inbox entry's sender cannot be read");
              break;
            }
            batch.push_back(buildCoreMessage(*message, entry.recallflag()));
          }
          if (!error) content.set(kCN_CONV_MSG_ARRIVED_MSG_BATCH, batch);
        }
        break;
      case Methods::kGetConvReadCursorBatch:
        if (const auto* answer = response.response<impb::GetConvReadCursorBatchResponse>()) {
          plat::Value cursors = plat::Value::array();
          for (const impb::ConvReadCursor& cursor : answer->cursors()) {
            if (cursor.conv().convid().empty()) continue;
            cursors.push_back(plat::Value::dictionary(
                {{kCN_GET_CONV_READ_CURSOR_BATCH_RESP_CONV_ID, cursor.conv().convid()},
                 {kCN_GET_CONV_READ_CURSOR_BATCH_RESP_CONV_CURSOR,
                  static_cast<unsigned long long>(cursor.cursor())}}));
          }
          content.set(kCN_GET_CONV_READ_CURSOR_BATCH_RESP_CONV_IDS, cursors);
        }
        break;
      case Methods::kQueryOnlineInfo:
        if (const auto* answer = response.response<impb::QueryOnlineInfoResponse>()) {
          plat::Value rows = plat::Value::array();
          for (const impb::OnlineInfo& info : answer->onlineinfos()) {
            auto row = IMCoreMessage::initWithType(IMCoreNotifyOnlineState);
            row->content.set(kCN_ONLINEINFO_UID, info.uid());
            if (info.onlineplatformtype_size() > 0) {
              plat::Value types = plat::Value::array();
              for (std::uint32_t type : info.onlineplatformtype())
                types.push_back(type);
              row->content.set(kCN_ONLINEINFO_PLATEFORME_TYPE, types);
            }
            row->content.set(kCN_ONLINEINFO_IOS_PUSHING, info.iospushing());
            rows.push_back(row);
          }
          content.set(kCN_ONLINEINFO_RESPONSE, rows);
        }
        break;
      default:
        break;
    }
  }
  if (error)
    IM_CORE_LOG_DEBUG("answer {} ({}) failed: {} {}", response.seq, response.getCmdName(), error.domain,
                      error.code);
  else
    IM_CORE_LOG_DEBUG("answer {} ({}) succeeded", response.seq, response.getCmdName());
  processReceivedCoreMessage(coreMessage, error);
}
