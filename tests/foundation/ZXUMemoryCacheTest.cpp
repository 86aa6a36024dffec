/*
 * Tests an in-memory cache whose entries may carry an expiry date, with a clock moved by hand.
 * Values go in bare or wrapped in a ZXUCacheContent; the wrapper holds the object, an optional
 * address and an optional expiry. The tests look through cache() at the store beneath, because a
 * lookup by key can itself remove a stale entry and so hide what was there.
 */
#include <gtest/gtest.h>

#include <chrono>

#include "foundation/ZXUCacheContent.h"
#include "foundation/ZXUMemoryCache.h"
#include "platform/app/Application.h"
#include "platform/notify/NotificationCenter.h"
#include "support/ManualClockFixture.h"
#include "support/TempSandbox.h"

namespace {

using namespace std::chrono_literals;

class ZXUMemoryCacheTest : public ::testing::Test {
 protected:
  // Counted from the current time at the moment of the call, so later calls to time.advance bring
  // the returned date closer.
  plat::Date inSeconds(double seconds) const {
    return plat::Date{plat::Date::now().secondsSince1970 + seconds};
  }
  plat::Value content(plat::Value object, std::optional<plat::Date> expires) const {
    return ZXUCacheContent::cacheContentWithObject(std::move(object), std::nullopt, expires);
  }

  // Members are built in this order and destroyed in reverse, so sandbox and clock are in place
  // before the cache exists and outlast it.
  TempSandbox sandbox;
  ManualClockScope time;
  std::shared_ptr<ZXUMemoryCache> cache = ZXUMemoryCache::create("test");
};

TEST_F(ZXUMemoryCacheTest, ContentExpiresOnTheClock) {
  cache->setObject(content("fresh", inSeconds(3600)), "k");
  EXPECT_TRUE(cache->hasObjectForKey("k"));
  EXPECT_EQ(cache->objectForKey("k"), plat::Value("fresh"));

  time.advance(3599s);
  EXPECT_TRUE(cache->hasObjectForKey("k"));
  // 3599 s and 2 s make 3601, one second past the expiry. hasObjectForKey now says no but leaves
  // the entry where it is.
  time.advance(2s);
  EXPECT_FALSE(cache->hasObjectForKey("k"));
  EXPECT_EQ(cache->cache().count(), 1u);  // stale, not yet looked up
  EXPECT_TRUE(cache->objectForKey("k").isNull());
  EXPECT_EQ(cache->cache().count(), 0u);  // the lookup removed it
  EXPECT_TRUE(cache->objectForKey("k").isNull());
}

TEST_F(ZXUMemoryCacheTest, EntriesWithoutExpiry) {
  cache->setObject(content(42, std::nullopt), "content");
  cache->setObject(plat::Value("plain"), "plain");
  EXPECT_EQ(cache->objectForKey("content"), plat::Value(42));
  EXPECT_FALSE(cache->hasObjectForKey("content"));  // only a later expiry counts
  EXPECT_EQ(cache->objectForKey("plain"), plat::Value("plain"));
  time.advance(std::chrono::hours(24 * 365));
  EXPECT_EQ(cache->objectForKey("content"), plat::Value(42));
  EXPECT_TRUE(cache->objectForKey("missing").isNull());
}

TEST_F(ZXUMemoryCacheTest, HoldsAtMost200Entries) {
  // Runs from 0 to 200 inclusive, so 201 entries are offered and exactly one has to go.
  for (int i = 0; i <= 200; ++i)
    cache->setObject(content(i, std::nullopt), "key" + std::to_string(i));
  EXPECT_EQ(cache->cache().count(), 200u);
  EXPECT_TRUE(cache->objectForKey("key0").isNull());  // the least recently used went
  EXPECT_EQ(cache->objectForKey("key200"), plat::Value(200));
}

TEST_F(ZXUMemoryCacheTest, ExpiryFormsAndRemovalsReallyChangeTheCache) {
  // The error starts out filled, so finding it empty afterwards proves that the successful call
  // cleared it.
  plat::Error error("stale", 1);
  EXPECT_TRUE(cache->setObjectForKeyExpiresIn("a", "a", 60, &error));
  EXPECT_TRUE(error.empty());
  EXPECT_TRUE(cache->setObjectForKeyExpires("b", "b", inSeconds(600)));
  // A content keeps its object and address and takes the new expiry.
  EXPECT_TRUE(cache->setObjectForKeyExpiresIn(
      ZXUCacheContent::cacheContentWithObject("c", "http://x/c", inSeconds(1)), "c", 600));
  EXPECT_TRUE(cache->hasObjectForKey("a"));
  EXPECT_EQ(cache->objectForKey("c"), plat::Value("c"));
  EXPECT_EQ(cache->cache().objectForKey("c")->as<ZXUCacheContent>()->url(), "http://x/c");

  // At 61 s "a" (60 s) is over while "b" and "c" (600 s) live on. Had "c" kept the one second of
  // its own content, the count would be 1.
  time.advance(61s);
  EXPECT_TRUE(cache->removeExpiredObjectsWithError());
  EXPECT_EQ(cache->cache().count(), 2u);
  // Asks the store directly, since objectForKey would drop an expired "a" by itself and prove
  // nothing about the sweep.
  EXPECT_FALSE(cache->cache().objectForKey("a"));

  EXPECT_TRUE(cache->removeObjectForKey("b"));
  EXPECT_TRUE(cache->objectForKey("b").isNull());
  EXPECT_TRUE(cache->removeAllObjectsWithError());
  EXPECT_EQ(cache->cache().count(), 0u);
}

TEST_F(ZXUMemoryCacheTest, NamesQueueAndMemoryWarning) {
  const auto unnamed = ZXUMemoryCache::create("");
  EXPECT_EQ(unnamed->name(), "Default");
  EXPECT_EQ(ZXUMemoryCache::create()->name(), "Default");
  EXPECT_EQ(unnamed->ioQueue()->label(), "zxu.foundation.Default");
  EXPECT_EQ(unnamed->ioQueue(), unnamed->ioQueue());
  EXPECT_EQ(unnamed->cache().name(), "ZXUMemoryCache:zxu.foundation.Default");
  EXPECT_EQ(cache->cache().countLimit(), 200u);

  // Going to the background must leave the entry alone; the memory warning is what empties the
  // cache.
  cache->setObject("x", "k");
  plat::NotificationCenter::defaultCenter()->post(plat::Application::kDidEnterBackgroundNotification);
  EXPECT_EQ(cache->cache().count(), 1u);
  plat::NotificationCenter::defaultCenter()->post(plat::Application::kDidReceiveMemoryWarningNotification);
  EXPECT_EQ(cache->cache().count(), 0u);

  // A cache that is gone no longer listens.
  const auto observers = plat::NotificationCenter::defaultCenter()->observerCount();
  // The drop of 3 is what one cache had registered. It is measured as a difference because
  // "unnamed" is still alive and keeps its own observers.
  cache.reset();
  EXPECT_EQ(plat::NotificationCenter::defaultCenter()->observerCount(), observers - 3);
}

}  // namespace
