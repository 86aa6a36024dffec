/*
 * Checks that recommendation rows arrive from the server with their nested contents, are cached
 * per account and project, and survive answers that bring nothing usable. The tests script an
 * answer, load the first page, wait in settle() and compare the live model with a second one
 * filled from the cache alone.
 */
#include <gtest/gtest.h>

#include "appframework/TextDigest.h"
#include "elearning/catalogue/model/CatalogueModelFixture.h"
#include "elearning/catalogue/model/RecommendationModel.h"

namespace {

using appfw::MessageState;

class RecommendationModelTest : public CatalogueModelTest {
 protected:
  // Uses a new instance so that the rows can only come from storage; its items stay null when
  // there is no entry for the current account.
  std::shared_ptr<RecommendationModel> cachedModel() {
    auto fresh = model<RecommendationModel>();
    fresh->loadCache();
    return fresh;
  }
};

TEST_F(RecommendationModelTest, RowsAreFetchedWithTheirItemsAndCachedPerAccountAndProject) {
  server.respond("GET", "/job/v1/P1/recommends", 200,
                 R"({"items": [{"channel": "train", "recommend_id": 3, "title": "Hot", "catalog_id": "c1",
                                "catalog_title": "Safety", "link_sort_type": 2, "sort_number": 1,
                                "contents": [{"channel": "job", "id": 12, "title": "Welder", "logo_url": "http://x/l.png",
                                              "description": "hot work",
                                              "data": {"course_count": 4, "exam_count": 1, "total_hour": 9,
                                                       "user_count": 300}}]}]})");
  // First start: nothing cached and no network.
  auto rows = model<RecommendationModel>();
  EXPECT_EQ(rows->getCacheKey(), appfw::md5Upper("RecommendationModel&ann&P1"));
  rows->loadCache();
  EXPECT_FALSE(rows->items());

  rows->firstPage();
  ASSERT_TRUE(settle());
  EXPECT_EQ(server.requests().at(0).target, "/job/v1/P1/recommends?app_id=P1");
  ASSERT_TRUE(rows->items());
  // Shared by the live model and the cached one, so that storing must preserve the rows down to
  // the innermost data object. A failed ASSERT leaves only this lambda, not the test.
  const auto check = [](const RecommendationModel& m) {
    ASSERT_EQ(m.items()->size(), 1u);
    const auto& row = *(*m.items())[0];
    EXPECT_EQ(row.catalog_id(), "c1");
    EXPECT_EQ(row.link_sort_type(), plat::Value(2));
    const auto item = (*row.contents())[0];
    EXPECT_EQ(item->channel(), "job");
    EXPECT_EQ(item->id(), plat::Value(12));
    EXPECT_EQ(item->zuqdescription(), "hot work");
    ASSERT_TRUE(item->data());
    EXPECT_EQ(item->data()->user_count(), plat::Value(300));
  };
  check(*rows);
  check(*cachedModel());

  // An answer without items keeps the cache; an empty list replaces it.
  server.respond("GET", "/job/v1/P1/recommends", 200, "{}");
  rows->firstPage();
  ASSERT_TRUE(settle());
  EXPECT_FALSE(rows->items());
  check(*cachedModel());
  server.respond("GET", "/job/v1/P1/recommends", 200, R"({"items": []})");
  rows->firstPage();
  ASSERT_TRUE(settle());
  // An empty list is a real entry: the cached model returns a list with no rows, where a missing
  // entry would give null.
  ASSERT_TRUE(cachedModel()->items());
  EXPECT_TRUE(cachedModel()->items()->empty());

  setAccount("bob");
  EXPECT_FALSE(cachedModel()->items());
  // Ann's entry is at this point the stored empty list, so null after clearCache shows that the
  // entry was removed and not merely emptied. One instance clears it and another sees the result.
  setAccount("ann");
  cachedModel()->clearCache();
  EXPECT_FALSE(cachedModel()->items());
}

TEST_F(RecommendationModelTest, AFailedCallKeepsTheRowsShown) {
  server.respond("GET", "/job/v1/P1/recommends", 200, R"({"items": [{"title": "Hot"}]})");
  auto rows = model<RecommendationModel>();
  rows->firstPage();
  ASSERT_TRUE(settle());
  // The body cannot be parsed although the status is 200, so the call fails and the row "Hot" must
  // stay.
  server.respond("GET", "/job/v1/P1/recommends", 200, "not json");
  rows->firstPage();
  rows->firstPage();
  ASSERT_TRUE(settle());
  // One request for the first load plus one for the two calls made back to back: the second of the
  // pair replaces the first before it is sent.
  EXPECT_EQ(server.requestCount(), 2u);
  EXPECT_EQ(screen->reports.back().state, MessageState::Failed);
  EXPECT_EQ((*rows->items())[0]->title(), "Hot");
}

}  // namespace
