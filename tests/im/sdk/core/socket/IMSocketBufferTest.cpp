// Cutting the received byte stream into packets, whatever the chunking, and the faults that
// break a stream.
#include <gtest/gtest.h>

#include "im/sdk/core/IMCoreTestSupport.h"
#include "im/sdk/core/packets/IMOutPacketProtobufCreatManager.h"
#include "im/sdk/core/socket/IMProtobufPacketHeaderParser.h"
#include "im/sdk/core/socket/IMSocketBuffer.h"
#include "im/sdk/core/socket/Parser.h"
#include "im/sdk/protocol/Conversation_server_methods.pb.h"
#include "im/sdk/protocol/IMProtocolMethods.h"
#include "im/sdk/protocol/Instant_messaging_server_methods.pb.h"
#include "im/sdk/protocol/SchemaTestSupport.h"
#include "im/sdk/protocol/User_access_server_client_methods.pb.h"

namespace {

using H = IMPacketHeaderProtobuf;
using imtest::packet;

TEST(IMProtobufPacketHeaderParser, WritesAndReadsTheLittleEndianHeader) {
  std::string bytes;
  IMProtobufPacketHeaderParser::appendHeader({H::kMagic, 3, H::kOpResponse, 300}, bytes);
  EXPECT_EQ(hexOf(bytes), "57 4A 03 02 2C 01 00 00");

  IMPacketHeaderProtobuf header;
  ASSERT_TRUE(IMProtobufPacketHeaderParser::appendData(bytesFromHex("57 4A 09 04 01 02 03 04 FF"), header));
  EXPECT_EQ(header, (IMPacketHeaderProtobuf{0x4A57, 9, 4, 0x04030201}));
  EXPECT_FALSE(IMProtobufPacketHeaderParser::appendData(bytesFromHex("57 4A 03 02 2C 01 00"), header));
}

TEST(Parser, ReadsAndWritesBigEndianAndRefusesWhatDoesNotFit) {
  std::string bytes;
  Parser::appendUInt32(300, bytes);
  Parser::appendUInt64(0x0102030405060708ull, bytes);
  EXPECT_EQ(hexOf(bytes), "00 00 01 2C 01 02 03 04 05 06 07 08");

  std::size_t loc = 0;
  EXPECT_EQ(Parser::parseDataToUInt16(bytesFromHex("01 02"), loc), 258);
  EXPECT_EQ(loc, 2u);
  EXPECT_EQ(Parser::parseDataToUInt16(bytesFromHex("01 02"), loc), std::nullopt);  // past the end
  EXPECT_EQ(loc, 2u);
  EXPECT_EQ(Parser::parseDataToUInt64(bytes.substr(4)), 0x0102030405060708ull);

  std::string text;
  ASSERT_TRUE(Parser::appendNSString("校园", text));
  EXPECT_EQ(hexOf(text.substr(0, 2)), "00 06");
  loc = 0;
  EXPECT_EQ(Parser::parseDataToNSString(text, loc), "校园");
  EXPECT_EQ(loc, 8u);
  loc = 0;
  EXPECT_EQ(Parser::parseDataToNSString(text.substr(0, 7), loc), std::nullopt);
  EXPECT_EQ(loc, 0u);

  // Cutting at 65,535 bytes would split the last character and the reader would lose its place.
  std::string tooLong;
  EXPECT_FALSE(Parser::appendNSString(std::string(65535, 'a') + "é", tooLong));
  EXPECT_TRUE(tooLong.empty());
  EXPECT_TRUE(Parser::appendNSString(std::string(65535, 'a'), tooLong));
}

class IMSocketBufferTest : public ::testing::Test {
 protected:
  IMSocketBufferTest() {
    // An open sign-in request, so its answer finds its method.
    impb::AuthResponse answer;
    answer.set_pointid(7);
    answer.set_servertime(1700000000);
    factory->sendPacketCmdDic().add(1, IMProtocolMethods::kAuth);
    authAnswer = packet(H::kOpResponse, imtest::body({imtest::responseMsg(1, &answer)}));
    impb::KickedOfflineNotify kicked;
    kicked.set_reason("other device");
    kickedNotice = packet(H::kOpRequest,
                          imtest::body({imtest::noticeMsg(IMProtocolMethods::kKickedOfflineNotify, kicked)}));
  }

  std::vector<std::string> feed(IMSocketBuffer& buffer, const std::vector<std::string>& chunks,
                                plat::Error* error = nullptr) {
    std::vector<std::string> seen;
    for (const std::string& chunk : chunks) {
      for (const auto& received : buffer.processData(chunk, error))
        seen.push_back(imtest::describe(*received));
    }
    return seen;
  }

  std::shared_ptr<IMOutPacketProtobufCreatManager> factory =
      std::make_shared<IMOutPacketProtobufCreatManager>(std::make_shared<FakeAuthEnvironment>());
  std::string authAnswer;
  std::string kickedNotice;
  const std::string heartbeat = packet(H::kOpHeartbeat, "");
  const std::string heartbeatAck = packet(H::kOpHeartbeatAck, "");
};

TEST_F(IMSocketBufferTest, CutsPacketsFromAnyChunking) {
  const std::string auth = "OpResponse CMDID_AUTH seq=1";
  const std::string kicked = "OpRequest CMDID_KICKED_OFFLINE";
  struct Case {
    const char* name;
    std::vector<std::string> chunks;
    // What each chunk yields.
    std::vector<std::vector<std::string>> yields;
    std::size_t bufferedAfter;
  };
  const std::string& a = authAnswer;
  const std::string& k = kickedNotice;
  const std::string bogusOp = packet(7, imtest::body({}));
  const Case cases[] = {
      {"seven bytes, then the rest", {a.substr(0, 7), a.substr(7)}, {{}, {auth}}, 0},
      {"header and half a body, then the rest",
       {a.substr(0, 8 + (a.size() - 8) / 2), a.substr(8 + (a.size() - 8) / 2)},
       {{}, {auth}},
       0},
      {"three packets in one block", {a + heartbeat + k}, {{auth, "OpHeartbeat HEARTBEAT", kicked}}, 0},
      {"a packet and the start of the next", {a + k.substr(0, 10), k.substr(10)}, {{auth}, {kicked}}, 0},
      {"zero-length heart-beats",
       {heartbeat + heartbeatAck},
       {{"OpHeartbeat HEARTBEAT", "OpHeartbeatAck HEARTBEATACK"}},
       0},
      {"an unknown op is consumed, what follows is still cut", {bogusOp + k}, {{kicked}}, 0},
      {"any version byte is accepted",
       {packet(H::kOpHeartbeat, "", H::kMagic, 9)},
       {{"OpHeartbeat HEARTBEAT"}},
       0},
      {"an empty block reads nothing", {a.substr(0, 5), "", a.substr(5)}, {{}, {}, {auth}}, 0},
      {"a partial packet waits", {k + a.substr(0, 12)}, {{kicked}}, 12},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    factory->sendPacketCmdDic().add(1, IMProtocolMethods::kAuth);
    IMSocketBuffer buffer(factory);
    ASSERT_EQ(c.chunks.size(), c.yields.size());
    for (std::size_t i = 0; i < c.chunks.size(); ++i) {
      plat::Error error;
      std::vector<std::string> seen;
      for (const auto& received : buffer.processData(c.chunks[i], &error))
        seen.push_back(imtest::describe(*received));
      EXPECT_EQ(seen, c.yields[i]) << "chunk " << i;
      EXPECT_FALSE(error) << error;
    }
    EXPECT_EQ(buffer.bufferedBytes(), c.bufferedAfter);
  }
}

TEST_F(IMSocketBufferTest, YieldsTheSameStreamAtEverySplitPointAndByteByByte) {
  const std::string stream = kickedNotice + heartbeat + kickedNotice + heartbeatAck + kickedNotice;
  const std::vector<std::string> expected = {"OpRequest CMDID_KICKED_OFFLINE", "OpHeartbeat HEARTBEAT",
                                             "OpRequest CMDID_KICKED_OFFLINE", "OpHeartbeatAck HEARTBEATACK",
                                             "OpRequest CMDID_KICKED_OFFLINE"};
  for (std::size_t split = 1; split < stream.size(); ++split) {
    IMSocketBuffer buffer(factory);
    EXPECT_EQ(feed(buffer, {stream.substr(0, split), stream.substr(split)}), expected)
        << "split at " << split;
  }
  IMSocketBuffer buffer(factory);
  std::vector<std::string> bytes;
  for (char c : stream)
    bytes.emplace_back(1, c);
  EXPECT_EQ(feed(buffer, bytes), expected);
  EXPECT_EQ(buffer.bufferedBytes(), 0u);
}

TEST_F(IMSocketBufferTest, BreaksTheStreamOnFramingFaults) {
  struct Case {
    const char* name;
    std::string block;
    std::vector<std::string> before;  // packets cut before the fault
    long long code;
    const char* text;
  };
  const Case cases[] = {
      {"wrong magic",
       kickedNotice + packet(H::kOpHeartbeat, "", 0x1234),
       {"OpRequest CMDID_KICKED_OFFLINE"},
       5001,
       "包头标识出错"},
      {"magic written big-endian", bytesFromHex("4A 57 03 03 00 00 00 00"), {}, 5001, "包头标识出错"},
      {"malformed envelope",
       heartbeat + packet(H::kOpRequest, "\x0A\x05\x01") + kickedNotice,
       {"OpHeartbeat HEARTBEAT"},
       5002,
       "解析异常"},
      {"body longer than the limit, refused before it arrives",
       heartbeat + imtest::header(H::kOpRequest, IMSocketBuffer::kDefaultMaxBodyLength + 1),
       {"OpHeartbeat HEARTBEAT"},
       5003,
       "包体长度超出上限"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    IMSocketBuffer buffer(factory);
    plat::Error error;
    EXPECT_EQ(feed(buffer, {c.block}, &error), c.before);
    EXPECT_EQ(error.domain, "im");
    EXPECT_EQ(error.code, c.code);
    EXPECT_EQ(error.userInfo[IMSocketBuffer::kErrorMessageKey], plat::Value(c.text));
    EXPECT_TRUE(buffer.failed());

    // A broken stream stays broken: nothing after the fault is read as a packet.
    plat::Error again;
    EXPECT_TRUE(feed(buffer, {heartbeat}, &again).empty());
    EXPECT_EQ(again.code, c.code);
  }
}

TEST_F(IMSocketBufferTest, TheBodyLimitIsASetting) {
  IMSocketBuffer small(factory, 16);
  plat::Error error;
  EXPECT_TRUE(feed(small, {kickedNotice}, &error).empty());
  EXPECT_EQ(error.code, IMSocketBuffer::kErrorBodyTooLong);

  const std::uint32_t previous = IMSocketBuffer::maxBodyLength();
  IMSocketBuffer::setMaxBodyLength(previous * 2);
  IMSocketBuffer large(factory);
  IMSocketBuffer::setMaxBodyLength(previous);
  EXPECT_TRUE(feed(large, {imtest::header(H::kOpRequest, previous + 1)}).empty());
  EXPECT_FALSE(large.failed());
}

TEST_F(IMSocketBufferTest, FramesPacketsOnItsOwnForAPeer) {
  // What a test server reads from the client: requests it decodes itself.
  IMSocketBuffer buffer(nullptr);
  auto request = factory->creat_SyncUnreadTotal_REQUEST(3);
  const std::string bytes = request->getPacketData() + heartbeat;
  auto first = buffer.cutPackets(bytes.substr(0, 11));
  EXPECT_TRUE(first.empty());
  auto rest = buffer.cutPackets(bytes.substr(11));
  ASSERT_EQ(rest.size(), 2u);
  EXPECT_EQ(rest[0].packetHeader.op, H::kOpRequest);
  EXPECT_EQ(rest[0].data, request->bodyData);
  EXPECT_EQ(rest[1].packetHeader.op, H::kOpHeartbeat);
  EXPECT_TRUE(rest[1].data.empty());
}

}  // namespace
