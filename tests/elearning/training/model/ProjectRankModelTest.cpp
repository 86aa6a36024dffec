/*
 * Checks the ranking model, which loads either a project's ranking or that of one train into the
 * same set of fields. The first test follows one model through a project answer, a train answer
 * and a failure. The second uses several models at once to show which requests may run together
 * and which one cancels others.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "elearning/training/model/ProjectRankModel.h"
#include "elearning/training/model/TrainingModelFixture.h"

namespace {

using appfw::MessageState;

class ProjectRankModelTest : public TrainingModelTest {};

// Only two rows come with a count of 31, since the count covers the whole ranking and not this
// page. Numbers arrive both as text and as JSON numbers, and the second row has no logo.
constexpr const char* kRanking = R"({"count": "31", "value_type": "minute", "update_time": "2020-01-02 03:04",
    "items": [{"user_id": "7", "user_name": "Ann", "user_logo": "http://x/a.png", "position": 1, "number": "12.5"},
              {"user_id": "8", "user_name": "Bob", "position": 2, "number": "3"}],
    "mine": {"user_id": "8", "user_name": "Bob", "position": 2, "number": "3"}})";

TEST_F(ProjectRankModelTest, ProjectAndTrainRankingsAskTheirPagesAndKeepTheLastAnswer) {
  server.respond("GET", "/job/v1/projects/P1/ranks", 200, kRanking);
  server.respond("GET", "/job/v1/projects/P1/trains/.*", 200, R"({"count": "0", "items": []})");
  auto model = make<ProjectRankModel>();
  model->getProjectData("30ds", "20");
  ASSERT_TRUE(settleAll());
  EXPECT_EQ(server.requests().at(0).target,
            "/job/v1/projects/P1/ranks?$limit=20&$offset=20&app_id=P1&rank_type=30ds");
  EXPECT_EQ(model->offset(), "20");
  EXPECT_EQ(model->count(), "31");
  EXPECT_EQ(model->value_type(), "minute");
  EXPECT_EQ(model->update_time(), "2020-01-02 03:04");
  ASSERT_EQ(model->items().size(), 2u);
  EXPECT_EQ(model->items()[0]->user_id(), "7");
  EXPECT_EQ(model->items()[0]->number(), "12.5");
  // A key missing from the row reads as null.
  EXPECT_TRUE(model->items()[1]->user_logo().isNull());
  ASSERT_TRUE(model->mine());
  EXPECT_EQ(model->mine()->position().stringValue(), "2");

  // Train rankings are always the last seven days, ten rows at a time.
  model->getTrainData("all", "0", "5/../9");
  ASSERT_TRUE(settleAll());
  // The caller asked for "all", yet rank_type goes out as 7ds; the limit is fixed as well, as this
  // call takes none.
  EXPECT_EQ(server.requests().at(1).target,
            "/job/v1/projects/P1/trains/5%2F..%2F9/ranks?$limit=10&$offset=0&app_id=P1&rank_type=7ds");
  EXPECT_EQ(model->offset(), "0");
  EXPECT_TRUE(model->items().empty());
  // The answer had no "mine", so the one from the project ranking is gone: a new answer replaces
  // everything.
  EXPECT_FALSE(model->mine());

  // A failure leaves the last page.
  server.respond("GET", "/job/v1/projects/P1/ranks", 500, "{}");
  model->getProjectData("7ds", "0");
  ASSERT_TRUE(settleAll());
  EXPECT_EQ(screen->states.back(), MessageState::Failed);
  // This is the train answer's 0; the failed project request did not bring back 31.
  EXPECT_EQ(model->count(), "0");
}

TEST_F(ProjectRankModelTest, ProjectRankingsLoadSideBySideAndATrainRankingCancelsPendingOnes) {
  server.respond("GET", "/job/v1/projects/P1/ranks", 200, kRanking);
  server.respond("GET", "/job/v1/projects/P1/trains/3/ranks", 200, kRanking);
  std::vector<std::shared_ptr<ProjectRankModel>> lists;
  for (const char* range : {"7ds", "30ds", "all"}) {
    lists.push_back(make<ProjectRankModel>());
    lists.back()->getProjectData(range, "0");
  }
  ASSERT_TRUE(settleAll());
  // Three project requests on three models all reach the server, so none of them replaced another.
  EXPECT_EQ(server.requestCount(), 3u);
  for (const auto& list : lists)
    EXPECT_EQ(list->count(), "31");

  server.clearRequests();
  auto project = make<ProjectRankModel>();
  auto train = make<ProjectRankModel>();
  project->getProjectData("7ds", "0");
  train->getTrainData("7ds", "0", "3");
  ASSERT_TRUE(settleAll());
  ASSERT_EQ(server.requestCount(), 1u);
  EXPECT_EQ(server.requests().at(0).path, "/job/v1/projects/P1/trains/3/ranks");
  // The train request came from another model and still cancelled this one before it was sent, so
  // no count was ever set.
  EXPECT_TRUE(project->count().empty());
  EXPECT_EQ(train->count(), "31");
}

}  // namespace
