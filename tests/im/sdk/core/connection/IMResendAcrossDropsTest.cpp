// Conversation messages that must not be lost, across lost connections and answers that are
// withheld, duplicated or misnumbered by the server.
#include <gtest/gtest.h>

#include "im/sdk/core/IMCoreChainFixture.h"
#include "im/sdk/core/IMEndToEndFixture.h"
#include "im/sdk/core/chain/IMCoreMessageKeys.h"
#include "im/sdk/core/manager/IMCoreManager.h"
#include "im/sdk/core/manager/IMServiceManager.h"
#include "im/sdk/protocol/Conversation_server_methods.pb.h"
#include "im/sdk/protocol/IMProtocolMethods.h"
#include "support/RunMainUntil.h"

namespace {

using namespace std::chrono_literals;
using M = IMProtocolMethods;
using Rule = FakeImServer::Rule;
using Mode = FakeImServer::Mode;

struct IMResendAcrossDropsTest : IMEndToEndTest {
  IMResendAcrossDropsTest() {
    // The answer names the message by the text it carried, so a test can tell them apart.
    server.setRule(M::kSendConvMsg, answering());
  }
  static Rule answering(Mode mode = Mode::Answer) {
    Rule rule;
    rule.mode = mode;
    rule.payload = [](const FakeImServer::Request& request) {
      impb::SendConvMsgRequest sent;
      sent.ParsePartialFromString(request.payload);
      impb::SendConvMsgResponse answer;
      answer.set_msgid(std::stoull(sent.content()));
      answer.set_msgtime(std::uint64_t{1'767'600'000} << 32);
      return answer.SerializeAsString();
    };
    return rule;
  }

  // A conversation message that is held until answered.
  std::shared_ptr<Outcome> send(int number) {
    auto coreMessage = IMCoreMessage::initWithType(IMCoreNotifySendConversationMessage);
    const std::string text = std::to_string(number);
    coreMessage->content = plat::Value::dictionary(
        {{kCN_SEND_CONV_MSG_CONVERSATION_ID, "c1"},
         {kCN_SEND_CONV_MSG_CONVERSATION_TYPE, "1"},
         {kCN_SEND_CONV_MSG_CONVERSATION_CONTENT, plat::Data(text.begin(), text.end())},
         {kCN_SEND_CONV_MSG_CONVERSATION_QOS, 0}});
    auto outcome = std::make_shared<Outcome>();
    current()->coreManager()->sendCoreMessage(
        coreMessage,
        [outcome](const IMCoreMessagePtr& m) {
          std::lock_guard lock(outcome->mutex);
          outcome->successes.push_back(m);
        },
        [outcome](const plat::Error& e) {
          std::lock_guard lock(outcome->mutex);
          outcome->failures.push_back(e);
        });
    return outcome;
  }
  static std::uint64_t answeredId(Outcome& outcome) {
    return outcome.success()->content[kCN_SEND_CONV_MSG_CONVERSATION_RESPONSE_MSG_ID].unsignedLongLongValue();
  }
  std::vector<impb::SendConvMsgRequest> sent() const {
    std::vector<impb::SendConvMsgRequest> out;
    for (const auto& request : server.requests(M::kSendConvMsg)) {
      out.emplace_back();
      out.back().ParsePartialFromString(request.payload);
    }
    return out;
  }
};

TEST_F(IMResendAcrossDropsTest, AWithheldMessageIsSentAgainAfterAReconnectAndAnsweredOnce) {
  signIn();
  server.scriptRule(M::kSendConvMsg, answering(Mode::Withhold));
  auto outcome = send(5);
  ASSERT_TRUE(server.waitForRequests(M::kSendConvMsg, 1));
  ASSERT_TRUE(roundTrip());
  EXPECT_EQ(outcome->calls(), 0);

  ASSERT_TRUE(reconnectAfterDrop());
  ASSERT_TRUE(support::runMainUntil(support::Pump::Settle, [&] { return outcome->calls() == 1; }));
  EXPECT_EQ(answeredId(*outcome), 5000u);
  const auto transmissions = sent();
  ASSERT_EQ(transmissions.size(), 2u);
  EXPECT_FALSE(transmissions[0].resendflag());
  EXPECT_EQ(transmissions[1].resendflag(), 1u);
  EXPECT_EQ(transmissions[1].msgseq(), transmissions[0].msgseq());

  // The first transmission's answer turns up late: it is not taken a second time.
  EXPECT_EQ(server.releaseWithheld(), 1u);
  ASSERT_TRUE(roundTrip());
  EXPECT_EQ(outcome->calls(), 1);
}

TEST_F(IMResendAcrossDropsTest, DuplicatedMisnumberedAndStrayAnswersCompleteNothingTwice) {
  signIn();
  server.scriptRule(M::kSendConvMsg, answering(Mode::Duplicate));
  auto duplicated = send(1);
  ASSERT_TRUE(support::runMainUntil(support::Pump::Settle, [&] { return duplicated->calls() == 1; }));

  server.scriptRule(M::kSendConvMsg, answering(Mode::Misnumber));
  auto misnumbered = send(2);
  ASSERT_TRUE(server.waitForRequests(M::kSendConvMsg, 2));
  server.answer(987'654, "stray");  // an answer to nothing the client asked
  ASSERT_TRUE(roundTrip());
  EXPECT_EQ(misnumbered->calls(), 0);
  EXPECT_EQ(coreStatus(), 1);

  // Still held: a reconnection sends it again and the proper answer completes it.
  ASSERT_TRUE(reconnectAfterDrop());
  ASSERT_TRUE(support::runMainUntil(support::Pump::Settle, [&] { return misnumbered->calls() == 1; }));
  EXPECT_EQ(answeredId(*misnumbered), 2000u);
  ASSERT_TRUE(roundTrip());
  EXPECT_EQ(duplicated->calls(), 1);
  EXPECT_EQ(answeredId(*duplicated), 1000u);
}

TEST_F(IMResendAcrossDropsTest, NothingIsLostOrDuplicatedAcrossAHundredDrops) {
  signIn();
  std::vector<std::shared_ptr<Outcome>> outcomes;
  for (int i = 0; i < 100; ++i) {
    // Every other message's answer is withheld until after the drop; the rest race it.
    if (i % 2 == 0) server.scriptRule(M::kSendConvMsg, answering(Mode::Withhold));
    outcomes.push_back(send(i));
    ASSERT_TRUE(support::runMainUntil(support::Pump::Settle, [&] {
      for (const auto& s : sent())
        if (s.content() == std::to_string(i)) return true;
      return false;
    })) << i;
    ASSERT_TRUE(reconnectAfterDrop()) << i;
  }
  ASSERT_TRUE(support::runMainUntil(support::Pump::Settle, [&] {
    for (auto& outcome : outcomes)
      if (outcome->calls() == 0) return false;
    return true;
  }));
  ASSERT_TRUE(roundTrip());
  for (std::size_t i = 0; i < outcomes.size(); ++i) {
    SCOPED_TRACE(i);
    ASSERT_EQ(outcomes[i]->calls(), 1);
    EXPECT_EQ(answeredId(*outcomes[i]), i * 1000);
  }
  // Every repeat is marked as one, so the server can tell it from a new message.
  std::map<std::string, int> firsts;
  for (const auto& s : sent())
    if (!s.resendflag()) ++firsts[s.content()];
  EXPECT_EQ(firsts.size(), 100u);
  for (const auto& [content, count] : firsts)
    EXPECT_EQ(count, 1) << content;
}

}  // namespace
