// Byte-exact encodings and decodings of the schema messages, as tables of cases.
#include <gtest/gtest.h>

#include "SchemaTestSupport.h"
#include "im/sdk/protocol/IMSchemaMessage.h"

namespace {

// Runs two tables of hex cases through IMSchemaMessage, one for writing and one for reading, plus
// a nesting-depth test. An encoding row goes from text format to bytes and, if the message is
// complete, back again. A decoding row goes from bytes to one of three outcomes and, on success,
// to the known fields and the re-encoded bytes. Types are looked up by name, so a new case needs
// only a new row.
struct EncodingCase {
  const char* type;
  const char* fields;  // text format
  const char* bytes;   // hex
};

// GoogleTest uses this operator to print the parameter, so a failure names the type and fields of
// its row.
std::ostream& operator<<(std::ostream& os, const EncodingCase& c) {
  return os << c.type << " {" << c.fields << "}";
}

// The fixture holds no state; it only ties the row type to the test, which builds its messages
// anew for each row.
class SchemaEncoding : public ::testing::TestWithParam<EncodingCase> {};

// Present fields are written in ascending number whatever their value; absent ones never. A
// complete message reads back equal to itself.
TEST_P(SchemaEncoding, WritesTheExactBytesAndReadsThemBack) {
  const EncodingCase& c = GetParam();
  auto message = messageFromText(c.type, c.fields);
  // Rows may leave out required fields, so the text must load without a completeness check.
  ASSERT_TRUE(message);
  const std::string bytes = IMSchemaMessage::serialize(*message);
  // The expected hex is decoded and formatted again, so spacing in the table does not matter and a
  // mismatch shows two strings in the same layout.
  EXPECT_EQ(hexOf(bytes), hexOf(bytesFromHex(c.bytes)));
  // The size computed ahead must agree with the bytes written; nested messages and their length
  // prefixes depend on it.
  EXPECT_EQ(static_cast<std::size_t>(message->ByteSizeLong()), bytes.size());
  // parseFromData refuses a message that lacks a required field, so for rows such as
  // SendConvMsgRequest with only a content the check ends at the bytes.
  if (!message->IsInitialized()) return;
  // Decoding goes into a new message, so nothing left from the first can hide a field that was
  // lost on the way.
  auto decoded = newMessage(c.type);
  plat::Error error;
  ASSERT_TRUE(IMSchemaMessage::parseFromData(*decoded, bytes, &error)) << error;
  // Equality counts presence, so a zero that was written but read back as absent would fail here.
  EXPECT_TRUE(IMSchemaMessage::equals(*decoded, *message)) << decoded->DebugString();
}

// A tag is the field number times 8 plus the wire type: field 100 with a length gives 802, the
// bytes A2 06. Zig-zag keeps a negative methodId short (-1 is 01), while a plain signed field such
// as num is extended to 64 bits, so -5 takes ten bytes, FB, eight FF and 01. The packed targetIdx
// [1, 300] shares one tag and length, 12 03 01 AC 02; the unpacked inboxIds [1, 2, 300] repeat
// their tag, 08 01 08 02 08 AC 02. An empty nested message that is present is written as its tag
// and length 0.
const EncodingCase kEncodings[] = {
    // Envelope: a present zero is written, sint32 zig-zags, the trace's tag takes two bytes.
    {"RequestMsg", "", ""},
    {"RequestMsg", "methodId: 0", "18 00"},
    {"RequestMsg", "methodId: -1", "18 01"},
    {"RequestMsg", R"(dataAppend: "ab" seq: 1 methodId: 5)", "18 0A 20 01 52 02 61 62"},
    {"ResponseMsg", "seq: 5", "08 05"},
    {"ResponseMsg", "seq: 5 targetIdx: [1, 300]", "08 05 12 03 01 AC 02"},
    {"ResponseMsg", "seq: 0 errCode: -1", "08 00 18 01"},
    {"Body", R"(msgs: "x" targets {} from {})", "0A 00 12 00 52 01 78"},
    {"Body", "packageTrace { uuid: 1 }", "A2 06 02 08 01"},
    {"Empty", "", ""},
    {"PKGNoReturn", "", ""},
    {"Uri", "resourceType: 0", "28 00"},
    {"Uri", R"(extraUriInfo: "")", "52 00"},
    {"Uri", "serviceNumber: 18446744073709551615", "18 FF FF FF FF FF FF FF FF FF 01"},
    {"Uris", "uris {} uris {}", "0A 00 0A 00"},
    {"TimeTrace", R"(svc: "a" svcip: "b" timems: 5 step: "c")", "0A 01 61 1A 01 62 20 05 2A 01 63"},
    {"TimeTrace", R"(svc: "a" svcnum: 0 svcip: "b" timems: 18446744073709551615 step: "")",
     "0A 01 61 10 00 1A 01 62 20 FF FF FF FF FF FF FF FF FF 01 2A 00"},
    {"PackageTrace", R"(uuid: 1 trace { svc: "a" svcip: "b" timems: 5 step: "c" })",
     "08 01 1A 0B 0A 01 61 1A 01 62 20 05 2A 01 63"},
    {"PackageTrace", "uuid: 0", "08 00"},
    // Common types.
    {"UriResourceUserPoint", R"(uid: "42" pointId: 7 platformType: 2)", "0A 02 34 32 10 07 18 02"},
    {"UriResourceUserPoint", R"(uid: "" pointId: 1099511627776 platformType: 2)",
     "0A 00 10 80 80 80 80 80 20 18 02"},
    {"UriResourceConversation", R"(convid: "")", "0A 00"},
    {"ConversationID", R"(convid: "c" domain: "d")", "0A 01 63 1A 01 64"},
    {"PolicyMember", R"(user { uid: "a" } policyData: "x")", "0A 03 0A 01 61 12 01 78"},
    {"OpenRequest", R"(uaCliUri {} params: "abc")", "0A 00 12 03 61 62 63"},
    {"OpenRequest", R"(uaCliUri {} params: "")", "0A 00 12 00"},
    // Sign-in, logout and kicked offline.
    {"AuthRequest", R"(uid: "1" platformType: 2 authData: "{}")", "0A 01 31 10 02 1A 02 7B 7D"},
    {"AuthResponse", "pointId: 5 serverTime: 1500000000", "08 05 10 80 DE A0 CB 05"},
    {"AuthResponse", "pointId: 18446744073709551615 serverTime: 0", "08 FF FF FF FF FF FF FF FF FF 01 10 00"},
    {"KickedOfflineNotify", R"(reason: "abc")", "0A 03 61 62 63"},
    {"LogoutRequest", "", ""},
    {"UASCMNO_RETURN", "", ""},
    // Statistics and roaming.
    {"StatisticsAddMsgLogNotify", R"(from: "a" target: "b" errorCode: 7 errorMsg: "e")",
     "0A 01 61 12 01 62 18 07 22 01 65"},
    {"StatisticsAddMsgLogNotify", R"(from: "" target: "" errorCode: 4294967295)",
     "0A 00 12 00 18 FF FF FF FF 0F"},
    {"RoamMsgRequest", R"(msg { senderUid: "1" convMsgId: 2 msgTime: 3 content: "x" })",
     "0A 0A 5A 01 31 60 02 68 03 72 01 78"},
    {"RoamMsgRequest", "msg {}", "0A 00"},
    // Conversation service.
    {"SendConvMsgRequest", R"(content: "abc" qosFlag: 0)", "0A 03 61 62 63 10 00"},
    {"SendConvMsgRequest", R"(content: "abc" qosFlag: 0 msgSeq: 4294967301 resendFlag: 1)",
     "0A 03 61 62 63 10 00 20 85 80 80 80 10 28 01"},
    {"SendConvMsgRequest", R"(content: "abc")", "0A 03 61 62 63"},
    {"MarkreadConvMsgRequest", "convMsgId: 300", "08 AC 02"},
    {"ConvReadCursor", R"(conv { convid: "a" } cursor: 5)", "0A 03 0A 01 61 10 05"},
    {"ConvReadCursor", R"(conv { convid: "a" } cursor: 18446744073709551615)",
     "0A 03 0A 01 61 10 FF FF FF FF FF FF FF FF FF 01"},
    {"GetConvReadCursorBatchRequest", R"(conv { convid: "a" } conv { convid: "b" })",
     "0A 03 0A 01 61 0A 03 0A 01 62"},
    {"GetConvReadCursorBatchResponse", R"(cursors { conv { convid: "a" } cursor: 5 })",
     "0A 07 0A 03 0A 01 61 10 05"},
    {"GetConvMsgRequest", "limit: 20", "10 14"},
    {"RecallMsgRequest", "msgTime: 1 recallMsgTime: 2", "08 01 10 02"},
    {"ConvMsgReadNotify", "convMsgId: 300", "08 AC 02"},
    {"MarkreadConvMsgResponse", "", ""},
    // Instant-messaging service.
    {"AckInboxMsgRequest", "inboxMsgId: 0", "08 00"},
    {"InboxMsgArrivedNotify",
     R"(senderUaUri {} inboxMsgId: 7 convMsgId: 1 msgTime: 5 convtype: 0 read: false listen: false ack: true content: "hi")",
     "0A 00 10 07 18 01 20 05 28 00 30 00 38 00 40 01 5A 02 68 69"},
    {"InboxMsgArrivedNotifyBatch",
     R"(msg { senderUaUri {} inboxMsgId: 7 convMsgId: 1 msgTime: 5 convtype: 0 read: false listen: false ack: true
              content: "hi" }
        remain: 0 maxInboxId: 7)",
     "0A 14 0A 00 10 07 18 01 20 05 28 00 30 00 38 00 40 01 5A 02 68 69 10 00 18 07"},
    {"InboxMsgArrivedNotifyBatch", "remain: 2 maxInboxId: 5", "10 02 18 05"},
    {"GetInboxMsgRequest", "inboxMsgId: 250 limit: 100", "08 FA 01 10 64"},
    {"GetInboxMsgRequest", "inboxMsgId: 0 limit: 0", "08 00 10 00"},
    {"SyncUnreadTotalToServerRequest", "unreadTotal: 0", "08 00"},
    {"QueryOnlineInfoRequest", R"(uid: "12345")", "0A 05 31 32 33 34 35"},
    {"QueryOnlineInfoResponse", R"(onlineInfos { uid: "12345" onlinePlatformType: [1, 2] iospushing: true })",
     "0A 0D 0A 05 31 32 33 34 35 10 01 10 02 18 01"},
    // Push provider: the client's own set request carries fields 1, 2, 5 and 6 of the configuration.
    {"NodisturbInfo.TimePoint", "hour: 0", "08 00"},
    {"UserConfig", R"(appid: "a" token: "t")", "0A 01 74 2A 01 61"},
    {"SetUserConfigRequest", R"(cfg { token: "t" sound: "default_random" appid: "a" i18N: "cn" })",
     "0A 1A 0A 01 74 12 0E 64 65 66 61 75 6C 74 5F 72 61 6E 64 6F 6D 2A 01 61 32 02 63 6E"},
    {"PushPersonalChatMsgRequest", R"(senderUaUri {} msgId: 18446744073709551615 msgTime: 0 content: "")",
     "0A 00 10 FF FF FF FF FF FF FF FF FF 01 18 00 5A 00"},
    {"DeleteUserConfigRequest", "", ""},
    // Configuration service.
    {"RegisterRequest", R"(routingPort: 300 overwriteIfExist: true info: "ab")",
     "08 AC 02 10 01 1A 02 61 62"},
    {"RegisterRequest", R"(routingPort: 1 overwriteIfExist: false info: "")", "08 01 10 00 1A 00"},
    {"Info", R"(extraInfo: "\x07")", "A2 06 01 07"},
    {"RegisterResponse", "serviceNumber: 18446744073709551615", "08 FF FF FF FF FF FF FF FF FF 01"},
    {"RoutingInfo", R"(serviceType: "" serviceNumber: 0 routingAddress: "" info: "")",
     "0A 00 10 00 1A 00 22 00"},
    {"Status", R"(extraStatus: "\x01\x02\x03")", "A2 06 03 01 02 03"},
    {"Status", "memUsage: 4294967295", "08 FF FF FF FF 0F"},
    {"ServiceStatus", R"(serviceType: "a" serviceNumber: 1 info: "" lastActivateTime: 7 available: false)",
     "0A 01 61 10 01 1A 00 28 07 30 00"},
    {"QueryStatusRequest", R"(serviceType: "" serviceNumber: 0)", "0A 00 10 00"},
    // Push store.
    {"PSTSetApnsUserRequest", R"(uid: "7" config: "c" token: "" appid: "a")",
     "0A 01 37 12 01 63 1A 00 22 01 61"},
    {"PSTGetApnsUserResponse", R"(config: "c")", "12 01 63"},
    {"PSTRemoveApnsUserByTokenRequest", R"(uid: "7" token: "")", "0A 00 22 01 37"},
    {"PSTSetApnsInfoRequest", R"(key: "k" value: "v")", "0A 01 6B 12 01 76"},
    {"PSTGetApnsInfoResponse", R"(value: "abc")", "12 03 61 62 63"},
    {"CertInfo", R"(appid: "a" appname: "b" certpass: "" certdata: "c")", "5A 01 61 62 01 62 6A 00 72 01 63"},
    {"PSTGetCertInfoResponse", R"(info { appid: "a" appname: "b" certpass: "" certdata: "c" })",
     "12 0B 5A 01 61 62 01 62 6A 00 72 01 63"},
    {"PSTGetAllApnsFileResponse", R"(content: "x" name: "a" name: "b")", "0A 01 61 0A 01 62 12 01 78"},
    // Persistence: conversations, members, policies.
    {"PSTCreateConversationRequest", R"(convtype: 1 members { uid: "7" })", "08 01 12 03 0A 01 37"},
    {"PSTCreateConversationRequest", "convtype: 0", "08 00"},
    {"PSTGetConversationInfoResponse", "convtype: 4294967295", "08 FF FF FF FF 0F"},
    {"PSTAddConvMemberRequest", R"(members { uid: "a" domain: "d" } members { uid: "b" })",
     "0A 06 0A 01 61 12 01 64 0A 03 0A 01 62"},
    {"PSTAddConvPolicyRequest", R"(policyType: 1 users { user { uid: "7" } })", "08 01 12 05 0A 03 0A 01 37"},
    {"PSTAddConvPolicyRequest", "policyType: 1 users {}", "08 01 12 00"},
    {"PSTGetConvPolicyResponse", R"(users { user { uid: "7" } })", "0A 05 0A 03 0A 01 37"},
    {"PSTGetConvPolicyByUidRequest", R"(convid: "c1" uid: "u1" policyType: 2)",
     "0A 02 63 31 12 02 75 31 18 02"},
    {"PSTGetGlobalPolicyResponse", R"(users { uid: "a" } users { uid: "b" })",
     "12 03 0A 01 61 12 03 0A 01 62"},
    {"ConversationPolicyMember", R"(policyType: 1 users { user { uid: "a" } policyData: "x" })",
     "08 01 12 08 0A 03 0A 01 61 12 01 78"},
    // Persistence: messages, client sequences, conversation messages.
    {"PSTAddMsgRequest", "msgTime: 0", "10 00"},
    {"PSTAddMsgRequest", R"(content: "" msgTime: 0)", "0A 00 10 00"},
    {"PSTAddMsgCSeqRequest", R"(uid: "u" platform: 1 cseq: 7 msgTime: 8 convMsgId: 9)",
     "0A 01 75 10 01 18 07 20 08 28 09"},
    {"PSTGetMsgCSeqResponse", "msgTime: 1 convMsgId: 2", "20 01 28 02"},
    {"ConvMsg", R"(senderUid: "abc" convMsgId: 1 msgTime: 2 content: "hi" recallFlag: true)",
     "5A 03 61 62 63 60 01 68 02 72 02 68 69 78 01"},
    {"PSTGetConvMsgResponse",
     R"(msgs { senderUid: "abc" convMsgId: 1 msgTime: 2 content: "hi" recallFlag: false })",
     "0A 0F 5A 03 61 62 63 60 01 68 02 72 02 68 69 78 00"},
    // Persistence: logins, user access, inbox, counters, statistics.
    {"LoginInfoField", R"(platformType: 1 accessUrl: "abc")", "B0 01 01 BA 01 03 61 62 63"},
    {"LoginInfo", R"(uid: "u" field { platformType: 1 })", "5A 01 75 62 03 B0 01 01"},
    {"PSTPrepareLoginRequest", R"(info { uid: "u" } expiresms: 0)", "0A 03 5A 01 75 10 00"},
    {"PSTGetUserAccessResponse", R"(info { uid: "u1" })", "1A 04 5A 02 75 31"},
    {"PSTRemoveUserAccessRequest", R"(info { uid: "u1" } newAccessurl: "")", "0A 04 5A 02 75 31 12 00"},
    {"PSTBatchGetUserAccessResponse", R"(infos { uid: "a" } infos { uid: "b" })",
     "1A 03 5A 01 61 1A 03 5A 01 62"},
    {"InboxMsg", R"(sender: "a" convid: "b" convtype: 1 inboxId: 5 hasRead: false)",
     "5A 01 61 62 01 62 68 01 80 01 05 98 01 00"},
    {"PSTAddInboxMsgRequest", R"(uid: "u" msg { sender: "a" convid: "b" convtype: 1 })",
     "0A 01 75 12 08 5A 01 61 62 01 62 68 01"},
    {"PSTGetInboxMsgResponse", R"(msgs { sender: "a" convid: "b" convtype: 1 } inboxid: 7)",
     "0A 08 5A 01 61 62 01 62 68 01 10 07"},
    {"PSTBatchAddInboxMsgRequest", R"(uids: ["a", "b", "c"] msg { sender: "a" convid: "b" convtype: 1 })",
     "0A 01 61 0A 01 62 0A 01 63 12 08 5A 01 61 62 01 62 68 01"},
    {"PSTBatchAddInboxMsgResponse", "inboxIds: [1, 2, 300]", "08 01 08 02 08 AC 02"},
    {"PSTUpdateSentInboxIdRequest", R"(uid: "" platform: 2 inboxid: 300)", "0A 00 10 02 18 AC 02"},
    {"PSTUpdateReadConvMsgIdResponse", "readnum: -1", "08 FF FF FF FF FF FF FF FF FF 01"},
    {"PSTBatchGetReadConvMsgIdResponse", "convMsgIds: [5, 300]", "08 05 08 AC 02"},
    {"PSTEchoTestResponse", R"(str: "abc" integer: 300)", "0A 03 61 62 63 10 AC 02"},
    {"PSTGetUnreadTotalResponse", "total: -2147483648", "08 80 80 80 80 F8 FF FF FF FF 01"},
    {"PSTGetUnreadTotalResponse", "total: 2147483647", "08 FF FF FF FF 07"},
    {"PSTUpdateUnreadTotalRequest", R"(uid: "a" num: -5)", "0A 01 61 10 FB FF FF FF FF FF FF FF FF 01"},
    {"PSTBatchUpdateUnreadTotalRequest", R"(uid: ["a", "b"] num: [3, -1])",
     "0A 01 61 0A 01 62 10 03 10 FF FF FF FF FF FF FF FF FF 01"},
    {"PSTAddUserStatisticsRequest", R"(recordid: "" uid: "" platform: 0 clientaddr: "" serveraddr: "")",
     "0A 00 12 00 18 00 22 00 2A 00"},
    {"PSTUpdateUserStatisticsRequest", R"(recordid: "" sendmsgTotal: 10 recvmsgTotal: 200 resendmsgTotal: 0)",
     "0A 00 10 0A 18 C8 01 20 00"},
};

// Test names end in the index of the row, so a row inserted in the middle renames the tests after
// it.
INSTANTIATE_TEST_SUITE_P(Examples, SchemaEncoding, ::testing::ValuesIn(kEncodings));

// NotInitialized means the bytes are well formed but a required field is absent; InvalidData means
// the bytes themselves cannot be read. Both make parseFromData return false, so only the error
// code separates them.
enum class Outcome { Decodes, NotInitialized, InvalidData };

// One row: the bytes read and the outcome, with the two fields after it used only when the input
// decodes.
struct DecodingCase {
  const char* type;
  const char* input;  // hex
  Outcome outcome;
  // Unknown fields cannot be listed here, so the test strips them from a copy before it compares.
  const char* fields = "";     // the known fields read, in text format (when it decodes)
  // Differs from input wherever fields came out of order, a scalar occurred twice, or a list
  // arrived in the other packing.
  const char* reencoded = "";  // hex: known fields in ascending number, then the unknown ones
};

// Prints the input bytes, not the expected result, as the name of a failing row.
std::ostream& operator<<(std::ostream& os, const DecodingCase& c) {
  return os << c.type << " <- " << c.input;
}

// Stateless like the encoding fixture; a separate class is needed because the row type differs.
class SchemaDecoding : public ::testing::TestWithParam<DecodingCase> {};

TEST_P(SchemaDecoding, ReadsKnownFieldsKeepsTheRestAndFailsAsAWhole) {
  const DecodingCase& c = GetParam();
  auto message = newMessage(c.type);
  ASSERT_TRUE(message);
  plat::Error error;
  const bool decoded = IMSchemaMessage::parseFromData(*message, bytesFromHex(c.input), &error);
  // The failing outcomes return from inside the switch, since a refused message has no content
  // worth comparing. Only Decodes goes on to the checks below.
  switch (c.outcome) {
    case Outcome::Decodes:
      ASSERT_TRUE(decoded) << error;
      break;
    case Outcome::NotInitialized:
      ASSERT_FALSE(decoded);
      // The domain is checked as well, because a code only has a meaning within its domain.
      EXPECT_EQ(error.domain, IMSchemaError::kDomain);
      EXPECT_EQ(error.code, IMSchemaError::NotInitialized) << error;
      return;
    case Outcome::InvalidData:
      ASSERT_FALSE(decoded);
      EXPECT_EQ(error.domain, IMSchemaError::kDomain);
      EXPECT_EQ(error.code, IMSchemaError::InvalidData) << error;
      return;
  }
  // Serialized before anything is stripped, so this comparison covers the unknown fields: they
  // must all still be there, after the known ones.
  EXPECT_EQ(hexOf(IMSchemaMessage::serialize(*message)), hexOf(bytesFromHex(c.reencoded)));
  // New() makes an empty message of the same runtime type, which is needed because the type is
  // known only by its name in the row.
  auto known = std::unique_ptr<google::protobuf::Message>(message->New());
  known->CopyFrom(*message);
  // equals also compares unknown fields, and the expected message, built from text, has none.
  // Without this step every row that keeps an unknown field would fail.
  known->DiscardUnknownFields();
  auto expected = messageFromText(c.type, c.fields);
  // Together with the byte comparison this shows that the values landed in the intended fields,
  // not just that the bytes survived.
  EXPECT_TRUE(IMSchemaMessage::equals(*known, *expected)) << known->DebugString();
}

// Short names that keep the rows of the table readable; they add no outcomes of their own.
constexpr auto ok = Outcome::Decodes;
constexpr auto incomplete = Outcome::NotInitialized;
constexpr auto malformed = Outcome::InvalidData;

// In the first row 18 02 and 18 04 set methodId to 1 and then 2; the 2 stays, and unknown field 6
// moves behind it. A known number with the wrong wire type does not fill its field: 0A 01 07
// leaves convMsgId absent, hence incomplete. For a nested message that occurs twice, the later uid
// "b" replaces "a" while domain "d" from the first stays. Malformed rows include a length beyond
// the end, an end-group tag without a start (0C), wire type 6 (36), and a varint of eleven bytes
// where ten is the limit.
const DecodingCase kDecodings[] = {
    // The last scalar wins; unknown fields, also a known number with another wire type, are kept
    // and written after the known fields.
    {"RequestMsg", "30 07 18 02 18 04", ok, "methodId: 2", "18 04 30 07"},
    {"RequestMsg", "", ok, "", ""},
    {"Uri", "38 01 08 05", ok, "idx: 5", "08 05 38 01"},
    {"ConversationID", "0A 01 63 12 01 78", ok, R"(convid: "c")", "0A 01 63 12 01 78"},
    {"MarkreadConvMsgRequest", "0A 01 07", incomplete},
    {"UriResourceUserPoint", "0A 00 12 01 07 18 02", incomplete},
    {"OpenRequest", "08 01", incomplete},
    {"RoutingInfo", "0A 00 12 00 1A 00 22 00", incomplete},
    {"LoginInfoField", "B2 01 00", incomplete},
    {"ConvMsg", "5A 00 60 00 68 00 70 05", incomplete},
    {"PSTGetApnsUserRequest", "08 07", incomplete},
    {"PSTGetMsgCSeqResponse", "0A 01 75 10 01 18 07 20 08 28 09", ok, "msgTime: 8 convMsgId: 9",
     "20 08 28 09 0A 01 75 10 01 18 07"},
    {"PSTGetMsgCSeqResponse", "08 01 10 02", incomplete},
    {"PSTGetApnsUserResponse", "0A 01 37", ok, "", "0A 01 37"},
    {"PSTGetApnsInfoResponse", "0A 03 61 62 63", incomplete},
    {"PSTGetApnsFileResponse", "12 03 61 62 63", incomplete},
    {"PSTAddConvMemberRequest", "12 03 0A 01 37", ok, "", "12 03 0A 01 37"},
    {"PSTGetConvPolicyResponse", "08 01 12 05 0A 03 0A 01 37", ok, "", "08 01 12 05 0A 03 0A 01 37"},
    {"PSTGetReadConvMsgIdRequest", "0A 01 75 12 01 63", ok, R"(uid: "u" convid: "c")", "0A 01 75 12 01 63"},
    {"PSTUpdateReadConvMsgIdRequest", "0A 01 75 12 01 63", incomplete},
    {"InboxMsgArrivedNotify", "0A 00 18 01 20 05 28 00 30 00 38 00 40 01 52 01 7A 5A 02 68 69 60 01", ok,
     R"(senderUaUri {} convMsgId: 1 msgTime: 5 convtype: 0 read: false listen: false ack: true content: "hi"
        recallFlag: true)",
     "0A 00 18 01 20 05 28 00 30 00 38 00 40 01 5A 02 68 69 60 01 52 01 7A"},
    {"UnregisterRequest", "08 01", ok, "", "08 01"},
    {"CloseResponse", "0A 00 10 05", ok, "closedSvcUri {}", "0A 00 10 05"},
    {"AuthResponse", "08 05 10 80 DE A0 CB 05 18 01", ok, "pointId: 5 serverTime: 1500000000",
     "08 05 10 80 DE A0 CB 05 18 01"},
    {"Status", "A2 06 01 09 18 03 08 01", ok, R"(memUsage: 1 threadCount: 3 extraStatus: "\x09")",
     "08 01 18 03 A2 06 01 09"},
    {"PSTGetAllApnsFileResponse", "0A 01 61 12 01 78 0A 01 62", ok, R"(name: ["a", "b"] content: "x")",
     "0A 01 61 0A 01 62 12 01 78"},
    {"PSTBatchUpdateUnreadTotalRequest", "0A 01 61 10 03 0A 01 62 10 FF FF FF FF FF FF FF FF FF 01", ok,
     R"(uid: ["a", "b"] num: [3, -1])", "0A 01 61 0A 01 62 10 03 10 FF FF FF FF FF FF FF FF FF 01"},
    // A singular nested message that occurs twice is merged; every list occurrence appends.
    {"ConvReadCursor", "0A 03 0A 01 61 0A 03 1A 01 62 10 05", ok,
     R"(conv { convid: "a" domain: "b" } cursor: 5)", "0A 06 0A 01 61 1A 01 62 10 05"},
    {"PolicyMember", "0A 06 0A 01 61 12 01 64 0A 03 0A 01 62", ok, R"(user { uid: "b" domain: "d" })",
     "0A 06 0A 01 62 12 01 64"},
    {"OpenResponse", "0A 02 08 01 0A 03 12 01 78", ok, R"(openedSvcUri { idx: 1 serviceType: "x" })",
     "0A 05 08 01 12 01 78"},
    {"PSTUpdateCertInfoRequest", "0A 06 5A 01 61 62 01 62 0A 08 5A 01 78 6A 00 72 01 63", ok,
     R"(info { appid: "x" appname: "b" certpass: "" certdata: "c" })",
     "0A 0B 5A 01 78 62 01 62 6A 00 72 01 63"},
    {"PSTPrepareLoginRequest", "0A 08 5A 01 61 62 03 B0 01 01 0A 08 5A 01 62 62 03 B0 01 02 10 00", ok,
     R"(info { uid: "b" field { platformType: 1 } field { platformType: 2 } } expiresms: 0)",
     "0A 0D 5A 01 62 62 03 B0 01 01 62 03 B0 01 02 10 00"},
    {"GetConvReadCursorBatchResponse", "0A 07 0A 03 0A 01 61 10 05 18 01 0A 07 0A 03 0A 01 62 10 09", ok,
     R"(cursors { conv { convid: "a" } cursor: 5 } cursors { conv { convid: "b" } cursor: 9 })",
     "0A 07 0A 03 0A 01 61 10 05 0A 07 0A 03 0A 01 62 10 09 18 01"},
    {"PSTCreateConversationRequest", "08 05 08 07", ok, "convtype: 7", "08 07"},
    // Required fields reach into present nested messages and every list element.
    {"ResponseMsg", "", incomplete},
    {"KickedOfflineNotify", "", incomplete},
    {"StatisticsAddMsgLogNotify", "", incomplete},
    {"STATNO_RETURN", "", ok, "", ""},
    {"RoamMsgRequest", "0A 00", incomplete},
    {"RoamMsgResponse", "", ok, "", ""},
    {"PackageTrace", "08 01 1A 08 0A 01 61 1A 01 62 20 05", incomplete},
    {"Body", "A2 06 0C 08 01 1A 08 0A 01 61 1A 01 62 20 05", incomplete},
    {"Body", "0A 00 12 00 52 01 FF", ok, R"(from {} targets {} msgs: "\xff")", "0A 00 12 00 52 01 FF"},
    {"SendConvMsgResponse", "10 01", ok, "msgTime: 1", "10 01"},
    {"SendConvMsgResponse", "08 AC 02", incomplete},
    {"ConvReadCursor", "0A 00 10 05", incomplete},
    {"GetConvReadCursorBatchResponse", "0A 02 10 05", incomplete},
    {"ConvMsgReadNotify", "10 01", incomplete},
    {"InboxMsgArrivedNotify", "0A 00 10 07 18 01 20 05 28 00 38 00 40 01 5A 02 68 69", incomplete},
    {"InboxMsgArrivedNotifyBatch",
     "0A 14 0A 00 10 07 18 01 20 05 28 00 30 00 38 00 40 01 5A 02 68 69 0A 10 0A 00 10 07 18 01 20 05 28 00 "
     "30 00 "
     "38 00 40 01",
     incomplete},
    {"QueryOnlineInfoResponse", "0A 02 10 01", incomplete},
    {"NodisturbInfo.TimePoint", "10 05", incomplete},
    {"UserConfig", "0A 01 74 1A 04 0A 02 08 01 2A 01 61", incomplete},
    {"GetPrefResponse", "0A 00", incomplete},
    {"PSTAddConvMemberRequest", "0A 00", incomplete},
    {"PSTCreateConversationRequest", "08 01 12 03 12 01 64", incomplete},
    {"PSTGetConversationInfoResponse", "", incomplete},
    {"PSTGetConvMsgResponse",
     "0A 0D 5A 03 61 62 63 60 01 68 02 72 02 68 69 0A 0B 5A 03 61 62 63 60 01 72 02 68 69", incomplete},
    {"PSTGetUserAccessResponse", "0A 04 5A 02 75 31", incomplete},
    {"PSTGetAllCertInfoResponse", "0A 06 5A 01 61 62 01 62", incomplete},
    // A packed run of a list declared unpacked is read into the list, as libprotobuf does, and
    // written back unpacked; the declared-packed list reads the unpacked form too.
    {"OnlineInfo", "0A 00 12 02 01 02", ok, R"(uid: "" onlinePlatformType: [1, 2])", "0A 00 10 01 10 02"},
    {"PSTBatchAddInboxMsgResponse", "0A 04 01 02 AC 02", ok, "inboxIds: [1, 2, 300]", "08 01 08 02 08 AC 02"},
    {"PSTBatchGetReadConvMsgIdResponse", "0A 01 09 08 07", ok, "convMsgIds: [9, 7]", "08 09 08 07"},
    {"ResponseMsg", "08 05 10 01 10 02", ok, "seq: 5 targetIdx: [1, 2]", "08 05 12 02 01 02"},
    // Malformed input fails as a whole, also a zero tag inside the data.
    {"RequestMsg", "18", malformed},
    {"RequestMsg", "52 05 61", malformed},
    {"RequestMsg", "18 02 00 20 01", malformed},
    {"RequestMsg", "0C", malformed},
    {"RequestMsg", "36 00", malformed},
    {"RequestMsg", "18 FF FF FF FF FF FF FF FF FF FF 01", malformed},
    {"Body", "52 03 61", malformed},
    {"ConvReadCursor", "0A 05 0A 01 61 10", malformed},
};

// One test per row, so one wrong row does not stop the others from being checked.
INSTANTIATE_TEST_SUITE_P(Examples, SchemaDecoding, ::testing::ValuesIn(kDecodings));

// Unknown groups nest like messages; past the depth limit the input is refused, not recursed into.
TEST(SchemaDecoding, RefusesNestingDeeperThanTheLimit) {
  // Writes depth start tags and then as many end tags: a depth of 2 gives 33 33 34 34. The groups
  // are balanced, so a refusal can only come from the depth and not from broken input.
  auto nested = [](int depth) {
    std::string bytes;
    for (int i = 0; i < depth; ++i)
      bytes += bytesFromHex("33");  // start group 6
    for (int i = 0; i < depth; ++i)
      bytes += bytesFromHex("34");  // end group 6
    return bytes;
  };
  // RequestMsg does not know field 6 and has no required fields, so the groups are kept as unknown
  // and nothing else can make this parse fail.
  auto shallow = newMessage("RequestMsg");
  // One level below the limit must pass and one level above it must not; the limit itself is left
  // unchecked.
  EXPECT_TRUE(IMSchemaMessage::parseFromData(*shallow, nested(IMSchemaMessage::kMaxNestingDepth - 1)));
  // The kept groups are written back byte for byte, so nesting within the limit loses nothing.
  EXPECT_EQ(IMSchemaMessage::serialize(*shallow), nested(IMSchemaMessage::kMaxNestingDepth - 1));
  // A second message is used so that the refused input does not meet the groups already read.
  auto deep = newMessage("RequestMsg");
  plat::Error error;
  EXPECT_FALSE(IMSchemaMessage::parseFromData(*deep, nested(IMSchemaMessage::kMaxNestingDepth + 1), &error));
  // Too much depth is reported like damaged bytes, under the same code; a caller cannot tell the
  // two apart by it.
  EXPECT_EQ(error.code, IMSchemaError::InvalidData);
}

}  // namespace
