// The shared URL cache holds a bounded number of bytes and never what a server said not to store.
#include "platform/net/URLCache.h"

#include <gtest/gtest.h>

namespace {

// Builds a 200 answer with a body of the given size; without a cache rule the header is left out
// altogether.
plat::CachedURLResponse response(std::size_t bodyBytes, const std::string& cacheControl = "") {
  plat::CachedURLResponse cached;
  cached.response.statusCode = 200;
  if (!cacheControl.empty()) cached.response.headers["Cache-Control"] = cacheControl;
  cached.data.assign(bodyBytes, 0x5a);
  return cached;
}

// The address serves only as a key: these tests store and look up but load nothing.
plat::URLRequest at(const std::string& name) {
  return plat::URLRequest("http://127.0.0.1/" + name);
}

TEST(URLCacheTest, AtCapacityTheLeastRecentlyUsedGoFirst) {
  plat::URLCache cache;
  // Three bodies of 1000 bytes fit, with 500 left for what an entry costs beside its body. A
  // fourth does not, and `b` goes because `a` was read again.
  cache.setMemoryCapacity(3500);
  for (const char* name : {"a", "b", "c"})
    cache.storeCachedResponse(response(1000), at(name));
  ASSERT_TRUE(cache.cachedResponseForRequest(at("a")));  // read: now the most recent
  cache.storeCachedResponse(response(1000), at("d"));
  EXPECT_TRUE(cache.cachedResponseForRequest(at("a")));
  EXPECT_FALSE(cache.cachedResponseForRequest(at("b")));
  EXPECT_TRUE(cache.cachedResponseForRequest(at("c")));
  EXPECT_TRUE(cache.cachedResponseForRequest(at("d")));
  EXPECT_LE(cache.currentMemoryUsage(), 3500u);

  // Storing again replaces, counted once; an entry past the whole capacity is not kept.
  cache.storeCachedResponse(response(1200), at("d"));
  EXPECT_LE(cache.currentMemoryUsage(), 3500u);
  cache.storeCachedResponse(response(4000), at("huge"));
  EXPECT_FALSE(cache.cachedResponseForRequest(at("huge")));
  EXPECT_TRUE(cache.cachedResponseForRequest(at("d")));

  // Lowering the capacity evicts at once. `d`, with 1200 bytes and read last, fits within 1500;
  // the older entries have to go.
  cache.setMemoryCapacity(1500);
  EXPECT_LE(cache.currentMemoryUsage(), 1500u);
  EXPECT_TRUE(cache.cachedResponseForRequest(at("d")));
  EXPECT_FALSE(cache.cachedResponseForRequest(at("c")));
}

TEST(URLCacheTest, NoStoreIsNeverKeptAndDropsWhatWasKept) {
  plat::URLCache cache;
  cache.storeCachedResponse(response(10, "max-age=60"), at("face"));
  ASSERT_TRUE(cache.cachedResponseForRequest(at("face")));
  // The directive must be found in any letter case and anywhere in the list. The first round also
  // drops the answer stored above.
  for (const char* control : {"no-store", "private, No-Store", "max-age=60,no-store"}) {
    cache.storeCachedResponse(response(10, control), at("face"));
    EXPECT_FALSE(cache.cachedResponseForRequest(at("face"))) << control;
  }
  plat::URLRequest asked = at("face");
  // Here the answer allows storing and the request forbids it, which is enough to keep it out.
  asked.setValue("no-store", "Cache-Control");
  cache.storeCachedResponse(response(10), asked);
  EXPECT_FALSE(cache.cachedResponseForRequest(at("face")));
  EXPECT_EQ(cache.currentMemoryUsage(), 0u);
}

}  // namespace
