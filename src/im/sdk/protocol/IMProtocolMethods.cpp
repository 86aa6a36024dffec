/*
 * Maps method ids to the generated messages that describe their payloads, through three separate
 * switches for requests, answers and notices. Each result is protobuf's shared default instance:
 * it lives as long as the program, is owned by protobuf and must not be changed or deleted. A
 * caller that wants something to decode into makes its own object from it, for example with New().
 * Null is an ordinary result and has to be checked before use.
 */
#include "im/sdk/protocol/IMProtocolMethods.h"

#include "im/sdk/protocol/Apns_provider_server_methods.pb.h"
#include "im/sdk/protocol/Conversation_server_methods.pb.h"
#include "im/sdk/protocol/Instant_messaging_server_methods.pb.h"
#include "im/sdk/protocol/User_access_server_client_methods.pb.h"

// A new client call needs a case here, and a second one in responsePrototype if its answer carries
// a payload.
const google::protobuf::Message* IMProtocolMethods::requestPrototype(std::int32_t methodId) {
  switch (methodId) {
    case kAuth:
      return &impb::AuthRequest::default_instance();
    case kGetInboxMsg:
      return &impb::GetInboxMsgRequest::default_instance();
    case kAckInboxMsg:
      return &impb::AckInboxMsgRequest::default_instance();
    case kSyncUnreadTotal:
      return &impb::SyncUnreadTotalToServerRequest::default_instance();
    case kQueryOnlineInfo:
      return &impb::QueryOnlineInfoRequest::default_instance();
    case kSendConvMsg:
      return &impb::SendConvMsgRequest::default_instance();
    case kMarkReadConvMsg:
      return &impb::MarkreadConvMsgRequest::default_instance();
    case kGetMaxReadConvMsgId:
      return &impb::GetMaxReadConvMsgIDRequest::default_instance();
    case kGetConvMsg:
      return &impb::GetConvMsgRequest::default_instance();
    case kGetConvReadCursorBatch:
      return &impb::GetConvReadCursorBatchRequest::default_instance();
    case kRecallMsg:
      return &impb::RecallMsgRequest::default_instance();
    case kSetUserConfig:
      return &impb::SetUserConfigRequest::default_instance();
    case kDeleteUserConfig:
      return &impb::DeleteUserConfigRequest::default_instance();
    default:
      return nullptr;
  }
}

// Three ids that requestPrototype knows are left to the default here: kRecallMsg, kSetUserConfig
// and kDeleteUserConfig. Null therefore does not prove that the id is unknown.
const google::protobuf::Message* IMProtocolMethods::responsePrototype(std::int32_t methodId) {
  switch (methodId) {
    case kAuth:
      return &impb::AuthResponse::default_instance();
    case kGetInboxMsg:
      return &impb::GetInboxMsgResponse::default_instance();
    case kAckInboxMsg:
      return &impb::AckInboxMsgResponse::default_instance();
    case kSyncUnreadTotal:
      return &impb::SyncUnreadTotalToServerResponse::default_instance();
    case kQueryOnlineInfo:
      return &impb::QueryOnlineInfoResponse::default_instance();
    case kSendConvMsg:
      return &impb::SendConvMsgResponse::default_instance();
    case kMarkReadConvMsg:
      return &impb::MarkreadConvMsgResponse::default_instance();
    case kGetMaxReadConvMsgId:
      return &impb::GetMaxReadConvMsgIDResponse::default_instance();
    case kGetConvMsg:
      return &impb::GetConvMsgResponse::default_instance();
    case kGetConvReadCursorBatch:
      return &impb::GetConvReadCursorBatchResponse::default_instance();
    default:
      return nullptr;  // recall and the push configuration: the error code says it all
  }
}

// The sign of the id matters: -28720 is the read notice, while 28720 is kSendConvMsg and gets null
// here. The batched and the single arrival notice have different message types, so their cases
// cannot be merged.
const google::protobuf::Message* IMProtocolMethods::noticePrototype(std::int32_t methodId) {
  switch (methodId) {
    case kConvMsgReadNotify:
      return &impb::ConvMsgReadNotify::default_instance();
    case kInboxMsgArrivedBatchNotify:
      return &impb::InboxMsgArrivedNotifyBatch::default_instance();
    case kInboxMsgArrivedNotify:
      return &impb::InboxMsgArrivedNotify::default_instance();
    case kKickedOfflineNotify:
      return &impb::KickedOfflineNotify::default_instance();
    default:
      return nullptr;
  }
}
