/*
 * Drives the open-course models for search conditions, the course list and enrolment against a
 * scripted server, and checks the request sent, the states reported to the screen and what the
 * model holds afterwards. The usual path is to script an answer, start the call, wait in settle()
 * and only then read results, because the calls finish asynchronously. Server, screen and account
 * are shared fixture state, so later steps in a test build on what earlier ones left in the model
 * and in the cache. Failures matter as much as successes here: a failed answer must leave the last
 * good data in place.
 */
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "appframework/ObjectStore.h"
#include "appframework/TextDigest.h"
#include "elearning/catalogue/model/CatalogueModelFixture.h"
#include "elearning/catalogue/model/SearchConditionModel.h"
#include "elearning/catalogue/model/SingleCourseEnrollModel.h"
#include "elearning/catalogue/model/SingleCourseModel.h"
#include "support/BadAnswers.h"

namespace {

using appfw::MessageState;
using Params = std::multimap<std::string, std::string>;

class OpenCourseModelsTest : public CatalogueModelTest {};

// The extra option is made from the group itself: it takes the group's id and code, and its title
// is the localised "all" text followed by the group's title. A screen can therefore treat "no
// choice" as an ordinary row.
TEST_F(OpenCourseModelsTest, SearchConditionsGetAnAllOptionAtTheHeadOfEveryGroup) {
  server.respond("GET", "/job/v1/P1/single_courses/searchcondition", 200,
                 R"({"items": [{"id": 5, "code": "sub", "title": "Physics",
                                "catalogs": [{"id": 51, "code": "m", "title": "Mechanics"},
                                             {"id": 52, "code": "o", "title": "Optics"}]},
                               {"id": 6, "code": "lvl", "title": "Level"}]})");
  auto conditions = model<SearchConditionModel>();
  conditions->firstPage();
  ASSERT_TRUE(settle());
  EXPECT_EQ(server.requests().at(0).target, "/job/v1/P1/single_courses/searchcondition?app_id=P1");
  EXPECT_EQ(screen->states(), (std::vector<MessageState>{MessageState::Sending, MessageState::Succeed}));
  EXPECT_EQ(screen->reports.back().resClassName, conditions->entityClassLevel1());

  ASSERT_TRUE(conditions->items());
  const auto& groups = *conditions->items();
  ASSERT_EQ(groups.size(), 2u);
  // The group came with two options and must now hold three: the group's own id 5 at index 0,
  // Mechanics moved to 1 and Optics (id 52) to 2.
  const auto physics = *groups[0]->catalogs();
  ASSERT_EQ(physics.size(), 3u);
  EXPECT_EQ(physics[0]->id(), plat::Value(5));
  EXPECT_EQ(physics[0]->code(), "sub");
  EXPECT_EQ(physics[0]->title(), "<ls_filter_all>Physics");
  EXPECT_EQ(physics[1]->title(), "Mechanics");
  EXPECT_EQ(physics[2]->id(), plat::Value(52));
  // A group without options ends up with the all option alone.
  const auto level = *groups[1]->catalogs();
  ASSERT_EQ(level.size(), 1u);
  EXPECT_EQ(level[0]->title(), "<ls_filter_all>Level");

  // Nothing is cached; a failure leaves the groups, an empty answer empties them.
  EXPECT_FALSE(model<SearchConditionModel>()->items());
  // The HTTP status is still 200 here; the Code of 3 in the body is what turns the answer into a
  // failure.
  server.respond("GET", "/job/v1/P1/single_courses/searchcondition", 200, R"({"Code": 3, "Message": "no"})");
  conditions->firstPage();
  ASSERT_TRUE(settle());
  EXPECT_EQ(screen->reports.back().state, MessageState::Failed);
  EXPECT_EQ(conditions->items()->size(), 2u);
  server.respond("GET", "/job/v1/P1/single_courses/searchcondition", 200, R"({"items": []})");
  conditions->firstPage();
  ASSERT_TRUE(settle());
  // The pointer is checked before the size because null and an empty list differ: null means
  // nothing was loaded, an empty list means the server answered with no groups.
  ASSERT_TRUE(conditions->items());
  EXPECT_TRUE(conditions->items()->empty());
}

// The two models are separate objects with separate observers, yet starting the second cancels the
// first, so a running load is tracked across instances and not per object.
TEST_F(OpenCourseModelsTest, ALaterLoadOfAnyInstanceReplacesOneStillRunning) {
  // Holding the first answer at the server keeps that call in flight, so the cancellation is bound
  // to meet a request that has really been sent.
  respondHoldingFirst("/job/v1/P1/single_courses/searchcondition", R"({"items": [{"id": 1, "title": "A"}]})");
  auto first = model<SearchConditionModel>();
  auto other = std::make_shared<CatalogueScreen>();
  auto second = appfw::Model::modelWithObserver<SearchConditionModel>(other);
  first->firstPage();
  // The first is at the server, held there, when the second starts.
  ASSERT_TRUE(settle([&] { return !screen->reports.empty() && server.requestCount() == 1; }));
  second->firstPage();
  // Waits for the second call's two reports while the first answer is still held. Releasing it
  // earlier would let the first call finish normally and the replacement would go untested.
  ASSERT_TRUE(settle([&] { return other->reports.size() >= 2; }));
  releaseHeld();
  ASSERT_TRUE(settle());
  // The answer released late adds no further report after Cancelled and, as the next check shows,
  // does not fill the first model.
  EXPECT_EQ(screen->states(), (std::vector<MessageState>{MessageState::Sending, MessageState::Cancelled}));
  EXPECT_FALSE(first->items());
  EXPECT_EQ(other->states(), (std::vector<MessageState>{MessageState::Sending, MessageState::Succeed}));
  EXPECT_EQ(second->items()->size(), 1u);
}

TEST_F(OpenCourseModelsTest, TheListRequestCarriesOrderFiltersAndTitle) {
  server.respond("GET", "/job/v1/P1/single_courses/search", 200, R"({"count": 0, "items": []})");
  // The expected parameters are a multimap because "cids" may occur more than once; a plain map
  // would lose the second option id.
  struct Case {
    std::optional<std::int64_t> order;
    plat::Value extra;
    Params expected;
  };
  // Orders 0, 1 and 2 become "sort", "last" and "pop"; no order and the unknown 7 both leave
  // $orderby out. In the filter, "title" is sent under its own name, while the values of the other
  // keys are sent as "cids", whether number (51) or string ("62").
  const std::vector<Case> cases = {
      {std::nullopt, {}, {{"$limit", "20"}, {"$offset", "0"}}},
      {0, {}, {{"$limit", "20"}, {"$offset", "0"}, {"$orderby", "sort"}}},
      {1, {}, {{"$limit", "20"}, {"$offset", "0"}, {"$orderby", "last"}}},
      {2, {}, {{"$limit", "20"}, {"$offset", "0"}, {"$orderby", "pop"}}},
      {7, {}, {{"$limit", "20"}, {"$offset", "0"}}},
      {std::nullopt,
       plat::Value::dictionary({{"51", 51}, {"62", "62"}}),
       {{"$limit", "20"}, {"$offset", "0"}, {"cids", "51"}, {"cids", "62"}}},
      {std::nullopt,
       plat::Value::dictionary({{"title", "光学 & co"}}),
       {{"$limit", "20"}, {"$offset", "0"}, {"title", "光学 & co"}}},
  };
  // One model serves the whole table, so a filter left over from one case would show in the next:
  // the title case follows the option ids and must carry no "cids".
  auto courses = model<SingleCourseModel>();
  for (std::size_t i = 0; i < cases.size(); ++i) {
    courses->getSingleCourseListWithOffset(0, 20, cases[i].order, cases[i].extra);
    ASSERT_TRUE(settle());
    // One more request per case proves that back() is the request of this case and not that of the
    // one before.
    ASSERT_EQ(server.requestCount(), i + 1);
    const auto sent = server.requests().back();
    EXPECT_EQ(sent.path, "/job/v1/P1/single_courses/search") << i;
    EXPECT_EQ(params(sent), cases[i].expected) << i;
    EXPECT_EQ(courses->extraDic(), cases[i].extra) << i;
  }
  // The option ids form the query of the path; the other parameters follow them.
  EXPECT_EQ(server.requests().at(5).target.rfind("/job/v1/P1/single_courses/search?cids=51&cids=62&", 0), 0u);
}

// The bad bodies arrive with status 200, so the failure has to come from mapping the answer and
// not from the transport.
TEST_F(OpenCourseModelsTest, ACatalogueAnswerOfAnotherShapeFails) {
  const std::string good =
      R"({"count": 1, "items": [{"id": 5, "title": "Optics", "resources": [{"type": 1, "count": 2}]}]})";
  auto answers = support::answersOfNoShape();
  answers.push_back({"every scalar's type swapped", support::withScalarsSwapped(good)});
  answers.push_back({"containers swapped", support::withContainersSwapped(good)});
  answers.push_back({"a count past 64 bits",
                     std::string(R"({"count": )") + support::kNumberPast64Bits + R"(, "items": []})"});
  // The mismatch sits inside a course, where "resources" is an object instead of a list. It must
  // fail the whole answer, not just drop that one course.
  answers.push_back({"a course of another shape", R"({"count": 1, "items": [{"id": 5, "resources": {}}]})"});
  auto courses = model<SingleCourseModel>();
  server.respond("GET", "/job/v1/P1/single_courses/search", 200, good);
  courses->getSingleCourseListWithOffset(0, 20, std::nullopt, {});
  ASSERT_TRUE(settle());
  // The well-formed answer has to succeed first; otherwise the failures below could have a cause
  // other than the changed shape.
  ASSERT_EQ(screen->states().back(), MessageState::Succeed);
  for (const auto& bad : answers) {
    SCOPED_TRACE(bad.name);
    server.respond("GET", "/job/v1/P1/single_courses/search", 200, bad.body);
    courses->getSingleCourseListWithOffset(0, 20, std::nullopt, {});
    ASSERT_TRUE(settle());
    EXPECT_EQ(screen->states().back(), MessageState::Failed);
  }
}

// Follows one cache entry through filtered pages, unfiltered pages, an answer without items, a
// failure and a change of account.
TEST_F(OpenCourseModelsTest, OnlyTheUnfilteredListIsCachedPerAccountAndProject) {
  server.respond("GET", "/job/v1/P1/single_courses/search", 200,
                 R"({"count": 41, "items": [{"id": 9, "title": "Optics", "description": "light",
                                              "total_hour": 4, "resources": [{"type": 1, "count": 3}]}]})");
  auto courses = model<SingleCourseModel>();
  // The key is the upper-case MD5 of class name, account and project joined by "&", which keeps
  // the entries of different accounts and projects apart.
  EXPECT_EQ(courses->getCacheKey(), appfw::md5Upper("SingleCourseModel&ann&P1"));
  courses->getSingleCourseListWithOffset(0, 20, 0, {});
  ASSERT_TRUE(settle());
  EXPECT_EQ(courses->count(), plat::Value(41));
  ASSERT_EQ(courses->items()->size(), 1u);
  EXPECT_EQ((*courses->items())[0]->zuqdescription(), "light");
  EXPECT_EQ((*(*courses->items())[0]->resources())[0]->count(), plat::Value(3));

  // Reads through a new model each time, so the result comes from the stored entry and not from
  // what the courses model holds in memory.
  auto cached = [&] {
    auto fresh = model<SingleCourseModel>();
    fresh->loadCache();
    return fresh->items();
  };
  ASSERT_TRUE(cached());
  EXPECT_EQ((*cached())[0]->title(), "Optics");

  // Filtered pages (an empty filter too) leave the entry as it was, the framework's save after
  // the success included.
  server.respond("GET", "/job/v1/P1/single_courses/search", 200,
                 R"({"count": 1, "items": [{"id": 2, "title": "F"}]})");
  courses->getSingleCourseListWithOffset(0, 20, 0, plat::Value::dictionary({{"5", 5}}));
  ASSERT_TRUE(settle());
  // An empty dictionary is not the same as the null value {} passed above: it counts as a filter,
  // so this page is shown but not stored.
  courses->getSingleCourseListWithOffset(0, 20, 0, plat::Value::dictionary());
  ASSERT_TRUE(settle());
  EXPECT_EQ((*courses->items())[0]->title(), "F");
  EXPECT_EQ((*cached())[0]->title(), "Optics");
  // A later unfiltered page overwrites it.
  courses->getSingleCourseListWithOffset(20, 20, 0, {});
  ASSERT_TRUE(settle());
  // The page at offset 20 took the place of the one at offset 0: the entry holds the latest
  // unfiltered page, not a list built up from several.
  EXPECT_EQ((*cached())[0]->title(), "F");

  // No items: nothing in the model, the entry kept; a failure changes nothing.
  server.respond("GET", "/job/v1/P1/single_courses/search", 200, R"({"count": 3})");
  courses->getSingleCourseListWithOffset(0, 20, 0, {});
  ASSERT_TRUE(settle());
  // The model follows the answer even where the cache does not: the count becomes 3 and the items
  // become null, while the stored "F" stays.
  EXPECT_FALSE(courses->items());
  EXPECT_EQ(courses->count(), plat::Value(3));
  EXPECT_EQ((*cached())[0]->title(), "F");
  server.respond("GET", "/job/v1/P1/single_courses/search", 503, "");
  courses->getSingleCourseListWithOffset(0, 20, 0, {});
  ASSERT_TRUE(settle());
  EXPECT_EQ(screen->reports.back().state, MessageState::Failed);
  EXPECT_EQ(courses->count(), plat::Value(3));

  setAccount("bob");
  EXPECT_FALSE(cached());
}

// The model holds one response at a time. Successes replace it; the failures tried below must
// leave it alone.
TEST_F(OpenCourseModelsTest, EnrolmentPutsToTheCourseAndKeepsTheLastGoodAnswer) {
  server.respond(
      "PUT", "/job/v1/P1/single_courses/77/enroll", 200,
      R"({"id": 3, "enroll_status": "success_enroll", "audit_status": "none", "pay_status": "free"})");
  auto enrol = model<SingleCourseEnrollModel>();
  // The course id goes into the path (77 gives ".../77/enroll"), while the project travels as the
  // app_id parameter.
  enrol->getDataBydSingleCourseId(77);
  ASSERT_TRUE(settle());
  EXPECT_EQ(server.requests().at(0).method, "PUT");
  EXPECT_EQ(server.requests().at(0).param("app_id"), "P1");
  ASSERT_TRUE(enrol->response());
  EXPECT_EQ(enrol->response()->enroll_status(), SingleCourseEnrollResponse::kEnrolled);
  EXPECT_EQ(enrol->response()->pay_status(), "free");

  // An answer of another shape keeps the last good one too.
  const std::string good =
      R"({"id": 4, "enroll_status": "success_enroll", "audit_status": "none", "pay_status": "free"})";
  auto answers = support::answersThatAreNoRecord();
  answers.push_back({"every scalar's type swapped", support::withScalarsSwapped(good)});
  answers.push_back({"the root swapped", support::withRootSwapped(good)});
  answers.push_back({"a list of the record", "[" + good + "]"});
  for (const auto& bad : answers) {
    SCOPED_TRACE(bad.name);
    server.respond("PUT", "/job/v1/P1/single_courses/79/enroll", 200, bad.body);
    enrol->getDataBydSingleCourseId(79);
    ASSERT_TRUE(settle());
    EXPECT_EQ(screen->reports.back().state, MessageState::Failed);
    // The malformed bodies are built from a record with id 4 while the model holds id 3, so one
    // taken by mistake would show here.
    EXPECT_EQ(enrol->response()->id(), plat::Value(3));
  }

  // This answer is well formed but refuses the enrolment through its Code of 12; the record with
  // id 3 must outlive that as well.
  server.respond("PUT", "/job/v1/P1/single_courses/78/enroll", 200, R"({"Code": 12, "Message": "full"})");
  enrol->getDataBydSingleCourseId(78);
  ASSERT_TRUE(settle());
  EXPECT_EQ(screen->reports.back().state, MessageState::Failed);
  EXPECT_EQ(enrol->response()->id(), plat::Value(3));
}

}  // namespace
