// The daily-study calls and the course look-ups as the course screens use them: addresses,
// methods and parameters in one table, each model acting only on its own answers, and the
// report's finished flag.

#include <gtest/gtest.h>

#include <functional>

#include "elearning/course/model/CourseInfoModels.h"
#include "elearning/course/model/CourseModelFixture.h"
#include "elearning/course/model/DailyStudyModels.h"
#include "elearning/course/model/GetMyDailyStudyTaskModel.h"

namespace {

// Nothing is added to the base fixture; the name only groups these tests.
class DailyStudyModelsTest : public CourseModelTest {};

TEST_F(DailyStudyModelsTest, EachCallGoesWhereAndHowItShould) {
  // One row describes one call. The start function creates the model, fills in its parameters and
  // sends it, so a new call needs just a new row; absent lists the fields that must not be sent at
  // all.
  struct Case {
    std::string method;
    std::string path;
    std::function<std::shared_ptr<SinglePageModel>()> start;
    std::vector<std::pair<std::string, std::string>> fields;
    std::vector<std::string> absent;
  };
  // Keeps each started model until the end of the test, so that none is destroyed while its call
  // is still running.
  std::vector<std::shared_ptr<SinglePageModel>> alive;
  const std::vector<Case> cases = {
      {"POST",
       "/main/v6/P1/dailystudytask/getmydailystudytask",
       [&] {
         auto m = model<GetMyDailyStudyTaskModel>();
         m->firstPage();
         return m;
       },
       {},
       {}},
      {"POST",
       "/main/v6/P1/dailystudytask/getmydailyhistory",
       [&] {
         auto m = model<GetMyDailyStudyTaskHistoryModel>();
         m->year = 2026;
         m->month = 12;
         m->firstPage();
         return m;
       },
       {{"year", "2026"}, {"month", "12"}},
       {}},
      {"GET",
       "/main/v6/P1/Course/GetUserLastCourse",
       [&] {
         auto m = model<GetUserLastCourseModel>();
         m->userId = "u7";
         m->firstPage();
         return m;
       },
       {{"userId", "u7"}},
       {}},
      {"POST",
       "/main/v6/P1/dailystudytask/reportdailytask",
       [&] {
         // The unit id is left unset here, and the row expects the field to be missing from the
         // request and not sent blank. The odd spelling of the task id is also the name sent to
         // the server.
         auto m = model<ReportDailyTaskModel>();
         m->dailyTaskiD = "12";
         m->firstPage();
         return m;
       },
       {{"dailyTaskiD", "12"}},
       {"unitId"}},
      {"POST",
       "/main/v6/course/getcoursedetail",
       [&] {
         auto m = model<GetCourseDetailModel>();
         // The id is given as a number and arrives as the text "9". This is the one address in the
         // table without the project segment.
         m->courseId = plat::Value(9);
         m->firstPage();
         return m;
       },
       {{"courseId", "9"}},
       {}},
  };
  for (const auto& c : cases) {
    server.clearRequests();
    // An empty record is enough as the answer, since the table checks only what was sent.
    server.respond(c.method, c.path, 200, "{}");
    alive.push_back(c.start());
    ASSERT_TRUE(settle()) << c.path;
    ASSERT_EQ(server.requestCount(), 1u) << c.path;
    const auto sent = server.requests()[0];
    EXPECT_EQ(sent.method, c.method) << c.path;
    EXPECT_EQ(sent.path, c.path);
    for (const auto& [name, value] : c.fields)
      EXPECT_EQ(field(sent, name), value) << c.path << " " << name;
    // This needs hasField, because field returns an empty string both for a missing field and for
    // one sent blank.
    for (const auto& name : c.absent)
      EXPECT_FALSE(hasField(sent, name)) << c.path << " " << name;
  }
}

TEST_F(DailyStudyModelsTest, AModelTakesOnlyItsOwnSuccessAndTheFinishedFlagDefaultsToNo) {
  // The answer is not empty but lacks the finished flag, so a record must exist and its flag must
  // read as false.
  server.respond("POST", "/main/v6/P1/dailystudytask/reportdailytask", 200, R"({"other": 1})");
  server.respond("POST", "/main/v6/P1/dailystudytask/getmydailyhistory", 200, R"({"finish_count": 4})");
  const auto report = model<ReportDailyTaskModel>();
  // The history model exists before the report is sent, so it has the chance to take the wrong
  // answer.
  const auto history = model<GetMyDailyStudyTaskHistoryModel>();
  report->dailyTaskiD = "12";
  report->firstPage();
  ASSERT_TRUE(settle());
  ASSERT_TRUE(report->dailyStudyTask());
  EXPECT_FALSE(report->dailyStudyTask()->TaskIsFinshed().boolValue());
  // The report's answer reached the screen, not the history model.
  EXPECT_FALSE(history->dailyStudyHistory());
  history->firstPage();
  ASSERT_TRUE(settle());
  ASSERT_TRUE(history->dailyStudyHistory());
  EXPECT_EQ(history->dailyStudyHistory()->FinishCount(), plat::Value(4));
  // A month without a history ({}) gives none, not an empty one.
  server.respond("POST", "/main/v6/P1/dailystudytask/getmydailyhistory", 200, "{}");
  // The count of 4 from the previous load must disappear too, or the screen would show one month's
  // history under another.
  history->firstPage();
  ASSERT_TRUE(settle());
  EXPECT_FALSE(history->dailyStudyHistory());

  // A failure keeps the last answer.
  server.respond("POST", "/main/v6/P1/dailystudytask/reportdailytask", 500, "{}");
  // The failing answer has a readable body, so a model that ignored the status would replace this
  // record.
  const auto before = report->dailyStudyTask();
  report->firstPage();
  ASSERT_TRUE(settle());
  EXPECT_EQ(report->dailyStudyTask(), before);
}

}  // namespace
