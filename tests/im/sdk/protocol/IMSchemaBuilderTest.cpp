// The message contract over the generated classes: building, required fields, merging, equality,
// hash, the text description and the dictionary form.
#include <gtest/gtest.h>

#include "SchemaTestSupport.h"
#include "im/sdk/protocol/Apns_provider_server_methods.pb.h"
#include "im/sdk/protocol/Config.pb.h"
#include "im/sdk/protocol/Conversation_server_methods.pb.h"
#include "im/sdk/protocol/IMSchemaBuilder.h"
#include "im/sdk/protocol/Instant_messaging_server_methods.pb.h"
#include "im/sdk/protocol/Pstapns.pb.h"

namespace {

// Checks how IMSchemaBuilder owns its message and what the IMSchemaMessage helpers derive from
// one. A builder fills a message through its arrow operator, merges others into it, and gives it
// away with build, which checks required fields, or buildPartial, which does not; after that it is
// spent until clear. Required fields, equality and description run as tables, one test per row,
// with messages made from text or from hex. Hash and dictionary have tests with worked values.
TEST(IMSchemaBuilder, HandsItsMessageOverOnceAndKeepsAnIncompleteOne) {
  IMSchemaBuilder<impb::SendConvMsgRequest> builder;
  builder->set_content("abc");
  plat::Error error;
  EXPECT_EQ(builder.build(&error), nullptr);
  EXPECT_EQ(error.domain, IMSchemaError::kDomain);
  EXPECT_EQ(error.code, IMSchemaError::NotInitialized);
  EXPECT_NE(error.localizedDescription().find("qosFlag"), std::string::npos) << error;

  ASSERT_TRUE(builder.holdsMessage());  // still there, to be completed
  builder->set_qosflag(0);
  auto message = builder.build();
  ASSERT_NE(message, nullptr);
  EXPECT_EQ(message->content(), "abc");
  EXPECT_TRUE(message->has_qosflag());

  EXPECT_FALSE(builder.holdsMessage());
  plat::Error none;
  EXPECT_EQ(builder.build(&none), nullptr);  // spent: no message, and no failure either
  EXPECT_TRUE(none.empty());
  EXPECT_EQ(builder.buildPartial(), nullptr);
  builder.mergeFrom(*message);  // a spent builder changes nothing and reads as empty
  builder->set_content("lost");
  EXPECT_FALSE(builder->has_content());
  EXPECT_FALSE(builder.holdsMessage());

  auto fresh = builder.clear().buildPartial();
  ASSERT_NE(fresh, nullptr);
  EXPECT_FALSE(fresh->has_content());
  EXPECT_EQ(message->content(), "abc");  // what was handed over is untouched
}

TEST(IMSchemaBuilder, BuildsPartiallyWithoutTheCheck) {
  // build would refuse this message for its missing qosFlag; buildPartial hands it over as it is.
  IMSchemaBuilder<impb::SendConvMsgRequest> builder;
  builder->set_content("abc");
  auto partial = builder.buildPartial();
  ASSERT_NE(partial, nullptr);
  EXPECT_EQ(hexOf(IMSchemaMessage::serialize(*partial)), "0A 03 61 62 63");
  plat::Error error;
  // Serializing does not check required fields but parsing does, so a partial message can be
  // written and then not read back.
  EXPECT_EQ(
      IMSchemaMessage::parseFromData<impb::SendConvMsgRequest>(IMSchemaMessage::serialize(*partial), &error),
      nullptr);
  EXPECT_EQ(error.code, IMSchemaError::NotInitialized);
}

TEST(IMSchemaBuilder, ClonesAndStartsFromAPrototype) {
  IMSchemaBuilder<impb::GetConvReadCursorBatchRequest> builder;
  builder->add_conv()->set_convid("a");
  // The clone owns its own message: the entry added to it below leaves the original at one.
  auto copy = builder.clone();
  copy->add_conv()->set_convid("b");
  EXPECT_EQ(builder->conv_size(), 1);
  auto built = copy.build();
  ASSERT_NE(built, nullptr);
  // Starting from a prototype copies its content, here both conversations, into a builder that can
  // be changed further.
  IMSchemaBuilder<impb::GetConvReadCursorBatchRequest> fromPrototype(*built);
  EXPECT_EQ(fromPrototype->conv_size(), 2);
}

// One row: a message type, its content in text format, and the exact list of paths expected to be
// missing.
struct RequiredCase {
  const char* type;
  const char* fields;
  std::vector<std::string> missing;
};

// GoogleTest prints a parameter with this operator, so a failing row shows its type and fields
// instead of raw bytes.
std::ostream& operator<<(std::ostream& os, const RequiredCase& c) {
  return os << c.type << " {" << c.fields << "}";
}

class RequiredFields : public ::testing::TestWithParam<RequiredCase> {};

// Presence counts, not the value; present nested messages and every list element are checked.
TEST_P(RequiredFields, AreCheckedThroughNestedMessagesAndLists) {
  const RequiredCase& c = GetParam();
  auto message = messageFromText(c.type, c.fields);
  ASSERT_TRUE(message);
  // Vectors compare in order, so a row must list its paths in the order missingFields reports
  // them.
  EXPECT_EQ(IMSchemaMessage::missingFields(*message), c.missing);
  // Ties the yes-or-no check to the list: a message is initialized exactly when no path is
  // missing.
  EXPECT_EQ(IMSchemaMessage::isInitialized(*message), c.missing.empty());
}

const RequiredCase kRequired[] = {
    {"SendConvMsgRequest", R"(content: "")", {"qosFlag"}},
    {"SendConvMsgRequest", R"(content: "" qosFlag: 0)", {}},
    {"UriResourceUserPoint", R"(uid: "1" platformType: 2)", {"pointId"}},
    {"ConvReadCursor", "conv {} cursor: 1", {"conv.convid"}},
    {"GetConvReadCursorBatchResponse",
     R"(cursors { conv { convid: "a" } cursor: 1 } cursors { conv {} })",
     {"cursors[1].cursor", "cursors[1].conv.convid"}},
    {"PolicyMember", "user {}", {"user.uid"}},
    {"PSTAddConvPolicyRequest", "policyType: 1 users {}", {"users[0].user"}},
    {"UserConfig", R"(token: "t" appid: "a" noDisturb { start { hour: 1 } })", {"noDisturb.end"}},
    {"UserConfig", R"(token: "t" appid: "a")", {}},
    {"NodisturbInfo.TimePoint", "minute: 5", {"hour"}},
    {"PSTPrepareLoginRequest", R"(info { uid: "u" field {} } expiresms: 1)", {"info.field[0].platformType"}},
    {"PSTPrepareLoginRequest", "expiresms: 1", {"info"}},
    {"Body",
     R"(packageTrace { uuid: 1 trace { svc: "a" svcip: "b" timems: 5 } })",
     {"packageTrace.trace[0].step"}},
    {"Body", "from {} targets {}", {}},
    {"RoamMsgRequest", R"(msg { senderUid: "1" convMsgId: 2 content: "" })", {"msg.msgTime"}},
    {"OpenRequest", "uaCliUri {}", {}},
    {"PushPersonalChatMsgRequest", R"(senderUaUri {} msgId: 1 msgTime: 1 content: "")", {}},
    {"PSTGetCertInfoResponse", R"(info { appid: "a" })", {"info.appname", "info.certpass", "info.certdata"}},
    {"PSTGetCertInfoResponse", "", {}},
    {"ServiceStatus", R"(serviceType: "" serviceNumber: 0 info: "" lastActivateTime: 0)", {"available"}},
    {"PSTGetConversationBaseInfoResponse",
     "convtype: 1 convPolicyUsers { users { user {} } }",
     {"convPolicyUsers[0].policyType", "convPolicyUsers[0].users[0].user.uid"}},
    {"InboxMsgArrivedNotifyBatch", "remain: 0", {}},
};

INSTANTIATE_TEST_SUITE_P(Examples, RequiredFields, ::testing::ValuesIn(kRequired));

TEST(IMSchemaMerge, ReplacesScalarsMergesNestedMessagesAndAppendsLists) {
  IMSchemaBuilder<impb::SendConvMsgRequest> send;
  send->set_content("abc");
  send->set_qosflag(0);
  impb::SendConvMsgRequest resend;
  resend.set_resendflag(1);
  send.mergeFrom(resend);
  // Fields absent from resend leave the builder's values alone: content and the zero qosFlag stay,
  // and resendFlag adds 28 01.
  EXPECT_EQ(hexOf(IMSchemaMessage::serialize(*send.message())), "0A 03 61 62 63 10 00 28 01");

  IMSchemaBuilder<impb::NodisturbInfo> period;
  period->mutable_start()->set_hour(22);
  impb::NodisturbInfo end;
  end.mutable_end()->set_hour(7);
  period.mergeFrom(end);
  // Neither half is complete by itself; the build succeeds because the merge brings start and end
  // together.
  EXPECT_NE(period.build(), nullptr);

  IMSchemaBuilder<impb::InboxMsgArrivedNotifyBatch> batch;
  batch->add_msg()->set_convid("c");
  batch->set_remain(3);
  impb::InboxMsgArrivedNotifyBatch more;
  more.add_msg()->set_convid("a");
  more.add_msg()->set_convid("b");
  more.set_remain(0);
  batch.mergeFrom(more);
  ASSERT_EQ(batch->msg_size(), 3);
  // Elements are appended in source order after the existing ones: "c", then "a" and "b".
  EXPECT_EQ(batch->msg(0).convid() + batch->msg(1).convid() + batch->msg(2).convid(), "cab");
  EXPECT_TRUE(batch->has_remain());
  // A present zero replaces the 3. Presence decides, so a merge can set a number back to 0.
  EXPECT_EQ(batch->remain(), 0u);
}

TEST(IMSchemaMerge, OfTheDefaultInstanceChangesNothingAndOfItselfDoublesTheLists) {
  IMSchemaBuilder<impb::PSTGetAllApnsFileResponse> builder;
  builder->add_name("a");
  builder->add_content("x");
  const std::string before = IMSchemaMessage::serialize(*builder.message());
  // The default instance has no field present and empty lists, so a merge from it has nothing to
  // copy.
  builder.mergeFrom(impb::PSTGetAllApnsFileResponse::default_instance());
  EXPECT_EQ(IMSchemaMessage::serialize(*builder.message()), before);

  auto built = builder.build();
  IMSchemaBuilder<impb::PSTGetAllApnsFileResponse> again(*built);
  // The builder starts with the content of *built and then merges the same content again. Lists
  // are not deduplicated, so each value appears twice.
  again.mergeFrom(*built);
  EXPECT_EQ(hexOf(IMSchemaMessage::serialize(*again.message())), "0A 01 61 0A 01 61 12 01 78 12 01 78");
}

TEST(IMSchemaMerge, DecodesOnTopOfWhatTheBuilderHolds) {
  IMSchemaBuilder<impb::ConvReadCursor> builder;
  builder->mutable_conv()->set_convid("a");
  // The nested message in these bytes holds only a domain, 1A 01 62. The convid it lacks is
  // already in the builder, and the two parts merge into one conv.
  ASSERT_TRUE(builder.mergeFromData(bytesFromHex("0A 03 1A 01 62 10 05")));
  EXPECT_EQ(builder->conv().convid(), "a");
  EXPECT_EQ(builder->conv().domain(), "b");
  plat::Error error;
  // 10 is the cursor's tag without a value.
  EXPECT_FALSE(builder.mergeFromData(bytesFromHex("10"), &error));
  EXPECT_EQ(error.code, IMSchemaError::InvalidData);
}

// One row: two encodings of the same type and whether they must compare equal.
struct EqualityCase {
  const char* type;
  const char* a;  // hex
  const char* b;  // hex
  bool equal;
};

std::ostream& operator<<(std::ostream& os, const EqualityCase& c) {
  return os << c.type << " " << c.a << " / " << c.b;
}

class IMSchemaEquality : public ::testing::TestWithParam<EqualityCase> {};

// Decoded from bytes, so that presence and unknown fields are exactly what the wire said.
TEST_P(IMSchemaEquality, IsPresenceAwareAndEqualMessagesHashAlike) {
  const EqualityCase& c = GetParam();
  auto a = newMessage(c.type);
  auto b = newMessage(c.type);
  // mergeFromData does not insist on required fields, which the rows rely on: "0A 03 61 62 63" has
  // no qosFlag and still loads.
  ASSERT_TRUE(IMSchemaMessage::mergeFromData(*a, bytesFromHex(c.a)));
  ASSERT_TRUE(IMSchemaMessage::mergeFromData(*b, bytesFromHex(c.b)));
  // Checked both ways round, so a comparison that looks only at the fields of its left side would
  // fail.
  EXPECT_EQ(IMSchemaMessage::equals(*a, *b), c.equal);
  EXPECT_EQ(IMSchemaMessage::equals(*b, *a), c.equal);
  // Unequal messages are not required to differ in hash; the fold below gives examples that
  // collide.
  if (c.equal) {
    EXPECT_EQ(IMSchemaMessage::hash(*a), IMSchemaMessage::hash(*b));
  }
}

// A present zero or false differs from an absent field, as 78 00 does from no bytes. The order of
// fields on the wire does not count, and neither does the order of unknown fields with different
// numbers, but the order of list elements does. The same text in name (0A) and in content (12) is
// unequal.
const EqualityCase kEquality[] = {
    {"SendConvMsgRequest", "0A 03 61 62 63 10 00", "0A 03 61 62 63", false},  // qosFlag 0 against none
    {"SendConvMsgRequest", "10 00 0A 03 61 62 63", "0A 03 61 62 63 10 00", true},
    {"ConvMsg", "78 00", "", false},
    {"ServiceStatus", "30 00", "", false},
    {"GetConvReadCursorBatchRequest", "0A 03 0A 01 61 0A 03 0A 01 62", "0A 03 0A 01 62 0A 03 0A 01 61",
     false},
    {"PSTGetAllApnsFileResponse", "0A 01 61", "12 01 61", false},
    {"RequestMsg", "30 07", "30 07", true},  // unknown fields compare by content
    {"RequestMsg", "30 07", "30 08", false},
    {"RequestMsg", "30 07 38 01", "38 01 30 07", true},
    {"RequestMsg", "", "30 07", false},
    {"PSTBatchUpdateUnreadTotalRequest", "0A 01 61", "0A 01 61 10 01", false},
};

INSTANTIATE_TEST_SUITE_P(Examples, IMSchemaEquality, ::testing::ValuesIn(kEquality));

TEST(IMSchemaEquality, NeedsTheSameType) {
  // Both instances are empty, so only the type can tell them apart.
  EXPECT_FALSE(IMSchemaMessage::equals(impb::CSMNO_RETURN::default_instance(),
                                       impb::MarkreadConvMsgResponse::default_instance()));
}

TEST(IMSchemaHash, FoldsFromSevenWithThirtyOne) {
  // An empty message gives 7 * 31 = 217 whatever its type, so the type is no part of the hash. The
  // empty lists of the second message add nothing either.
  EXPECT_EQ(IMSchemaMessage::hash(impb::CFGNO_RETURN::default_instance()), 217u);
  EXPECT_EQ(IMSchemaMessage::hash(impb::PSTGetAllApnsFileResponse::default_instance()), 217u);
  impb::GetConvMsgRequest limit;
  limit.set_limit(20);
  // The hash starts at 7, takes one step hash * 31 + value for the present field, and ends with a
  // last multiplication by 31: (217 + 20) * 31 = 7347.
  EXPECT_EQ(IMSchemaMessage::hash(limit), (7u * 31 + 20) * 31);
  // The fold carries no field marker: the same text under two names hashes alike.
  impb::PSTGetAllApnsFileResponse name;
  name.add_name("a");
  impb::PSTGetAllApnsFileResponse content;
  content.add_content("a");
  EXPECT_EQ(IMSchemaMessage::hash(name), IMSchemaMessage::hash(content));
  impb::PSTUpdateReadConvMsgIdResponse negative;
  negative.set_readnum(-1);
  // -1 enters as 64 one bits and the sum wraps: 217 plus that value is 216, and 216 * 31 = 6696.
  EXPECT_EQ(IMSchemaMessage::hash(negative), (7u * 31 + 0xFFFFFFFFFFFFFFFFu) * 31);
}

struct DescriptionCase {
  const char* type;
  const char* fields;
  const char* description;
};

std::ostream& operator<<(std::ostream& os, const DescriptionCase& c) {
  return os << c.type << " {" << c.fields << "}";
}

class IMSchemaDescription : public ::testing::TestWithParam<DescriptionCase> {};

// Text is compared exactly, including the line break after the last line.
TEST_P(IMSchemaDescription, WritesOneLinePerValueAndBlocksForMessages) {
  const DescriptionCase& c = GetParam();
  auto message = messageFromText(c.type, c.fields);
  ASSERT_TRUE(message);
  EXPECT_EQ(IMSchemaMessage::description(*message), c.description);
}

// Lines follow field numbers, not the order in the row: token is field 1 and uid field 4, so token
// comes first, and being present but empty it still gets a line. Bytes appear as hex in angle
// brackets ("ab" as <6162>), a true bool as 1, and strings without quotes. A nested message
// indents by two spaces, and a list repeats its name per element. The field named description is
// written as pb_description.
const DescriptionCase kDescriptions[] = {
    {"PSTRemoveApnsUserByTokenRequest", R"(uid: "7" token: "")", "token: \nuid: 7\n"},
    {"GetRoutingTableResponse", R"(routingTable { serviceType: "a" serviceNumber: 5 })",
     "routingTable {\n  serviceType: a\n  serviceNumber: 5\n}\n"},
    {"RegisterRequest", R"(routingPort: 300 overwriteIfExist: true info: "ab")",
     "routingPort: 300\noverwriteIfExist: 1\ninfo: <6162>\n"},
    {"Info", R"(description: "x")", "pb_description: x\n"},
    {"RegisterResponse", "serviceNumber: 18446744073709551615", "serviceNumber: 18446744073709551615\n"},
    {"ConvReadCursor", R"(conv { convid: "a" } cursor: 18446744073709551615)",
     "conv {\n  convid: a\n}\ncursor: 18446744073709551615\n"},
    {"PSTUpdateReadConvMsgIdResponse", "readnum: -1", "readnum: -1\n"},
    {"PSTGetAllApnsFileResponse", R"(name: ["a", "b"] content: "x")", "name: a\nname: b\ncontent: x\n"},
    // Secrets never reach a description.
    {"CertInfo", R"(appid: "a" appname: "b" certpass: "secret" certdata: "c")",
     "appid: a\nappname: b\ncertdata: c\n"},
    {"AuthRequest", R"(uid: "1" platformType: 2 authData: "{\"mac\": \"m\"}")", "uid: 1\nplatformType: 2\n"},
    {"CFGNO_RETURN", "", ""},
};

INSTANTIATE_TEST_SUITE_P(Examples, IMSchemaDescription, ::testing::ValuesIn(kDescriptions));

TEST(IMSchemaDescription, EndsWithTheUnknownFields) {
  auto message = newMessage("SendConvMsgResponse");
  // 30 07 and 3A 01 61 are fields 6 and 7, unknown to this type. They come first or last on the
  // wire but are printed after msgTime, by number. The second argument below indents every line.
  ASSERT_TRUE(IMSchemaMessage::mergeFromData(*message, bytesFromHex("30 07 10 01 3A 01 61")));
  EXPECT_EQ(IMSchemaMessage::description(*message, "  "), "  msgTime: 1\n  6: 7\n  7: <61>\n");
}

TEST(IMSchemaDictionary, KeysPresentFieldsByNameAndListsByTheirKind) {
  auto info =
      messageFromText("PSTGetConversationBaseInfoResponse", R"(convtype: 1 members { uid: "a" } members {})");
  plat::Value form = IMSchemaMessage::dictionary(*info);
  // An element without fields stays in the list as an empty dictionary, which keeps positions. The
  // row has no convPolicyUsers, and that empty list of messages gets no key.
  EXPECT_EQ(form,
            plat::Value::dictionary({{"convtype", 1},
                                     {"members", plat::Value::array({plat::Value::dictionary({{"uid", "a"}}),
                                                                     plat::Value::dictionary()})}}));

  auto empty = messageFromText("PSTBatchUpdateUnreadTotalRequest", "");
  // Lists of plain values do get a key when empty, unlike lists of messages.
  EXPECT_EQ(IMSchemaMessage::dictionary(*empty),
            plat::Value::dictionary({{"uid", plat::Value::array()}, {"num", plat::Value::array()}}));
  EXPECT_EQ(IMSchemaMessage::dictionary(*messageFromText("PSTGetConvMemberResponse", "")),
            plat::Value::dictionary());

  auto wide = messageFromText("Info", R"(description: "d" extraInfo: "\x07")");
  plat::Value wideForm = IMSchemaMessage::dictionary(*wide);
  // The dictionary uses the same changed key as the description, while bytes stay binary data
  // instead of hex text.
  EXPECT_EQ(wideForm["pb_description"], plat::Value("d"));
  EXPECT_EQ(wideForm["extraInfo"], plat::Value(plat::Data{7}));

  auto big = messageFromText("RegisterResponse", "serviceNumber: 18446744073709551615");
  // The largest unsigned 64-bit number must come back whole; read as signed it would be -1.
  EXPECT_EQ(IMSchemaMessage::dictionary(*big)["serviceNumber"].unsignedLongLongValue(),
            18446744073709551615u);
  // A bool stays a bool here, where the description writes 1.
  EXPECT_EQ(IMSchemaMessage::dictionary(*messageFromText("ServiceStatus", "available: true"))["available"],
            plat::Value(true));
}

}  // namespace
