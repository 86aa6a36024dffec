// The conversation layer inside a real service manager: deliveries reach the conversation's
// observers and then the service's, in that order, on the main queue.

#include <gtest/gtest.h>

#include <filesystem>

#include "ConversationServiceFixture.h"
#include "im/sdk/conversation/IMSConversationContext.h"
#include "im/sdk/conversation/service/IMConversationServiceLayer.h"
#include "im/sdk/core/manager/IMConfiguration.h"
#include "im/sdk/core/manager/IMSObserver.h"
#include "im/sdk/core/manager/IMServiceManager.h"
#include "im/sdk/core/manager/IMSynchroInboxManager.h"
#include "platform/files/UserDefaults.h"
#include "support/DamagedFile.h"

using namespace convtest;

namespace {

// Both instances in a test append to the one vector they are given by reference, so its order is
// the order of calls across observers. The vector has to outlive them.
class OrderObserver : public IMSObserver {
 public:
  OrderObserver(std::vector<std::string>& log, std::string name) : log_(log), name_(std::move(name)) {}
  void onMessageReceived(const Message&) override { log_.push_back(name_ + " received"); }
  void onMessageSend(const Message& m) override {
    log_.push_back(name_ + " send " + std::to_string(m->status));
  }
  void onMessageRead(const Message&) override { log_.push_back(name_ + " read"); }

 private:
  std::vector<std::string>& log_;
  std::string name_;
};

class ServiceLayerTest : public ManualClockTest {
 protected:
  // The layer is installed before the manager is made, because the cast below expects the
  // manager's service layer to be of this type. A failed cast leaves the pointer null without an
  // error, which is why tests that use it assert it first.
  ServiceLayerTest() {
    plat::Reachability::resetShared();
    IMConversationServiceLayer::install(nullptr, {});
    service = IMServiceManager::managerWithConfiguration(IMConfiguration::configurationWithUid(kMyUid));
    layer = std::dynamic_pointer_cast<IMConversationServiceLayer>(service->serviceLayer());
  }
  // After the teardown calls, the clock and the main loop are drained here, in the body, because
  // the members are still alive at this point: work left over from terminate() can still find its
  // sandbox.
  ~ServiceLayerTest() override {
    IMConversationServiceLayer::uninstall();
    IMSConversationContext::resetForTesting();
    service->terminate();
    time.settle();
    plat::RunLoop::runUntilIdle();
    plat::Reachability::resetShared();
  }

  // Declared first so that it is destroyed last, after the layer and the service that use files
  // inside it.
  TempSandbox sandbox;
  std::shared_ptr<IMServiceManager> service;
  std::shared_ptr<IMConversationServiceLayer> layer;
};

TEST_F(ServiceLayerTest, AMessageFileFoundDamagedHasItsHistoryFetchedAgainAsOnANewDevice) {
  const std::string file = service->defaultConfiguration()->sandBox.docPath() + "/db/IMMsg.db";
  ASSERT_TRUE(std::filesystem::exists(file));
  const std::string cursor = IMSynchroInboxManager::cursorKey(kMyUid);
  const auto defaults = plat::UserDefaults::standard();
  ASSERT_TRUE(defaults->setObject(plat::Value::array({500, 1767600000}), cursor));
  {
    // The control case: a layer built over an intact file leaves the cursor alone. The inner scope
    // ends this layer before the file is damaged.
    IMConversationServiceLayer whole(*service, nullptr, {});
    EXPECT_FALSE(defaults->objectForKey(cursor).isNull());
  }
  ASSERT_TRUE(damageFile(file, Damage::Garbage));
  // The same construction over the damaged file drops the stored cursor, and with it the record of
  // how far the inbox had been read.
  IMConversationServiceLayer recovered(*service, nullptr, {});
  EXPECT_TRUE(defaults->objectForKey(cursor).isNull());
}

TEST_F(ServiceLayerTest, DeliveriesReachTheConversationThenTheService) {
  ASSERT_TRUE(layer);
  ASSERT_TRUE(layer->conversationManager());
  std::vector<std::string> log;
  auto serviceObserver = std::make_shared<OrderObserver>(log, "service");
  auto conversationObserver = std::make_shared<OrderObserver>(log, "conversation");
  // The service's observer is registered first and still has to be told second, so the expected
  // order cannot come from the order of registration.
  service->addDelegate(serviceObserver);

  // The server names the conversation's type, so it resolves without the contact facades.
  layer->conversationManager()->messageHandle()->onCoreMessageArrived(
      arrival("c1", "2002", 1, 10, textContent("hello"), 5));
  auto conversation = service->serviceLayer()->getConversation("c1");
  ASSERT_TRUE(conversation);
  // Added after the message was handed in but before anything is drained. The expected
  // "conversation received" entry shows that observers are told later, from the queue.
  conversation->addConversationObserver(conversationObserver);
  time.settle();
  plat::RunLoop::runUntilIdle();
  EXPECT_EQ(log, (std::vector<std::string>{"conversation received", "service received"}));
  EXPECT_EQ(conversation->unreadMessageAmount(), 1);

  auto notice = IMCoreMessage::initWithType(IMCoreNotifyMarkRead);
  notice->content.set(kCN_MARK_READ_CONV_MSG_REQ_CONV_ID, "c1");
  layer->conversationManager()->messageHandle()->onCoreMessageArrived(notice);
  time.settle();
  plat::RunLoop::runUntilIdle();
  EXPECT_EQ(conversation->unreadMessageAmount(), 0);
  EXPECT_EQ(log.size(), 4u);
  EXPECT_EQ(log[2], "conversation read");
  EXPECT_EQ(log[3], "service read");

  EXPECT_EQ(layer->messageDB()->conv_getLatestCountMessage("c1", 10, 5).size(), 1u);
  EXPECT_EQ(service->serviceLayer()->getAllConversations().size(), 1u);
  // The type 5 passed to arrival() above comes back here as the looked-up group type.
  auto facts = IMSConversationContext::current().conversationLookup("c1");
  ASSERT_TRUE(facts);
  EXPECT_EQ(facts->entityGroupType, 5);
  EXPECT_EQ(IMSConversationContext::current().uid, kMyUid);
}

TEST_F(ServiceLayerTest, PushSettingsAreNeverAwaitedOnTheMainThread) {
  ASSERT_TRUE(layer);
  EXPECT_FALSE(service->serviceLayer()->setAPNSSettings(plat::Value::dictionary({{"startHour", 22}})));
}

}  // namespace
