/*
 * Drives a ZXUCacheManager through its synchronous and asynchronous calls and checks which level
 * answers, in what order completions arrive and on which queue. The asynchronous tests queue calls
 * whose callbacks, mostly made by record(), append to completed; time.settle() then lets the
 * queued work finish before anything is compared. Synchronous results can be checked at once.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

#include "foundation/ZXUCacheContent.h"
#include "foundation/ZXUCacheManager.h"
#include "foundation/ZXUSandbox.h"
#include "platform/dispatch/DispatchQueue.h"
#include "support/ManualClockFixture.h"
#include "support/TempSandbox.h"

namespace {

using namespace std::chrono_literals;

// What one completion received, together with the thread it ran on, which can only be found out
// inside the callback itself.
struct Completed {
  std::string key;
  plat::Value object;
  ZXUCacheType type = ZXUCacheType::None;
  plat::Error error;
  bool onMainThread = false;
};

class ZXUCacheManagerTest : public ::testing::Test {
 protected:
  // Members are built before this body runs, so manager already exists when the shared sandbox is
  // reset.
  ZXUCacheManagerTest() { ZXUSandbox::resetShared(); }
  ~ZXUCacheManagerTest() override {
    // Completions made by record() hold a bare pointer to this fixture, so queued work must finish
    // while completed still exists. The shared objects are dropped only after that, so that no
    // test hands its own to the next.
    time.settle();
    ZXUCacheManager::resetSharedInstance();
    ZXUSandbox::resetShared();
  }

  ZXUCacheManager::ObjectCompletion record() {
    // One callback type serves lookups, writes and removals, so completed shows the order of mixed
    // calls. It is appended to without a lock, which relies on completions running one at a time
    // on the main queue.
    return [this](ZXUCacheManager&, const std::string& key, const plat::Value& object, ZXUCacheType type,
                  const plat::Error& error) {
      completed.push_back({key, object, type, error, plat::isMainThread()});
    };
  }
  // Wraps an object with no URL; without a date the content has no expiry.
  static plat::Value content(plat::Value object, std::optional<plat::Date> expires = std::nullopt) {
    return ZXUCacheContent::cacheContentWithObject(std::move(object), std::nullopt, expires);
  }

  TempSandbox sandbox;
  ManualClockScope time;
  std::shared_ptr<ZXUCacheManager> manager = ZXUCacheManager::create("test");
  std::vector<Completed> completed;
};

TEST_F(ZXUCacheManagerTest, LevelsAndFolders) {
  // The name given to create() reaches the memory level, while the local level uses the sandbox's
  // cache folder itself and not a subfolder per name.
  EXPECT_EQ(manager->memoryCache()->name(), "test");
  EXPECT_EQ(manager->localCache()->className(), "ZXUFileCache");
  EXPECT_EQ(manager->localCache()->diskCachePath(), ZXUSandbox::sharedInstance()->libCachePath());
  EXPECT_EQ(manager->asyncOperationQueue()->label(), "zxu.foundation.ZXUCacheManager.Operation");
  EXPECT_EQ(manager->completionQueue(), plat::DispatchQueue::main());
  manager->setMaxCacheAge(86400);
  EXPECT_EQ(manager->maxCacheAge(), 86400);

  // Without a path, the folder is derived from the name below the sandbox's cache folder; a path
  // given by the caller is used as it stands.
  const auto local = ZXULocalCache::create("x", std::nullopt);
  EXPECT_EQ(local->diskCachePath(),
            ZXUSandbox::sharedInstance()->libCachePath() + "/zxu.foundation.LocalCache.x");
  EXPECT_EQ(ZXULocalCache::create("x", "/tmp/own")->diskCachePath(), "/tmp/own");
  // A missing path is ignored and a repeated one is dropped, so four calls leave two paths in the
  // order they were first added.
  local->addReadOnlyCachePath("/a");
  local->addReadOnlyCachePath(std::nullopt);
  local->addReadOnlyCachePath("/b");
  local->addReadOnlyCachePath("/a");
  EXPECT_EQ(local->customPaths(), (std::vector<std::string>{"/a", "/b"}));

  const auto shared = ZXUCacheManager::sharedInstance();
  EXPECT_EQ(shared, ZXUCacheManager::sharedInstance());
  EXPECT_EQ(shared->memoryCache()->name(), "Default");
  ZXUCacheManager::resetSharedInstance();
  EXPECT_NE(shared, ZXUCacheManager::sharedInstance());
}

TEST_F(ZXUCacheManagerTest, SynchronousOptionsChooseTheLevels) {
  // The write answers true although no later lookup finds the key. The true result therefore does
  // not tell whether the object can be read back.
  EXPECT_TRUE(manager->setObject(content("local only", plat::Date{4e9}), "k", ZXUCacheOptionLocal));
  EXPECT_TRUE(manager->memoryCache()->objectForKey("k").isNull());
  EXPECT_FALSE(manager->hasObjectForKey("k"));

  // The expiry lies far ahead of the test's clock, so the object cannot go stale during the test.
  EXPECT_TRUE(manager->setObject(content("memory", plat::Date{4e9}), "k", ZXUCacheOptionMemory));
  EXPECT_TRUE(manager->hasObjectForKey("k"));
  EXPECT_FALSE(manager->hasObjectForKey("k", ZXUCacheOptionLocal));
  // Options of 0 choose no level, so even a key held in memory is not found.
  EXPECT_FALSE(manager->hasObjectForKey("k", 0));
  EXPECT_EQ(manager->objectForKey("k"), plat::Value("memory"));
  EXPECT_TRUE(manager->objectForKey("k", ZXUCacheOptionLocal).isNull());

  // Every write, removal and trim answers true, whatever the local level said.
  EXPECT_TRUE(manager->setObject(content("both"), "j"));
  EXPECT_TRUE(manager->trimToDate(plat::Date::now()));
  // Removing from the local level must leave the memory copy alone; the removal with default
  // options below does reach it.
  EXPECT_TRUE(manager->removeObjectForKey("k", ZXUCacheOptionLocal));
  EXPECT_EQ(manager->objectForKey("k"), plat::Value("memory"));
  EXPECT_TRUE(manager->removeObjectForKey("k"));
  EXPECT_TRUE(manager->objectForKey("k").isNull());
  EXPECT_TRUE(manager->removeAllObjectsWithError());
  EXPECT_TRUE(manager->objectForKey("j").isNull());
}

TEST_F(ZXUCacheManagerTest, AsynchronousLookupsCompleteOnTheMainQueue) {
  // Expires at the present moment, so advancing the clock by one second makes it stale while
  // "kept", which has no expiry, stays valid.
  EXPECT_TRUE(manager->setObject(content("v", plat::Date::now()), "soon stale", ZXUCacheOptionMemory));
  EXPECT_TRUE(manager->setObject(content("w"), "kept", ZXUCacheOptionMemory));
  time.advance(1s);
  manager->objectForKey("missing", record());
  manager->objectForKey("kept", record());
  manager->objectForKey("soon stale", record());
  EXPECT_TRUE(completed.empty());  // never on the caller's thread
  time.settle();

  ASSERT_EQ(completed.size(), 3u);
  for (const auto& c : completed)
    EXPECT_TRUE(c.onMainThread) << c.key;
  // Completions arrive in the order of the lookups, so the index tells which call each belongs to.
  EXPECT_EQ(completed[0].key, "missing");
  EXPECT_TRUE(completed[0].object.isNull());
  EXPECT_EQ(completed[0].type, ZXUCacheType::None);
  EXPECT_EQ(completed[0].error.domain, "zxu.foundation.cachemanager");
  EXPECT_EQ(completed[0].error.code, -1011);
  EXPECT_EQ(completed[0].error.localizedDescription(), "query object failed(not found)");
  EXPECT_EQ(completed[1].object, plat::Value("w"));
  EXPECT_EQ(completed[1].type, ZXUCacheType::Memory);
  EXPECT_TRUE(completed[1].error.empty());
  EXPECT_EQ(completed[2].error.code, -1011);  // expired counts as missing
}

TEST_F(ZXUCacheManagerTest, AsynchronousWritesRunInOrderOnTheChosenLevels) {
  // The calls are queued without waiting in between. Each lookup must see the writes and removals
  // queued before it: "b" is found at index 3, removed at 4 and missing at 5.
  manager->setObject(content("local"), "a", ZXUCacheOptionLocal, record());
  manager->setObject(content("memory"), "b", ZXUCacheOptionMemory, record());
  manager->objectForKey("a", record());
  manager->objectForKey("b", record());
  manager->removeObjectForKey("b", record());
  manager->objectForKey("b", record());
  time.settle();
  ASSERT_EQ(completed.size(), 6u);
  // A write has no level to report, so its type is None even when it succeeds.
  EXPECT_EQ(completed[0].type, ZXUCacheType::None);
  EXPECT_TRUE(completed[0].error.empty());
  EXPECT_EQ(completed[2].error.code, -1011);  // "a" went to the local level only
  EXPECT_EQ(completed[3].type, ZXUCacheType::Memory);
  EXPECT_TRUE(completed[4].object.isNull());
  EXPECT_EQ(completed[5].error.code, -1011);

  // Counts the trim and the removal together; 2 means that each completion ran once.
  int trims = 0;
  EXPECT_TRUE(manager->setObject(content("x"), "c", nullptr));
  manager->trimToDate(plat::Date::now(), [&](ZXUCacheManager&, const plat::Error& error) {
    EXPECT_TRUE(error.empty());
    ++trims;
  });
  manager->removeAllObjectsWithOptions(ZXUCacheOptionMemory, [&](ZXUCacheManager& m, const plat::Error&) {
    EXPECT_EQ(&m, manager.get());
    ++trims;
  });
  time.settle();
  EXPECT_EQ(trims, 2);
  EXPECT_TRUE(manager->objectForKey("c").isNull());
}

TEST_F(ZXUCacheManagerTest, CompletionsGoToTheQueueSet) {
  const auto queue = plat::DispatchQueue::serial("cache.completions");
  manager->setCompletionQueue(queue);
  // Filled in on the other queue and captured by reference, so settle() must come before both the
  // comparison and the end of this scope.
  std::string label;
  manager->objectForKey("missing", [&](ZXUCacheManager&, const std::string&, const plat::Value&, ZXUCacheType,
                                       const plat::Error&) { label = plat::DispatchQueue::currentLabel(); });
  time.settle();
  EXPECT_EQ(label, "cache.completions");
}

}  // namespace
