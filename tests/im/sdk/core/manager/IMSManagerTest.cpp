// The facade and the per-user service managers: switching users, ending managers, the push
// token, and what deliveries do in the layers above and tell the observers.
#include "im/sdk/core/manager/IMSManager.h"

#include <gtest/gtest.h>

#include "im/sdk/core/IMEndToEndFixture.h"
#include "im/sdk/core/manager/IMConfiguration.h"
#include "im/sdk/core/manager/IMServiceLayer.h"
#include "im/sdk/core/manager/IMServiceManager.h"
#include "im/sdk/core/packets/IMOutPacketProtobufCreatManager.h"
#include "im/sdk/protocol/Apns_provider_server_methods.pb.h"
#include "im/sdk/protocol/IMProtocolMethods.h"
#include "platform/files/UserDefaults.h"
#include "support/RunMainUntil.h"

namespace {

using namespace std::chrono_literals;
using M = IMProtocolMethods;

// The facade is one object for the whole process, so state set through it lasts from one call to
// the next within a test.
IMSManager& facade() {
  return IMSManager::currentManager();
}

TEST_F(IMEndToEndTest, SwitchingToTheSameUserKeepsItsManager) {
  facade().setIMManager(1);
  auto first = current();
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->runStatus(), IMServiceManager::kRunStatusRunning);
  facade().setIMManager(1);
  EXPECT_EQ(current(), first);
  EXPECT_EQ(facade().managerCount(), 1u);
  EXPECT_EQ(facade().currentUid(), 1u);
  // Choosing a user also sets the user id of the shared packet factory, as text.
  EXPECT_EQ(IMOutPacketProtobufCreatManager::sharedManager()->getUserId(), "1");
}

TEST_F(IMEndToEndTest, SwitchingUsersRemovesThePreviousUsersPushConfigurationThenEndsIt) {
  signIn(1);
  // Holding the manager keeps it alive after the facade lets go, so its final status can be read.
  // It also keeps its address from being reused, which makes the comparisons with current()
  // reliable.
  auto first = current();
  facade().setIMManager(2);
  // The status changes within the call, while the removal request and the disconnect happen later;
  // that is why the test waits for those below.
  EXPECT_EQ(first->runStatus(), IMServiceManager::kRunStatusEnded);
  EXPECT_EQ(facade().managerCount(), 1u);
  EXPECT_NE(current(), first);
  EXPECT_EQ(current()->uid(), 2u);
  ASSERT_TRUE(support::runMainUntil(support::Pump::Settle,
                                    [&] { return server.requests(M::kDeleteUserConfig).size() == 1; }));
  ASSERT_TRUE(server.waitForClientGone());
  // The removal went out on connection 1, the first user's own. It must be sent before that
  // connection closes, as the second user's connection belongs to another account.
  EXPECT_EQ(server.requests(M::kDeleteUserConfig)[0].connection, 1);

  // Back to the first user: a fresh manager.
  facade().setIMManager(1);
  EXPECT_NE(current(), first);
  EXPECT_EQ(current()->uid(), 1u);
}

TEST_F(IMEndToEndTest, StopEndsTheManagerButKeepsTheSandboxAndASwitchBuildsAFreshOne) {
  signIn(7);
  auto stopped = current();
  facade().stopIM();
  EXPECT_EQ(facade().currentServiceManager(), nullptr);
  EXPECT_EQ(facade().imstatus(), 0);
  EXPECT_EQ(facade().managerCount(), 0u);
  // The sandbox of user 7 outlives the manager, so local data can still be reached after a stop.
  ASSERT_NE(facade().getMySandBox(), nullptr);
  EXPECT_EQ(facade().getMySandBox()->uid(), "7");
  // The queued removal and stop still ran, on the manager the facade let go of.
  ASSERT_TRUE(support::runMainUntil(support::Pump::Settle,
                                    [&] { return server.requests(M::kDeleteUserConfig).size() == 1; }));
  ASSERT_TRUE(server.waitForClientGone());
  EXPECT_TRUE(facade().startIM());  // nothing to start

  facade().setIMManager(7);
  // stopped is still held here, so a different address proves that a new manager was built rather
  // than the ended one restarted.
  EXPECT_NE(current(), stopped);
  EXPECT_EQ(current()->runStatus(), IMServiceManager::kRunStatusRunning);
}

TEST_F(IMEndToEndTest, APushTokenGivenBeforeSignInIsSentAfterTheNextAuthentication) {
  facade().setAPNSToken("device-token-1");
  // With no user chosen yet there is no manager to hold the token, so it is stored in the user
  // defaults, from where a later sign-in can pick it up.
  EXPECT_EQ(plat::UserDefaults::standard()->stringForKey(IMSManager::kAPNSTokenDefaultsKey),
            "device-token-1");
  signIn();
  ASSERT_TRUE(server.waitForRequests(M::kSetUserConfig, 1));
  impb::SetUserConfigRequest request;
  // The partial parse accepts a message whose required fields are not all set. Searching its text
  // form finds the token without tying the test to the field that carries it.
  ASSERT_TRUE(request.ParsePartialFromString(server.requests(M::kSetUserConfig)[0].payload));
  EXPECT_NE(request.DebugString().find("device-token-1"), std::string::npos);

  // A new token while signed in goes out at once.
  facade().setAPNSToken("device-token-2");
  ASSERT_TRUE(server.waitForRequests(M::kSetUserConfig, 2));
  EXPECT_EQ(current()->apnsToken(), "device-token-2");
}

TEST_F(IMEndToEndTest, WithoutACurrentManagerOperationsDoNothing) {
  // With no manager, starting, stopping and adding an observer still answer true, whereas settings
  // and removal answer false. Lookups give null, and the status and user id give 0.
  EXPECT_TRUE(facade().startIM());
  EXPECT_TRUE(facade().stopIM());
  EXPECT_TRUE(facade().addObserver(observer));
  EXPECT_FALSE(facade().setAPNSSettings(plat::Value::dictionary()));
  EXPECT_FALSE(facade().removeConversation("c1"));
  EXPECT_EQ(facade().getConversation("c1"), nullptr);
  EXPECT_EQ(facade().getMySandBox(), nullptr);
  EXPECT_EQ(facade().imstatus(), 0);
  EXPECT_EQ(facade().currentUid(), 0u);
}

// Records what the service manager asks of the layers above the core.
class RecordingLayer : public IMServiceLayer {
 public:
  void messageReceived(const Message&, Delivery delivery) override { deliveries.push_back(delivery); }
  void batchCompleted() override { ++batchesCompleted; }
  void conversationRead(const std::string& id) override { read.push_back(id); }
  // Records the question and answers with no message. The observers are still told of the read,
  // with a null message.
  Message latestMessage(const std::string& id) override {
    latestAsked.push_back(id);
    return nullptr;
  }
  // Accepts only a start hour of 22, so a true result at the facade shows that the settings
  // arrived here intact.
  bool setAPNSSettings(const plat::Value& settings) override {
    return settings["startHour"].intValue() == 22;
  }

  std::vector<Delivery> deliveries;
  std::vector<std::string> read;
  std::vector<std::string> latestAsked;
  int batchesCompleted = 0;
};

class CountingObserver : public IMSObserver {
 public:
  // Keeps the size of each batch with the number still to come, so that both the order and the
  // pairing can be checked.
  void onBatchMessageReceived(const Messages& messages, std::int32_t remain) override {
    batches.emplace_back(messages.size(), remain);
  }
  void onInboxMessageReceived(const Messages& messages, std::int32_t) override { inbox += messages.size(); }
  void onMessageReceived(const Message&) override { ++received; }
  void onMessageRead(const Message&) override { ++reads; }

  std::vector<std::pair<std::size_t, std::int32_t>> batches;
  std::size_t inbox = 0;
  int received = 0;
  int reads = 0;
};

// Puts a recording layer under each service manager made during the test. The factory has to be in
// place before setIMManager, which the tests call in their bodies.
struct IMServiceManagerDeliveryTest : IMEndToEndTest {
  IMServiceManagerDeliveryTest() {
    IMServiceLayer::setFactory([this](IMServiceManager&) { return layer; });
  }
  // The factory captures this, so it must be removed before the fixture is gone; otherwise a
  // manager made later would call into a destroyed object.
  ~IMServiceManagerDeliveryTest() override { IMServiceLayer::setFactory(nullptr); }
  std::shared_ptr<RecordingLayer> layer = std::make_shared<RecordingLayer>();
  std::shared_ptr<CountingObserver> counting = std::make_shared<CountingObserver>();
};

TEST_F(IMServiceManagerDeliveryTest, DeliveriesUpdateTheLayerFirstThenTellTheObservers) {
  using D = IMServiceLayer::Delivery;
  facade().setIMManager(3);
  facade().addObserver(counting);
  auto manager = current();
  // Two null messages and one: the tested code passes them on, and the recorders look only at how
  // many there are.
  const IMMessageDispatcher::Messages two(2), one(1);

  manager->postMessageReceive(nullptr);
  // The second argument is the number still to come. With 1 left the batch is not complete; the
  // next call, with 0 left, completes it.
  manager->postBatchMessageReceive(two, 1);
  EXPECT_EQ(layer->batchesCompleted, 0);
  manager->postBatchMessageReceive(one, 0);
  EXPECT_EQ(layer->batchesCompleted, 1);
  manager->postInboxMessageReceive(two, 0);
  manager->postConversationMessageRead("c9");
  // One single, 2 + 1 batch and 2 inbox messages make six entries, one per message. They are
  // checked before settle(), which shows that the layer is updated within the call and the
  // observers only afterwards.
  EXPECT_EQ(layer->deliveries, (std::vector<D>{D::Single, D::Batch, D::Batch, D::Batch, D::Inbox, D::Inbox}));
  EXPECT_EQ(layer->read, std::vector<std::string>{"c9"});
  EXPECT_TRUE(layer->latestAsked.empty());  // asked only when the observers are told

  settle();
  EXPECT_EQ(counting->received, 1);
  // The observers hear of the two batches separately, each with its own remaining count, while the
  // layer saw the messages one by one.
  EXPECT_EQ(counting->batches, (std::vector<std::pair<std::size_t, std::int32_t>>{{2, 1}, {1, 0}}));
  EXPECT_EQ(counting->inbox, 2u);
  EXPECT_EQ(counting->reads, 1);
  EXPECT_EQ(layer->latestAsked, std::vector<std::string>{"c9"});

  EXPECT_TRUE(facade().setAPNSSettings(plat::Value::dictionary({{"startHour", 22}})));
  // The new status can be read from the facade at once, without waiting for the observers to be
  // told.
  manager->postConnectionStatusChange(2);
  EXPECT_EQ(facade().imstatus(), 2);
}

TEST_F(IMServiceManagerDeliveryTest, ALastingObserverFollowsEachNewSignIn) {
  facade().addLastingObserver(counting);  // before any user's service
  // Registered twice on purpose: the single message below must still be counted once.
  facade().addLastingObserver(counting);
  facade().setIMManager(3);
  current()->postMessageReceive(nullptr);
  settle();
  EXPECT_EQ(counting->received, 1);

  // The observer is not added again for user 4; the facade carries it over to the new manager, and
  // the count goes from 1 to 2.
  facade().setIMManager(4);
  current()->postMessageReceive(nullptr);
  settle();
  EXPECT_EQ(counting->received, 2);

  // Removal also ends the lasting registration, so the manager made for user 5 does not receive
  // the observer and the count stays at 2.
  facade().removeObserver(counting.get());
  facade().setIMManager(5);
  current()->postMessageReceive(nullptr);
  settle();
  EXPECT_EQ(counting->received, 2);
}

}  // namespace
