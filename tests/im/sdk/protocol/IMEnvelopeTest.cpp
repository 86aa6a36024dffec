// Wrapping a call into a Body, unwrapping notices and answers, and the address forms.
#include <gtest/gtest.h>

#include "SchemaTestSupport.h"
#include "im/sdk/protocol/Common.pb.h"
#include "im/sdk/protocol/Conversation_server_methods.pb.h"
#include "im/sdk/protocol/IMAddress.h"
#include "im/sdk/protocol/IMEnvelope.h"
#include "im/sdk/protocol/IMPendingRequests.h"
#include "im/sdk/protocol/IMProtocolMethods.h"
#include "im/sdk/protocol/IMSchemaMessage.h"
#include "im/sdk/protocol/Instant_messaging_server_methods.pb.h"
#include "im/sdk/protocol/Package.pb.h"
#include "im/sdk/protocol/User_access_server_client_methods.pb.h"

namespace {

// Builds Body, RequestMsg and ResponseMsg bytes by hand and checks what IMEnvelope,
// IMPendingRequests and IMAddress make of them. The small builders nest: response and notice each
// serialize one entry, and bodyOf packs the entries into a Body in the order given, so calls[i] in
// a test belongs to the i-th entry. Before answers are unwrapped, an IMPendingRequests must hold
// their seqs, because response() writes a seq but no method id; a notice names its method itself.
std::string bodyOf(std::initializer_list<std::string> entries, const impb::Uri* from = nullptr) {
  impb::Body body;
  if (from) *body.mutable_from() = *from;
  for (const std::string& entry : entries)
    body.add_msgs(entry);
  return IMSchemaMessage::serialize(body);
}

// An empty errMsg leaves that field absent instead of writing an empty string, while dataappend is
// set even when empty. The payload goes in as raw bytes, so a test can pass one that no decoder
// accepts.
std::string response(std::uint32_t seq, std::int32_t errCode, const std::string& data,
                     const std::string& errMsg = "") {
  impb::ResponseMsg answer;
  answer.set_seq(seq);
  answer.set_errcode(errCode);
  if (!errMsg.empty()) answer.set_errmsg(errMsg);
  answer.set_dataappend(data);
  return IMSchemaMessage::serialize(answer);
}

// Leaves seq unset: unwrapRequests picks the payload type from the method id alone.
std::string notice(std::int32_t methodId, const std::string& data) {
  impb::RequestMsg request;
  request.set_methodid(methodId);
  request.set_dataappend(data);
  return IMSchemaMessage::serialize(request);
}

TEST(IMEnvelope, WrapsOneCallWithItsMethodSeqAndPayloadOnly) {
  impb::MarkreadConvMsgRequest mark;
  mark.set_convmsgid(300);
  const impb::Uri target = IMAddress::conversation("abc");
  const std::string bytes = IMEnvelope::wrapRequest(IMProtocolMethods::kMarkReadConvMsg, 1, mark, &target);
  // The method id is zig-zagged before it is written: 28721 becomes 57442, the varint E2 C0 03.
  // The payload's 300 is the varint AC 02.
  EXPECT_EQ(hexOf(bytes),
            "12 0F 12 04 64 69 73 70 28 04 32 05 0A 03 61 62 63 "  // the one target
            "52 0B 18 E2 C0 03 20 01 52 03 08 AC 02");             // methodId 28721, seq 1, payload

  auto body = IMSchemaMessage::parseFromData<impb::Body>(bytes);
  ASSERT_NE(body, nullptr);
  EXPECT_FALSE(body->has_from());
  EXPECT_FALSE(body->has_flag());
  EXPECT_FALSE(body->has_packagetrace());
  ASSERT_EQ(body->msgs_size(), 1);
  auto request = IMSchemaMessage::parseFromData<impb::RequestMsg>(body->msgs(0));
  ASSERT_NE(request, nullptr);
  EXPECT_FALSE(request->has_methodns() || request->has_methodname() || request->has_expiredmsec());

  // The sign-in carries no address at all.
  impb::AuthRequest auth;
  const std::string signIn = IMEnvelope::wrapRequest(IMProtocolMethods::kAuth, 7, auth);
  // Without a target the bytes start directly at the entry, tag 52. Method id 12288 zig-zags to
  // 24576 (80 C0 01), and the empty payload is still written as 52 00.
  EXPECT_EQ(hexOf(signIn), "52 08 18 80 C0 01 20 07 52 00");
  const impb::Uri from = IMAddress::ownPoint(12, 0);
  // Target and sender are independent: a null target with a sender gives a from and no targets.
  auto withSender =
      IMSchemaMessage::parseFromData<impb::Body>(IMEnvelope::wrapRequest(1, 2, auth, nullptr, &from));
  ASSERT_NE(withSender, nullptr);
  EXPECT_TRUE(IMSchemaMessage::equals(withSender->from(), from));
  EXPECT_EQ(withSender->targets_size(), 0);
}

TEST(IMEnvelope, TiesAnswersToMethodsOnlyBySeq) {
  const std::string bytes = bodyOf({
      response(1, 0, bytesFromHex("08 AC 02 10 01")),
      response(2, -32600, bytesFromHex("FF FF"), "token"),  // failed: the payload is never read
      response(3, 0, bytesFromHex("08 05")),                // an AuthResponse without serverTime
      response(9, 0, bytesFromHex("08 01")),                // no request open under 9
      bytesFromHex("10 01"),                                // a ResponseMsg without seq
  });
  // Seq 9 is deliberately not added, so the fourth answer finds no method.
  IMPendingRequests pending;
  pending.add(1, IMProtocolMethods::kSendConvMsg);
  pending.add(2, IMProtocolMethods::kAuth);
  pending.add(3, IMProtocolMethods::kAuth);

  auto received = IMEnvelope::unwrapResponses(bytes, pending);
  ASSERT_TRUE(received);
  // Every entry yields a call, also those that cannot be read, so indexes keep matching the input.
  ASSERT_EQ(received->calls.size(), 5u);
  const auto& sent = received->calls[0];
  EXPECT_EQ(sent.methodId, IMProtocolMethods::kSendConvMsg);
  ASSERT_NE(sent.as<impb::SendConvMsgResponse>(), nullptr);
  EXPECT_EQ(sent.as<impb::SendConvMsgResponse>()->msgid(), 300u);

  const auto& failed = received->calls[1];
  EXPECT_EQ(failed.methodId, IMProtocolMethods::kAuth);
  EXPECT_EQ(failed.errCode, -32600);
  EXPECT_EQ(failed.errMsg, "token");
  // A failure reported by the peer is not a decoding error: errCode and errMsg carry it and error
  // stays empty. Had the truncated varint FF FF been parsed, error would be set.
  EXPECT_EQ(failed.message, nullptr);
  EXPECT_TRUE(failed.error.empty());

  const auto& incomplete = received->calls[2];
  EXPECT_EQ(incomplete.message, nullptr);
  EXPECT_EQ(incomplete.error.code, IMSchemaError::NotInitialized);

  EXPECT_EQ(received->calls[3].seq, 9u);
  // Method id 0 marks an answer whose seq is not open; its payload has no type to be decoded as.
  EXPECT_EQ(received->calls[3].methodId, 0);
  EXPECT_EQ(received->calls[3].message, nullptr);
  // 10 01 only fills targetIdx, so the required seq is missing. The error stays with this one call
  // and the other answers survive.
  EXPECT_EQ(received->calls[4].error.code, IMSchemaError::NotInitialized);

  // The same answer bytes under another open method decode as that method's answer.
  IMPendingRequests other;
  other.add(1, IMProtocolMethods::kAuth);
  // Field 1 holds 300 and field 2 holds 1 in both answer types, so only the pending method decides
  // whether 300 is a msgId or a pointId.
  auto asAuth = IMEnvelope::unwrapResponses(bodyOf({response(1, 0, bytesFromHex("08 AC 02 10 01"))}), other);
  ASSERT_TRUE(asAuth);
  ASSERT_NE(asAuth->calls[0].as<impb::AuthResponse>(), nullptr);
  EXPECT_EQ(asAuth->calls[0].as<impb::AuthResponse>()->pointid(), 300u);
  EXPECT_EQ(asAuth->calls[0].as<impb::AuthResponse>()->servertime(), 1u);

  // Answers judged by their error code alone are not decoded.
  IMPendingRequests recall;
  recall.add(4, IMProtocolMethods::kRecallMsg);
  // A lone FF fails any parse, so the empty error shows that none was tried.
  auto recalled = IMEnvelope::unwrapResponses(bodyOf({response(4, 0, bytesFromHex("FF"))}), recall);
  ASSERT_TRUE(recalled);
  EXPECT_EQ(recalled->calls[0].message, nullptr);
  EXPECT_TRUE(recalled->calls[0].error.empty());
}

TEST(IMEnvelope, DecodesTheNoticesOfARequestBodyInOrder) {
  impb::KickedOfflineNotify kicked;
  kicked.set_reason("other");
  impb::ConvMsgReadNotify read;
  read.set_convmsgid(300);
  const impb::Uri conversation = IMAddress::conversation("c1");
  const std::string bytes =
      bodyOf({notice(IMProtocolMethods::kConvMsgReadNotify, IMSchemaMessage::serialize(read)),
              notice(-1, "anything"),
              notice(IMProtocolMethods::kKickedOfflineNotify, IMSchemaMessage::serialize(kicked)),
              notice(IMProtocolMethods::kInboxMsgArrivedNotify, ""),  // lacks its fields
              bytesFromHex("18")},                                    // no RequestMsg
             &conversation);
  // The result also keeps the parsed Body, from which the sender shared by these notices is read
  // below.
  auto received = IMEnvelope::unwrapRequests(bytes);
  ASSERT_TRUE(received);
  ASSERT_EQ(received->calls.size(), 5u);
  ASSERT_NE(received->calls[0].as<impb::ConvMsgReadNotify>(), nullptr);
  EXPECT_EQ(received->calls[0].as<impb::ConvMsgReadNotify>()->convmsgid(), 300u);
  EXPECT_EQ(IMAddress::conversationId(received->body->from()), "c1");
  EXPECT_EQ(received->calls[1].methodId, -1);
  EXPECT_EQ(received->calls[1].message, nullptr);
  // A method id the client does not know is no error: the call has neither message nor error, and
  // decoding goes on with the next entry.
  EXPECT_TRUE(received->calls[1].error.empty());
  ASSERT_NE(received->calls[2].as<impb::KickedOfflineNotify>(), nullptr);
  EXPECT_EQ(received->calls[2].as<impb::KickedOfflineNotify>()->reason(), "other");
  EXPECT_EQ(received->calls[3].error.code, IMSchemaError::NotInitialized);
  // 18 is a tag with its value cut off, so not even the RequestMsg around the notice can be read.
  EXPECT_EQ(received->calls[4].error.code, IMSchemaError::InvalidData);
}

TEST(IMEnvelope, FailsAsAWholeOnlyWhenTheBodyItselfDoesNotParse) {
  plat::Error error;
  // The length says 3 bytes but only one follows.
  EXPECT_FALSE(IMEnvelope::unwrapRequests(bytesFromHex("52 03 61"), &error));
  EXPECT_EQ(error.code, IMSchemaError::InvalidData);
  IMPendingRequests none;
  EXPECT_FALSE(IMEnvelope::unwrapResponses(bytesFromHex("A2 06 00"), none, &error));  // a trace without uuid
  EXPECT_EQ(error.code, IMSchemaError::NotInitialized);
  // Zero bytes are a valid Body with no fields, so the result is present and merely holds no
  // calls.
  auto empty = IMEnvelope::unwrapRequests("");
  ASSERT_TRUE(empty);
  EXPECT_TRUE(empty->calls.empty());
}

TEST(IMPendingRequests, KeepsOneMethodPerOpenSeq) {
  IMPendingRequests pending;
  pending.add(5, IMProtocolMethods::kAuth);
  // Adding a seq again replaces its method, so a single remove is enough to close it.
  pending.add(5, IMProtocolMethods::kSendConvMsg);
  EXPECT_EQ(pending.methodFor(5), IMProtocolMethods::kSendConvMsg);
  EXPECT_TRUE(pending.remove(5));
  EXPECT_FALSE(pending.remove(5));
  EXPECT_EQ(pending.methodFor(5), std::nullopt);
}

TEST(IMAddress, BuildsTheClientsAddressForms) {
  EXPECT_EQ(hexOf(IMSchemaMessage::serialize(IMAddress::conversation("abc"))),
            "12 04 64 69 73 70 28 04 32 05 0A 03 61 62 63");
  // The inbox address carries the uid as decimal text (31 32 for 12) and, unlike the other forms,
  // no resourceType.
  EXPECT_EQ(hexOf(IMSchemaMessage::serialize(IMAddress::inboxService(12))),
            "12 04 73 79 6E 63 32 04 0A 02 31 32");
  // A point id of 0 is written as 10 00 rather than left out, since the fields of a user point are
  // required. 18 02 is the platform type.
  EXPECT_EQ(hexOf(IMSchemaMessage::serialize(IMAddress::ownPoint(42, 0))),
            "28 01 32 08 0A 02 34 32 10 00 18 02");
  EXPECT_EQ(hexOf(IMSchemaMessage::serialize(IMAddress::ownPoint(42, 7, IMAddress::kPushService))),
            "12 04 61 70 6E 73 28 01 32 08 0A 02 34 32 10 07 18 02");
}

TEST(IMAddress, ReadsSendersAsUnsignedIdsAndRecognisesTheOwnPoint) {
  const std::uint64_t big = 18446744073709551615u;
  const impb::Uri point = IMAddress::ownPoint(big, 9);
  EXPECT_EQ(IMAddress::userPoint(point)->uid(), "18446744073709551615");
  EXPECT_EQ(IMAddress::senderUid(point), big);
  EXPECT_TRUE(IMAddress::isOwnPoint(point, big, 9));
  EXPECT_FALSE(IMAddress::isOwnPoint(point, big, 8));
  // 2^63 is the first value a signed 64-bit conversion would print as negative.
  EXPECT_EQ(IMAddress::userPoint(IMAddress::ownPoint(1ull << 63, 0))->uid(), "9223372036854775808");

  // Uid and point id match the ones asked for, but the platform type is 1 where ownPoint writes 2;
  // equal ids alone do not make a point the client's own.
  impb::UriResourceUserPoint otherPlatform;
  otherPlatform.set_uid("5");
  otherPlatform.set_pointid(9);
  otherPlatform.set_platformtype(1);
  impb::Uri other;
  other.set_resourcedata(IMSchemaMessage::serialize(otherPlatform));
  EXPECT_FALSE(IMAddress::isOwnPoint(other, 5, 9));

  // An absent address reads as the empty Uri, whose empty resource is no complete resource.
  EXPECT_EQ(IMAddress::conversationId(impb::Uri::default_instance()), std::nullopt);
  EXPECT_EQ(IMAddress::senderUid(impb::Uri::default_instance()), std::nullopt);

  // Refused are empty text, a sign, leading space, trailing letters, and 2^64, one above the
  // largest uid. Nothing is clamped or read up to the first bad character.
  for (const char* text : {"", "-1", " 1", "+1", "1a", "18446744073709551616"}) {
    EXPECT_EQ(IMAddress::parseUid(text), std::nullopt) << text;
  }
  // Leading zeros are accepted, so different texts can give the same uid.
  EXPECT_EQ(IMAddress::parseUid("007"), 7u);
}

}  // namespace
