/*
 * Turns a received packet into the objects the rest of the client handles, choosing the path by
 * the header's op. Requests and responses are unwrapped from their envelope, which may hold
 * several calls, and each usable call becomes one object; heartbeats yield a single object with
 * just the header. Responses also depend on the table of pending requests, which supplies the
 * method of each answer and loses the entry once the answer is taken. An empty result means no
 * call was usable, while nullopt means the packet as a whole was not.
 */
#include "im/sdk/core/packets/IMProtobufInPacketParser.h"

#include "im/sdk/core/packets/IMPacketCMD.h"
#include "im/sdk/core/util/IMCoreLog.h"
#include "im/sdk/protocol/IMEnvelope.h"
#include "im/sdk/protocol/IMPendingRequests.h"

namespace {

IMReceivedPackets headerOnly(const IMInPacketProtobuf& packet) {
  auto received = std::make_shared<IMProtobufReceivedPacket>();
  received->header = packet.packetHeader;
  return {received};
}

// A vector of pointers to a derived type does not convert to one of base pointers, so the elements
// are moved across one by one, without touching their reference counts.
template <class T>
IMReceivedPackets widen(std::vector<std::shared_ptr<T>> packets) {
  return IMReceivedPackets(std::make_move_iterator(packets.begin()), std::make_move_iterator(packets.end()));
}

}  // namespace

std::optional<IMReceivedPackets> IMProtobufInPacketParser::parse(const IMInPacketProtobuf& packet,
                                                                 IMPendingRequests& outPacksetSeq,
                                                                 plat::Error* error) {
  switch (packet.packetHeader.op) {
    case IMPacketHeaderProtobuf::kOpRequest:
      if (auto requests = parseRequest(packet, error)) return widen(std::move(*requests));
      return std::nullopt;
    case IMPacketHeaderProtobuf::kOpResponse:
      if (auto responses = parseResponse(packet, outPacksetSeq, error)) return widen(std::move(*responses));
      return std::nullopt;
    case IMPacketHeaderProtobuf::kOpHeartbeat:
      return parse_HEARTBEAT(packet);
    case IMPacketHeaderProtobuf::kOpHeartbeatAck:
      return parse_HEARTBEAT_ACK(packet);
    default:
      // `error` stays untouched here, unlike when an envelope fails to unwrap, so a caller cannot
      // count on it being set whenever nothing is returned.
      IM_CORE_LOG_WARN("packet of unknown op {} ({} body bytes) skipped", packet.packetHeader.op,
                       packet.data.size());
      return std::nullopt;
  }
}

std::optional<std::vector<std::shared_ptr<IMPacketCommonRequest>>> IMProtobufInPacketParser::parseRequest(
    const IMInPacketProtobuf& packet, plat::Error* error) {
  auto received = IMEnvelope::unwrapRequests(packet.data, error);
  if (!received) return std::nullopt;
  std::vector<std::shared_ptr<IMPacketCommonRequest>> requests;
  requests.reserve(received->calls.size());
  for (const IMReceivedCall& call : received->calls) {
    if (call.error) {
      IM_CORE_LOG_ERROR("request {} ({}) skipped, it does not decode: {}", call.methodId,
                        IMPacketCMD::getCmdName(call.methodId, packet.packetHeader.op),
                        call.error.localizedDescription());
      // One bad call does not cost the others: of three calls with an undecodable second, two
      // requests are returned.
      continue;
    }
    auto request = std::make_shared<IMPacketCommonRequest>();
    request->header = packet.packetHeader;
    request->body = received->body;
    request->methodID = call.methodId;
    request->requestObject = call.message;
    requests.push_back(std::move(request));
  }
  return requests;
}

std::optional<std::vector<std::shared_ptr<IMPacketCommonResponse>>> IMProtobufInPacketParser::parseResponse(
    const IMInPacketProtobuf& packet, IMPendingRequests& outPacketSeq, plat::Error* error) {
  // The table must still hold the requests at this point, since an answer's method is found
  // through its sequence number.
  auto received = IMEnvelope::unwrapResponses(packet.data, outPacketSeq, error);
  if (!received) return std::nullopt;
  std::vector<std::shared_ptr<IMPacketCommonResponse>> responses;
  responses.reserve(received->calls.size());
  for (const IMReceivedCall& call : received->calls) {
    if (call.error && call.methodId == 0) {
      // The ResponseMsg itself is unreadable (only a known method's payload is ever decoded, so
      // an error without a method is the entry's own): there is no request to tie it to.
      IM_CORE_LOG_ERROR("answer skipped, it does not decode: {}", call.error.localizedDescription());
      continue;
    }
    // Done only after unwrapping has used the entry, and before the payload error is looked at:
    // the answer has come, readable or not, so the request is no longer pending.
    outPacketSeq.remove(call.seq);
    auto response = std::make_shared<IMPacketCommonResponse>();
    response->header = packet.packetHeader;
    response->body = received->body;
    response->seq = call.seq;
    response->methodID = call.methodId;
    response->err_code = call.errCode;
    response->err_msg = call.errMsg;
    response->resposeObject = call.message;
    // Unlike an undecodable request, this answer is still delivered, because one of our own
    // requests is waiting for it. Its seq, err_code and err_msg remain set, and decodeError tells
    // the receiver that the payload is unusable.
    if (call.error) {
      IM_CORE_LOG_ERROR("answer {} to {} has a payload that does not decode: {}", call.seq,
                        IMPacketCMD::getCmdName(call.methodId, packet.packetHeader.op),
                        call.error.localizedDescription());
      response->decodeError = call.error;
    }
    responses.push_back(std::move(response));
  }
  return responses;
}

IMReceivedPackets IMProtobufInPacketParser::parse_HEARTBEAT(const IMInPacketProtobuf& packet) {
  return headerOnly(packet);
}

IMReceivedPackets IMProtobufInPacketParser::parse_HEARTBEAT_ACK(const IMInPacketProtobuf& packet) {
  return headerOnly(packet);
}
