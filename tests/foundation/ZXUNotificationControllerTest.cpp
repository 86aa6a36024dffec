/*
 * Checks how an object observes notifications through a controller that it owns. An observation
 * names either a selector, which is looked up in the owner's table, or a block, which runs on the
 * main queue or on a queue given with it. The owner keeps the controller alive, and the
 * registrations in the notification center end with the controller. Blocks may run after post()
 * has returned, so the tests run the loop or wait before they count calls.
 */
#include "foundation/ZXUNotificationController.h"

#include <gtest/gtest.h>

#include <future>
#include <thread>

#include "platform/base/SelectorTable.h"
#include "platform/dispatch/RunLoop.h"
#include "support/RunMainUntil.h"
#include "support/TempSandbox.h"

namespace {

constexpr const char* kEdited = "TabBarItemHadEdited";

// An owner with two selectors that records what it was called with.
class Owner : public plat::Object, public ZXUNotificationObserving {
 public:
  // Ties selector names to the private methods below; this is how a string such as "edited:"
  // reaches a method. The table is built on the first call and then shared by all owners. A name
  // that is not listed, like "missing:", leads to no call.
  static const plat::SelectorTable& classSelectors() {
    static const auto table = plat::SelectorTable::of<Owner>(nullptr, {
                                                                          {"edited:", &Owner::edited},
                                                                          {"other:", &Owner::other},
                                                                      });
    return table;
  }
  // Makes the table reachable from code that knows the owner only as a plat::Object.
  const plat::SelectorTable* selectorTable() const override { return &classSelectors(); }

  std::vector<std::string> calls;
  plat::Value lastNotification;

 private:
  // The notification arrives as a value read by key, here "name" and later "userInfo", unlike in
  // blocks, which get a plat::Notification. The first argument is not used.
  plat::Value edited(const plat::Value&, const plat::Value& notification) {
    calls.push_back("edited:" + notification["name"].stringValue());
    lastNotification = notification;
    return {};
  }
  plat::Value other(const plat::Value&, const plat::Value& notification) {
    calls.push_back("other:" + notification["name"].stringValue());
    return {};
  }
};

class ZXUNotificationControllerTest : public TempSandboxTest {
 protected:
  std::shared_ptr<plat::NotificationCenter> center() { return plat::NotificationCenter::defaultCenter(); }
};

TEST_F(ZXUNotificationControllerTest, SelectorObservationCallsTheOwnerUntilItIsGone) {
  auto owner = std::make_shared<Owner>();
  auto controller = owner->notificationController();
  // Asking twice must give the same controller; a new one each time would lose track of the
  // observations made before.
  EXPECT_EQ(controller, owner->notificationController());
  controller->observeNotification(kEdited, {}, "edited:");
  center()->post(kEdited, {}, plat::Value::dictionary({{"tab", 2}}));
  EXPECT_EQ(owner->calls, (std::vector<std::string>{"edited:TabBarItemHadEdited"}));
  EXPECT_EQ(owner->lastNotification["userInfo"]["tab"], plat::Value(2));

  // The test's own strong reference has to go first, otherwise it would keep the controller alive
  // beyond the owner. With that gone, an expired weak pointer shows that the owner was the last to
  // hold it.
  std::weak_ptr<ZXUNotificationController> weakController = controller;
  controller.reset();
  owner.reset();
  EXPECT_TRUE(weakController.expired());
  // Nobody called unobserve, so the registration must have been ended by the controller going
  // away.
  EXPECT_EQ(center()->observerCount(), 0u);
  center()->post(kEdited);  // nothing left to call
}

TEST_F(ZXUNotificationControllerTest, OwnerWithoutTheSelectorIsSkipped) {
  auto owner = std::make_shared<Owner>();
  owner->notificationController()->observeNotification(kEdited, {}, "missing:");
  center()->post(kEdited);
  EXPECT_TRUE(owner->calls.empty());
}

TEST_F(ZXUNotificationControllerTest, ASecondObservationOfANameReplacesTheFirst) {
  auto owner = std::make_shared<Owner>();
  auto controller = owner->notificationController();
  controller->observeNotification(kEdited, {}, "edited:");
  controller->observeNotification(kEdited, {}, "other:");
  center()->post(kEdited);
  EXPECT_EQ(owner->calls, (std::vector<std::string>{"other:TabBarItemHadEdited"}));
  // The first entry is replaced, not joined by a second; with two, a single post would have called
  // both methods.
  ASSERT_EQ(controller->selectorInfos().size(), 1u);
  EXPECT_EQ(controller->selectorInfos()[0].selector, "other:");

  controller->unobserveNotification(kEdited);
  EXPECT_TRUE(controller->selectorInfos().empty());
  // Posted while nothing observes the name, so it must leave no trace. The list below holds just
  // the call from before the unobserve and the one after observing again.
  center()->post(kEdited);
  controller->observeNotification(kEdited, {}, "edited:");
  center()->post(kEdited);
  EXPECT_EQ(owner->calls,
            (std::vector<std::string>{"other:TabBarItemHadEdited", "edited:TabBarItemHadEdited"}));
}

TEST_F(ZXUNotificationControllerTest, BlockObservationsRunOnTheMainQueueForTheirSenderOnly) {
  auto owner = std::make_shared<Owner>();
  auto sender = std::make_shared<Owner>();
  auto stranger = std::make_shared<Owner>();
  std::vector<std::string> seen;
  bool onMain = false;
  // The block refers to locals of this test, so it must have run before they go out of scope; the
  // loop is drained below for that reason.
  owner->notificationController()->observeNotification("keyboard", plat::Value(sender),
                                                       [&](const plat::Notification& n) {
                                                         onMain = plat::isMainThread();
                                                         seen.push_back(n.userInfo["from"].stringValue());
                                                       });
  // Posting from another thread makes the onMain check mean something, since the block has to be
  // carried over to the main thread. Joining first makes sure both posts are done before the loop
  // is drained, so the stranger's would be seen if it were let through.
  std::thread([&] {
    center()->post("keyboard", plat::Value(stranger), plat::Value::dictionary({{"from", "stranger"}}));
    center()->post("keyboard", plat::Value(sender), plat::Value::dictionary({{"from", "sender"}}));
  }).join();
  plat::RunLoop::runUntilIdle();
  EXPECT_EQ(seen, (std::vector<std::string>{"sender"}));
  EXPECT_TRUE(onMain);
}

TEST_F(ZXUNotificationControllerTest, BlockObservationOnItsOwnQueue) {
  auto owner = std::make_shared<Owner>();
  auto queue = plat::DispatchQueue::serial("test.notes");
  // A promise can be set only once, so the block must run exactly once; "n" is posted a single
  // time.
  std::promise<std::string> label;
  owner->notificationController()->observeNotification(
      "n", {}, [&](const plat::Notification&) { label.set_value(plat::DispatchQueue::currentLabel()); },
      queue);
  center()->post("n");
  auto answer = label.get_future();
  // A wait of zero seconds only asks whether the answer is there, so the condition never blocks,
  // and get() is called once a result is certain.
  ASSERT_TRUE(support::runMainUntil(support::Pump::None, [&] {
    return answer.wait_for(std::chrono::seconds(0)) == std::future_status::ready;
  }));
  EXPECT_EQ(answer.get(), "test.notes");
}

TEST_F(ZXUNotificationControllerTest, UnobservingMatchesTheSender) {
  auto owner = std::make_shared<Owner>();
  auto sender = std::make_shared<Owner>();
  auto controller = owner->notificationController();
  // Selector calls are read from the owner's list and block calls are counted directly, so the two
  // kinds can be told apart.
  int selectorCalls = 0, blockCalls = 0;
  controller->observeNotification("s", plat::Value(sender), "edited:");
  controller->observeNotification("b", plat::Value(sender), [&](const plat::Notification&) { ++blockCalls; });

  // Without a sender: the selector observation of the name ends, a block limited to a sender stays.
  controller->unobserveNotification("s");
  controller->unobserveNotification("b");
  // Both posts carry the sender, so either observation would match if it were still in place. Only
  // the block's is, hence 0 and 1.
  center()->post("s", plat::Value(sender));
  center()->post("b", plat::Value(sender));
  plat::RunLoop::runUntilIdle();
  selectorCalls = static_cast<int>(owner->calls.size());
  EXPECT_EQ(selectorCalls, 0);
  EXPECT_EQ(blockCalls, 1);

  // Naming the sender this time ends the block observation, and the count stays at 1 after another
  // matching post.
  controller->unobserveNotification("b", plat::Value(sender));
  center()->post("b", plat::Value(sender));
  plat::RunLoop::runUntilIdle();
  EXPECT_EQ(blockCalls, 1);
  EXPECT_TRUE(controller->blockInfos().empty());
}

TEST_F(ZXUNotificationControllerTest, UnobserveAllEndsEverything) {
  auto owner = std::make_shared<Owner>();
  auto controller = owner->notificationController();
  controller->unobserveAll();  // nothing observed yet: nothing happens
  int blockCalls = 0;
  controller->observeNotification(kEdited, {}, "edited:");
  controller->observeNotification("b", {}, [&](const plat::Notification&) { ++blockCalls; });
  // Each observation, by selector or by block, takes one registration in the center.
  EXPECT_EQ(center()->observerCount(), 2u);
  controller->unobserveAll();
  center()->post(kEdited);
  center()->post("b");
  // The loop is drained before counting, so a block that had been queued in spite of unobserveAll
  // would still show up.
  plat::RunLoop::runUntilIdle();
  EXPECT_TRUE(owner->calls.empty());
  EXPECT_EQ(blockCalls, 0);
  EXPECT_EQ(center()->observerCount(), 0u);
}

}  // namespace
