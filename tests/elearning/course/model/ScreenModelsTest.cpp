// The evaluations page and today's task models the course screens read.

#include <gtest/gtest.h>

#include "elearning/course/model/CourseModelFixture.h"
#include "elearning/course/model/EvaluationsModel.h"
#include "elearning/course/model/GetMyDailyStudyTaskModel.h"

namespace {

class ScreenModelsTest : public CourseModelTest {};

// Walks four kinds through the same call and checks the word each one puts into the path. Kinds 0
// and 1 share "courses", so four kinds give three different paths.
TEST_F(ScreenModelsTest, EvaluationsAreAskedByKindWordFromTheJobService) {
  const std::vector<std::pair<std::int64_t, std::string>> kinds = {
      {0, "courses"}, {1, "courses"}, {2, "trains"}, {3, "jobs"}};
  for (const auto& [kind, word] : kinds) {
    // Forgetting the earlier calls keeps the count of 1 and the index 0 below tied to the kind of
    // this round.
    server.clearRequests();
    server.respond("GET", "/job/v1/P1/" + word + "/5/evaluations", 200,
                   R"({"count": 1, "items": [{"id": "a"}]})");
    const auto evaluations = model<EvaluationsModel>();
    evaluations->getEvaluationsWithEvaluationType(kind, plat::Value(5), 10, 10);
    ASSERT_TRUE(settle());
    ASSERT_EQ(server.requestCount(), 1u) << kind;
    const auto sent = server.requests()[0];
    EXPECT_EQ(sent.method, "GET");
    EXPECT_EQ(sent.path, "/job/v1/P1/" + word + "/5/evaluations");
    EXPECT_EQ(sent.param("offset"), "10");
    EXPECT_EQ(sent.param("limit"), "10");
    ASSERT_TRUE(evaluations->response()) << kind;
    EXPECT_EQ(evaluations->response()->items().at(0)->id(), "a");
  }
  // No word for an unknown kind, and an id from an answer stays one path segment.
  server.clearRequests();
  const auto odd = model<EvaluationsModel>();
  odd->getEvaluationsWithEvaluationType(4, plat::Value("7/../x"), std::nullopt, std::nullopt);
  ASSERT_TRUE(settle());
  ASSERT_EQ(server.requestCount(), 1u);
  // The raw target shows both edge cases at once. Kind 4 leaves its segment empty, hence the
  // double slash, and each slash inside the id is sent as %2F, so the id cannot add segments. An
  // absent offset and limit are left out of the query, not sent as 0.
  EXPECT_EQ(server.requests()[0].target, "/job/v1/P1//7%2F..%2Fx/evaluations?app_id=P1");
  EXPECT_FALSE(server.requests()[0].params.count("offset"));
}

TEST_F(ScreenModelsTest, AnEvaluationsPageIsKeptPerKindAndIdUnlessTheCacheIsOff) {
  server.respond("GET", "/job/v1/P1/courses/5/evaluations", 200, R"({"count": 3, "items": [{"id": "a"}]})");
  const auto first = model<EvaluationsModel>();
  first->getEvaluationsWithEvaluationType(1, plat::Value(5), 0, 10);
  ASSERT_TRUE(settle());
  ASSERT_TRUE(first->response());

  // Opens a fresh model while the server answers 500 to everything, so a response it returns can
  // only have come from the store. The call has to run before loadCache, because it supplies the
  // kind and id that the stored page is looked up by.
  const auto reader = [&](std::int64_t kind, std::int64_t id, bool disable) {
    server.respond("GET", ".*", 500, "{}");
    auto evaluations = model<EvaluationsModel>();
    evaluations->setDisableCache(disable);
    // A failed call sets the kind and id and keeps what the model held.
    evaluations->getEvaluationsWithEvaluationType(kind, plat::Value(id), 0, 10);
    EXPECT_TRUE(settle());
    evaluations->loadCache();
    return evaluations->response();
  };
  ASSERT_TRUE(reader(1, 5, false));
  EXPECT_EQ(reader(1, 5, false)->count().integerValue(), 3);
  // Each of the next lookups differs from the stored page in one respect: the kind, the id, the
  // disabled cache, then the account.
  EXPECT_FALSE(reader(2, 5, false));
  EXPECT_FALSE(reader(1, 6, false));
  EXPECT_FALSE(reader(1, 5, true));
  setAccount("bob");
  EXPECT_FALSE(reader(1, 5, false));
}

TEST_F(ScreenModelsTest, TodaysTaskIsKeptForTheAccountAndTheDayOnly) {
  server.respond("POST", "/main/v6/P1/dailystudytask/getmydailystudytask", 200,
                 R"({"daily_task_id": 501, "course_id": 77, "target_id": 12})");
  const auto task = model<GetMyDailyStudyTaskModel>();
  task->firstPage();
  ASSERT_TRUE(settle());
  ASSERT_EQ(server.requestCount(), 1u);
  EXPECT_EQ(server.requests()[0].method, "POST");
  ASSERT_TRUE(task->dailyStudyTask());
  EXPECT_EQ(task->dailyStudyTask()->DailyTaskId().integerValue(), 501);
  EXPECT_EQ(task->dailyStudyTask()->CourseId().integerValue(), 77);

  // Uses a new model each time, since the one that made the call still holds its task in memory
  // and would hide a missing stored copy.
  const auto stored = [&] {
    const auto fresh = model<GetMyDailyStudyTaskModel>();
    fresh->loadCache();
    return fresh->dailyStudyTask() != nullptr;
  };
  EXPECT_TRUE(stored());
  setAccount("bob");
  EXPECT_FALSE(stored());
  setAccount("ann");
  // A full day forward lands on another date whatever hour the test clock started at.
  time.advance(std::chrono::hours(24));
  EXPECT_FALSE(stored());

  // A failed call keeps the task it had.
  server.respond("POST", "/main/v6/P1/dailystudytask/getmydailystudytask", 500, "{}");
  task->firstPage();
  ASSERT_TRUE(settle());
  ASSERT_TRUE(task->dailyStudyTask());
}

}  // namespace
