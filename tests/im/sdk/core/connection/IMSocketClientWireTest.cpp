// The socket client on the wire: packets split byte by byte or coalesced, the server's notices,
// and what each kind of fault in the stream does to the connection.
#include <gtest/gtest.h>

#include "foundation/ZXUBackoff.h"

#include "im/sdk/core/IMCoreChainFixture.h"
#include "im/sdk/core/IMEndToEndFixture.h"
#include "im/sdk/core/chain/IMCoreMessageKeys.h"
#include "im/sdk/core/manager/IMCoreManager.h"
#include "im/sdk/core/manager/IMServiceManager.h"
#include "im/sdk/protocol/Conversation_server_methods.pb.h"
#include "im/sdk/protocol/IMAddress.h"
#include "im/sdk/protocol/IMProtocolMethods.h"
#include "im/sdk/protocol/IMSchemaMessage.h"
#include "im/sdk/protocol/Instant_messaging_server_methods.pb.h"
#include "support/RunMainUntil.h"

namespace {

using namespace std::chrono_literals;
using M = IMProtocolMethods;

std::string conversationFrom(const std::string& id) {
  return IMSchemaMessage::serialize(IMAddress::conversation(id));
}

impb::InboxMsgArrivedNotify arrival(std::uint64_t convMsgId, std::uint64_t inboxId) {
  impb::UriResourceUserPoint resource;
  resource.set_uid("7");
  resource.set_pointid(3);
  resource.set_platformtype(1);
  impb::InboxMsgArrivedNotify notice;
  notice.mutable_senderuauri()->set_resourcetype(IMAddress::kResourceTypeUserPoint);
  notice.mutable_senderuauri()->set_resourcedata(IMSchemaMessage::serialize(resource));
  notice.set_inboxmsgid(inboxId);
  notice.set_convmsgid(convMsgId);
  notice.set_msgtime(std::uint64_t{1'767'600'000} << 32);
  notice.set_convtype(1);
  notice.set_read(false);
  notice.set_listen(false);
  notice.set_ack(true);
  notice.set_content("{\"text\":\"hi\"}");
  return notice;
}

struct IMSocketClientWireTest : IMEndToEndTest {
  std::shared_ptr<RecordingCoreObserver> core = std::make_shared<RecordingCoreObserver>();
  void observeCore() { current()->coreManager()->addObserver(core); }
  std::size_t heartbeatAcks() const {
    std::size_t n = 0;
    for (const auto& p : server.received())
      n += p.op == FakeImServer::kOpHeartbeatAck;
    return n;
  }
};

TEST_F(IMSocketClientWireTest, PacketsSplitByteByByteOrCoalescedAreCutAlike) {
  server.setSplitBytes(true);
  signIn();
  observeCore();

  impb::ConvMsgReadNotify read;
  read.set_convmsgid(5);
  impb::InboxMsgArrivedNotifyBatch batch;
  *batch.add_msg() = arrival(6, 11);
  batch.set_remain(0);
  batch.set_maxinboxid(11);
  const std::string three =
      FakeImServer::frame(FakeImServer::kOpRequest,
                          FakeImServer::noticeBody(M::kConvMsgReadNotify, read.SerializeAsString(),
                                                   conversationFrom("conv-1"))) +
      FakeImServer::frame(
          FakeImServer::kOpRequest,
          FakeImServer::noticeBody(M::kInboxMsgArrivedNotify, arrival(5, 10).SerializeAsString(),
                                   conversationFrom("conv-1"))) +
      FakeImServer::frame(FakeImServer::kOpRequest,
                          FakeImServer::noticeBody(M::kInboxMsgArrivedBatchNotify, batch.SerializeAsString(),
                                                   conversationFrom("conv-2")));
  server.send(three);  // split byte by byte
  ASSERT_TRUE(support::runMainUntil(support::Pump::Settle, [&] { return core->posted().size() >= 3; }));
  server.setSplitBytes(false);
  server.send(three);  // all three in one write
  ASSERT_TRUE(support::runMainUntil(support::Pump::Settle, [&] { return core->posted().size() >= 6; }));

  std::vector<std::int64_t> kinds;
  for (const auto& m : core->posted())
    if (m->notifyType != IMCoreNotifyConnectionStatusChange) kinds.push_back(m->notifyType);
  const std::vector<std::int64_t> once = {IMCoreNotifyMarkRead, IMCoreNotifyConversationMessageArrived,
                                          IMCoreNotifyMessageBatchArrived};
  std::vector<std::int64_t> twice = once;
  twice.insert(twice.end(), once.begin(), once.end());
  EXPECT_EQ(kinds, twice);
  const auto arrived = core->posted(IMCoreNotifyConversationMessageArrived);
  EXPECT_EQ(arrived[0]->content[kCN_CONV_MSG_ARRIVED_CONVERSATION_ID], plat::Value("conv-1"));
  EXPECT_EQ(server.connections(), 1);
}

TEST_F(IMSocketClientWireTest, AnUnknownOperationIsSkippedAndTheConnectionStays) {
  signIn();
  server.send(FakeImServer::frame(9, "whatever") + FakeImServer::frame(FakeImServer::kOpHeartbeat, ""));
  ASSERT_TRUE(support::runMainUntil(support::Pump::Settle, [&] { return heartbeatAcks() == 1; }));
  EXPECT_EQ(server.connections(), 1);
  EXPECT_EQ(coreStatus(), 1);
}

TEST_F(IMSocketClientWireTest, AFaultInTheStreamClosesTheConnectionAtOnceAndReconnectsASecondLater) {
  const struct {
    const char* name;
    std::string bytes;
  } faults[] = {
      {"bad magic", FakeImServer::frame(FakeImServer::kOpHeartbeat, "", 0x1234)},
      {"over-long length", FakeImServer::header(FakeImServer::kOpResponse, 0xFFFFFFF0u)},
      {"malformed body", FakeImServer::frame(FakeImServer::kOpRequest, "\xff\xff\xff")},
  };
  signIn();
  for (const auto& fault : faults) {
    SCOPED_TRACE(fault.name);
    const int before = server.connections();
    // A heart-beat behind the fault in the same write is not answered: nothing more is read.
    const std::size_t acks = heartbeatAcks();
    const auto losses = lossesHandled();
    server.send(fault.bytes + FakeImServer::frame(FakeImServer::kOpHeartbeat, ""));
    // Gone: the server has read all the client wrote; the loss taken in: nothing else was read.
    ASSERT_TRUE(server.waitForClientGone());
    ASSERT_TRUE(waitForLoss(losses));
    EXPECT_EQ(heartbeatAcks(), acks);
    EXPECT_EQ(server.connections(), before);
    advance(1s);
    ASSERT_TRUE(support::runMainUntil(
        support::Pump::Settle, [&] { return server.connections() == before + 1 && coreStatus() == 1; }));
  }
}

TEST_F(IMSocketClientWireTest, ARefusingServerIsRetriedWithGrowingWaitsUntilItAccepts) {
  // The largest draw: each wait is its whole doubled base.
  ZXUBackoff::setDefaultRandomSource([] { return 0.999999; });
  struct SourceReset {
    ~SourceReset() { ZXUBackoff::setDefaultRandomSource(nullptr); }
  } sourceReset;
  signIn();
  server.setRefusing(true);
  auto losses = lossesHandled();
  server.dropClient();
  ASSERT_TRUE(server.waitForClientGone());
  ASSERT_TRUE(waitForLoss(losses));
  for (const auto wait : {1s, 2s, 4s}) {
    SCOPED_TRACE(wait.count());
    losses = lossesHandled();
    advance(wait);
    ASSERT_TRUE(waitForLoss(losses));  // refused
    EXPECT_EQ(coreStatus(), 2);
  }
  EXPECT_EQ(server.connections(), 1);
  server.setRefusing(false);
  advance(8s);
  ASSERT_TRUE(support::runMainUntil(support::Pump::Settle,
                                    [&] { return server.connections() == 2 && coreStatus() == 1; }));
}

}  // namespace
