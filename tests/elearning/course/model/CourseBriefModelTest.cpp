// The course brief from the job service: both kinds of address, what the model copies, its
// per-account local copy, and a second load cancelling the first.

#include <gtest/gtest.h>

#include <algorithm>

#include "appframework/TextDigest.h"
#include "elearning/course/model/CourseBriefModel.h"
#include "elearning/course/model/CourseModelFixture.h"
#include "support/BadAnswers.h"
#include "support/Gate.h"

namespace {

using appfw::MessageState;

// All briefs of a test report to the one screen of the base fixture, so a report is told apart by
// its state and response class and not by the model it came from.
class CourseBriefModelTest : public CourseModelTest {
 protected:
  // The course id is set before the brief is handed out, because the request address and the cache
  // key are both built from it. Two calls with the same id give two separate models that can share
  // data only through the local copy.
  std::shared_ptr<CourseBriefModel> briefOf(const std::string& courseId) {
    auto brief = model<CourseBriefModel>();
    brief->courseId = courseId;
    return brief;
  }
};

// The nested pass_condition has its own total_hour (10 against the outer 12) and its own
// description, so a value copied from the wrong level shows up. The tests compare these values
// literally and also build malformed answers from this text, so a change here has to be carried
// into them.
constexpr const char* kBrief = R"({"id": 9, "title": "Algebra", "logo_url": "http://img/a.png",
  "description": "About algebra", "total_hour": 12, "user_hour": 3.5, "enroll_status": "success_enroll",
  "audit_status": "pass", "pay_status": "free", "evaluate_avg_score": 4.5, "evaluate_count": 8,
  "evaluate": {"id": 1, "content": "fine", "star": 5},
  "last_learn_resource": {"id": 31, "title": "Lesson 1", "type": 1},
  "resources": [{"type": 1, "count": 4}, {"type": 2, "count": 2}],
  "pass_condition": {"total_hour": 10, "need_exam": "1", "description": "Pass the exam"}})";

TEST_F(CourseBriefModelTest, BothKindsAskTheJobServiceAndCopyTheAnswer) {
  for (const auto& [single, path] : std::vector<std::pair<bool, std::string>>{
           {true, "/job/v1/P1/single_courses/9"}, {false, "/job/v1/P1/courses/9"}}) {
    // Dropping the earlier round's request keeps the count of one below a statement about this
    // round alone.
    server.clearRequests();
    server.respond("GET", path, 200, kBrief);
    // A new model for each round means that values held from the first address cannot satisfy the
    // checks for the second.
    const auto brief = briefOf("9");
    single ? brief->getDataForSingleCourse() : brief->getDataForCommon();
    ASSERT_TRUE(settle());
    ASSERT_EQ(server.requestCount(), 1u);
    EXPECT_EQ(server.requests()[0].method, "GET");
    EXPECT_EQ(server.requests()[0].path, path);
    EXPECT_EQ(brief->id().integerValue(), 9);
    EXPECT_EQ(brief->title(), "Algebra");
    EXPECT_EQ(brief->zuqdescription(), "About algebra");
    EXPECT_EQ(brief->user_hour().doubleValue(), 3.5);
    EXPECT_EQ(brief->enroll_status(), "success_enroll");
    EXPECT_EQ(brief->pay_status(), "free");
    EXPECT_EQ(brief->evaluate_count().integerValue(), 8);
    ASSERT_TRUE(brief->evaluate());
    EXPECT_EQ(brief->evaluate()->content(), "fine");
    ASSERT_TRUE(brief->last_learn_resource());
    EXPECT_EQ(brief->last_learn_resource()->id().integerValue(), 31);
    ASSERT_EQ(brief->resources().size(), 2u);
    EXPECT_EQ(brief->resources()[1]->count().integerValue(), 2);
    ASSERT_TRUE(brief->pass_condition());
    EXPECT_EQ(brief->pass_condition()->zuqdescription(), "Pass the exam");
  }
  // A course id from an answer stays one path segment.
  server.clearRequests();
  // Sent as it stands, this id would add segments and a step upwards to the address. Only the
  // request is checked, and in the raw target, where the slashes must appear as %2F.
  const auto odd = briefOf("9/../x");
  odd->getDataForCommon();
  ASSERT_TRUE(settle());
  ASSERT_EQ(server.requestCount(), 1u);
  EXPECT_NE(server.requests()[0].target.find("/courses/9%2F..%2Fx"), std::string::npos);
}

TEST_F(CourseBriefModelTest, AbsentNumbersReadZeroAndAFailureKeepsTheBrief) {
  const auto empty = briefOf("9");
  // Nothing is stored for this course yet, so the numbers must read as a real 0 and not as a null
  // value.
  empty->loadCache();
  EXPECT_EQ(empty->total_hour(), plat::Value(0));
  EXPECT_EQ(empty->evaluate_avg_score(), plat::Value(0));

  // The empty list is sent on purpose: hasResources tells that the answer carried the field, which
  // is a different question from whether the list has entries.
  server.respond("GET", "/job/v1/P1/single_courses/9", 200, R"({"title": "Bare", "resources": []})");
  const auto brief = briefOf("9");
  brief->getDataForSingleCourse();
  ASSERT_TRUE(settle());
  EXPECT_EQ(brief->title(), "Bare");
  EXPECT_TRUE(brief->hasResources());
  EXPECT_TRUE(brief->resources().empty());
  EXPECT_EQ(brief->user_hour(), plat::Value(0));

  // The body is a readable empty record, so a model that ignored the status 500 would blank the
  // title.
  server.respond("GET", "/job/v1/P1/single_courses/9", 500, "{}");
  brief->getDataForSingleCourse();
  ASSERT_TRUE(settle());
  EXPECT_EQ(brief->title(), "Bare");
}

TEST_F(CourseBriefModelTest, AnAnswerOfAnotherShapeFailsAndKeepsTheBrief) {
  server.respond("GET", "/job/v1/P1/single_courses/9", 200, kBrief);
  const auto brief = briefOf("9");
  // A good load comes first, so that each bad answer has something to overwrite.
  brief->getDataForSingleCourse();
  ASSERT_TRUE(settle());
  ASSERT_EQ(brief->title(), "Algebra");

  // The model is not reloaded between the rounds, so a bad answer that got through would also
  // spoil the rounds after it; the trace name tells which one came first.
  auto answers = support::answersThatAreNoRecord();
  answers.push_back({"every scalar's type swapped", support::withScalarsSwapped(kBrief)});
  answers.push_back({"containers swapped", support::withContainersSwapped(kBrief)});
  // The title in this answer is valid and differs from the held one, so a copy made field by field
  // before the id is refused would be noticed.
  answers.push_back({"an id past 64 bits",
                     std::string(R"({"id": )") + support::kNumberPast64Bits + R"(, "title": "Big"})"});
  // Only a count inside the list is wrong here. The answer must be refused as a whole, not stored
  // without the bad entry.
  answers.push_back({"a resource of another shape", R"({"title": "Odd", "resources": [{"count": "many"}]})"});
  for (const auto& bad : answers) {
    SCOPED_TRACE(bad.name);
    server.respond("GET", "/job/v1/P1/single_courses/9", 200, bad.body);
    brief->getDataForSingleCourse();
    ASSERT_TRUE(settle());
    ASSERT_FALSE(screen->reports.empty());
    EXPECT_EQ(screen->reports.back().state, MessageState::Failed);
    EXPECT_EQ(brief->title(), "Algebra");
    EXPECT_EQ(brief->id().integerValue(), 9);
  }
}

TEST_F(CourseBriefModelTest, TheLocalCopyIsPerAccountAndCourseAndHoldsTheTenFields) {
  server.respond("GET", "/job/v1/P1/courses/9", 200, kBrief);
  const auto loaded = briefOf("9");
  loaded->getDataForCommon();
  ASSERT_TRUE(settle());

  // This model sends no request, so what it holds after loadCache can only come from the copy
  // written by the load above.
  const auto reread = briefOf("9");
  reread->loadCache();
  EXPECT_EQ(reread->id().integerValue(), 9);
  EXPECT_EQ(reread->title(), "Algebra");
  EXPECT_EQ(reread->logo_url(), "http://img/a.png");
  EXPECT_EQ(reread->zuqdescription(), "About algebra");
  EXPECT_EQ(reread->total_hour().integerValue(), 12);
  EXPECT_EQ(reread->user_hour().doubleValue(), 3.5);
  EXPECT_EQ(reread->enroll_status(), "success_enroll");
  ASSERT_TRUE(reread->last_learn_resource());
  EXPECT_EQ(reread->resources().size(), 2u);
  ASSERT_TRUE(reread->pass_condition());
  EXPECT_EQ(reread->pass_condition()->total_hour().integerValue(), 10);
  // The states loadCache does not read back stay as the model had them.
  EXPECT_EQ(reread->pay_status(), "");
  // The loaded answer did carry an evaluation and a pay status, so their absence here comes from
  // the read of the copy and not from the answer.
  EXPECT_FALSE(reread->evaluate());

  // The key joins class name, account, project and course id. A change to any part of this text
  // leaves copies stored under the former key out of reach.
  EXPECT_EQ(reread->getCacheKey(), appfw::md5Upper("CourseBriefModel&ann&P1CourseBriefModelID9"));
  // Each of the next two reads changes one part of the key, first the course and then the account,
  // and must find nothing.
  const auto other = briefOf("10");
  other->loadCache();
  EXPECT_EQ(other->title(), "");
  setAccount("bob");
  const auto bobs = briefOf("9");
  bobs->loadCache();
  EXPECT_EQ(bobs->title(), "");
}

TEST_F(CourseBriefModelTest, ASecondBriefLoadCancelsTheFirst) {
  const support::Gate gate;
  // The handler holds back the first answer until the test opens the gate, so that call is certain
  // to be unfinished when the second load starts.
  server.get("/job/v1/P1/courses/1", [gate](const LoopbackHttpRequest&, LoopbackHttpResponse& response) {
    gate.wait();
    response.contentType = "application/json";
    response.body = R"({"title": "First"})";
  });
  server.respond("GET", "/job/v1/P1/courses/2", 200, R"({"title": "Second"})");
  const auto first = briefOf("1");
  first->getDataForCommon();
  tick();
  // The first request must have reached the server before the second load; otherwise the test
  // would cancel a call that was never sent.
  ASSERT_TRUE(server.waitForRequests(1));
  const auto second = briefOf("2");
  second->getDataForCommon();
  // Opening the gate any earlier would let the first answer win the race and leave nothing to
  // cancel.
  gate.open();
  ASSERT_TRUE(settle());
  EXPECT_EQ(first->title(), "");
  EXPECT_EQ(second->title(), "Second");
  // The cancel report is looked for at any position, since both briefs write into the same list.
  EXPECT_NE(std::find(screen->reports.begin(), screen->reports.end(),
                      CourseScreen::Report{MessageState::Cancelled, CourseBriefModel::kResponseClass}),
            screen->reports.end());
}

}  // namespace
