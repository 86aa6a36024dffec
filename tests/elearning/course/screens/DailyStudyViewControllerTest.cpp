// Today's study task card against a loopback main service, with a course home that records what
// it was opened with.

#include <gtest/gtest.h>

#include "CourseScreensFixture.h"
#include "elearning/course/model/ThemeListModel.h"
#include "elearning/course/screens/CourseMainPage.h"
#include "elearning/course/screens/DailyStudyViewController.h"
#include "elearning/course/screens/DailyTaskTableViewCell.h"
#include "elearning/shell/core/ZUQLinkinInfo.h"
#include "platform/base/ClassFactory.h"
#include "platform/notify/NotificationCenter.h"
#include "platform/ui/KeyValueObserving.h"

namespace {

// Both paths are POST routes on the loopback service. Counting requests per path is how the tests
// tell a screen that found its course in storage from one that had to ask for the targets.
constexpr const char* kTaskPath = "/main/v6/P1/dailystudytask/getmydailystudytask";
constexpr const char* kTargetsPath = "/main/v6/P1/target/getalltargets";
// Target 12 and course 77 match the defaults in targets(), so the task finds its course unless a
// test passes another courseId.
constexpr const char* kTask =
    R"({"daily_task_id": 501, "target_id": 12, "course_id": 77, "create_time": 1457000000, "status": 0})";

// Builds a list of one target holding one course. std::to_string writes a double with six
// decimals, so 3 becomes 3.000000, which is still a valid JSON number.
std::string targets(double userHour, double courseHour, int courseId = 77) {
  return R"([{"target_id": 12, "courses": [{"id": )" + std::to_string(courseId) +
         R"(, "name": "Fire safety", "logo_url": "", "user_hour": )" + std::to_string(userHour) +
         R"(, "course_hour": )" + std::to_string(courseHour) + "}]}]";
}

// Takes the place of the real course home: the factory creates it by the registered class name,
// and the screen's key-value writes land in got, where a test reads them after the tap.
class RecordingCourseHome : public plat::ViewController {
 public:
  static const plat::KeyTable& classKeys() {
    static const plat::KeyTable table = [] {
      plat::KeyTable keys(&plat::KeyValueObject::classKeys());
      // Each lambda copies the key pointer, not the text. That holds up because string literals
      // live for the whole run, long after this loop has ended.
      for (const char* key : {"taskId", "entity", "targetId", "courseId"})
        keys.add(
            key,
            [key](const plat::KeyValueObject& o) {
              return static_cast<const RecordingCourseHome&>(o).got[key];
            },
            [key](plat::KeyValueObject& o, const plat::Value& v) {
              // The cast is valid because this table is handed out by RecordingCourseHome's own
              // keyTable, so the object is of that class. A fifth property would need its name in
              // the list above to be recorded.
              static_cast<RecordingCourseHome&>(o).got[key] = v;
            });
      return keys;
    }();
    return table;
  }
  const plat::KeyTable* keyTable() const override { return &classKeys(); }
  // Mutable because the getter receives a const object while operator[] on a map is a non-const
  // call that inserts an empty value for a key not yet written.
  mutable std::map<std::string, plat::Value> got;
};

// Registers the recording home for the life of each test. GoogleTest builds a new fixture per
// test, so the constructor and destructor bracket SetUp, the body and TearDown.
class DailyStudyTest : public CourseScreensTest {
 protected:
  DailyStudyTest() {
    plat::ClassFactory::shared().registerClass<RecordingCourseHome>(kCourseMainViewControllerClass);
  }
  // The factory is shared by the whole process, so a registration left behind would reach later
  // tests that create the course home by name.
  ~DailyStudyTest() override { plat::ClassFactory::shared().unregisterClass(kCourseMainViewControllerClass); }

  // Returns once the work started by the push has settled, so callers can check results straight
  // away. It uses EXPECT because a GoogleTest ASSERT needs a function returning void.
  std::shared_ptr<DailyStudyViewController> open() {
    auto screen = std::make_shared<DailyStudyViewController>();
    push(screen);
    EXPECT_TRUE(idle());
    return screen;
  }
  // Stores the account's target list as a previous load would have.
  void storeTargets(const std::string& body) {
    answer("POST", kTargetsPath, body);
    const auto observer = std::make_shared<RecordingResponder>();
    const auto themes = appfw::Model::modelWithObserver<ThemeListModel>(observer);
    themes->getThemeListData();
    // A failed ASSERT here leaves this helper only; the calling test carries on.
    ASSERT_TRUE(idle());
    // Forgets the request made by this helper, so later counts on the targets path belong to the
    // screen alone.
    server.clearRequests();
  }
  // Gives null when row 0 has no cell or a cell of another class.
  static std::shared_ptr<DailyTaskTableViewCell> card(DailyStudyViewController& screen) {
    return std::dynamic_pointer_cast<DailyTaskTableViewCell>(
        screen.tableView()->cellForRow(plat::IndexPath::forRow(0, 0)));
  }
};

// Follows the stored path from start to end: the task names course 77, the stored list supplies
// its name and hours, and no targets request is made.
TEST_F(DailyStudyTest, AStoredCourseShowsTheCardAfterTheTaskCallAloneAndATapOpensTheCourseHome) {
  storeTargets(targets(3, 12));
  answer("POST", kTaskPath, kTask);
  const auto screen = open();
  EXPECT_EQ(requestsTo(kTaskPath).size(), 1u);
  EXPECT_TRUE(requestsTo(kTargetsPath).empty());
  ASSERT_EQ(screen->taskArray().size(), 1u);
  EXPECT_EQ(screen->taskArray()[0]["Title"].stringValue(), "Fire safety");
  EXPECT_EQ(screen->taskArray()[0]["DailyTaskId"].integerValue(), 501);
  EXPECT_TRUE(screen->loadingView()->isHidden());
  EXPECT_EQ(screen->title(), "每日学习");

  const auto link = ZUQLinkinInfo::shareInstance();
  // The link info holds strings, although the task's JSON carries these ids as numbers.
  EXPECT_EQ(link->targetId, "12");
  EXPECT_EQ(link->courseId, "77");
  EXPECT_EQ(link->taskId, "501");
  EXPECT_EQ(link->inTime, "1457000000");

  const auto cell = card(*screen);
  ASSERT_TRUE(cell);
  EXPECT_EQ(cell->courseTitleLabel()->text(), "    Fire safety");
  EXPECT_EQ(cell->startStudyLabel()->text(), "开始学习");
  // The course's logo_url is empty, so the default picture is expected.
  EXPECT_EQ(cell->courseLogoView()->image().name(), "course_default");
  // 3 of 12 hours are done, so the bar takes 3 / 12 = one quarter of its container.
  EXPECT_DOUBLE_EQ(cell->sepView()->frame().size.width, cell->containerView()->frame().size.width / 4);

  ASSERT_TRUE(ui.selectRow(screen->tableView(), 0, 0)) << ui.lastFailure();
  // The pushed home is looked up as the top controller, so the transition is run to its end first.
  ui.runAnimations();
  const auto home = std::dynamic_pointer_cast<RecordingCourseHome>(nav->topViewController());
  ASSERT_TRUE(home);
  EXPECT_EQ(home->got["taskId"].stringValue(), "501");
  EXPECT_EQ(home->got["targetId"].integerValue(), 12);
  EXPECT_EQ(home->got["courseId"].integerValue(), 77);
  ASSERT_TRUE(home->got["entity"].as<CourseEntity>());
  EXPECT_EQ(home->got["entity"].as<CourseEntity>()->Name(), "Fire safety");
}

TEST_F(DailyStudyTest, AnUnknownCourseAsksForTheTargetsAndAProgressChangeRedrawsTheBar) {
  answer("POST", kTaskPath, kTask);
  // The answer has to be in place before open(), because the screen asks for the targets while it
  // loads.
  answer("POST", kTargetsPath, targets(0, 0));
  const auto screen = open();
  EXPECT_EQ(requestsTo(kTargetsPath).size(), 1u);
  ASSERT_EQ(screen->taskArray().size(), 1u);
  EXPECT_TRUE(screen->loadingView()->isHidden());
  // No required hours: the bar is not resized.
  EXPECT_EQ(card(*screen)->sepView()->frame().size.width, 0);

  // The new answer is set before the notification is posted, since the notification triggers the
  // second request. 6 of 12 hours then gives half the container's width.
  answer("POST", kTargetsPath, targets(6, 12));
  plat::NotificationCenter::defaultCenter()->post(DailyStudyViewController::kProgressChangeNotification);
  ASSERT_TRUE(idle());
  // One request comes from opening and one from the notification; the log is not cleared in
  // between.
  EXPECT_EQ(requestsTo(kTargetsPath).size(), 2u);
  EXPECT_DOUBLE_EQ(card(*screen)->sepView()->frame().size.width,
                   card(*screen)->containerView()->frame().size.width / 2);
}

TEST_F(DailyStudyTest, NoCourseOrNoTaskLeavesTheListEmpty) {
  answer("POST", kTaskPath, kTask);
  // The list holds course 99 while the task names 77, so both calls succeed and there is still
  // nothing to show.
  answer("POST", kTargetsPath, targets(1, 2, 99));
  auto screen = open();
  EXPECT_TRUE(screen->taskArray().empty());
  EXPECT_TRUE(screen->loadingView()->isHidden());
  EXPECT_EQ(screen->tableView()->numberOfRows(0), 0);

  answer("POST", kTaskPath, "{}");
  // This is a second screen, pushed above the first, so its empty list owes nothing to the earlier
  // load.
  screen = open();
  EXPECT_TRUE(screen->taskArray().empty());
}

TEST_F(DailyStudyTest, AFailedTaskCallSaysWhyAndAFailedTargetCallSaysNothing) {
  answer("POST", kTaskPath, R"({"message": "busy"})", 500);
  auto screen = open();
  EXPECT_EQ(tipKind(), appfw::TipKind::Failure);
  EXPECT_EQ(tipText(), "busy");
  EXPECT_TRUE(screen->loadingView()->isHidden());
  // With no task there is no course to look up, so the second call is not made.
  EXPECT_TRUE(requestsTo(kTargetsPath).empty());

  // The first failure's tip must be gone, or the last check of this test could see it instead of
  // one from the targets call.
  appfw::TipCenter::shared().dismissTips();
  answer("POST", kTaskPath, kTask);
  answer("POST", kTargetsPath, R"({"message": "down"})", 500);
  screen = open();
  EXPECT_TRUE(screen->taskArray().empty());
  EXPECT_TRUE(screen->loadingView()->isHidden());
  EXPECT_FALSE(appfw::TipCenter::shared().isShowingTip()) << tipText();
}

TEST_F(DailyStudyTest, ATapWhenTheCourseLeftTheStoredListOpensTheHomeWithoutIt) {
  storeTargets(targets(3, 12));
  answer("POST", kTaskPath, kTask);
  const auto screen = open();
  // Empties the stored list while the card is already drawn. The row keeps its ids, but the course
  // itself is looked up at the tap, so the home gets courseId 77 and a null entity.
  storeTargets("[]");
  ASSERT_TRUE(ui.selectRow(screen->tableView(), 0, 0)) << ui.lastFailure();
  ui.runAnimations();
  const auto home = std::dynamic_pointer_cast<RecordingCourseHome>(nav->topViewController());
  ASSERT_TRUE(home);
  EXPECT_TRUE(home->got["entity"].isNull());
  EXPECT_EQ(home->got["courseId"].integerValue(), 77);
}

TEST_F(DailyStudyTest, LeavingTheScreenStopsModelReportsAndNotices) {
  storeTargets(targets(3, 12));
  answer("POST", kTaskPath, kTask);
  // Keeps a weak pointer so that the test does not own the screen. The shared pointer from open()
  // dies at the end of this statement, leaving the screen to the navigation stack; expiry at the
  // end then shows that nothing else held on to it.
  std::weak_ptr<DailyStudyViewController> weakScreen = open();
  ASSERT_TRUE(ui.tap(weakScreen.lock()->navigationItem().leftBarButtonItem())) << ui.lastFailure();
  ui.runAnimations();
  EXPECT_EQ(nav->viewControllers().size(), 1u);
  plat::NotificationCenter::defaultCenter()->post(DailyStudyViewController::kProgressChangeNotification);
  ASSERT_TRUE(idle());
  // The stored course spared a request on opening, so a request found here could only come from
  // the notification reaching a screen that was left.
  EXPECT_TRUE(requestsTo(kTargetsPath).empty());
  EXPECT_TRUE(weakScreen.expired());
}

}  // namespace
