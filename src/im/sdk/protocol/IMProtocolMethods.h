#pragma once
// The IM methods the client calls and the notices the server sends, by the method id that
// RequestMsg.methodId carries, with the schema message of each request, answer and notice.

#include <cstdint>

namespace google::protobuf {
class Message;
}  // namespace google::protobuf

class IMProtocolMethods {
 public:
  // Calls of the client (positive ids).
  static constexpr std::int32_t kAuth = 0x3000;
  static constexpr std::int32_t kGetInboxMsg = 20500;
  static constexpr std::int32_t kAckInboxMsg = 20501;
  static constexpr std::int32_t kSyncUnreadTotal = 20502;
  static constexpr std::int32_t kQueryOnlineInfo = 20503;
  static constexpr std::int32_t kSendConvMsg = 28720;
  static constexpr std::int32_t kMarkReadConvMsg = 28721;
  static constexpr std::int32_t kGetMaxReadConvMsgId = 28722;
  static constexpr std::int32_t kGetConvMsg = 28724;
  static constexpr std::int32_t kGetConvReadCursorBatch = 28725;
  static constexpr std::int32_t kRecallMsg = 28726;
  static constexpr std::int32_t kSetUserConfig = 0xD100;
  static constexpr std::int32_t kDeleteUserConfig = 0xD101;

  // Notices of the server (negative ids).
  static constexpr std::int32_t kConvMsgReadNotify = -28720;
  static constexpr std::int32_t kInboxMsgArrivedBatchNotify = -20487;
  static constexpr std::int32_t kInboxMsgArrivedNotify = -20486;
  static constexpr std::int32_t kKickedOfflineNotify = -16386;

  // The default instance of the method's request message; nullptr for an unknown method.
  static const google::protobuf::Message* requestPrototype(std::int32_t methodId);
  // The default instance of the answer message to decode; nullptr when the answer is judged by its
  // error code alone (recall, push configuration) or the method is unknown.
  static const google::protobuf::Message* responsePrototype(std::int32_t methodId);
  // The default instance of the notice message; nullptr for an id that is no known notice.
  static const google::protobuf::Message* noticePrototype(std::int32_t methodId);
};
