// Turning cut packets into received packets: answers tied to their requests by sequence number,
// the server's notices by method id, each message of a body on its own.
#include <gtest/gtest.h>

#include "im/sdk/core/IMCoreTestSupport.h"
#include "im/sdk/core/packets/IMOutPacketProtobufCreatManager.h"
#include "im/sdk/core/packets/IMProtobufInPacketParser.h"
#include "im/sdk/protocol/Conversation_server_methods.pb.h"
#include "im/sdk/protocol/IMProtocolMethods.h"
#include "im/sdk/protocol/IMSchemaMessage.h"
#include "im/sdk/protocol/Instant_messaging_server_methods.pb.h"
#include "im/sdk/protocol/Package.pb.h"
#include "im/sdk/protocol/User_access_server_client_methods.pb.h"

namespace {

using H = IMPacketHeaderProtobuf;
using M = IMProtocolMethods;

IMInPacketProtobuf inPacket(std::uint8_t op, std::string data) {
  IMInPacketProtobuf packet;
  packet.packetHeader = {H::kMagic, H::kVersion, op, static_cast<std::uint32_t>(data.size())};
  packet.data = std::move(data);
  return packet;
}

class IMProtobufInPacketParserTest : public ::testing::Test {
 protected:
  std::vector<std::shared_ptr<IMPacketCommonResponse>> responses(const std::vector<std::string>& msgs) {
    plat::Error error;
    auto parsed =
        IMProtobufInPacketParser::parseResponse(inPacket(H::kOpResponse, imtest::body(msgs)), table, &error);
    EXPECT_TRUE(parsed) << error;
    return parsed ? *parsed : std::vector<std::shared_ptr<IMPacketCommonResponse>>{};
  }

  IMPendingRequests table;
};

TEST_F(IMProtobufInPacketParserTest, TiesEachAnswerToItsRequestBySequenceNumber) {
  table.add(5, M::kGetInboxMsg);
  table.add(6, M::kSendConvMsg);
  impb::GetInboxMsgResponse inbox;
  impb::SendConvMsgResponse sent;
  sent.set_msgid(88);
  sent.set_msgtime(1ull << 40);

  // Two answers in one body come out in envelope order, each with its own method and payload.
  auto parsed = responses({imtest::responseMsg(6, &sent), imtest::responseMsg(5, &inbox)});
  ASSERT_EQ(parsed.size(), 2u);
  EXPECT_EQ(imtest::describe(*parsed[0]), "OpResponse CMDID_SEND_CONV_MSG seq=6");
  ASSERT_NE(parsed[0]->response<impb::SendConvMsgResponse>(), nullptr);
  EXPECT_EQ(parsed[0]->response<impb::SendConvMsgResponse>()->msgid(), 88u);
  EXPECT_EQ(parsed[1]->methodID, M::kGetInboxMsg);
  EXPECT_NE(parsed[1]->response<impb::GetInboxMsgResponse>(), nullptr);
  ASSERT_NE(parsed[1]->body, nullptr);
  EXPECT_EQ(parsed[1]->body->msgs_size(), 2);

  // An answered request has had its answer: a second one for the same number is unknown.
  EXPECT_EQ(table.size(), 0u);
  auto again = responses({imtest::responseMsg(6, &sent)});
  ASSERT_EQ(again.size(), 1u);
  EXPECT_EQ(again[0]->methodID, 0);
  EXPECT_EQ(again[0]->resposeObject, nullptr);
}

TEST_F(IMProtobufInPacketParserTest, AFailedAnswerKeepsItsPayloadUndecoded) {
  table.add(1, M::kAuth);
  impb::AuthResponse auth;
  auth.set_pointid(1);
  auth.set_servertime(2);
  auto parsed = responses({imtest::responseMsg(1, &auth, -32600, "token expired")});
  ASSERT_EQ(parsed.size(), 1u);
  EXPECT_EQ(imtest::describe(*parsed[0]), "OpResponse CMDID_AUTH seq=1 err=-32600");
  EXPECT_EQ(parsed[0]->err_msg, "token expired");
  EXPECT_EQ(parsed[0]->resposeObject, nullptr);
  EXPECT_FALSE(parsed[0]->decodeError);
}

TEST_F(IMProtobufInPacketParserTest, AnswersJudgedByTheirCodeAndUnknownSequenceNumbersCarryNoPayload) {
  table.add(3, M::kRecallMsg);
  table.add(4, M::kSetUserConfig);
  impb::RecallMsgResponse recall;
  recall.set_msgtime(9);
  auto parsed =
      responses({imtest::responseMsg(3, &recall), imtest::responseMsg(4), imtest::responseMsg(99, &recall)});
  ASSERT_EQ(parsed.size(), 3u);
  for (const auto& response : parsed) {
    EXPECT_EQ(response->resposeObject, nullptr) << imtest::describe(*response);
    EXPECT_EQ(response->err_code, 0);
  }
  EXPECT_EQ(parsed[0]->methodID, M::kRecallMsg);
  EXPECT_EQ(parsed[1]->methodID, M::kSetUserConfig);
  EXPECT_EQ(parsed[2]->methodID, 0);
  EXPECT_EQ(parsed[2]->seq, 99u);
}

TEST_F(IMProtobufInPacketParserTest, DecodesTheFourNoticesByTheirNegativeMethodIds) {
  impb::ConvMsgReadNotify read;
  read.set_convmsgid(12);
  impb::InboxMsgArrivedNotify arrived;
  arrived.mutable_senderuauri();
  arrived.set_convmsgid(1);
  arrived.set_msgtime(2);
  arrived.set_convtype(0);
  arrived.set_read(false);
  arrived.set_listen(false);
  arrived.set_ack(false);
  arrived.set_content("{}");
  impb::InboxMsgArrivedNotifyBatch batch;
  impb::KickedOfflineNotify kicked;
  kicked.set_reason("pad");
  impb::KickedOfflineNotify unknownPayload;
  unknownPayload.set_reason("ignored");

  plat::Error error;
  auto parsed = IMProtobufInPacketParser::parseRequest(
      inPacket(H::kOpRequest, imtest::body({imtest::noticeMsg(M::kConvMsgReadNotify, read),
                                            imtest::noticeMsg(M::kInboxMsgArrivedBatchNotify, batch),
                                            imtest::noticeMsg(M::kInboxMsgArrivedNotify, arrived),
                                            imtest::noticeMsg(M::kKickedOfflineNotify, kicked),
                                            imtest::noticeMsg(-12345, unknownPayload)})),
      &error);
  ASSERT_TRUE(parsed) << error;
  ASSERT_EQ(parsed->size(), 5u);
  const auto& notices = *parsed;
  EXPECT_EQ(notices[0]->request<impb::ConvMsgReadNotify>()->convmsgid(), 12u);
  EXPECT_NE(notices[1]->request<impb::InboxMsgArrivedNotifyBatch>(), nullptr);
  EXPECT_EQ(notices[2]->request<impb::InboxMsgArrivedNotify>()->convmsgid(), 1u);
  EXPECT_EQ(notices[3]->request<impb::KickedOfflineNotify>()->reason(), "pad");
  EXPECT_EQ(imtest::describe(*notices[3]), "OpRequest CMDID_KICKED_OFFLINE");
  // A method that is no known notice still goes up, without a decoded notice.
  EXPECT_EQ(notices[4]->methodID, -12345);
  EXPECT_EQ(notices[4]->requestObject, nullptr);
}

TEST_F(IMProtobufInPacketParserTest, LeavesOutABadMessageAndDeliversTheOthers) {
  impb::KickedOfflineNotify kicked;
  kicked.set_reason("pad");
  plat::Error error;
  // A notice whose payload lacks its required field, and an entry that is no RequestMsg at all.
  auto notices = IMProtobufInPacketParser::parseRequest(
      inPacket(H::kOpRequest, imtest::body({imtest::noticeMsg(M::kKickedOfflineNotify, kicked),
                                            imtest::noticeMsg(M::kKickedOfflineNotify, std::string_view()),
                                            std::string("\xFF\xFF\xFF", 3),
                                            imtest::noticeMsg(M::kKickedOfflineNotify, kicked)})),
      &error);
  ASSERT_TRUE(notices) << error;
  EXPECT_EQ(notices->size(), 2u);

  // An answer whose payload does not decode still goes up, marked, so its request fails at once.
  table.add(8, M::kSendConvMsg);
  table.add(9, M::kSyncUnreadTotal);
  impb::SyncUnreadTotalToServerResponse synced;
  impb::ResponseMsg broken;
  broken.set_seq(8);
  broken.set_dataappend("\x08");  // a truncated field
  impb::ResponseMsg unreadable;   // no seq: nothing to tie it to
  auto answers = responses({IMSchemaMessage::serialize(broken), IMSchemaMessage::serialize(unreadable),
                            imtest::responseMsg(9, &synced)});
  ASSERT_EQ(answers.size(), 2u);
  EXPECT_EQ(answers[0]->seq, 8u);
  EXPECT_EQ(answers[0]->methodID, M::kSendConvMsg);
  EXPECT_EQ(answers[0]->resposeObject, nullptr);
  EXPECT_TRUE(answers[0]->decodeError);
  EXPECT_NE(answers[1]->response<impb::SyncUnreadTotalToServerResponse>(), nullptr);
}

TEST_F(IMProtobufInPacketParserTest, DispatchesOnTheHeaderOp) {
  plat::Error error;
  auto beat = IMProtobufInPacketParser::parse(inPacket(H::kOpHeartbeat, "ignored"), table, &error);
  ASSERT_TRUE(beat);
  ASSERT_EQ(beat->size(), 1u);
  EXPECT_EQ(imtest::describe(*beat->front()), "OpHeartbeat HEARTBEAT");
  EXPECT_EQ(beat->front()->body, nullptr);
  EXPECT_EQ(beat->front()->methodID, 0);

  auto empty = IMProtobufInPacketParser::parse(inPacket(H::kOpResponse, imtest::body({})), table, &error);
  ASSERT_TRUE(empty);
  EXPECT_TRUE(empty->empty());

  EXPECT_FALSE(IMProtobufInPacketParser::parse(inPacket(7, imtest::body({})), table, &error));
  EXPECT_FALSE(error);

  EXPECT_FALSE(IMProtobufInPacketParser::parse(inPacket(H::kOpRequest, "\x0A\x09"), table, &error));
  EXPECT_TRUE(error);
}

}  // namespace
