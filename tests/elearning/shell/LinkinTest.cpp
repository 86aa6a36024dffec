// The host app's entry: the context it hands over, the screens it obtains, the data calls
// answered through its blocks (one call of a kind at a time), and the context as the module's
// reports and login screen read it.

#include <gtest/gtest.h>

#include "elearning/account/Login/LoginController.h"
#include "elearning/course/model/ThemeListModel.h"
#include "elearning/course/screens/DailyStudyViewController.h"
#include "elearning/course/screens/StudyRecordViewController.h"
#include "elearning/downloads/Document/SaveDocumentStatModel.h"
#include "elearning/shell/StudyHomeFixture.h"
#include "elearning/shell/ZUQLinkinFromThird.h"
#include "elearning/shell/ZUQPendingScreen.h"
#include "elearning/shell/core/ZUQLinkinInfo.h"
#include "platform/base/DateFormatter.h"
#include "platform/notify/NotificationCenter.h"

namespace {

using plat::Value;
using Texts = std::optional<std::string>;

// The blocks made here write a line each to `heard`, so a test can check which block ran, with
// what and in which order. They capture `this`, so a call has to be answered or settled before the
// test ends.
class Linkin : public StudyHomeTest {
 protected:
  // Member initialisers run after the base constructor, so the facade is first asked for when the
  // shell has started and the container is in place.
  std::shared_ptr<ZUQLinkinFromThird> facade = ZUQLinkinFromThird::shareInstance();
  std::vector<std::string> heard;

  LinkinDataModel::Failure failure() {
    return [this](const plat::Error& error) {
      heard.push_back("failure " + error.domain + " " + std::to_string(error.code) + " " +
                      error.userInfo["Message"].stringValue());
    };
  }
  // A text that is absent is logged as "(nil)", which keeps it apart from an empty one: a title
  // "Second" without a logo gives "success Second (nil)".
  LinkinDataModel::PairSuccess pair() {
    return [this](const Texts& a, const Texts& b) {
      heard.push_back("success " + a.value_or("(nil)") + " " + b.value_or("(nil)"));
    };
  }
  // The count is the total in the log since it was last cleared, not the number of new lines, so a
  // test's second call waits for 2. The message queue has to be empty too: a surplus block that
  // runs while requests are still queued takes the log past the count, and the wait fails.
  bool answered(std::size_t count) {
    return waitFor([&] { return heard.size() == count && appfw::Message::queuedMessages().empty(); });
  }
  // Failures carry the full address as their error domain. The paths given to answer() leave out
  // the "/main/" prefix, while server.respond() takes it written out.
  std::string address(const std::string& path) const { return server.baseUrl() + "/main/" + path; }
  // The study targets as the course screens cached them.
  void cacheTargets(const std::string& logo) {
    // The logo is spliced into the JSON as it is, so it must hold no quote or backslash. An empty
    // one gives course 5 a name but no usable logo.
    answer(
        "v6/P1/target/getalltargets",
        R"([{"target_id": 3, "courses": [{"id": 5, "name": "Chemistry", "logo_url": ")" + logo + R"("}]}])");
    auto targets = appfw::Model::create<ThemeListModel>();
    targets->getThemeListData();
    ASSERT_TRUE(settle());
    ASSERT_TRUE(targets->getCourse(5));
    // Drops the request that filled the cache, so that requestCount() and requests().at(0) tell of
    // the facade's own calls.
    server.clearRequests();
  }
};

TEST_F(Linkin, TheHostsTaskAndIdsFillTheContextAndTheReportsReadIt) {
  int changes = 0;
  plat::NotificationCenter::defaultCenter()->addObserver(ZUQLinkinFromThird::kUidSidChangeNotification,
                                                         [&](const plat::Notification&) { ++changes; });
  facade->setUserID("h7", "s7");
  facade->setUserID("h7", "s7");
  // Setting the same pair again posts again: the notification tells of a call, not of a
  // difference.
  EXPECT_EQ(changes, 2);
  const auto linkin = ZUQLinkinInfo::shareInstance();
  EXPECT_EQ(linkin->uid, "h7");
  EXPECT_EQ(linkin->sid, "s7");

  // NavigateToTaskID has no argument for inTime, so this marker shows that the call fills its own
  // fields in the existing context and leaves the others, uid among them, as they were.
  linkin->inTime = "kept";
  facade->NavigateToTaskID("T1", "Read", "2030-01-01", "8", std::nullopt, "C", "R9");
  EXPECT_EQ(linkin->taskId, "T1");
  EXPECT_EQ(linkin->taskName, "Read");
  EXPECT_EQ(linkin->endtime, "2030-01-01");
  EXPECT_EQ(linkin->targetId, "8");
  // The course was passed as nullopt and is read back as an empty text.
  EXPECT_EQ(linkin->courseId, "");
  EXPECT_EQ(linkin->catalogId, "C");
  EXPECT_EQ(linkin->resourceId, "R9");
  EXPECT_EQ(linkin->inTime, "kept");
  EXPECT_EQ(linkin->uid, "h7");
  EXPECT_TRUE(linkin->needNav);
  EXPECT_TRUE(linkin->needHlightResource);
  // No resource is the task's own, not even the task's resource.
  EXPECT_FALSE(linkin->resourceIsTask("8", "", "C", "R9"));
  EXPECT_FALSE(linkin->resourceIsTask_ResourceId("R9"));
}

TEST_F(Linkin, TheScreensAreTheRealOnesWithWhatTheHostGave) {
  EXPECT_TRUE(as<ZUQStudyVC>(facade->getStudyViewController()));
  EXPECT_TRUE(as<DailyStudyViewController>(facade->getDailyStudyViewController()));
  const auto record =
      as<StudyRecordViewController>(facade->getCourseAutheViewController("u1", "Ann", "8", "Train"));
  ASSERT_TRUE(record);
  EXPECT_EQ(record->uid(), "u1");
  EXPECT_EQ(record->userName(), "Ann");
  EXPECT_EQ(record->courseId(), "8");
  EXPECT_EQ(record->courseName(), "Train");
  EXPECT_TRUE(record->isFromThird());
  // The certification screen comes from its own module, by class name.
  const auto authe = facade->getAutheViewController("u1");
  ASSERT_TRUE(authe);
  EXPECT_EQ(authe->className(), "AutheViewController");
}

TEST_F(Linkin, ACachedCourseWithALogoAnswersAtOnceAndOtherwiseTheServerDoes) {
  cacheTargets("http://x/chem.png");
  facade->getCourseInfoWithCourseId("5", pair(), failure());
  // Checked without a wait: the block has run before the call returns. Settling afterwards gives a
  // request time to show up, and none does.
  EXPECT_EQ(heard, (std::vector<std::string>{"success Chemistry http://x/chem.png"}));
  ASSERT_TRUE(settle());
  EXPECT_EQ(server.requestCount(), 0u);

  // Loading the targets again replaces the cached course with one without a logo, and a name alone
  // does not answer the call. The server's title, "Chemistry II", differs from the cached
  // "Chemistry", so the log shows where the answer came from.
  cacheTargets("");
  heard.clear();
  answer("v6/course/getcoursedetail", R"({"title": "Chemistry II", "logo_url": "http://x/2.png"})");
  facade->getCourseInfoWithCourseId("5", pair(), failure());
  EXPECT_TRUE(heard.empty());
  ASSERT_TRUE(answered(1));
  EXPECT_EQ(heard, (std::vector<std::string>{"success Chemistry II http://x/2.png"}));
  EXPECT_EQ(field(server.requests().at(0), "courseId"), "5");
  EXPECT_EQ(facade->linkinDataModel()->getCourseInfoWithId(), "5");
}

TEST_F(Linkin, ASecondCallOfAKindCancelsTheFirstAndOnlyItsBlocksHear) {
  answer("v6/course/getcoursedetail", R"({"title": "Second", "logo_url": ""})");
  // One counter serves both blocks of the first call, so a cancellation reported as a failure
  // would show up as well. The second call follows without a wait, while the first is still open.
  int firstHeard = 0;
  facade->getCourseInfoWithCourseId(
      "41", [&](const Texts&, const Texts&) { ++firstHeard; }, [&](const plat::Error&) { ++firstHeard; });
  facade->getCourseInfoWithCourseId("42", pair(), failure());
  ASSERT_TRUE(answered(1));
  EXPECT_EQ(firstHeard, 0);
  // The answer's empty logo_url reaches the block as no value, not as an empty text.
  EXPECT_EQ(heard, (std::vector<std::string>{"success Second (nil)"}));
}

TEST_F(Linkin, FailuresCarryTheAddressTheCodeAndTheMessage) {
  server.respond("POST", "/main/v6/P1/dailystudytask/getmydailystudytask", 500, R"({"message": "busy"})");
  facade->getStudyTaskArrayWithSuccessBlock([&](const Value&) { heard.push_back("success"); }, failure());
  ASSERT_TRUE(answered(1));
  // The HTTP status 500 does not reach the block: the code it hears is 100901, with the message
  // taken from the answer's body.
  EXPECT_EQ(heard.at(0), "failure " + address("v6/P1/dailystudytask/getmydailystudytask") + " 100901 busy");

  // The user-id lookup without an id for the host user.
  answer("v6/user/getuseridbyuid", R"({"other": 3})");
  facade->getUserLastStudyCourseWithUserId("h_1", pair(), failure());
  ASSERT_TRUE(answered(2));
  // The lookup answers with a map keyed by host id. "h_1" is not in it, so the call ends with code
  // 0 and the lookup's own address.
  EXPECT_EQ(heard.at(1), "failure " + address("v6/user/getuseridbyuid") + " 0 " + LinkinDataModel::kNoUserId);
}

TEST_F(Linkin, AListWhereTheRecordIsDueIsAnAnswerOfAnotherShape) {
  // An empty list is valid JSON, so it is the shape that fails here, with code 1, rather than the
  // parsing.
  answer("v6/P1/dailystudytask/reportdailytask", "[]");
  facade->reportDailyStudyTask(
      "12", [&](bool) { heard.push_back("finished"); }, failure());
  ASSERT_TRUE(answered(1));
  EXPECT_EQ(heard.at(0),
            "failure " + address("v6/P1/dailystudytask/reportdailytask") + " 1 返回数据格式不正确");
  answer("v6/course/getcoursedetail", "[]");
  facade->getCourseInfoWithCourseId("9", pair(), failure());
  ASSERT_TRUE(answered(2));
  EXPECT_EQ(heard.at(1), "failure " + address("v6/course/getcoursedetail") + " 1 返回数据格式不正确");
}

TEST_F(Linkin, TheLastCourseOfAHostUserComesAfterHisElearningId) {
  // The host's id "h_1" maps to 91, and 91 is what the second request sends as userId. That
  // request is a GET, so its value is read with param() from the query, while the lookup's values
  // are read with field().
  answer("v6/user/getuseridbyuid", R"({"h_1": 91})");
  server.respond("GET", "/main/v6/P1/Course/GetUserLastCourse", 200, R"({"id": 5, "name": "Chemistry"})");
  facade->getUserLastStudyCourseWithUserId("h_1", pair(), failure());
  ASSERT_TRUE(answered(1));
  EXPECT_EQ(heard, (std::vector<std::string>{"success 5 Chemistry"}));
  const auto lookup = server.requests().at(0);
  EXPECT_EQ(field(lookup, "openIds"), "h_1");
  EXPECT_EQ(field(lookup, "solutionCode"), "uapfortolm");
  EXPECT_EQ(server.requests().at(1).param("userId"), "91");
}

TEST_F(Linkin, DailyTasksHistoryAndReports) {
  answer("v6/P1/dailystudytask/getmydailystudytask",
         R"({"daily_task_id": 12, "course_id": 5, "all_finish_need": 3, "money": 2})");
  Value tasks;
  facade->getStudyTaskArrayWithSuccessBlock(
      [&](const Value& got) {
        tasks = got;
        heard.push_back("tasks");
      },
      failure());
  ASSERT_TRUE(answered(1));
  // The server sends one record, and the block gets a list holding that record.
  ASSERT_EQ(tasks.size(), 1u);
  const Value& task = tasks.arrayItems().at(0);
  // Four fields went in and exactly four come out, so a server-side name left beside its renamed
  // key would fail here.
  EXPECT_EQ(task.size(), 4u);
  EXPECT_EQ(task["AllFinishNeed"], Value(3));
  EXPECT_EQ(task["DailyTaskId"], Value(12));
  EXPECT_EQ(task["CourseId"], Value(5));
  EXPECT_EQ(task["Money"], Value(2));

  answer("v6/P1/dailystudytask/getmydailyhistory",
         R"({"finish_count": 4, "all_finish_money": 7, "task_history": [1, 2]})");
  Value history;
  facade->getStudyTaskArrayWithMonth(
      12,
      [&](const Value& got) {
        history = got;
        heard.push_back("history");
      },
      failure());
  ASSERT_TRUE(answered(2));
  EXPECT_EQ(history["FinishCount"], Value(4));
  EXPECT_EQ(history["ALLFinishMoney"], Value(7));
  // Keys are case-sensitive, and the money total is spelled "ALLFinishMoney", unlike
  // "AllFinishNeed" in the task. Both spellings are checked because the host reads the value by
  // this exact name.
  EXPECT_TRUE(history["AllFinishMoney"].isNull());
  EXPECT_EQ(history["TaskHistory"].size(), 2u);
  const auto sent = server.requests().back();
  EXPECT_EQ(field(sent, "month"), "12");
  EXPECT_EQ(field(sent, "year"), plat::DateFormatter("yyyy").stringFromDate(plat::Date::now()));

  // The key is read with this very spelling, and 1 becomes true. The names sent, such as
  // "dailyTaskiD" below, are matched to the letter as well.
  answer("v6/P1/dailystudytask/reportdailytask", R"({"task_is_finshed": 1})");
  facade->reportDailyStudyTask(
      "12", [&](bool finished) { heard.push_back(finished ? "finished" : "open"); }, failure());
  ASSERT_TRUE(answered(3));
  EXPECT_EQ(heard.back(), "finished");
  EXPECT_EQ(field(server.requests().back(), "dailyTaskiD"), "12");
  EXPECT_EQ(field(server.requests().back(), "unitId"), "");
}

TEST_F(Linkin, TheDocumentReportNamesTheHostsTask) {
  // The model is never given a task: taskId comes from the context that NavigateToTaskID fills,
  // which the second round overwrites. The reported document is 3 and the task's resource is R9,
  // yet "T1" is sent all the same.
  for (const auto& [task, sent] : {std::pair<std::string, std::string>{"", ""}, {"T1", "T1"}}) {
    facade->NavigateToTaskID(task, "", "", "8", "5", "", "R9");
    server.clearRequests();
    auto report = appfw::Model::create<SaveDocumentStatModel>();
    report->setTargetId(Value(8));
    report->setCourseId(Value(5));
    report->setDocumentId(Value(3));
    report->firstPage();
    ASSERT_TRUE(settle());
    ASSERT_EQ(server.requestCount(), 1u);
    EXPECT_EQ(field(server.requests().at(0), "taskId"), sent) << task;
  }
}

}  // namespace
