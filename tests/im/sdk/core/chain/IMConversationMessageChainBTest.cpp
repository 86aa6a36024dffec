// The conversation element: core messages turned into requests, answers into results or errors,
// and the server's notices into posted core messages, with local ids × 1000, conversation ids
// from the right place, own-message detection and unreadable entries left out.
#include <gtest/gtest.h>

#include <functional>

#include "im/sdk/core/IMCoreChainFixture.h"
#include "im/sdk/core/chain/IMCoreContext.h"
#include "im/sdk/core/chain/IMCoreMessageKeys.h"
#include "im/sdk/protocol/Common.pb.h"
#include "im/sdk/protocol/Conversation_server_methods.pb.h"
#include "im/sdk/protocol/IMAddress.h"
#include "im/sdk/protocol/IMProtocolMethods.h"
#include "im/sdk/protocol/IMSchemaMessage.h"
#include "im/sdk/protocol/Instant_messaging_server_methods.pb.h"
#include "im/sdk/protocol/Package.pb.h"
#include "im/sdk/protocol/User_access_server_client_methods.pb.h"

namespace {

using M = IMProtocolMethods;
using V = plat::Value;

impb::Uri point(const std::string& uid, std::uint64_t pointId, std::uint32_t platform) {
  impb::UriResourceUserPoint resource;
  resource.set_uid(uid);
  resource.set_pointid(pointId);
  resource.set_platformtype(platform);
  impb::Uri uri;
  uri.set_resourcetype(IMAddress::kResourceTypeUserPoint);
  uri.set_resourcedata(IMSchemaMessage::serialize(resource));
  return uri;
}

impb::InboxMsgArrivedNotify arrival(std::uint64_t convMsgId, std::uint64_t inboxId, const impb::Uri& sender,
                                    const std::string& convid = "") {
  impb::InboxMsgArrivedNotify notice;
  *notice.mutable_senderuauri() = sender;
  notice.set_inboxmsgid(inboxId);
  notice.set_convmsgid(convMsgId);
  notice.set_msgtime((std::uint64_t{1'767'600'000} << 32) | 5);
  notice.set_convtype(1);
  notice.set_read(true);
  notice.set_listen(false);
  notice.set_ack(true);
  notice.set_content("{\"text\":\"hi\"}");
  if (!convid.empty()) notice.set_convid(convid);
  return notice;
}

impb::Uri unreadableSender() {
  impb::Uri uri;
  uri.set_resourcetype(IMAddress::kResourceTypeUserPoint);
  uri.set_resourcedata("\xff\x01");
  return uri;
}

std::string text(const V& value) {
  const plat::Data* data = value.asData();
  return data ? std::string(data->begin(), data->end()) : value.stringValue();
}

class IMConversationMessageChainBTest : public IMCoreChainTest {
 protected:
  void SetUp() override { authenticate(); }
};

TEST_F(IMConversationMessageChainBTest, EachServedCoreMessageBecomesItsRequest) {
  struct Case {
    const char* name;
    std::int64_t type;
    V content;
    std::int32_t method;
    std::function<void(const WrittenPacket&)> check;
  };
  const Case cases[] = {
      {"acknowledge", IMCoreNotifyAckInboxMessage, V::dictionary({{kCN_ACK_INBOX_MSG_REQ_INBOX_MSG_ID, 900}}),
       M::kAckInboxMsg,
       [](const WrittenPacket& p) { EXPECT_EQ(p.as<impb::AckInboxMsgRequest>().inboxmsgid(), 900u); }},
      {"send", IMCoreNotifySendConversationMessage,
       V::dictionary({{kCN_SEND_CONV_MSG_CONVERSATION_ID, "c1"},
                      {kCN_SEND_CONV_MSG_CONVERSATION_TYPE, "1"},
                      {kCN_SEND_CONV_MSG_CONVERSATION_CONTENT, plat::Data{'h', 'i'}},
                      {kCN_SEND_CONV_MSG_CONVERSATION_QOS, 1}}),
       M::kSendConvMsg,
       [](const WrittenPacket& p) {
         const auto request = p.as<impb::SendConvMsgRequest>();
         EXPECT_EQ(request.content(), "hi");
         EXPECT_EQ(request.qosflag(), 1u);
         EXPECT_EQ(request.msgseq() & 0xFFFFFFFFu, p.seq);
       }},
      {"mark read", IMCoreNotifyMarkRead,
       V::dictionary({{kCN_MARK_READ_CONV_MSG_REQ_MSG_ID, "5"}, {kCN_MARK_READ_CONV_MSG_REQ_CONV_ID, "c1"}}),
       M::kMarkReadConvMsg,
       [](const WrittenPacket& p) { EXPECT_EQ(p.as<impb::MarkreadConvMsgRequest>().convmsgid(), 5u); }},
      {"read cursors", IMCoreNotifyReadCursorBatch,
       V::dictionary({{kCN_GET_CONV_READ_CURSOR_BATCH_CONV_IDS, V::array({"a", "b"})}}),
       M::kGetConvReadCursorBatch,
       [](const WrittenPacket& p) {
         const auto request = p.as<impb::GetConvReadCursorBatchRequest>();
         ASSERT_EQ(request.conv_size(), 2);
         EXPECT_EQ(request.conv(1).convid(), "b");
       }},
      {"unread total", IMCoreNotifySyncUnreadTotal, V::dictionary({{kCN_SYNC_UNREAD_TOTAL_TO_SERVICEE, 4}}),
       M::kSyncUnreadTotal,
       [](const WrittenPacket& p) {
         EXPECT_EQ(p.as<impb::SyncUnreadTotalToServerRequest>().unreadtotal(), 4u);
       }},
      {"inbox fetch", IMCoreNotifyGetInboxMessage,
       V::dictionary({{kCN_GET_INBOX_MSG_INBOX_MSG_ID, 500}, {kCN_GET_INBOX_MSG_LIMIT, 100}}),
       M::kGetInboxMsg,
       [](const WrittenPacket& p) {
         const auto request = p.as<impb::GetInboxMsgRequest>();
         EXPECT_EQ(request.inboxmsgid(), 500u);
         EXPECT_EQ(request.limit(), 100u);
       }},
      {"recall", IMCoreNotifyRecallMessage,
       V::dictionary({{kCN_RECALL_MESSAGE_TIME, 77}, {kCN_RECALL_MESSAGE_CONV_ID, "c1"}}), M::kRecallMsg,
       [](const WrittenPacket& p) { EXPECT_EQ(p.as<impb::RecallMsgRequest>().msgtime(), 77u); }},
      {"online state", IMCoreNotifyOnlineState,
       V::dictionary({{kCN_GET_ONLINESTATE_UID, V::array({"7", "8"})}}), M::kQueryOnlineInfo,
       [](const WrittenPacket& p) { EXPECT_EQ(p.as<impb::QueryOnlineInfoRequest>().uid(1), "8"); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    socket->clearWritten();
    auto coreMessage = message(c.type, c.content);
    send(coreMessage);
    ASSERT_EQ(socket->writtenMethods(), std::vector<std::int32_t>{c.method});
    c.check(socket->written().front());
    EXPECT_EQ(core->context()->getCoreMessage(socket->written().front().seq), coreMessage);
  }
}

TEST_F(IMConversationMessageChainBTest, AnswersFillTheirResultsIntoTheWaitingCoreMessage) {
  auto sent = send(message(
      IMCoreNotifySendConversationMessage,
      V::dictionary({{kCN_SEND_CONV_MSG_CONVERSATION_ID, "c1"}, {kCN_SEND_CONV_MSG_CONVERSATION_QOS, 1}})));
  impb::SendConvMsgResponse sendAnswer;
  sendAnswer.set_msgid(7);
  sendAnswer.set_msgtime(123456);
  answer(lastWritten(M::kSendConvMsg).seq, &sendAnswer);
  const V& sendResult = sent->success()->content;
  EXPECT_EQ(sendResult[kCN_SEND_CONV_MSG_CONVERSATION_RESPONSE_MSG_ID].unsignedLongLongValue(), 7000u);
  EXPECT_EQ(sendResult[kCN_SEND_CONV_MSG_CONVERSATION_RESPONSE_MSG_TIME].unsignedLongLongValue(), 123456u);

  auto cursors =
      send(message(IMCoreNotifyReadCursorBatch,
                   V::dictionary({{kCN_GET_CONV_READ_CURSOR_BATCH_CONV_IDS, V::array({"a", "b"})}})));
  impb::GetConvReadCursorBatchResponse cursorAnswer;
  auto* kept = cursorAnswer.add_cursors();
  kept->mutable_conv()->set_convid("a");
  kept->set_cursor(12);
  auto* skipped = cursorAnswer.add_cursors();
  skipped->mutable_conv()->set_convid("");
  skipped->set_cursor(13);
  answer(lastWritten(M::kGetConvReadCursorBatch).seq, &cursorAnswer);
  EXPECT_EQ(cursors->success()->content[kCN_GET_CONV_READ_CURSOR_BATCH_RESP_CONV_IDS],
            V::array({V::dictionary({{kCN_GET_CONV_READ_CURSOR_BATCH_RESP_CONV_ID, "a"},
                                     {kCN_GET_CONV_READ_CURSOR_BATCH_RESP_CONV_CURSOR, 12}})}));

  auto online = send(
      message(IMCoreNotifyOnlineState, V::dictionary({{kCN_GET_ONLINESTATE_UID, V::array({"7", "8"})}})));
  impb::QueryOnlineInfoResponse onlineAnswer;
  auto* withTypes = onlineAnswer.add_onlineinfos();
  withTypes->set_uid("7");
  withTypes->add_onlineplatformtype(1);
  withTypes->add_onlineplatformtype(2);
  withTypes->set_iospushing(true);
  onlineAnswer.add_onlineinfos()->set_uid("8");
  answer(lastWritten(M::kQueryOnlineInfo).seq, &onlineAnswer);
  const V rows = online->success()->content[kCN_ONLINEINFO_RESPONSE];
  ASSERT_EQ(rows.size(), 2u);
  const auto first = rows[0].as<IMCoreMessage>();
  const auto second = rows[1].as<IMCoreMessage>();
  ASSERT_TRUE(first && second);
  EXPECT_EQ(first->notifyType, IMCoreNotifyOnlineState);
  EXPECT_EQ(first->content, V::dictionary({{kCN_ONLINEINFO_UID, "7"},
                                           {kCN_ONLINEINFO_PLATEFORME_TYPE, V::array({1, 2})},
                                           {kCN_ONLINEINFO_IOS_PUSHING, true}}));
  EXPECT_FALSE(second->content.contains(kCN_ONLINEINFO_PLATEFORME_TYPE));

  auto ack =
      send(message(IMCoreNotifyAckInboxMessage, V::dictionary({{kCN_ACK_INBOX_MSG_REQ_INBOX_MSG_ID, 900}})));
  answer(lastWritten(M::kAckInboxMsg).seq);
  EXPECT_TRUE(ack->success());
  EXPECT_EQ(core->context()->coreMessageCount(), 0u);
}

TEST_F(IMConversationMessageChainBTest,
       AnInboxFetchAnswerBecomesABatchOrFailsWithoutLeavingTheSenderWaiting) {
  const auto fetch = [this] {
    return send(message(IMCoreNotifyGetInboxMessage, V::dictionary({{kCN_GET_INBOX_MSG_INBOX_MSG_ID, 500},
                                                                    {kCN_GET_INBOX_MSG_LIMIT, 100}})));
  };
  auto good = fetch();
  impb::GetInboxMsgResponse answerWithTwo;
  *answerWithTwo.add_msg() = arrival(5, 499, point("7", 3, 1), "conv-a");
  auto recalled = arrival(6, 500, point("8", 4, 1), "conv-b");
  recalled.set_recallflag(true);
  *answerWithTwo.add_msg() = recalled;
  answer(lastWritten(M::kGetInboxMsg).seq, &answerWithTwo);
  const V batch = good->success()->content[kCN_CONV_MSG_ARRIVED_MSG_BATCH];
  ASSERT_EQ(batch.size(), 2u);
  const auto entry = batch[1].as<IMCoreMessage>();
  ASSERT_TRUE(entry);
  EXPECT_EQ(entry->content[kCN_CONV_MSG_ARRIVED_CONVERSATION_ID], V("conv-b"));
  EXPECT_EQ(entry->content[kCN_CONV_MSG_ARRIVED_MSG_ID].unsignedLongLongValue(), 6000u);
  EXPECT_EQ(entry->content[kCN_CONV_MSG_ARRIVED_SENDER_ID], V("8"));
  EXPECT_EQ(entry->content[kCN_CONV_MSG_ARRIVED_IS_RECALL], V(true));

  auto refused = fetch();
  answer(lastWritten(M::kGetInboxMsg).seq, nullptr, -3);
  EXPECT_EQ(refused->failure(), plat::Error("Conversation Message", -3));

  auto badEntry = fetch();
  impb::GetInboxMsgResponse answerWithBadEntry;
  *answerWithBadEntry.add_msg() = arrival(5, 499, point("7", 3, 1), "conv-a");
  *answerWithBadEntry.add_msg() = arrival(6, 500, unreadableSender(), "conv-b");
  answer(lastWritten(M::kGetInboxMsg).seq, &answerWithBadEntry);
  const plat::Error decode = badEntry->failure();
  EXPECT_EQ(decode.domain, "im");
  EXPECT_EQ(decode.code, 5002);

  auto badPayload = fetch();
  answerRaw(lastWritten(M::kGetInboxMsg).seq, "\xff\xff\xff");
  EXPECT_FALSE(badPayload->failure().empty());
  EXPECT_EQ(core->context()->coreMessageCount(), 0u);
}

TEST_F(IMConversationMessageChainBTest, AnArrivedMessageIsPostedWithItsLocalIdTrimmedConversationAndOwnFlag) {
  struct Case {
    const char* name;
    impb::Uri sender;
    bool own;
  };
  const Case cases[] = {
      {"this very login", point("42", kPointId, 2), true},
      {"same user on another login", point("42", kPointId + 1, 2), false},
      {"same user on another platform", point("42", kPointId, 1), false},
      {"another user", point("43", kPointId, 2), false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::size_t before = observer->posted(IMCoreNotifyConversationMessageArrived).size();
    notice(M::kInboxMsgArrivedNotify, arrival(5, 77, c.sender, "ignored"), std::string("  conv-1 \n"));
    const auto posted = observer->posted(IMCoreNotifyConversationMessageArrived);
    ASSERT_EQ(posted.size(), before + 1);
    const V& content = posted.back()->content;
    EXPECT_EQ(content[kCN_CONV_MSG_ARRIVED_CONVERSATION_ID], V("conv-1"));
    EXPECT_EQ(content[kCN_CONV_MSG_ARRIVED_CONVERSATION_TYPE], V("1"));
    EXPECT_EQ(content[kCN_CONV_MSG_ARRIVED_MSG_ID].unsignedLongLongValue(), 5000u);
    EXPECT_EQ(content[kCN_CONV_MSG_ARRIVED_INBOX_MSG_ID].unsignedLongLongValue(), 77u);
    EXPECT_EQ(content[kCN_CONV_MSG_ARRIVED_MSG_TIME].unsignedLongLongValue(),
              (std::uint64_t{1'767'600'000} << 32) | 5);
    EXPECT_EQ(text(content[kCN_CONV_MSG_ARRIVED_CONTENT]), "{\"text\":\"hi\"}");
    EXPECT_EQ(content[kCN_CONV_MSG_ARRIVED_IS_READ], V(true));
    EXPECT_EQ(content[kCN_CONV_MSG_ARRIVED_IS_LISTEN], V(false));
    EXPECT_EQ(content[kCN_CONV_MSG_ARRIVED_NEED_ACK], V(true));
    EXPECT_EQ(content[kCN_CONV_MSG_ARRIVED_IS_SENDBYMYSELF], V(c.own));
  }
  notice(M::kInboxMsgArrivedNotify, arrival(5, 78, point("guest", 1, 1)), std::string("conv-1"));
  EXPECT_EQ(observer->posted(IMCoreNotifyConversationMessageArrived)
                .back()
                ->content[kCN_CONV_MSG_ARRIVED_SENDER_ID],
            V("0"));
}

TEST_F(IMConversationMessageChainBTest, AnUnreadableNoticeIsLeftOutButItsInboxIdIsKeptForTheCatchUp) {
  notice(M::kInboxMsgArrivedNotify, arrival(5, 80, point("7", 3, 1)));  // no conversation address
  notice(M::kInboxMsgArrivedNotify, arrival(5, 81, unreadableSender()), std::string("conv-1"));
  EXPECT_TRUE(observer->posted(IMCoreNotifyConversationMessageArrived).empty());
  EXPECT_EQ(core->context()->missedInboxIds(), (std::vector<std::uint64_t>{80, 81}));
}

TEST_F(IMConversationMessageChainBTest, ABatchPostsItsReadableEntriesWithRemainAndHighestInboxId) {
  impb::InboxMsgArrivedNotifyBatch batch;
  *batch.add_msg() = arrival(5, 10, point("7", 3, 1), " conv-a ");
  *batch.add_msg() = arrival(6, 11, unreadableSender(), "conv-b");
  auto recalled = arrival(7, 12, point("8", 3, 1), "conv-c");
  recalled.set_recallflag(true);
  *batch.add_msg() = recalled;
  batch.set_remain(2);
  batch.set_maxinboxid(12);
  notice(M::kInboxMsgArrivedBatchNotify, batch, std::string("ignored"));

  impb::InboxMsgArrivedNotifyBatch empty;
  empty.set_remain(0);
  empty.set_maxinboxid(40);
  notice(M::kInboxMsgArrivedBatchNotify, empty);

  const auto posted = observer->posted(IMCoreNotifyMessageBatchArrived);
  ASSERT_EQ(posted.size(), 2u);
  const V& first = posted[0]->content;
  EXPECT_EQ(first[kCN_CONV_MSG_ARRIVED_MSG_REMAIN].integerValue(), 2);
  EXPECT_EQ(first[kCN_CONV_MSG_ARRIVED_MAX_INBOX_ID].unsignedLongLongValue(), 12u);
  const V entries = first[kCN_CONV_MSG_ARRIVED_MSG_BATCH];
  ASSERT_EQ(entries.size(), 2u);
  EXPECT_EQ(entries[0].as<IMCoreMessage>()->content[kCN_CONV_MSG_ARRIVED_CONVERSATION_ID], V("conv-a"));
  EXPECT_EQ(entries[0].as<IMCoreMessage>()->content[kCN_CONV_MSG_ARRIVED_IS_RECALL], V(false));
  EXPECT_EQ(entries[1].as<IMCoreMessage>()->content[kCN_CONV_MSG_ARRIVED_MSG_ID].unsignedLongLongValue(),
            7000u);
  EXPECT_EQ(entries[1].as<IMCoreMessage>()->content[kCN_CONV_MSG_ARRIVED_IS_RECALL], V(true));
  EXPECT_EQ(core->context()->missedInboxIds(), std::vector<std::uint64_t>{11});

  const V& second = posted[1]->content;
  EXPECT_EQ(second[kCN_CONV_MSG_ARRIVED_MSG_BATCH], V::array());
  EXPECT_EQ(second[kCN_CONV_MSG_ARRIVED_MSG_REMAIN].integerValue(), 0);
  EXPECT_EQ(second[kCN_CONV_MSG_ARRIVED_MAX_INBOX_ID].unsignedLongLongValue(), 40u);
}

TEST_F(IMConversationMessageChainBTest, AReadNoticeCarriesTheServerIdAndKickedOfflineIsPosted) {
  impb::ConvMsgReadNotify read;
  read.set_convmsgid(5);
  notice(M::kConvMsgReadNotify, read, std::string("conv-1"));
  impb::KickedOfflineNotify kicked;
  kicked.set_reason("Other Phone");
  notice(M::kKickedOfflineNotify, kicked);

  const auto reads = observer->posted(IMCoreNotifyMarkRead);
  ASSERT_EQ(reads.size(), 1u);
  EXPECT_EQ(reads[0]->content, V::dictionary({{kCN_MARK_READ_CONV_MSG_REQ_MSG_ID, 5},
                                              {kCN_MARK_READ_CONV_MSG_REQ_CONV_ID, "conv-1"}}));
  EXPECT_EQ(observer->posted(IMCoreNotifyKickedOffline).size(), 1u);
}

}  // namespace
