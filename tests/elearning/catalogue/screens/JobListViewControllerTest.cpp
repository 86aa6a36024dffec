/*
 * Runs the job list inside a container double and a navigation controller, with canned replies for
 * the jobs request, and checks its rows, banner, goal bar and the screens it opens. The fixture
 * registers recording doubles under the class names of those screens, so a test can read the keys
 * the list handed over. open() builds the list, sends it the load signal and waits; a test sets
 * its reply before that call. Later loads are started by a header refresh or a posted
 * notification.
 */
#include <gtest/gtest.h>

#include "CatalogueScreenFixture.h"
#include "appframework/TipCenter.h"
#include "elearning/catalogue/screens/JobListViewController.h"
#include "elearning/course/model/CourseEntity.h"
#include "platform/base/ClassFactory.h"
#include "platform/base/SelectorTable.h"
#include "platform/notify/NotificationCenter.h"
#include "platform/ui/NavigationController.h"

namespace {

constexpr const char* kJobs = "/job/v1/P1/jobs";

// Records every key the list hands the screen it opens.
class OpenedDouble : public plat::ViewController {
 public:
  explicit OpenedDouble(std::string name = "JobInfoViewController") : name_(std::move(name)) {}
  std::string className() const override { return name_; }
  static const plat::KeyTable& classKeys() {
    static const plat::KeyTable table = [] {
      plat::KeyTable keys(&plat::KeyValueObject::classKeys());
      // The lambdas outlive the loop and so capture key by value. The table is shared by all
      // instances, while the values go into each object's own map. A key that was not set reads as
      // a null value.
      for (const std::string key :
           {"jobId", "courseId", "targetId", "entity", "lastResource", "isContinuePlay"})
        keys.add<OpenedDouble>(
            key, [key](const OpenedDouble& d) { return d.keys.count(key) ? d.keys.at(key) : plat::Value(); },
            [key](OpenedDouble& d, const plat::Value& v) { d.keys[key] = v; });
      return keys;
    }();
    return table;
  }
  const plat::KeyTable* keyTable() const override { return &classKeys(); }
  std::map<std::string, plat::Value> keys;

 private:
  std::string name_;
};

class CourseHomeDouble : public OpenedDouble {
 public:
  // The factory is given a type, not a name, so the course screen needs a type of its own whose
  // default constructor reports the right class name.
  CourseHomeDouble() : OpenedDouble("CourseMainViewController") {}
};

// Builds the reply with the first job lacking is_top altogether, the others carrying 0, and every
// topEvery-th job carrying 1; a topEvery of 0 makes no top jobs. jobs(3, 3) thus has job 1 without
// the key, job 2 with 0 and job 3 with 1. The goal is raw JSON, left out when empty.
std::string jobs(int count, int topEvery, const std::string& goal = "") {
  std::string items;
  for (int i = 1; i <= count; ++i) {
    std::string top = topEvery && i % topEvery == 0 ? R"(, "is_top": 1)" : (i == 1 ? "" : R"(, "is_top": 0)");
    items += (items.empty() ? "" : ",") + std::string(R"({"id": )") + std::to_string(i) + R"(, "title": "J)" +
             std::to_string(i) + R"(", "user_count": "4", "course_count": "6")" + top + "}";
  }
  return R"({"jobs": [)" + items + "]" + (goal.empty() ? "" : R"(, "current_job": )" + goal) + "}";
}

class JobListTest : public CatalogueScreenTest {
 protected:
  JobListTest() {
    auto& classes = plat::ClassFactory::shared();
    classes.registerClass<OpenedDouble>("JobInfoViewController");
    classes.registerClass<CourseHomeDouble>("CourseMainViewController");
  }
  ~JobListTest() override {
    // Tips and class registrations live in shared objects, so they are undone here to keep them
    // from reaching the next test.
    appfw::TipCenter::shared().dismissTips();
    plat::ClassFactory::shared().unregisterClass("JobInfoViewController");
    plat::ClassFactory::shared().unregisterClass("CourseMainViewController");
  }

  void open() {
    host = std::make_shared<AllStudyHostDouble>();
    nav = ui.showInNavigation(host);
    nav->setNavigationBarHidden(true, false);
    list = std::dynamic_pointer_cast<JobListViewController>(
        plat::ClassFactory::shared().create(JobListViewController::kClassName));
    ASSERT_TRUE(list);
    host->addChildViewController(list);
    host->view()->addSubview(list->view());
    // Adding the view is not enough to fill the list: the test sends the container's load signal
    // itself, then waits for the reply.
    list->handleBoardSignal(appfw::BoardSignal::LOAD_DATAS);
    settleAll();
  }
  std::vector<std::string> barTexts() const {
    std::vector<std::string> texts;
    // A missing bar gives an empty list, just like a bar without labels, so tests that care check
    // bottomView() first.
    if (!list->bottomView()) return texts;
    for (const auto& label : labelsIn(list->bottomView()))
      texts.push_back(label->text());
    return texts;
  }
  std::shared_ptr<plat::Button> continueButton() const {
    // Needs a bar to be there, since bottomView() is used without a check. The button is known by
    // its title, the text key in angle brackets.
    for (const auto& subview : list->bottomView()->subviews())
      if (auto button = std::dynamic_pointer_cast<plat::Button>(subview);
          button && button->currentTitle() == "<lk_continue_learning>")
        return button;
    return nullptr;
  }

  std::shared_ptr<AllStudyHostDouble> host;
  std::shared_ptr<plat::NavigationController> nav;
  std::shared_ptr<JobListViewController> list;
};

TEST_F(JobListTest, WithoutJobsTheEmptyViewShowsAndNoGoalBarUntilASuccess) {
  server.respond("GET", kJobs, 500, "{}");
  open();
  const auto& table = list->myTableView();
  EXPECT_EQ(list->numberOfSections(*table), 0);
  EXPECT_FALSE(list->listEmptyView()->isHidden());
  // After a failed first load it is not known whether a goal is set, so there is no bar. A
  // successful reply without a goal brings the bar with its prompt to choose one.
  EXPECT_FALSE(list->bottomView());
  EXPECT_FALSE(list->banner());

  server.respond("GET", kJobs, 200, R"({"jobs": []})");
  list->JWTableViewDelegate_beginLoadData_Header();
  settleAll();
  EXPECT_FALSE(list->listEmptyView()->isHidden());
  ASSERT_TRUE(list->bottomView());
  EXPECT_EQ(barTexts(), (std::vector<std::string>{"<lk_seleced_job_begain>"}));
  EXPECT_FALSE(continueButton());
}

TEST_F(JobListTest, TheBannerHoldsTheFirstFiveTopJobsAndRowsShowTheirBadge) {
  server.respond("GET", kJobs, 200, jobs(14, 2));  // seven top jobs: 2, 4, ... 14
  open();
  const auto& table = list->myTableView();
  // Section 0 is the spacer whose header makes room for the banner, and section 1 holds the jobs,
  // so job n is at row n - 1.
  ASSERT_EQ(list->numberOfSections(*table), 2);
  EXPECT_EQ(list->numberOfRows(*table, 1), 14);
  EXPECT_EQ(*list->heightForHeader(*table, 0), 120);
  ASSERT_TRUE(list->banner());
  const auto top = list->topJobs();
  ASSERT_EQ(top.size(), 5u);
  EXPECT_EQ(top.front()["title"].stringValue(), "J2");
  EXPECT_EQ(top.back()["title"].stringValue(), "J10");
  EXPECT_TRUE(list->listEmptyView()->isHidden());

  // Finds the picture by its exact frame and takes a subview on it as the badge. If the picture
  // moves, this returns false for each row, and the check on row 1 is the one that fails.
  const auto badgeOf = [&](long row) {
    const auto cell = list->cellForRow(*table, {1, row});
    for (const auto& subview : cell->contentView()->subviews())
      if (subview->frame() == plat::Rect{{10, 10}, {125, 83.5}}) return !subview->subviews().empty();
    return false;
  };
  EXPECT_FALSE(badgeOf(0)) << "no is_top";
  EXPECT_TRUE(badgeOf(1));
  EXPECT_FALSE(badgeOf(2)) << "is_top 0";
}

TEST_F(JobListTest, WithoutTopJobsThereIsNoBanner) {
  server.respond("GET", kJobs, 200, jobs(3, 0));
  open();
  EXPECT_EQ(*list->heightForHeader(*list->myTableView(), 0), 0);
  EXPECT_FALSE(list->banner());
  const auto cell = list->cellForRow(*list->myTableView(), {1, 0});
  std::vector<std::string> texts;
  for (const auto& label : labelsIn(cell->contentView()))
    texts.push_back(label->text());
  // Looks for parts of texts, because the learners label may hold more than its key. J1 came
  // without a description, so the row shows the fallback text.
  for (const char* shown : {"J1", "<lk_no_desc>", "lk_num_learners"})
    EXPECT_NE(std::find_if(texts.begin(), texts.end(),
                           [&](const std::string& t) { return t.find(shown) != std::string::npos; }),
              texts.end())
        << shown;
}

TEST_F(JobListTest, RowAndBannerTapsOpenTheJobOnTheContainer) {
  const auto listener = hearAnalytics();
  server.respond("GET", kJobs, 200, jobs(3, 3));
  open();
  list->didSelectRow(*list->myTableView(), {0, 0});
  EXPECT_EQ(nav->viewControllers().size(), 1u) << "the spacer opens nothing";
  list->didSelectRow(*list->myTableView(), {1, 1});
  // The push is animated, so the animations must run before the top screen is read.
  ui.runAnimations();
  auto job = std::dynamic_pointer_cast<OpenedDouble>(nav->topViewController());
  ASSERT_TRUE(job);
  // The reply's numeric id is handed over as a string.
  EXPECT_EQ(job->keys["jobId"], plat::Value("2"));
  EXPECT_EQ(job->title(), "J2");
  nav->popViewController(false);

  // With jobs(3, 3) the sole top job is job 3. Banner taps send their own event name, so the two
  // ways of opening a job stay apart in the analytics.
  list->pushCourseMainWith(list->topJobs().at(0));
  ui.runAnimations();
  job = std::dynamic_pointer_cast<OpenedDouble>(nav->topViewController());
  ASSERT_TRUE(job);
  EXPECT_EQ(job->keys["jobId"], plat::Value("3"));
  EXPECT_EQ(host->sizes, (std::vector<int>{2, 2}));
  EXPECT_EQ(listener->events,
            (std::vector<std::string>{"ele_career_list 职业规划列表", "ele_career_banner 职业规划列表"}));

  // A null job gives the user a tip instead of a job screen.
  list->pushCourseMainWith(plat::Value());
  ASSERT_TRUE(appfw::TipCenter::shared().currentTip());
  EXPECT_EQ(appfw::TipCenter::shared().currentTip()->text, "<lk_no_career_data>");
}

TEST_F(JobListTest, TheGoalBarContinuesTheLastCourse) {
  server.respond("GET", kJobs, 200, jobs(1, 0, R"({"id": 9, "title": "Chef"})"));
  open();
  EXPECT_EQ(barTexts(), (std::vector<std::string>{"goal Chef"}));
  // A goal without a last course has nothing to resume, so the bar shows its name and no button.
  EXPECT_FALSE(continueButton());

  server.respond("GET", kJobs, 200,
                 jobs(1, 0,
                      R"({"id": 9, "title": "Chef", "last_learn_course": {"id": 44, "title": "Knives",
                          "last_learn_resource": {"id": 5, "title": "Video"}}})"));
  // The list is still open, so the new reply is fetched through the notification and the bar is
  // redrawn in place.
  plat::NotificationCenter::defaultCenter()->post("JoblistNeedToUpdate");
  settleAll();
  const auto resume = continueButton();
  ASSERT_TRUE(resume);
  ASSERT_TRUE(ui.tap(resume)) << ui.lastFailure();
  ui.runAnimations();
  const auto home = std::dynamic_pointer_cast<OpenedDouble>(nav->topViewController());
  ASSERT_TRUE(home);
  EXPECT_EQ(home->className(), "CourseMainViewController");
  // The course id comes from last_learn_course and the target id from the goal around it: 44 and
  // 9. Mixing them up would open the wrong course.
  EXPECT_EQ(home->keys["courseId"], plat::Value(44));
  EXPECT_EQ(home->keys["targetId"], plat::Value(9));
  EXPECT_EQ(home->keys["isContinuePlay"], plat::Value(true));
  // The nested resource and the course arrive as typed entities, not as the raw dictionaries of
  // the reply.
  ASSERT_TRUE(home->keys["lastResource"].as<LastResourceEntity>());
  const auto entity = home->keys["entity"].as<CourseEntity>();
  ASSERT_TRUE(entity);
  EXPECT_EQ(entity->Name(), "Knives");
}

TEST_F(JobListTest, AFailureAfterTheCacheKeepsTheRows) {
  server.respond("GET", kJobs, 200, jobs(2, 0));
  open();
  // Takes the first list off the window, so that the second open() starts with a new list whose
  // rows can come from nowhere but the cache.
  window->setRootViewController(nullptr);
  server.respond("GET", kJobs, 500, "{}");
  open();
  EXPECT_EQ(list->numberOfRows(*list->myTableView(), 1), 2);
  EXPECT_TRUE(list->listEmptyView()->isHidden());
  for (const char* name : {"CourseCenter_courseProcessChange", "LoginChange"}) {
    // Counted anew for each name, so each notification has to cause exactly one request of its
    // own.
    const auto before = server.requests().size();
    plat::NotificationCenter::defaultCenter()->post(name);
    settleAll();
    EXPECT_EQ(server.requests().size(), before + 1) << name;
  }
}

}  // namespace
