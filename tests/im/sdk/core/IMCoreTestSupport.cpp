#include "im/sdk/core/IMCoreTestSupport.h"

#include "im/sdk/core/socket/IMProtobufPacketHeaderParser.h"
#include "im/sdk/protocol/Common.pb.h"
#include "im/sdk/protocol/IMAddress.h"
#include "im/sdk/protocol/IMSchemaMessage.h"
#include "im/sdk/protocol/Package.pb.h"

namespace imtest {

std::string packet(std::uint8_t op, std::string_view body, std::uint16_t magic, std::uint8_t version) {
  std::string bytes;
  IMProtobufPacketHeaderParser::appendHeader({magic, version, op, static_cast<std::uint32_t>(body.size())},
                                             bytes);
  bytes.append(body);
  return bytes;
}

std::string header(std::uint8_t op, std::uint32_t bodyLength, std::uint16_t magic) {
  std::string bytes;
  IMProtobufPacketHeaderParser::appendHeader({magic, IMPacketHeaderProtobuf::kVersion, op, bodyLength},
                                             bytes);
  return bytes;
}

std::string responseMsg(std::uint32_t seq, const google::protobuf::MessageLite* payload, std::int32_t errCode,
                        const std::string& errMsg) {
  impb::ResponseMsg response;
  response.set_seq(seq);
  if (errCode != 0) {
    response.set_errcode(errCode);
    response.set_errmsg(errMsg);
  }
  if (payload) response.set_dataappend(IMSchemaMessage::serialize(*payload));
  return IMSchemaMessage::serialize(response);
}

std::string noticeMsg(std::int32_t methodId, const google::protobuf::MessageLite& payload) {
  return noticeMsg(methodId, IMSchemaMessage::serialize(payload));
}

std::string noticeMsg(std::int32_t methodId, std::string_view rawPayload) {
  impb::RequestMsg request;
  request.set_methodid(methodId);
  request.set_dataappend(std::string(rawPayload));
  return IMSchemaMessage::serialize(request);
}

std::string body(const std::vector<std::string>& msgs) {
  impb::Body envelope;
  for (const std::string& entry : msgs)
    envelope.add_msgs(entry);
  return IMSchemaMessage::serialize(envelope);
}

std::string describeUri(const impb::Uri& uri) {
  if (!uri.has_resourcedata() && !uri.has_servicetype()) return "-";
  const std::string service = uri.servicetype() + "|";
  if (uri.resourcetype() == IMAddress::kResourceTypeUserPoint) {
    auto point = IMAddress::userPoint(uri);
    if (!point) return service + "bad point";
    return service + "point " + point->uid() + "/" + std::to_string(point->pointid()) + "/" +
           std::to_string(point->platformtype());
  }
  if (uri.resourcetype() == IMAddress::kResourceTypeConversation) {
    return service + "conv " + IMAddress::conversationId(uri).value_or("?");
  }
  impb::UriResourceUser user;
  if (uri.has_resourcetype() || !IMSchemaMessage::parseFromData(user, uri.resourcedata()))
    return service + "?";
  return service + "user " + user.uid();
}

std::string describe(const IMProtobufReceivedPacket& packet) {
  std::string text = packet.getOpName() + " " + packet.getCmdName();
  if (const auto* response = dynamic_cast<const IMPacketCommonResponse*>(&packet)) {
    text += " seq=" + std::to_string(response->seq);
  }
  if (packet.err_code != 0) text += " err=" + std::to_string(packet.err_code);
  return text;
}

}  // namespace imtest
