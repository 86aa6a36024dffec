// Observer notification: a weak list delivered on its queue, observers gone before delivery
// skipped, one throwing observer not stopping the others; and the system handle's mapping of
// the core's connection events.
#include <gtest/gtest.h>

#include <algorithm>
#include <stdexcept>

#include "im/sdk/core/IMCoreChainFixture.h"
#include "im/sdk/core/chain/IMCoreMessageKeys.h"
#include "im/sdk/core/manager/IMNotifyCenter.h"
#include "im/sdk/core/manager/IMSObserver.h"
#include "im/sdk/core/manager/SystemCoreMessageHandle.h"
#include "platform/dispatch/RunLoop.h"

namespace {

class CountingObserver : public IMSObserver {
 public:
  void onForceOffLine() override { ++forcedOffline; }
  void onMessageReceived(const Message&) override {
    // Counted before the throw, so a test can tell an observer that was called and failed from one
    // that was never called.
    ++received;
    if (throws) throw std::runtime_error("observer failed");
  }
  int forcedOffline = 0;
  int received = 0;
  bool throws = false;
};

TEST(IMNotifyCenterTest, DeliversLaterToTheObserversAliveThenInTheOrderTheyWereAdded) {
  IMNotifyCenter<IMSObserver> center;
  auto kept = std::make_shared<CountingObserver>();
  auto dropped = std::make_shared<CountingObserver>();
  center.addDelegate(kept);
  // Adding the same observer twice keeps one entry: the count below is 2 and kept is told once,
  // not twice.
  center.addDelegate(kept);
  center.addDelegate(dropped);
  EXPECT_EQ(center.delegateCount(), 2u);

  std::vector<const IMSObserver*> order;
  center.notifyServiceDelegate([&order](IMSObserver& observer) {
    order.push_back(&observer);
    observer.onForceOffLine();
  });
  EXPECT_EQ(kept->forcedOffline, 0) << "nothing runs before the notify queue does";
  // Added after the notification was posted but before it is delivered. It is told too, because
  // the list is read when the delivery runs.
  auto late = std::make_shared<CountingObserver>();
  center.addDelegate(late);
  // The address is taken while the pointer still holds it, and is only compared, never followed.
  // late was allocated while dropped was alive, so it cannot have been given the same address and
  // upset the count below.
  const CountingObserver* droppedAddress = dropped.get();
  // Releases the last strong reference; the center holds observers weakly and does not keep this
  // one alive.
  dropped.reset();
  plat::RunLoop::runUntilIdle();

  EXPECT_EQ(kept->forcedOffline, 1);
  EXPECT_EQ(late->forcedOffline, 1) << "added before the delivery ran";
  EXPECT_EQ(order, (std::vector<const IMSObserver*>{kept.get(), late.get()}));
  EXPECT_EQ(std::count(order.begin(), order.end(), droppedAddress), 0);

  // Removal goes by address and affects later notifications: kept stays at 1 while late rises to
  // 2.
  center.removeDelegate(kept.get());
  center.notifyServiceDelegate([](IMSObserver& observer) { observer.onForceOffLine(); });
  plat::RunLoop::runUntilIdle();
  EXPECT_EQ(kept->forcedOffline, 1);
  EXPECT_EQ(late->forcedOffline, 2);
}

TEST(IMNotifyCenterTest, AThrowingObserverDoesNotStopTheOthers) {
  IMNotifyCenter<IMSObserver> center;
  auto thrower = std::make_shared<CountingObserver>();
  thrower->throws = true;
  auto next = std::make_shared<CountingObserver>();
  // The thrower must come first. Observers are told in the order added, so in the other order next
  // would be reached before the exception and the test would prove nothing.
  center.addDelegate(thrower);
  center.addDelegate(next);
  center.notifyServiceDelegate([](IMSObserver& observer) { observer.onMessageReceived(nullptr); });
  plat::RunLoop::runUntilIdle();
  EXPECT_EQ(thrower->received, 1);
  EXPECT_EQ(next->received, 1);
}

class IMCoreObserverDeliveryTest : public IMCoreChainTest {};

TEST_F(IMCoreObserverDeliveryTest, CoreObserversAreCalledOnTheUserQueue) {
  // Notes the label of the queue it is called on, at the moment of the call.
  struct LabelObserver : IMCoreObserver {
    void onCoreMessageArrived(const IMCoreMessagePtr&) override {
      label = plat::DispatchQueue::currentLabel();
    }
    std::string label;
  };
  auto labels = std::make_shared<LabelObserver>();
  core->addObserver(labels);
  core->post(IMCoreMessage::initWithType(IMCoreNotifyKickedOffline));
  // Waits for the delivery to finish before label is read, since it is written on another queue.
  settle();
  EXPECT_EQ(labels->label, "im.user.queue");
  EXPECT_EQ(observer->posted(IMCoreNotifyKickedOffline).size(), 1u);
}

TEST(SystemCoreMessageHandleTest, ReportsTheCoresConnectionEventsWithConnectedAsStillCatchingUp) {
  auto service = std::make_shared<FakeServiceManager>();
  SystemCoreMessageHandle handle({}, service);
  // Only status 1 is changed on the way through: 1, 2, 3 are reported as 4, 2, 3.
  for (std::int64_t status : {1, 2, 3}) {
    auto change = IMCoreMessage::initWithType(IMCoreNotifyConnectionStatusChange);
    change->content.set(kCN_CSC_STATUS, status);
    handle.onCoreMessageArrived(change);
  }
  // Message and read events are fed in between to show that they add no status and no forced
  // logout; the counts below come from the other events alone.
  for (std::int64_t type :
       {IMCoreNotifyConversationMessageArrived, IMCoreNotifyMarkRead, IMCoreNotifyMessageBatchArrived})
    handle.onCoreMessageArrived(IMCoreMessage::initWithType(type));
  handle.onCoreMessageArrived(IMCoreMessage::initWithType(IMCoreNotifyKickedOffline));
  EXPECT_EQ(service->statuses(), (std::vector<std::int64_t>{4, 2, 3}));
  EXPECT_EQ(service->forcedOffline(), 1);

  // Drops the test's reference to the dispatcher. No expectation follows the last call: getting
  // past it without a crash is the check.
  service.reset();
  handle.onCoreMessageArrived(
      IMCoreMessage::initWithType(IMCoreNotifyKickedOffline));  // dispatcher gone: nothing
}

}  // namespace
