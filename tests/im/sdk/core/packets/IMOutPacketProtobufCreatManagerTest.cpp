// The request factory: every method's packet, sequence numbers, time-outs, the conversation
// message's msgSeq and its resend, and the sign-in request.
#include <gtest/gtest.h>

#include <functional>

#include "im/sdk/core/IMCoreTestSupport.h"
#include "im/sdk/core/manager/ServerTime.h"
#include "im/sdk/core/packets/IMOutPacketProtobufCreatManager.h"
#include "im/sdk/core/packets/IMPacketCMD.h"
#include "im/sdk/core/socket/IMProtobufPacketHeaderParser.h"
#include "im/sdk/protocol/Apns_provider_server_methods.pb.h"
#include "im/sdk/protocol/Common.pb.h"
#include "im/sdk/protocol/Conversation_server_methods.pb.h"
#include "im/sdk/protocol/IMAuthRequestFiller.h"
#include "im/sdk/protocol/IMProtocolMethods.h"
#include "im/sdk/protocol/IMSchemaMessage.h"
#include "im/sdk/protocol/Instant_messaging_server_methods.pb.h"
#include "im/sdk/protocol/Package.pb.h"
#include "im/sdk/protocol/SchemaTestSupport.h"
#include "im/sdk/protocol/User_access_server_client_methods.pb.h"
#include "platform/app/Device.h"
#include "support/ManualClockFixture.h"

namespace {

using H = IMPacketHeaderProtobuf;
using M = IMProtocolMethods;
using Packet = std::shared_ptr<IMOutPacketProtobuf>;

// A packet as the server reads it off the wire.
struct Written {
  IMPacketHeaderProtobuf header;
  impb::Body body;
  impb::RequestMsg request;
};

// Undoes the packet in layers: 8 header bytes, then the body, then the request nested as bytes in
// the body's one message. The body size in the header does not count the header itself.
Written read(IMOutPacketProtobuf& packet) {
  Written written;
  const std::string bytes = packet.getPacketData();
  EXPECT_TRUE(IMProtobufPacketHeaderParser::appendData(bytes, written.header));
  EXPECT_EQ(written.header.body_size, bytes.size() - 8);
  EXPECT_TRUE(IMSchemaMessage::parseFromData(written.body, bytes.substr(8)));
  EXPECT_EQ(written.body.msgs_size(), 1);
  // The expectation above does not stop the function, so the count is checked again before the
  // first message is read.
  if (written.body.msgs_size() > 0) {
    EXPECT_TRUE(IMSchemaMessage::parseFromData(written.request, written.body.msgs(0)));
  }
  return written;
}

// Fixes the user, the point id and the clock, so that packets can be compared with exact values.
// ServerTime is reset, which makes 1700000000 the time that goes into msgSeq.
class IMOutPacketProtobufCreatManagerTest : public ManualClockTest {
 protected:
  IMOutPacketProtobufCreatManagerTest() {
    ServerTime::resetInstance();
    time.clock().setWallTime(std::chrono::system_clock::time_point(std::chrono::seconds(1700000000)));
    factory->setUserId("42");
    factory->setPointID(7);
  }
  ~IMOutPacketProtobufCreatManagerTest() override {
    ServerTime::resetInstance();
    // The device facts are shared by the whole process, so a language set by one test is taken
    // back here.
    plat::Device::reset();
  }

  std::shared_ptr<FakeAuthEnvironment> environment = std::make_shared<FakeAuthEnvironment>();
  std::shared_ptr<IMOutPacketProtobufCreatManager> factory =
      std::make_shared<IMOutPacketProtobufCreatManager>(environment);
};

TEST_F(IMOutPacketProtobufCreatManagerTest, BuildsEveryMethodOfTheTable) {
  // Must be set before the packets are built, because the push configuration takes its language
  // from the device: "en-GB" becomes "en".
  plat::DeviceFacts facts;
  facts.preferredLanguages = {"en-GB"};
  plat::Device::set(facts);

  impb::SetUserConfigRequest setConfig;
  setConfig.mutable_cfg()->set_token("apns-token");
  setConfig.mutable_cfg()->set_appid("com.example.campus");
  setConfig.mutable_cfg()->set_sound("default_random");
  setConfig.mutable_cfg()->set_i18n("en");
  impb::SendConvMsgRequest send;
  send.set_content("hello");
  send.set_qosflag(1);
  // The msgSeq has the time in seconds in its upper 32 bits and the packet's sequence number in
  // the lower. This is the third case of the table, hence 3, and the quiet one the fourth.
  // Inserting a case before them changes both numbers.
  send.set_msgseq((1700000000ull << 32) | 3);
  impb::SendConvMsgRequest sendQuiet = send;
  sendQuiet.set_qosflag(0);
  sendQuiet.set_msgseq((1700000000ull << 32) | 4);
  impb::AckInboxMsgRequest ack;
  // The highest 64-bit value, passed to the factory as a string, must survive the conversion to a
  // number unchanged.
  ack.set_inboxmsgid(18446744073709551615ull);
  impb::MarkreadConvMsgRequest markRead;
  markRead.set_convmsgid(5000000000ull);
  impb::GetConvReadCursorBatchRequest cursors;
  // The conversations are given out of alphabetical order, so the comparison also shows that the
  // caller's order is kept.
  cursors.add_conv()->set_convid("c2");
  cursors.add_conv()->set_convid("c1");
  impb::SyncUnreadTotalToServerRequest unread;
  unread.set_unreadtotal(17);
  impb::GetInboxMsgRequest inbox;
  inbox.set_inboxmsgid(900);
  inbox.set_limit(50);
  impb::RecallMsgRequest recall;
  recall.set_msgtime(1ull << 45);
  impb::QueryOnlineInfoRequest online;
  online.add_uid("8");
  online.add_uid("9");

  const std::string point = "|point 42/7/2";
  // The packet is made by a function, not stored, so that the sequence numbers are handed out in
  // table order inside the loop. The payload is a reference, so the messages above must outlive
  // the table.
  struct Case {
    std::function<Packet()> build;
    std::int32_t method;
    const char* name;
    std::string from;
    std::string target;
    bool timeOutEnable;
    double remaining;
    const google::protobuf::Message& payload;
  };
  auto& f = *factory;
  // For a conversation message the time-out is enabled with qosFlag 1 and not with 0. The inbox
  // fetch is the one entry whose remaining time is 10 s, although its initial value is 60 like the
  // others.
  const Case cases[] = {
      {[&] { return f.creat_SET_USER_CONFIG_REQUEST(4, 1, 4, 2, "apns-token"); }, M::kSetUserConfig,
       "CMDID_SET_USER_CONFIG", "-", "apns" + point, false, 60, setConfig},
      {[&] { return f.creat_DELETE_USER_CONFIG_REQUEST(); }, M::kDeleteUserConfig, "CMDID_DELETE_USER_CONFIG",
       "-", "apns" + point, false, 60, impb::DeleteUserConfigRequest::default_instance()},
      {[&] { return f.creat_SEND_CONV_MSG_REQUEST("c1", "0", "hello", 1); }, M::kSendConvMsg,
       "CMDID_SEND_CONV_MSG", "-", "disp|conv c1", true, 60, send},
      {[&] { return f.creat_SEND_CONV_MSG_REQUEST("c1", "0", "hello", 0); }, M::kSendConvMsg,
       "CMDID_SEND_CONV_MSG", "-", "disp|conv c1", false, 60, sendQuiet},
      {[&] { return f.creat_SEND_ACK_INBOX_MSG_REQ("18446744073709551615"); }, M::kAckInboxMsg,
       "CMDID_ACK_INBOX_MSG", point, "sync|user 42", true, 60, ack},
      {[&] { return f.creat_SEND_MARK_READ_CONV_MSG(5000000000ull, "c1"); }, M::kMarkReadConvMsg,
       "CMDID_MARK_READ_CONV_MSG", point, "disp|conv c1", false, 60, markRead},
      {[&] {
         return f.creat_GET_CONV_READ_CURSOR_BATCH({"c2", "c1"});
       },
       M::kGetConvReadCursorBatch, "CMDID_GET_CONV_READ_CURSOR_BATCH", "disp" + point, "disp|conv atwill",
       true, 60, cursors},
      {[&] { return f.creat_SyncUnreadTotal_REQUEST(17); }, M::kSyncUnreadTotal,
       "CMDID_SYNC_UNREADTOTAL_TO_SEARVER", point, "sync|user 42", true, 60, unread},
      {[&] { return f.creat_GetInboxMessage_REQUEST(900, 50); }, M::kGetInboxMsg, "unknow", point,
       "sync|user 42", true, 10, inbox},
      {[&] { return f.creat_RECALL_MSG_REQUEST(1ull << 45, "c1"); }, M::kRecallMsg, "unknow", "-",
       "disp|conv c1", true, 60, recall},
      {[&] {
         return f.creat_OnlineState_REQUEST({"8", "9"});
       },
       M::kQueryOnlineInfo, "unknow", point, "sync|user 42", false, 60, online},
  };
  std::uint32_t seq = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name + (" " + std::to_string(c.method)));
    const Packet packet = c.build();
    // Each built packet takes exactly the next number, starting at 1.
    ++seq;
    EXPECT_EQ(f.packetSeq(), seq);
    EXPECT_EQ(packet->cmdID, c.method);
    EXPECT_EQ(packet->getCmdName(), c.name);
    EXPECT_EQ(packet->firstReqSeq, seq);
    EXPECT_EQ(packet->seqArray, std::vector<std::uint32_t>{seq});
    // The factory remembers the method under the sequence number, so it can later be found from
    // the number alone.
    EXPECT_EQ(f.sendPacketCmdDic().methodFor(seq), c.method);
    EXPECT_EQ(packet->timeOutEnable, c.timeOutEnable);
    EXPECT_EQ(packet->timeOutSeconds, c.remaining);
    EXPECT_EQ(packet->initialTimeOutSeconds, 60);

    const Written written = read(*packet);
    // The body size is compared with itself because read() has already checked it against the
    // bytes; the other three fields are what is tested here.
    EXPECT_EQ(written.header,
              (IMPacketHeaderProtobuf{H::kMagic, 3, H::kOpRequest, written.header.body_size}));
    EXPECT_EQ(written.request.methodid(), c.method);
    EXPECT_EQ(written.request.seq(), seq);
    // Checks presence and not value: these optional fields must not be written at all.
    EXPECT_FALSE(written.request.has_methodns() || written.request.has_methodname() ||
                 written.request.has_expiredmsec());
    EXPECT_FALSE(written.body.has_flag() || written.body.has_packagetrace());
    EXPECT_EQ(imtest::describeUri(written.body.from()), c.from);
    ASSERT_EQ(written.body.targets_size(), 1);
    EXPECT_EQ(imtest::describeUri(written.body.targets(0)), c.target);

    // New() gives an empty message of the same type as the expected one, so one loop can parse and
    // compare the payloads of all the methods.
    std::unique_ptr<google::protobuf::Message> payload(c.payload.New());
    EXPECT_TRUE(IMSchemaMessage::parseFromData(*payload, written.request.dataappend()));
    EXPECT_TRUE(IMSchemaMessage::equals(*payload, c.payload)) << IMSchemaMessage::description(*payload);
  }
}

TEST_F(IMOutPacketProtobufCreatManagerTest, KeepAlivesAreBareHeadersWithoutSequenceNumbers) {
  for (const Packet& packet : {factory->creat_KEEP_ALIVE(), factory->creat_HEARTBEAT_ACK()}) {
    EXPECT_EQ(packet->cmdID, 0);
    EXPECT_TRUE(packet->seqArray.empty());
    // With no body the packet is its header and nothing more.
    EXPECT_EQ(packet->getPacketData(), packet->headerData);
  }
  EXPECT_EQ(hexOf(factory->creat_KEEP_ALIVE()->getPacketData()), "57 4A 03 03 00 00 00 00");
  EXPECT_EQ(factory->creat_HEARTBEAT_ACK()->getOpName(), "OpHeartbeatAck");
  // Keep-alives must not use up sequence numbers, even after several have been built.
  EXPECT_EQ(factory->packetSeq(), 0u);
}

TEST_F(IMOutPacketProtobufCreatManagerTest, AResendCarriesTheSameMsgSeqWithTheResendFlag) {
  ServerTime::setServerTime(1800000000);  // the server is ahead of the device
  // The message time has to follow the server and not the device, which still stands at
  // 1700000000.
  factory->creat_SyncUnreadTotal_REQUEST(1);
  // Takes number 1, so the message under test gets 2 and its lower half cannot be confused with a
  // constant 1.
  time.advance(std::chrono::seconds(5));
  const Packet first = factory->creat_SEND_CONV_MSG_REQUEST("c9", "1", "body", 0);
  ASSERT_EQ(first->firstReqSeq, 2u);
  EXPECT_EQ(first->time, 1800000005u);
  impb::SendConvMsgRequest sent;
  ASSERT_TRUE(IMSchemaMessage::parseFromData(sent, read(*first).request.dataappend()));
  // Multiplying by 4294967296 is the shift by 32 bits, so the value is the server time 1800000005
  // in the upper half and sequence number 2 in the lower.
  EXPECT_EQ(sent.msgseq(), 1800000005ull * 4294967296ull + 2);
  EXPECT_EQ(sent.qosflag(), 0u);
  EXPECT_FALSE(sent.has_resendflag());

  time.advance(std::chrono::seconds(60));
  // Clears the entry for number 2, so that finding it again below proves the resend has registered
  // it anew.
  factory->sendPacketCmdDic().remove(2);
  // The original number and time are passed back in. A minute has gone by, and a fresh time would
  // give another msgSeq, so the server would not see the same message.
  const Packet resent =
      factory->creat_SEND_CONV_MSG_REQUEST("c9", "1", "body", true, first->firstReqSeq, first->time);
  EXPECT_EQ(factory->packetSeq(), 2u);  // no new number
  EXPECT_EQ(factory->sendPacketCmdDic().methodFor(2), M::kSendConvMsg);
  EXPECT_FALSE(resent->timeOutEnable);
  EXPECT_EQ(resent->time, first->time);
  const Written written = read(*resent);
  EXPECT_EQ(written.request.seq(), 2u);
  EXPECT_EQ(imtest::describeUri(written.body.targets(0)), "disp|conv c9");
  impb::SendConvMsgRequest again;
  ASSERT_TRUE(IMSchemaMessage::parseFromData(again, written.request.dataappend()));
  EXPECT_EQ(again.msgseq(), sent.msgseq());
  EXPECT_EQ(again.content(), "body");
  EXPECT_EQ(again.qosflag(), 0u);
  EXPECT_EQ(again.resendflag(), 1u);
}

TEST_F(IMOutPacketProtobufCreatManagerTest, SignsInWithTheUsersCredentialsAndTheDeviceDescription) {
  // The half second tells two formats apart: the nonce holds whole seconds written as
  // milliseconds, ending in 000, while the device name keeps the ".5".
  time.clock().setWallTime(std::chrono::system_clock::time_point(std::chrono::milliseconds(1700000000500)));
  const Packet packet = factory->creat_AUTH_REQUEST();
  ASSERT_NE(packet, nullptr);
  EXPECT_EQ(packet->cmdID, M::kAuth);
  EXPECT_EQ(packet->getCmdName(), "CMDID_AUTH");
  EXPECT_EQ(packet->initialTimeOutSeconds, 10);
  EXPECT_EQ(packet->timeOutSeconds, 10);
  const Written written = read(*packet);
  // The sign-in carries neither sender nor targets, unlike the requests in the method table.
  EXPECT_EQ(written.body.targets_size(), 0);
  EXPECT_FALSE(written.body.has_from());
  impb::AuthRequest request;
  ASSERT_TRUE(IMSchemaMessage::parseFromData(request, written.request.dataappend()));
  EXPECT_EQ(request.uid(), "42");
  EXPECT_EQ(request.platformtype(), 2u);
  // Compared as parsed values, so the order of the keys in the JSON text does not matter.
  EXPECT_EQ(plat::Value::fromJSON(request.authdata()),
            plat::Value::dictionary(
                {{"access_token", "token-1"}, {"mac", "ma/c=="}, {"nonce", "1700000000000:abcd1234"}}));
  const std::string deviceName = "com.example.campus.Lab Phone@1700000000.5";
  EXPECT_EQ(
      plat::Value::fromJSON(request.logininfo()),
      plat::Value::dictionary(
          {{"device_name", deviceName}, {"network_type", "WIFI"}, {"version", "2.3.1"}, {"encrypt", "0"}}));
  ASSERT_EQ(environment->signedRequests.size(), 1u);
  EXPECT_EQ(environment->signedRequests[0].url(), "http://im.signature.host/id=42");

  // The device name is made once and kept: later sign-ins and a renamed device keep it.
  time.advance(std::chrono::seconds(30));
  environment->device = "Renamed";
  EXPECT_EQ(factory->getDeviceName(), deviceName);
  EXPECT_EQ(environment->defaults[IMAuthRequestFiller::kDeviceNameKey], plat::Value(deviceName));
  // With the stored name gone, a new one is made from the current device name and time: 30 s after
  // the first, so 1700000030.5.
  environment->defaults.clear();
  EXPECT_EQ(factory->getDeviceName(), "com.example.campus.Renamed@1700000030.5");
}

TEST_F(IMOutPacketProtobufCreatManagerTest, NoSignInGoesOutWithoutCredentialsOrUser) {
  environment->credentials.reset();
  plat::Error error;
  // Without credentials the caller gets a null packet and the reason in the error, so the result
  // must be checked before use.
  EXPECT_EQ(factory->creat_AUTH_REQUEST(&error), nullptr);
  EXPECT_EQ(error.domain, "im");
  EXPECT_EQ(error.code, IMOutPacketProtobufCreatManager::kErrorNoCredentials);

  // Credentials are back, so the empty user id alone has to stop the second attempt, and it must
  // do so before a request is signed.
  environment->credentials = IMMacCredentials{"t", "n", "m"};
  environment->signedRequests.clear();
  factory->setUserId("");
  EXPECT_EQ(factory->creat_AUTH_REQUEST(&error), nullptr);
  // Neither refused sign-in has used up a sequence number.
  EXPECT_EQ(factory->packetSeq(), 0u);
  EXPECT_TRUE(environment->signedRequests.empty());
}

TEST_F(IMOutPacketProtobufCreatManagerTest, PicksThePushLanguageFromTheFirstPreferredLanguage) {
  // Just the first language counts: "fr-FR" before "en" gives "def". For Chinese the script part
  // decides, so "zh-Hans" and "zh-Hant-TW" give "cn" while "zh-HK" gives "def". An empty list also
  // gives "def".
  const std::pair<std::vector<std::string>, const char*> cases[] = {
      {{"zh-Hans-CN", "en"}, "cn"},
      {{"zh-Hant-TW"}, "cn"},
      {{"zh-Hans"}, "cn"},
      {{"zh-HK"}, "def"},
      {{"en-GB"}, "en"},
      {{"en"}, "en"},
      {{"id"}, "ID"},
      {{"id-ID"}, "ID"},
      {{"fr-FR", "en"}, "def"},
      {{}, "def"},
  };
  for (const auto& [languages, expected] : cases) {
    plat::DeviceFacts facts;
    facts.preferredLanguages = languages;
    plat::Device::set(facts);
    EXPECT_EQ(factory->getI18NLanguage(), expected) << (languages.empty() ? "(none)" : languages.front());
  }
}

TEST_F(IMOutPacketProtobufCreatManagerTest, BodiesTravelInTheClearUnlessEncryptionIsBuiltAndConfigured) {
  EXPECT_EQ(factory->encryptType(), 0u);
  EXPECT_EQ(factory->encryptData("abc"), "abc");
  EXPECT_EQ(factory->decryptData("abc"), "abc");
#if !CAMPUS_IM_ENCRYPTION
  // Without encryption in the build, types 1 and 2 are refused. Type 3 is refused in either build,
  // as the check after the conditional block shows.
  EXPECT_FALSE(factory->setEncryptType(1));
  EXPECT_FALSE(factory->setEncryptType(2));
#endif
  EXPECT_FALSE(factory->setEncryptType(3));
  // A refused type leaves the earlier one in force, so the packet below is still written with type
  // 0.
  EXPECT_EQ(factory->encryptType(), 0u);
  const Packet packet = factory->creat_RECALL_MSG_REQUEST(1, "c");
  const std::string bytes = packet->getPacketData();
  // With type 0 the bytes after the 8-byte header are the body itself, and the header gives its
  // unchanged size.
  EXPECT_EQ(bytes.substr(8), packet->bodyData);
  EXPECT_EQ(packet->packetHeader.body_size, packet->bodyData.size());
}

TEST(IMPacketCMD, NamesOpsAndMethodsForTheLog) {
  // Ops 3 and 4 decide the name before the method is looked at: the sign-in method with op 4 is
  // "HEARTBEATACK", and with op 2 it is "CMDID_AUTH". A method without a name gives "unknow".
  const std::tuple<std::int32_t, std::uint8_t, const char*> cmds[] = {
      {0, 3, "HEARTBEAT"},
      {M::kAuth, 4, "HEARTBEATACK"},
      {M::kAuth, 2, "CMDID_AUTH"},
      {M::kGetMaxReadConvMsgId, 2, "CMDID_GET_MAX_READ_CONV_MSG_ID"},
      {M::kGetConvMsg, 2, "CMDID_GET_CONV_MSG"},
      {M::kConvMsgReadNotify, 1, "CMDID_CONV_MSG_READ"},
      {M::kInboxMsgArrivedBatchNotify, 1, "CMDID_INBOX_MSG_ARRIVED_BATCH"},
      {M::kInboxMsgArrivedNotify, 1, "CMDID_INBOX_MSG_ARRIVED"},
      {M::kQueryOnlineInfo, 1, "unknow"},
  };
  for (const auto& [cmd, op, name] : cmds)
    EXPECT_EQ(IMPacketCMD::getCmdName(cmd, op), name) << cmd << "/" << int(op);
  EXPECT_EQ(IMPacketCMD::getOpName(1), "OpRequest");
  EXPECT_EQ(IMPacketCMD::getOpName(2), "OpResponse");
  // An op without a name is logged as its number.
  EXPECT_EQ(IMPacketCMD::getOpName(9), "9");
}

}  // namespace
