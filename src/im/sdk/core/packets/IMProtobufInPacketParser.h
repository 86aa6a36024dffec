#pragma once
// Turns one cut packet into received packets: a request packet's notices, a response packet's
// answers (each tied to its method through the table of sent requests), or a heart-beat. Each
// method message of a body is decoded on its own: one that does not decode is logged and left
// out, and the others are still delivered.

#include <memory>
#include <optional>
#include <vector>

#include "im/sdk/core/packets/IMInPacketProtobuf.h"
#include "im/sdk/core/packets/IMProtobufReceivedPacket.h"
#include "platform/base/Error.h"

class IMPendingRequests;

using IMReceivedPackets = std::vector<std::shared_ptr<IMProtobufReceivedPacket>>;

class IMProtobufInPacketParser {
 public:
  // By header op: 1 the notices, 2 the answers, 3 and 4 one header-only packet. Nothing for any
  // other op (no error), and nothing with the error when the envelope itself does not decode.
  static std::optional<IMReceivedPackets> parse(const IMInPacketProtobuf& packet,
                                                IMPendingRequests& outPacksetSeq,
                                                plat::Error* error = nullptr);

  // One packet per entry of the envelope's msgs, in order; a notice's payload is decoded when its
  // method id names one of the server's notices.
  static std::optional<std::vector<std::shared_ptr<IMPacketCommonRequest>>> parseRequest(
      const IMInPacketProtobuf& packet, plat::Error* error = nullptr);
  // One packet per entry of msgs, in order. The method comes from the table under the answer's
  // sequence number, and the entry leaves the table: the request has had its answer. A failed
  // answer keeps its payload undecoded.
  static std::optional<std::vector<std::shared_ptr<IMPacketCommonResponse>>> parseResponse(
      const IMInPacketProtobuf& packet, IMPendingRequests& outPacketSeq, plat::Error* error = nullptr);

  static IMReceivedPackets parse_HEARTBEAT(const IMInPacketProtobuf& packet);
  static IMReceivedPackets parse_HEARTBEAT_ACK(const IMInPacketProtobuf& packet);
};
