/*
 * Registers handlers on a notification center, posts to it and compares which handlers ran, in
 * what order and where. An observation ends through its token, through its owner, or when the
 * owner is destroyed. Handlers given no queue have run by the time post() returns, so most tests
 * check their counters straight away, while the one with a queue has to wait for its result.
 */
#include "platform/notify/NotificationCenter.h"

#include <gtest/gtest.h>

#include <atomic>
#include <future>
#include <string>
#include <thread>
#include <vector>

#include "support/RunMainUntil.h"

using plat::Notification;
using plat::NotificationCenter;
using plat::Value;

namespace {

struct Owner {
  virtual ~Owner() = default;
};
// Comes first among the bases and has a size of its own, which pushes the Owner part of TwoBases
// away from the start of the object.
struct OtherBase {
  virtual ~OtherBase() = default;
  int padding = 0;
};
// An owner whose second base sits at another address than the whole object.
struct TwoBases : OtherBase, Owner {};

}  // namespace

TEST(NotificationCenter, DeliversByNameWithObjectAndUserInfo) {
  NotificationCenter center;
  std::vector<std::string> seen;
  center.addObserver("a", [&](const Notification& n) {
    seen.push_back("a:" + n.object.stringValue() + ":" + n.userInfo["k"].stringValue());
  });
  center.addObserver("b", [&](const Notification&) { seen.push_back("b"); });
  // An empty name observes every name, so this handler sees both "a" and "c", after the handlers
  // registered before it.
  center.addObserver("", [&](const Notification& n) { seen.push_back("any:" + n.name); });
  center.post("a", "sender", Value::dictionary({{"k", 7}}));
  center.post("c");
  EXPECT_EQ(seen, (std::vector<std::string>{"a:sender:7", "any:a", "any:c"}));
}

TEST(NotificationCenter, TokensAndOwnersEndObservations) {
  NotificationCenter center;
  int byToken = 0, byOwner = 0, otherName = 0, gone = 0;
  const auto token = center.addObserver("n", [&](const Notification&) { ++byToken; });
  auto owner = std::make_shared<Owner>();
  center.addObserver(owner, "n", [&](const Notification&) { ++byOwner; });
  center.addObserver(owner, "m", [&](const Notification&) { ++otherName; });
  {
    // The center must not keep the owner alive: it dies at the end of this block, before the first
    // post, and its handler is never called.
    auto shortLived = std::make_shared<Owner>();
    center.addObserver(shortLived, "n", [&](const Notification&) { ++gone; });
  }
  center.post("n");
  center.removeObserver(token);
  // Ends only the owner's "n" observation. The later post of "m" still raises otherName to 1, and
  // only removal without a name ends that one too.
  center.removeObserver(owner.get(), "n");
  center.post("n");
  center.post("m");
  center.removeObserver(owner);
  center.post("m");
  EXPECT_EQ(byToken, 1);
  EXPECT_EQ(byOwner, 1);
  EXPECT_EQ(otherName, 1);
  EXPECT_EQ(gone, 0);
  // Zero also covers the observation of the destroyed owner, which nobody removed explicitly.
  EXPECT_EQ(center.observerCount(), 0u);
}

TEST(NotificationCenter, AnOwnerSeenThroughAnotherBaseIsTheSameOwner) {
  NotificationCenter center;
  int calls = 0;
  auto owner = std::make_shared<TwoBases>();
  center.addObserver(owner, "n", [&](const Notification&) { ++calls; });
  const Owner* asOwner = owner.get();
  // Makes sure the two addresses really differ. If they were equal, the removal below would
  // succeed even with a plain pointer comparison and prove nothing.
  ASSERT_NE(static_cast<const void*>(asOwner), static_cast<const void*>(owner.get()));
  center.removeObserver(asOwner);
  center.post("n");
  EXPECT_EQ(calls, 0);
}

TEST(NotificationCenter, ObserversMayChangeObservationsWhileCalled) {
  NotificationCenter center;
  std::vector<std::string> seen;
  // Declared ahead of the first handler, which captures it by reference, and filled in before the
  // first post runs that handler.
  NotificationCenter::Token second;
  const auto first = center.addObserver("n", [&](const Notification&) {
    seen.push_back("first");
    center.removeObserver(second);  // removed before its call was due: not called
    // An observer added during a post is not called for that same post: the first post records
    // only "first", the second only "added".
    center.addObserver("n", [&](const Notification&) { seen.push_back("added"); });
  });
  second = center.addObserver("n", [&](const Notification&) { seen.push_back("second"); });
  center.post("n");
  EXPECT_EQ(seen, std::vector<std::string>{"first"});
  center.removeObserver(first);
  center.post("n");
  EXPECT_EQ(seen, (std::vector<std::string>{"first", "added"}));
}

TEST(NotificationCenter, DeliversOnTheObserversQueueWhenGiven) {
  NotificationCenter center;
  auto queue = plat::DispatchQueue::serial("test.notify");
  // A promise accepts one value only, so a second delivery would throw in the handler.
  std::promise<std::string> label;
  center.addObserver(
      "n", [&](const Notification&) { label.set_value(plat::DispatchQueue::currentLabel()); }, queue);
  center.post("n");
  auto answer = label.get_future();
  ASSERT_TRUE(support::runMainUntil(support::Pump::None, [&] {
    return answer.wait_for(std::chrono::seconds(0)) == std::future_status::ready;
  }));
  EXPECT_EQ(answer.get(), "test.notify");
}

TEST(NotificationCenter, DefaultCenterCanStartFresh) {
  int calls = 0;
  NotificationCenter::defaultCenter()->addObserver("n", [&](const Notification&) { ++calls; });
  // The observer holds a reference to the local counter, so it must not outlive this test in the
  // shared center. The center is fetched again afterwards because the reset replaces it.
  NotificationCenter::resetDefaultCenter();
  NotificationCenter::defaultCenter()->post("n");
  EXPECT_EQ(calls, 0);
}

TEST(NotificationCenter, PostsFromManyThreadsReachEveryObserver) {
  NotificationCenter center;
  // Atomic because handlers without a queue can run on several posting threads at once.
  std::atomic<int> calls{0};
  for (int i = 0; i < 4; ++i)
    center.addObserver("n", [&](const Notification&) { ++calls; });
  std::vector<std::thread> posters;
  for (int t = 0; t < 4; ++t) {
    posters.emplace_back([&] {
      for (int i = 0; i < 100; ++i)
        center.post("n");
    });
  }
  for (auto& p : posters)
    p.join();
  // 4 observers times 4 threads times 100 posts gives 1600 calls. Joining the posters is enough,
  // with no further wait, because each post delivers before it returns.
  EXPECT_EQ(calls.load(), 4 * 4 * 100);
}
