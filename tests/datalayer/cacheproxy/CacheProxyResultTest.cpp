// Results of the cache proxy and of searches in the cache store.
#include <set>

#include "datalayer/VXRListMapResult.h"
#include "datalayer/cacheproxy/CacheProxyFixture.h"

namespace {

using plat::Value;
using R = VXRCacheProxyResult;

// Covers the result object that proxies and cache searches hand out: which codes count as success,
// how its cursor walks the rows of a list, and what is kept of a detail text. Those tests build
// results in memory. The last one needs the fixture's database, because it writes rows to the
// store and then builds results from them with neither a proxy nor a server.
TEST(VXRCacheProxyResult, SuccessCoversTheUsableOutcomesOnly) {
  EXPECT_TRUE(R().success()) << "a fresh result has code 0";
  EXPECT_EQ(R().count(), 0);
  const std::set<std::int32_t> usable = {0, 1, 2, 9, 11};
  for (std::int32_t stat = 0; stat <= 11; ++stat)
    EXPECT_EQ(R::resultWithStat(stat, "")->success(), usable.count(stat) > 0) << stat;
}

TEST(VXRCacheProxyResult, TheCursorMovesTheRecordOverAListsRows) {
  auto result = R::makeListResultWithData({Value::dictionary({{"id", 1}}), Value::dictionary({{"id", 2}}),
                                           Value::dictionary({{"id", 3}, {"tags", Value::array({"a"})}})},
                                          4, Value());
  EXPECT_TRUE(result->isList());
  EXPECT_EQ(result->page(), 4);
  // The cursor starts before the first row, so next() has to succeed once before a field can be
  // read.
  EXPECT_EQ(result->stringForField("id"), "") << "no record before the first row";
  for (int id = 1; id <= 3; ++id) {
    ASSERT_TRUE(result->next());
    EXPECT_EQ(result->intForField("id"), id);
  }
  EXPECT_EQ(result->stringForField("tags"), R"(["a"])");
  EXPECT_FALSE(result->next());
  // The failed next() leaves the cursor on the last row, index 2 of three, rather than past the
  // end.
  EXPECT_EQ(result->currentIndex(), 2);
  EXPECT_FALSE(result->seek(-1));
  EXPECT_EQ(result->lastSeq(), "");
  EXPECT_EQ(result->totalRows(), 0);
  EXPECT_EQ(result->makeDataResultFromList()->count(), 3);

  // The cursor and the total are taken from the third argument; the result above was given none
  // and reports "" and 0.
  auto paged = R::makeListResultWithData({}, 0, Value::dictionary({{"_last_seq", "x9"}, {"_total", 40}}));
  EXPECT_EQ(paged->lastSeq(), "x9");
  EXPECT_EQ(paged->totalRows(), 40);
}

TEST(VXRCacheProxyResult, ADetailThatIsNoObjectKeepsOnlyItsText) {
  auto text = R::makeDetailResultWithData("[1, 2]");
  EXPECT_EQ(text->count(), 1);
  EXPECT_EQ(text->rawData(), "[1, 2]");
  // The text is valid JSON but an array, so there is no record to read fields from, though the
  // result still counts as one.
  EXPECT_TRUE(text->record().isNull());
  EXPECT_TRUE(text->listData().empty());
  auto object = R::makeDetailResultWithData(R"({"name": "n"})");
  EXPECT_EQ(object->stringForField("name"), "n");
  EXPECT_EQ(object->listData().size(), 1u);
  EXPECT_EQ(R::makeDetailResultWithData(std::nullopt)->count(), 0);
}

using CacheProxyResultStoreTest = CacheProxyTest;

TEST_F(CacheProxyResultStoreTest, BuildersReadCachedRowsWithoutARequest) {
  const VXRApi api("test", "rows");
  auto store = VXRCacheProxyDb::currentCacheDb();
  store->updateListCache("key", api,
                         Value::array({Value::dictionary({{"id", 5}, {"name", "five"}}),
                                       Value::dictionary({{"id", 6}, {"name", "six"}})}),
                         Value::dictionary({{"_total", 2}}),
                         Value::dictionary({{"page", 0}, {"key_field", "id"}}));
  auto page = R::listResultWithRequest("key", api, "", 0);
  EXPECT_EQ(page->count(), 2);
  EXPECT_EQ(page->totalRows(), 2);

  auto row = R::listRow(6, api);
  EXPECT_EQ(row->count(), 1);
  EXPECT_EQ(row->stringForField("name"), "six");
  EXPECT_EQ(R::listRow(7, api)->count(), 0);

  auto found = R::listResultWithCondition(VXRSqlCondition("name = ?", {"five"}), api);
  ASSERT_EQ(found->count(), 1);
  ASSERT_TRUE(found->next());
  EXPECT_EQ(found->intForField("id"), 5);
  // Id 5 exists only as a list row; details are looked up apart from lists, so it is not found
  // here.
  EXPECT_EQ(R::detailRow(5, api)->count(), 0);
}

}  // namespace
