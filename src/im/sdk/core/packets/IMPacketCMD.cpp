/*
 * Turns header operations and method ids into log texts through two stateless lookups, each with a
 * fallback for values it has no name for.
 */
#include "im/sdk/core/packets/IMPacketCMD.h"

#include "im/sdk/core/socket/IMPacketHeaderProtobuf.h"
#include "im/sdk/protocol/IMProtocolMethods.h"

std::string IMPacketCMD::getOpName(std::uint8_t op) {
  switch (op) {
    case IMPacketHeaderProtobuf::kOpRequest:
      return "OpRequest";
    case IMPacketHeaderProtobuf::kOpResponse:
      return "OpResponse";
    case IMPacketHeaderProtobuf::kOpHeartbeat:
      return "OpHeartbeat";
    case IMPacketHeaderProtobuf::kOpHeartbeatAck:
      return "OpHeartbeatAck";
    default:
      // to_string takes the byte as an integer, so op 9 gives "9" and not a control character.
      return std::to_string(op);
  }
}

std::string IMPacketCMD::getCmdName(std::int32_t cmdId, std::uint8_t op) {
  // Tested before the method id, because a heartbeat belongs to no method; whatever cmdId comes
  // with it is ignored.
  if (op == IMPacketHeaderProtobuf::kOpHeartbeatAck) return "HEARTBEATACK";
  if (op == IMPacketHeaderProtobuf::kOpHeartbeat) return "HEARTBEAT";
  using M = IMProtocolMethods;
  // From here on op plays no part, so a request and its answer share one name: kAuth reads
  // "CMDID_AUTH" in both directions. A method added to IMProtocolMethods logs as "unknow" until it
  // gets a case here.
  switch (cmdId) {
    case M::kAuth:
      return "CMDID_AUTH";
    case M::kAckInboxMsg:
      return "CMDID_ACK_INBOX_MSG";
    case M::kSyncUnreadTotal:
      return "CMDID_SYNC_UNREADTOTAL_TO_SEARVER";
    case M::kSendConvMsg:
      return "CMDID_SEND_CONV_MSG";
    case M::kMarkReadConvMsg:
      return "CMDID_MARK_READ_CONV_MSG";
    case M::kGetMaxReadConvMsgId:
      return "CMDID_GET_MAX_READ_CONV_MSG_ID";
    case M::kGetConvMsg:
      return "CMDID_GET_CONV_MSG";
    case M::kGetConvReadCursorBatch:
      return "CMDID_GET_CONV_READ_CURSOR_BATCH";
    case M::kSetUserConfig:
      return "CMDID_SET_USER_CONFIG";
    case M::kDeleteUserConfig:
      return "CMDID_DELETE_USER_CONFIG";
    case M::kConvMsgReadNotify:
      return "CMDID_CONV_MSG_READ";
    case M::kInboxMsgArrivedBatchNotify:
      return "CMDID_INBOX_MSG_ARRIVED_BATCH";
    case M::kInboxMsgArrivedNotify:
      return "CMDID_INBOX_MSG_ARRIVED";
    case M::kKickedOfflineNotify:
      return "CMDID_KICKED_OFFLINE";
    default:
      return "unknow";
  }
}
