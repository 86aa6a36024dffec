// The cache store's details, change notices, deletion by API and the 30-day clean-up.
#include <map>

#include "datalayer/db/CacheStoreFixture.h"

namespace {

using plat::Value;
using namespace std::chrono_literals;

using CacheStoreDetailTest = CacheStoreTest;

TEST_F(CacheStoreDetailTest, ADetailIsReplacedByTheNextAnswerAndExpires) {
  EXPECT_FALSE(store->existDetailRequest("r1"));
  EXPECT_TRUE(store->detailRequestExpired("r1"));
  // 2^53 + 1 is the first whole number a double cannot hold; a tick that passed through one would
  // come back as 2^53.
  const std::int64_t bigTick = (std::int64_t{1} << 53) + 1;
  ASSERT_TRUE(store->updateDetailCache("r1", api, 7, R"({"id": 7, "v": 1})", 60, 5));
  // The same request key writes over its row, so one row remains and it carries the new data,
  // lifetime and tick.
  ASSERT_TRUE(store->updateDetailCache("r1", api, 7, R"({"id": 7, "v": 2})", 120, bigTick));
  EXPECT_EQ(count("select count(*) from cp_detail_cache"), 1);
  EXPECT_EQ(store->detailCacheForRequest("r1"), R"({"id": 7, "v": 2})");
  EXPECT_EQ(store->tickForDetailRequest("r1"), std::to_string(bigTick));
  EXPECT_FALSE(store->detailRequestExpired("r1"));
  time.advance(120s);
  // The second write gave 120 seconds and exactly 120 have passed: an expiry equal to now counts
  // as expired.
  EXPECT_TRUE(store->detailRequestExpired("r1"));
  // The new lifetime runs from the present moment, not from the time of the write, so 10 seconds
  // make the detail valid again.
  store->updateExpireForDetailRequest(10, "r1");
  EXPECT_FALSE(store->detailRequestExpired("r1"));
  // This expires the details of the whole API without deleting them, which is why r1 still exists
  // afterwards.
  store->setExpireForApi(api);
  EXPECT_TRUE(store->detailRequestExpired("r1"));
  EXPECT_TRUE(store->existDetailRequest("r1"));
}

TEST_F(CacheStoreDetailTest, DetailsAreFoundByApiAndKey) {
  // 2^40 + 3 does not fit 32 bits; cut to that size it would become 3.
  const std::int64_t key = (std::int64_t{1} << 40) + 3;
  EXPECT_TRUE(store->updateDetailCache("r1", api, key, "mine", 60, 0));
  EXPECT_TRUE(store->updateDetailCache("r2", VXRApi("forum", "boards"), key, "other api", 60, 0));
  EXPECT_EQ(store->detailCache(key, api), "mine");
  EXPECT_EQ(store->detailCache(key, VXRApi("forum", "boards")), "other api");
  EXPECT_FALSE(store->detailCache(key + 1, api));
  // Without a request key, the API and the detail's key find the row.
  EXPECT_EQ(store->detailCacheField("data", std::nullopt, api, key), "mine");
  EXPECT_EQ(store->detailCacheField("data", std::string("r2"), api, key), "other api")
      << "the request key wins";
  // A column name cannot be bound as an argument, so it has to pass as a plain identifier before
  // it enters the statement.
  EXPECT_FALSE(store->detailCacheField("data; drop table cp_inform", "r1")) << "refused column name";

  VXRCacheProxyDb otherEntity(5);
  EXPECT_FALSE(otherEntity.detailCache(key, api));
}

TEST_F(CacheStoreDetailTest, MembersSeeOnlyTheirOwnDetailsAndSharedOnes) {
  signIn("1001");
  EXPECT_TRUE(store->updateDetailCache("r1", api, 1, "ann's profile", 60, 0));
  signIn("1002");
  EXPECT_FALSE(store->existDetailRequest("r1"));
  EXPECT_FALSE(store->detailCacheForRequest("r1"));
  EXPECT_FALSE(store->detailCache(1, api));
  EXPECT_TRUE(store->detailRequestExpired("r1"));
  // The second member stores a detail under the same request key that the first one used.
  EXPECT_TRUE(store->updateDetailCache("r1", api, 1, "bob's profile", 60, 0));
  EXPECT_EQ(store->detailCacheForRequest("r1"), "bob's profile");

  signOut();
  // A detail written while nobody is signed in belongs to no member and is visible to all of them.
  EXPECT_TRUE(store->updateDetailCache("r3", api, 3, "public", 60, 0));
  signIn("1001");
  // A request key holds one detail, whoever owns it. The write by 1002 replaced that of 1001, who
  // now finds nothing rather than the other member's data.
  EXPECT_FALSE(store->detailCacheForRequest("r1"));
  EXPECT_EQ(store->detailCacheForRequest("r3"), "public");
}

TEST_F(CacheStoreDetailTest, DeletingAnApisListsKeepsTheTableWhileAnotherEntityHasRows) {
  const Value rows = Value::array({row({{"id", 1}})});
  store->updateListCache("a", api, rows, Value(), info(0));
  VXRCacheProxyDb other(9);
  other.updateListCache("b", api, rows, Value(), info(0));
  EXPECT_TRUE(store->updateDetailCache("d", api, 1, "x", 60, 0));

  // This clears lists and details of the API for the store's own entity. Both entities keep their
  // rows in one table, so it may only be dropped once entity 9 has none left.
  store->deleteExpireData(api);
  EXPECT_FALSE(store->existListRequest("a"));
  EXPECT_FALSE(store->existDetailRequest("d"));
  EXPECT_TRUE(store->tableExists("cache_forum_posts"));
  EXPECT_EQ(other.arrayOfListRequest("b", "", 0, api).size(), 1u);

  other.deleteListCache(api);
  EXPECT_FALSE(store->tableExists("cache_forum_posts"));
}

TEST_F(CacheStoreDetailTest, DeletingANameSpaceDropsTheTablesOfItsListedApis) {
  const Value rows = Value::array({row({{"id", 1}})});
  store->updateListCache("a", api, rows, Value(), info(0));
  store->updateListCache("b", VXRApi("forum", "boards"), rows, Value(), info(0));
  store->updateListCache("c", VXRApi("blog", "posts"), rows, Value(), info(0));
  EXPECT_TRUE(store->updateDetailCache("d", api, 1, "x", 60, 0));
  // Tables are found through the stored pages of a name space, so a table without a page is passed
  // over by the deletion below.
  store->deleteListCacheWithRequest("b");  // its table stays, but no page names it any more

  store->deleteCacheForAPINS("forum");
  EXPECT_FALSE(store->tableExists("cache_forum_posts"));
  EXPECT_TRUE(store->tableExists("cache_forum_boards"));
  EXPECT_TRUE(store->tableExists("cache_blog_posts"));
  EXPECT_FALSE(store->existDetailRequest("d"));
  // The page left is "c", of the blog name space.
  EXPECT_EQ(count("select count(*) from cp_list_request_mstr"), 1);
}

TEST_F(CacheStoreDetailTest, TheCleanUpRemovesPagesExpiredMoreThanThirtyDaysAgo) {
  // Page "old" expires at T, page "edge" at T + 1; both share row 2 by key.
  store->updateListCache("old", api, Value::array({row({{"id", 1}}), row({{"id", 2}})}), Value(),
                         info(0, "", "id", 0));
  // Both pages are written with a lifetime of 0 and so expire at the moment of writing; one second
  // on the clock sets them apart.
  time.advance(1s);
  store->updateListCache("edge", api, Value::array({row({{"id", 2}})}), Value(), info(0, "", "id", 0));
  time.advance(std::chrono::seconds(VXRCacheProxyDb::kTempCacheLifetime));  // now T + 1 + 30 days

  store->deleteExpiredTempCache();
  EXPECT_FALSE(store->existListRequest("old")) << "expired 30 days and 1 second ago";
  EXPECT_TRUE(store->existListRequest("edge")) << "expired exactly 30 days ago";
  std::vector<long long> ids;
  for (const auto& r : query("select id from cache_forum_posts order by id"))
    ids.push_back(r["id"].integerValue());
  EXPECT_EQ(ids, (std::vector<long long>{2})) << "the shared row stays, the unreferenced one goes";
  // One link between a page and a row is left, from "edge" to row 2.
  EXPECT_EQ(count("select count(*) from cp_list_requestd_det"), 1);

  // One second more takes "edge" past the limit. With it goes the last page using row 2, so the
  // table ends empty.
  time.advance(1s);
  store->deleteExpiredTempCache();
  EXPECT_FALSE(store->existListRequest("edge"));
  EXPECT_EQ(count("select count(*) from cache_forum_posts"), 0);
}

TEST_F(CacheStoreDetailTest, NoticesAreKeptOnePerApi) {
  store->addInformFormCache(api, "p1");
  // The second notice for the same API replaces the first, so "p2" is the one read back.
  store->addInformFormCache(api, "p2");
  store->addInformFormCache(VXRApi("blog", "posts"), "q");
  // A notice of entity 4 must not show up in this store's list.
  VXRCacheProxyDb(4).addInformFormCache(api, "elsewhere");
  // Keying the notices by name space makes the comparison independent of the order in which they
  // are listed.
  const auto params = [&] {
    std::map<std::string, std::string> out;
    for (const auto& notice : store->informList())
      out[notice["api_ns"].stringValue()] = notice["param"].stringValue();
    return out;
  };
  EXPECT_EQ(params(), (std::map<std::string, std::string>{{"forum", "p2"}, {"blog", "q"}}));
  store->deleteInformForCache(api);
  const auto notices = store->informList();
  ASSERT_EQ(notices.size(), 1u);
  EXPECT_EQ(notices[0]["api_ns"], Value("blog"));
}

TEST_F(CacheStoreDetailTest, StoresAreMadeOncePerEntity) {
  // Shared pointers compare by address, so equality means the very same store and not merely one
  // for the same entity.
  EXPECT_EQ(VXRCacheProxyDb::currentCacheDb(), VXRCacheProxyDb::cacheDbWithEntityId(0));
  EXPECT_NE(VXRCacheProxyDb::cacheDbWithEntityId(3), VXRCacheProxyDb::currentCacheDb());
  EXPECT_EQ(VXRCacheProxyDb::cacheDbWithEntityId(3)->entityId(), 3);
  EXPECT_EQ(VXRCacheProxyDb::memberSeqString(), "0");
  // TestMember reports a login for any text that is not empty, so it is the blank number itself
  // that has to be treated as no member.
  signIn("  ");
  EXPECT_EQ(VXRCacheProxyDb::memberSeqString(), "0");
  signIn("42");
  EXPECT_EQ(VXRCacheProxyDb::memberSeqString(), "42");
}

}  // namespace
