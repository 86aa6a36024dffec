/*
 * Opens the page of job 5 against answers set on a local server, then checks what it shows and
 * which screens it leads to. Each test sets its answers, signs in where needed and only then opens
 * the page, because opening starts the load. Later changes are served by replacing an answer and
 * calling the header refresh directly. Whether the learner is signed in and whether the job is the
 * current goal shape the tabs, the starting page, the bottom bar and what the main button does.
 */
#include <gtest/gtest.h>

#include "appframework/ObjectStore.h"
#include "elearning/catalogue/jobinfo/JobInfoViewController.h"
#include "elearning/training/detail/TrainDetailFixture.h"
#include "platform/notify/NotificationCenter.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/Window.h"

namespace {

constexpr const char* kJobPath = "/job/v1/P1/jobs/5";
constexpr const char* kGoalPath = "/job/v1/P1/jobs/5/mine";
constexpr const char* kJobExams = "/main/v5/P1/5/exam/getuserexamlist";

// `more` holds JSON members without a leading comma, such as a "current_job", and is added after
// the courses. Course 71 has index 0 and course 72 index 1, which the lastIndex checks rely on.
std::string jobJson(const std::string& more = "") {
  std::string json = R"({"id": 5, "title": "Welder", "exam_count": "2", "courses": [
      {"id": 71, "title": "Fire", "user_hour": "1", "total_hour": "2"},
      {"id": 72, "title": "Gas", "user_hour": "0", "total_hour": "4"}])";
  if (!more.empty()) json += ", " + more;
  return json + "}";
}

class JobInfoTest : public TrainDetailTest {
 protected:
  JobInfoTest() {
    // openJob creates the page by its class name, so the startup comes first. The two answers
    // below, with no exams and no evaluations, let a test set only the job's own answer.
    catalogueJobInfoStartup();
    server.respond("POST", kJobExams, 200, "[]");
    server.respond("GET", "/job/v1/P1/jobs/5/evaluations", 200, R"({"items": [], "count": 0})");
  }
  // Takes the class out of the shared factory, which outlives the test.
  ~JobInfoTest() override { plat::ClassFactory::shared().unregisterClass(JobInfoViewController::kClassName); }

  // Answers, sign-in and cached data must be in place before this call. The id is set before the
  // push, since the page needs it for its load. The assertion leaves only this helper, not the
  // test that called it.
  void openJob(const std::string& id = "5") {
    nav = ui.showInNavigation(std::make_shared<plat::ViewController>());
    job = std::dynamic_pointer_cast<JobInfoViewController>(
        plat::ClassFactory::shared().create("JobInfoViewController"));
    ASSERT_TRUE(job);
    job->setValueForKey(plat::Value(id), "jobId");
    nav->pushViewController(job, false);
    settleScreens();
  }
  // Saves the job under the key that the model itself gives, so the model needs its id first. Call
  // it before openJob.
  void cacheJob(const std::string& json) {
    auto model = appfw::Model::create<JobModel>();
    model->setJobId("5");
    EXPECT_TRUE(appfw::ObjectStore::saveObject(
        appfw::ActiveObject::fromDictionaryAs<JobResponse>(plat::Value::fromJSON(json)),
        model->getCacheKey()));
  }
  // A missing bar and a bar without texts both give an empty list, so a test for a missing bar has
  // to look at bottomView itself. Buttons without a title are skipped.
  std::vector<std::string> bar() const {
    std::vector<std::string> texts;
    if (!job->bottomView()) return texts;
    for (const auto& view : job->bottomView()->subviews()) {
      if (const auto button = std::dynamic_pointer_cast<plat::Button>(view)) {
        if (!button->titleForState(plat::kStateNormal).empty())
          texts.push_back(button->titleForState(plat::kStateNormal));
      } else if (const auto label = std::dynamic_pointer_cast<plat::Label>(view)) {
        texts.push_back(label->text());
      }
    }
    return texts;
  }
  std::vector<std::string> tabs() const {
    std::vector<std::string> titles;
    for (const auto& tab : job->segmentView()->btnMsgArray().value_or(std::vector<CBank>{}))
      titles.push_back(tab.title);
    return titles;
  }
  // The alert shown last, or null when none has been shown.
  std::shared_ptr<plat::AlertView> alert() const {
    const auto& alerts = window->shownAlerts();
    return alerts.empty() ? nullptr : alerts.back();
  }

  std::shared_ptr<JobInfoViewController> job;
};

TEST_F(JobInfoTest, ASignedOutLearnerGetsTwoPagesAndThePlaceholderPicture) {
  server.respond("GET", kJobPath, 200, jobJson());
  openJob();
  ASSERT_TRUE(job->job());
  EXPECT_EQ(job->title(), "Welder");
  ASSERT_TRUE(job->segmentView());
  EXPECT_EQ(job->segmentView()->btnMsgArray()->size(), 2u);
  // The job has two exams, yet a signed-out learner gets only the introduction and the course
  // list. The exam tab appears in the tests that sign in.
  EXPECT_EQ(tabs(), (std::vector<std::string>{"介绍", "课程列表"}));
  EXPECT_DOUBLE_EQ(job->contentScrollView()->contentSize().width,
                   2 * plat::Screen::main().bounds().size.width);
  EXPECT_EQ(job->curListTag(), 100);
  // The header is asked for by hand so that its picture exists before it is read.
  job->viewForHeader(*job->myTableView(), 0);
  EXPECT_EQ(job->pictureView()->image().name(), "train_default");
  EXPECT_EQ(bar(), std::vector<std::string>{"设为我的目标"});
}

TEST_F(JobInfoTest, AJobIdThatIsNoNumberSendsNothing) {
  server.clearRequests();
  // Placed in a request path, this id would lead to job 7. The page must send nothing and stay
  // without a job.
  openJob("5/../7");
  EXPECT_EQ(server.requestCount(), 0u);
  EXPECT_FALSE(job->job());
}

TEST_F(JobInfoTest, ACachedGoalOpensOnTheCoursePageAndContinuesItsLastCourse) {
  signIn();
  // The goal's id equals the page's job, which makes this job the goal. Its last course, 72, is
  // the second in the list, hence the index 1 below.
  const std::string goal =
      R"("current_job": {"id": 5, "title": "Welder", "last_learn_course": {"id": 72, "last_learn_resource": {"id": 9, "title": "Part"}}})";
  cacheJob(jobJson(goal));
  server.respond("GET", kJobPath, 200, jobJson(goal));
  openJob();
  // The tags are 100 plus the page's index, so 101 is the course list.
  EXPECT_EQ(job->curListTag(), 101);
  EXPECT_EQ(job->segmentView()->btnMsgArray()->size(), 3u);
  EXPECT_EQ(job->lastIndex(), 1);
  EXPECT_EQ(bar(), (std::vector<std::string>{"我的职业目标：Welder", "继续学习"}));

  // As this job is already the goal, the press continues the last course and does not ask to set a
  // goal.
  job->setJobPress();
  const auto course = top();
  ASSERT_TRUE(course);
  EXPECT_EQ(course->name, "CourseMainViewController");
  EXPECT_EQ(course->given["courseId"].integerValue(), 72);
  EXPECT_EQ(course->given["targetId"].integerValue(), 5);
  EXPECT_EQ(course->given["parentType"].integerValue(), 3);
  EXPECT_TRUE(course->given["isContinuePlay"].boolValue());
  EXPECT_TRUE(course->given["courseMainType"].isNull());

  // After a reload the opened course learns the job is the goal.
  nav->popViewController(false);
  // The test still holds the popped course screen, and the reload reaches that same object: its
  // courseMainType goes from unset to 8.
  job->JWTableViewDelegate_beginLoadData_Header();
  settleScreens();
  EXPECT_EQ(course->given["courseMainType"].integerValue(), 8);
}

TEST_F(JobInfoTest, ReplacingAGoalAsksFirstAndASuccessPostsTheNoticeOnce) {
  signIn();
  const std::string other = R"("current_job": {"id": 8, "title": "Painter"})";
  server.respond("GET", kJobPath, 200, jobJson(other));
  server.respond("PUT", kGoalPath, 200, R"({"current_job": {"id": 5, "title": "Welder"}})");
  int notices = 0;
  // The handler writes to a local counter, so the observer has to be removed before the test
  // returns.
  const auto token = plat::NotificationCenter::defaultCenter()->addObserver(
      JobInfoViewController::kJobListNeedsUpdate, [&](const plat::Notification&) { ++notices; });
  openJob();
  EXPECT_EQ(bar(), std::vector<std::string>{"设为我的目标"});

  // An exam on a job that is not the goal opens nothing.
  job->goToExam(std::make_shared<plat::ViewController>());
  EXPECT_EQ(tip(), "请先将此职业设为目标再参加考试");

  // Cancelling sends nothing.
  server.clearRequests();
  job->setJobPress();
  ASSERT_TRUE(alert());
  EXPECT_EQ(alert()->message(), "您当前的目标是Painter，确定更换为此职业吗？");
  EXPECT_EQ(alert()->buttonTitleAtIndex(0), "取消");
  EXPECT_EQ(alert()->buttonTitleAtIndex(1), "确定");
  alert()->pressButton(0);
  settleScreens();
  EXPECT_EQ(server.requestCount(), 0u);

  // The job's answer is switched before the change is confirmed, so a reload after the PUT also
  // names job 5 as the goal.
  server.respond("GET", kJobPath, 200, jobJson(R"("current_job": {"id": 5, "title": "Welder"})"));
  job->setJobPress();
  ASSERT_TRUE(alert());
  alert()->pressButton(1);
  settleScreens();
  EXPECT_EQ(notices, 1);
  EXPECT_EQ(bar(), (std::vector<std::string>{"我的职业目标：Welder", "继续学习"}));
  plat::NotificationCenter::defaultCenter()->removeObserver(token);
}

TEST_F(JobInfoTest, AStaleCourseIndexOpensNothing) {
  signIn();
  server.respond("GET", kJobPath, 200, jobJson(R"("current_job": {"id": 5, "title": "Welder"})"));
  openJob();
  // The job now has no courses: the index kept from before points nowhere.
  server.respond("GET", kJobPath, 200, R"({"id": 5, "title": "Welder", "courses": [],
                                           "current_job": {"id": 5, "title": "Welder"}})");
  job->JWTableViewDelegate_beginLoadData_Header();
  settleScreens();
  // An unchanged stack depth shows that no screen was pushed; the tip alone would not prove it.
  const auto depth = nav->viewControllers().size();
  job->continueStudy();
  EXPECT_EQ(nav->viewControllers().size(), depth);
  EXPECT_EQ(tip(), "课程信息有误");
}

}  // namespace

namespace {

TEST_F(JobInfoTest, TabsReportOnceAndASwipeToTheExamsSelectsThem) {
  signIn();
  server.respond("GET", kJobPath, 200, jobJson());
  openJob();
  ASSERT_EQ(job->segmentView()->btnMsgArray()->size(), 3u);
  EXPECT_EQ(tabs(), (std::vector<std::string>{"介绍", "课程列表", "考试"}));
  // Events from opening the page are dropped, so the list holds only what the next steps report.
  listener->events.clear();
  job->jwSegmentSelectBtn(JobInfoViewController::kIntroductionPage);
  EXPECT_TRUE(listener->events.empty());

  const double width = job->contentScrollView()->frame().size.width;
  // Two page widths lead to index 2, the exams, and so to tag 102. The end of the swipe is
  // reported by hand, because a jump without animation does not decelerate.
  job->contentScrollView()->setContentOffset({2 * width, 0}, false);
  job->scrollViewDidEndDecelerating(*job->contentScrollView());
  EXPECT_EQ(job->curListTag(), 102);
  EXPECT_EQ(listener->events, std::vector<std::string>{"EL_career_view_exam 考试"});
}

TEST_F(JobInfoTest, SettingAGoalSignedOutOpensTheSignInPage) {
  server.respond("GET", kJobPath, 200, jobJson());
  openJob();
  // The requests made while opening are cleared, so the zero below covers the press alone.
  server.clearRequests();
  job->setJobPress();
  EXPECT_EQ(userCentre->pages, std::vector<std::string>{JobInfoViewController::kLoginPage});
  EXPECT_EQ(server.requestCount(), 0u);
}

TEST_F(JobInfoTest, OfflineThereIsNoBarAndExamNoticesWait) {
  server.respond("GET", kJobPath, 200, jobJson());
  openJob();
  // The connection goes only after a normal load, so it is the refresh that has to take the bar
  // away.
  offline();
  job->JWTableViewDelegate_beginLoadData_Header();
  settleScreens();
  EXPECT_FALSE(job->bottomView());
  // Opening may already have asked for exams, so the number is compared before and after the
  // notice and not with zero.
  const auto asked = requestsTo(kJobExams).size();
  plat::NotificationCenter::defaultCenter()->post("REFLASHEXAMINFO");
  settleScreens();
  EXPECT_EQ(requestsTo(kJobExams).size(), asked);
}

}  // namespace

namespace {

// The goal's last course belongs to another job: continuing opens nothing and says so, and no
// course of this job is handed the other course's resource.
TEST_F(JobInfoTest, AnotherJobsLastCourseIsNeitherContinuedNorHandedOver) {
  signIn();
  const std::string goal =
      R"("current_job": {"id": 5, "title": "Welder", "last_learn_course": {"id": 72, "last_learn_resource": {"id": 9, "title": "Part"}}})";
  server.respond("GET", kJobPath, 200, jobJson(goal));
  openJob();
  // Confirms that the index pointed at course 72 beforehand; otherwise the 0 after the reload
  // would prove nothing.
  ASSERT_EQ(job->lastIndex(), 1);

  // The job now lists only the first course; the goal's last course (72) is not in it.
  server.respond("GET", kJobPath, 200,
                 R"({"id": 5, "title": "Welder", "courses": [
      {"id": 71, "title": "Fire", "user_hour": "1", "total_hour": "2"}], )" +
                     goal + "}");
  job->JWTableViewDelegate_beginLoadData_Header();
  settleScreens();
  // Index 0 is a real row, course 71, yet continuing must not open it. The index alone therefore
  // cannot decide what to continue; the course has to be the goal's last one.
  EXPECT_EQ(job->lastIndex(), 0);
  const auto depth = nav->viewControllers().size();
  job->setJobPress();
  EXPECT_EQ(nav->viewControllers().size(), depth);
  EXPECT_EQ(tip(), "课程信息有误");

  // A row tap opens its own course from the start.
  job->pushCourseMain(0);
  const auto course = top();
  ASSERT_TRUE(course);
  EXPECT_EQ(course->given["courseId"].integerValue(), 71);
  // Resource 9 belongs to course 72, so course 71 must get neither it nor the flag to continue.
  EXPECT_TRUE(course->given["lastResource"].isNull());
  EXPECT_TRUE(course->given["isContinuePlay"].isNull());
}

}  // namespace
