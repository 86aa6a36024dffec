// The one least-recently-used cache every cache of the app holds its entries in.
#include "platform/base/CostCache.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/base/MemoryCache.h"

namespace {

TEST(CostCache, TheLeastRecentlyUsedGoPastTheBoundAndNothingLargerThanItIsKept) {
  plat::CostCache<std::string, int> cache(10);
  EXPECT_TRUE(cache.put("a", 1, 4));
  EXPECT_TRUE(cache.put("b", 2, 4));
  ASSERT_NE(cache.find("a"), nullptr);  // read: now the most recent
  EXPECT_TRUE(cache.put("c", 3, 4));    // 12 > 10: "b" goes
  EXPECT_FALSE(cache.contains("b"));
  EXPECT_EQ(*cache.find("a"), 1);
  EXPECT_EQ(cache.totalCost(), 8u);

  // A replaced entry costs what it costs now; one larger than the bound drops the old one too.
  EXPECT_TRUE(cache.put("a", 10, 2));
  EXPECT_EQ(cache.totalCost(), 6u);
  EXPECT_FALSE(cache.put("a", 11, 11));
  EXPECT_FALSE(cache.contains("a"));
  EXPECT_EQ(cache.totalCost(), 4u);

  // A smaller bound evicts at once; a bound of 0 holds nothing.
  cache.put("d", 4, 5);
  cache.setCapacity(5);
  EXPECT_EQ(cache.size(), 1u);
  EXPECT_TRUE(cache.contains("d"));
  EXPECT_EQ(cache.eraseIf([](const std::string&, int value) { return value == 4; }), 1u);
  EXPECT_EQ(cache.totalCost(), 0u);
  cache.setCapacity(0);
  EXPECT_FALSE(cache.put("e", 5, 1));
  EXPECT_TRUE(cache.empty());
}

TEST(CostCache, AMemoryCacheWithoutALimitStillHasOne) {
  plat::MemoryCache cache("unbounded?");
  cache.setCountLimit(0);
  EXPECT_EQ(cache.countLimit(), plat::MemoryCache::kDefaultCountLimit);
  for (std::size_t i = 0; i <= plat::MemoryCache::kDefaultCountLimit; ++i)
    cache.setObject(std::to_string(i), plat::Value(static_cast<long long>(i)));
  EXPECT_EQ(cache.count(), plat::MemoryCache::kDefaultCountLimit);
  EXPECT_FALSE(cache.objectForKey("0"));
}

}  // namespace
