/*
 * Checks which source answers a request for the first page of activities or for a list of areas:
 * the cache, the server or an error. The helpers make one call through ActivityManager, run the
 * main queue until a handler has fired, and return what was delivered. Tests change the loopback
 * server's answer between calls, so the names in a result tell a cached answer from a new one. The
 * order of calls matters, since a later call reads what an earlier one left in the cache.
 */
#include <algorithm>
#include <atomic>
#include <chrono>
#include <mutex>
#include <string>
#include <vector>

#include "datalayer/db/VXRDatabaseQueue.h"
#include "datalayer/db/VXRDbManager.h"
#include "social/activity/sdk/ActivityDaos.h"
#include "social/activity/sdk/ActivityFixture.h"

namespace {

using plat::Value;

// What one cached call delivered, and through which handler.
struct Delivered {
  std::mutex mutex;
  std::vector<std::string> events;
  std::atomic<int> count{0};
  void add(std::string event) {
    {
      std::lock_guard lock(mutex);
      events.push_back(std::move(event));
    }
    // Raised only after the event is stored, so a waiter that sees the count finds the event in
    // seen().
    ++count;
  }
  std::vector<std::string> seen() {
    std::lock_guard lock(mutex);
    return events;
  }
};

std::string names(const std::vector<Activity>& rows) {
  std::string out;
  for (const auto& row : rows)
    out += (out.empty() ? "" : ",") + row.name;
  return out;
}

class ActivityCachedListTest : public ActivityTest {
 protected:
  // Gives every row the same name, so the joined names show which served answer the rows came
  // from.
  void serve(const std::string& name, int rows) {
    Value items = Value::array();
    for (int id = 1; id <= rows; ++id)
      items.push_back(Value::dictionary({{"id", id}, {"activity_id", id}, {"name", name}}));
    server.respond("GET", "/v0.2/activities", 200, items.toJSON());
  }
  // One first-page call; waits for its handler (or, when none comes, for the retrieval's end).
  std::vector<std::string> first(bool forced, const std::string& filter = "") {
    // Shared with the handlers by value: one that fires after this function has returned still
    // writes to a living object.
    auto delivered = std::make_shared<Delivered>();
    ActivityManager::getLatestActivityListByCacheWithLimit(
        20, filter, forced, [delivered](const auto& rows) { delivered->add("cache " + names(rows)); },
        [delivered](const auto& rows) { delivered->add("server " + names(rows)); },
        [delivered](const plat::Error&) { delivered->add("error"); });
    EXPECT_TRUE(until(delivered->count, 1));
    storedLayer(ActivityManager::currentActivityDao()->listDataLayer());
    return delivered->seen();
  }
  // Keeps the rows of the latest delivery; an error ends the wait but leaves got as it was.
  std::vector<Area> areas(bool forced) {
    std::atomic<bool> done{false};
    std::vector<Area> got;
    ActivityManager::getActivityAreasByCacheWithParentID(
        "100000", forced,
        [&](const std::vector<Area>& rows) {
          got = rows;
          done = true;
        },
        [&](const plat::Error&) { done = true; });
    EXPECT_TRUE(until(done));
    storedLayer(ActivityManager::currentAreaDao()->listDataLayer());
    return got;
  }
};

TEST_F(ActivityCachedListTest, CachedRowsAnswerAnUnforcedCallAndTheServerAForcedOne) {
  serve("old", 20);
  EXPECT_EQ(first(false, "area0_id eq 1").size(), 1u);  // nothing cached yet
  serve("new", 1);
  server.clearRequests();
  // The event goes on with the other nineteen names, so only its first nine characters are
  // compared.
  EXPECT_EQ(first(false, "area0_id eq 1").front().substr(0, 9), "cache old");
  EXPECT_EQ(server.requestCount(), 0u);
  EXPECT_EQ(first(true, "area0_id eq 1"), std::vector<std::string>{"server new"});
}

TEST_F(ActivityCachedListTest, AnAnswerHoldingNoListIsAnErrorNeverAnEmptyList) {
  // An object under items, no items at all, null, and a bare number: none holds an array of rows.
  for (const char* body : {R"({"items": {"a": 1}, "data": 7})", "{}", R"({"items": null})", "7"}) {
    SCOPED_TRACE(body);
    server.respond("GET", "/v0.2/activities", 200, body);
    EXPECT_EQ(first(true), std::vector<std::string>{"error"});
  }
}

TEST_F(ActivityCachedListTest, TheFilterIsEscapedOnceAndNamesTheCachedAddress) {
  serve("a", 1);
  first(true, "area0_id eq 100000");
  EXPECT_EQ(last().param("filter"), "area0_id eq 100000");
  EXPECT_EQ(last().param("orderby"), "created_at desc");
  // Escaped twice, a space would show as %2520 here.
  EXPECT_NE(last().target.find("filter=area0_id%20eq%20100000"), std::string::npos) << last().target;
  // Two blanks count as no filter, so the parameter is dropped, not sent empty.
  first(true, "  ");
  EXPECT_FALSE(last().params.contains("filter"));
}

TEST_F(ActivityCachedListTest, AreasDeliverTheServerRowsAtTheEndElseTheCachedOnes) {
  server.respond("GET", "/v0.2/areas", 200, R"([{"id": 1, "area_id": 5, "area_name": "east"}])");
  auto got = areas(false);
  ASSERT_EQ(got.size(), 1u);
  EXPECT_EQ(got[0].name, "east");
  EXPECT_EQ(last().param("filter"), "parent_id eq 100000");

  // Expired: the cached rows come first, the server's empty answer after them.
  time.advance(std::chrono::hours(25));
  server.respond("GET", "/v0.2/areas", 200, "[]");
  server.clearRequests();
  got = areas(false);
  EXPECT_EQ(server.requestCount(), 1u);
  // The empty answer does not clear the caller's rows: the cached area is still what it ends with.
  ASSERT_EQ(got.size(), 1u);
  EXPECT_EQ(got[0].name, "east");
}

TEST_F(ActivityCachedListTest, ARequestWhoseSlotWasTakenStillAnswers) {
  serve("x", 1);
  auto delivered = std::make_shared<Delivered>();
  // Both calls start before either is waited for, and each must reach its own handler. Their order
  // is open, so the results are sorted before comparing.
  for (int call = 0; call < 2; ++call)
    ActivityManager::getLatestActivityListByCacheWithLimit(
        20, "name like " + std::to_string(call), true, nullptr,
        [delivered, call](const auto&) { delivered->add("server " + std::to_string(call)); }, nullptr);
  ASSERT_TRUE(until(delivered->count, 2));
  auto seen = delivered->seen();
  std::sort(seen.begin(), seen.end());
  EXPECT_EQ(seen, (std::vector<std::string>{"server 0", "server 1"}));
}

// A member who signed up with a form has their answers in the activity's row: the cached first
// page must read back as what the server gave, or the list opens empty until a pull.
TEST_F(ActivityCachedListTest, FormAnswersSurviveTheCacheAndAnUnreadablePageAsksTheServer) {
  // Row 4 holds its answers as an object; row 3 holds form text that is not valid JSON and must
  // stay plain text.
  server.respond("GET", "/v0.2/activities", 200,
                 R"([{"id": 4, "activity_id": 4, "name": "chess", "model_fields": {"class": "1A"}},
                     {"id": 3, "activity_id": 3, "name": "trees", "apply_form_html": "{not json"}])");
  EXPECT_EQ(first(false), std::vector<std::string>{"server chess,trees"});

  std::vector<Activity> cached;
  std::atomic<bool> done{false};
  // The server handler is null and the error handler stores nothing, so the rows can only have
  // come from the cache.
  ActivityManager::getLatestActivityListByCacheWithLimit(
      20, "", false,
      [&](const std::vector<Activity>& rows) {
        cached = rows;
        done = true;
      },
      nullptr, [&](const plat::Error&) { done = true; });
  ASSERT_TRUE(until(done));
  storedLayer(ActivityManager::currentActivityDao()->listDataLayer());
  ASSERT_EQ(cached.size(), 2u);
  EXPECT_EQ(cached[0].modelFields, Value::dictionary({{"class", "1A"}}));
  EXPECT_EQ(cached[1].applyFormHtml, "{not json");

  // A page cached before answers kept their kind holds them as text: the server answers then.
  VXRDbManager::sharedInstance()->getDatabaseQueue()->inDatabase([](sqlite::Database& db) {
    EXPECT_TRUE(db.executeUpdate("update cache_ActivitySDK_ActivityList set model_fields = ? where id = 4",
                                 {Value(R"({"class":"1A"})")}));
  });
  server.clearRequests();
  // One text value in row 4 rules out the whole cached page: no cache event comes, even for the
  // untouched row 3.
  EXPECT_EQ(first(false), std::vector<std::string>{"server chess,trees"});
  EXPECT_EQ(server.requestCount(), 1u);
  // The server's answer has replaced the altered page, so the cache serves again.
  EXPECT_EQ(first(false).front(), "cache chess,trees");
}

}  // namespace
