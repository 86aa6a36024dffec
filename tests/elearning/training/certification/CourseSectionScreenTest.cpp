/*
 * Drives the course selection screen over a loopback server and checks the rows and labels it
 * shows, the choice it keeps for its courses and the PUT it sends. train() makes the job, open()
 * pushes a screen holding it, and taps then go through rows or buttons as a user's would.
 * Confirming passes through an alert before the request leaves, so those tests press the alert,
 * let the screens settle and then read the tip, the change notification and the navigation stack.
 * The server's answer has to be set before the press that needs it.
 */
#include <gtest/gtest.h>

#include "CertificationFixture.h"
#include "appframework/TipCenter.h"
#include "elearning/training/certification/CourseSectionViewController.h"
#include "elearning/training/views/CourseChooseInfoCell.h"
#include "elearning/training/views/CourseInfoCell.h"

namespace {

using namespace std::chrono_literals;

// P1 is the appid of the fixture's component and 42 the id train() gives its job; the three have
// to agree for a request to match.
constexpr const char* kChoose = "/job/v1/P1/trains/42/choose";

// Glues the JSON together as text, so coursesJson goes in raw and remark must need no escaping. An
// empty optionalHour leaves pass_condition as {}, without the key, while "4" gives
// {"optional_hour": "4"}.
std::shared_ptr<JobResponse> train(const std::string& coursesJson, const std::string& optionalHour,
                                   const std::string& remark = "") {
  const auto value = plat::Value::fromJSON(
      R"({"id": 42, "choice_remark": ")" + remark + R"(", "pass_condition": )" +
      (optionalHour.empty() ? "{}" : R"({"optional_hour": ")" + optionalHour + R"("})") + R"(, "courses": )" +
      coursesJson + "}");
  return appfw::ActiveObject::fromDictionaryAs<JobResponse>(value);
}

class CourseSectionTest : public CertificationTest {
 protected:
  // Pushes the screen over a plain root, so the stack holds two controllers and a pop has
  // somewhere to go. The job and the mode are set before the push, so that they are there when the
  // view first loads. A second call replaces nav and screen.
  std::shared_ptr<CourseSectionViewController> open(std::shared_ptr<JobResponse> job, bool reselect = false) {
    nav = ui.showInNavigation(std::make_shared<plat::ViewController>());
    screen = std::make_shared<CourseSectionViewController>();
    screen->setJobResponse(std::move(job));
    screen->isReSelectCourse = reselect;
    nav->pushViewController(screen, false);
    ui.settle();
    return screen;
  }
  std::string summary() const { return screen->courseTimeInfoLabel()->attributedText()->string(); }
  // The warning of a reselection takes section 0 and moves the courses from section 1 to section
  // 2. The result is null when the row has no cell or a cell of another class.
  std::shared_ptr<CourseInfoCell> courseCell(long row) const {
    return std::dynamic_pointer_cast<CourseInfoCell>(
        screen->coursesTable()->cellForRow({screen->isReSelectCourse ? 2 : 1, row}));
  }
  bool tapCourse(long row) {
    return ui.selectRow(screen->coursesTable(), screen->isReSelectCourse ? 2 : 1, row);
  }

  std::shared_ptr<plat::NavigationController> nav;
  std::shared_ptr<CourseSectionViewController> screen;
};

// The courses arrive as O1, R1, X, O2. Type "0" is required and moves to the front, type "1" is
// optional and keeps its order, and X with type "2" is dropped, which leaves R1, O1, O2.
TEST_F(CourseSectionTest, RequiredCoursesFirstAndUnknownTypesSkipped) {
  open(train(R"([{"id": 1, "type": "1", "title": "O1", "course_type": "1", "total_hour": "1.5"},
                 {"id": 2, "type": "0", "title": "R1", "course_type": "0", "total_hour": "2"},
                 {"id": 3, "type": "2", "title": "X"},
                 {"id": 4, "type": "1", "title": "O2", "course_type": "1", "total_hour": "2.0"}])",
             "4", "Pick wisely"));
  std::vector<std::string> titles;
  for (const auto& c : screen->course())
    titles.push_back(c->title());
  EXPECT_EQ(titles, (std::vector<std::string>{"R1", "O1", "O2"}));
  EXPECT_EQ(screen->unCourse().size(), 2u);

  const auto& table = screen->coursesTable();
  ASSERT_EQ(table->numberOfSections(), 2);
  EXPECT_EQ(table->numberOfRows(0), 1) << "the remark row";
  EXPECT_EQ(*screen->heightForHeader(*table, 0), 28);
  EXPECT_EQ(*screen->heightForRow(*table, {1, 0}), 50);
  const auto required = courseCell(0);
  ASSERT_TRUE(required);
  EXPECT_FALSE(required->chooseButton()->isEnabled());
  EXPECT_FALSE(required->obligatoryCourseImageView()->isHidden());
  EXPECT_EQ(required->courseTimeLabel()->text(), "共2学时");

  // Tapping a required course changes nothing; optional ones flip and the summary follows.
  ASSERT_TRUE(tapCourse(0));
  // The JSON gave no user_choose_status, so the empty string shows that the tap wrote nothing.
  EXPECT_EQ(screen->course()[0]->user_choose_status(), "");
  ASSERT_TRUE(tapCourse(1));
  // The second optional course is chosen by its button and the first by its row, so both ways into
  // the toggle are covered.
  ASSERT_TRUE(ui.tap(courseCell(2)->chooseButton())) << ui.lastFailure();
  // 1.5 for O1 plus 2.0 for O2. The 2 hours of the required R1 are left out; with them the sum
  // would be 5.5, and the button checked below would be enabled for a requirement of 4.
  EXPECT_FLOAT_EQ(screen->chosenHours(), 3.5f);
  // A fraction is written with two decimals and a whole number with none, hence 3.50 beside 4.
  EXPECT_EQ(summary(), "已选3.50学时，要求学时4学时");
  EXPECT_FALSE(screen->confirmButton()->isEnabled());
  EXPECT_EQ(courseCell(1)->chooseButton()->imageForState(plat::kStateNormal).name(),
            CourseSectionViewController::kChosenImage);
  ASSERT_TRUE(tapCourse(1));
  EXPECT_EQ(courseCell(1)->chooseButton()->imageForState(plat::kStateNormal).name(),
            CourseSectionViewController::kNotChosenImage);
  EXPECT_FALSE(screen->isWarmInfoShow()) << "a first choice shows no warning";
}

TEST_F(CourseSectionTest, TheButtonWaitsForTheRequiredHoursWithTheirDecimals) {
  const std::string courses = R"([{"id": 1, "type": "1", "course_type": "1", "total_hour": "2"},
                                  {"id": 2, "type": "1", "course_type": "1", "total_hour": "0.5"}])";
  open(train(courses, "2.5"));
  ASSERT_TRUE(tapCourse(0));
  EXPECT_FALSE(screen->confirmButton()->isEnabled()) << "2 of 2.5 hours";
  ASSERT_TRUE(tapCourse(1));
  EXPECT_TRUE(screen->confirmButton()->isEnabled());
  // The number in brackets counts chosen courses, not hours: two courses make up the 2.5 hours.
  EXPECT_EQ(screen->confirmButton()->titleForState(plat::kStateNormal), "确定(2)");
  EXPECT_EQ(summary(), "已选2.50学时，要求学时2.50学时");

  window->setRootViewController(nullptr);
  open(train(courses, ""));
  // Without optional_hour the requirement is 0, which an empty choice already meets, so the button
  // is enabled with a count of 0.
  EXPECT_EQ(summary(), "已选0学时，要求学时0学时");
  EXPECT_TRUE(screen->confirmButton()->isEnabled());
  EXPECT_EQ(screen->confirmButton()->titleForState(plat::kStateNormal), "确定(0)");
}

// Both courses arrive chosen, so the first tap on the select-all button clears and the second
// chooses again. The clearing tap brings up the warning, and choosing everything again does not
// take it away.
TEST_F(CourseSectionTest, SelectAllInAReselectionShowsTheWarningForGood) {
  open(train(R"([{"id": 1, "type": "0", "course_type": "0", "user_choose_status": "1"},
                 {"id": 2, "type": "1", "course_type": "1", "user_choose_status": "1", "total_hour": "1"}])",
             "1"),
       true);
  const auto& table = screen->coursesTable();
  ASSERT_EQ(table->numberOfSections(), 3);
  // Section 0 is there from the start but has no row until a choice is withdrawn.
  EXPECT_EQ(table->numberOfRows(0), 0);
  EXPECT_EQ(table->numberOfRows(1), 0) << "no remark";
  EXPECT_EQ(*screen->heightForHeader(*table, 1), 0);
  EXPECT_EQ(screen->allClickButton()->tag(), 1) << "every course is chosen";

  ASSERT_TRUE(ui.tap(screen->allClickButton()));
  EXPECT_EQ(screen->allClickButton()->tag(), 0);
  // Index 1 is the optional course, because the required one comes first in course().
  EXPECT_EQ(screen->course()[1]->user_choose_status(), "0");
  EXPECT_TRUE(screen->isWarmInfoShow());
  EXPECT_EQ(table->numberOfRows(0), 1);
  const auto warning = std::dynamic_pointer_cast<CourseChooseInfoCell>(table->cellForRow({0, 0}));
  ASSERT_TRUE(warning);
  EXPECT_EQ(warning->markLabel()->text(), "取消选课将同时取消已获得的学时");
  ASSERT_TRUE(ui.tap(screen->allClickButton()));
  EXPECT_EQ(screen->course()[1]->user_choose_status(), "1");
  EXPECT_EQ(table->numberOfRows(0), 1) << "the warning stays";
}

// Confirms three times over one selection: a cancelled alert sends nothing, a failed PUT shows a
// tip and keeps the screen, and an accepted PUT announces the change and leaves.
TEST_F(CourseSectionTest, TheConfirmedChoiceIsPutAsJsonAndTheScreenLeavesPastItsOpener) {
  open(train(R"([{"id": 12, "type": "1", "course_type": "1", "total_hour": "1"},
                 {"id": 15, "type": "1", "course_type": "1", "total_hour": "1.5"},
                 {"id": 16, "type": "1", "course_type": "1", "total_hour": "1"}])",
             "0"));
  // The course home opened it: it returns past that screen.
  auto home = std::make_shared<plat::ViewController>();
  // The stack is now root, home, screen. With popViewController set to home, success has to end on
  // the root, the controller below home, and not on home itself.
  nav->setViewControllers({nav->viewControllers()[0], home, screen}, false);
  screen->popViewController = home;
  ui.settle();
  ASSERT_TRUE(tapCourse(0));
  ASSERT_TRUE(tapCourse(1));

  ASSERT_TRUE(ui.tap(screen->confirmButton()));
  ASSERT_TRUE(ui.currentAlert());
  // Courses 12 and 15 are chosen, with 1 + 1.5 hours; course 16 stays out of the count, the sum
  // and the body sent later.
  EXPECT_EQ(ui.currentAlert()->title, "已选2门课程，共2.50学时");
  ASSERT_TRUE(ui.pressAlertButton("取消"));
  EXPECT_EQ(listener->events, (std::vector<std::string>{"ele_train_select 取消"}));
  EXPECT_EQ(server.requestCount(), 0u);

  server.respond("PUT", kChoose, 500, "{}");
  // Recording starts ahead of both attempts, so the list is empty after the failure and holds
  // exactly one entry after the success.
  const auto changes = record(CourseSectionViewController::kChangedNotification);
  ASSERT_TRUE(ui.tap(screen->confirmButton()));
  ASSERT_TRUE(ui.pressAlertButton("确定"));
  // Read before the screens settle, while the request is still out; it must be false again
  // afterwards, even on a failure, or the next confirm would be ignored.
  EXPECT_TRUE(screen->isSubmiting());
  screen->confirmButtonClick();  // ignored while the first runs
  EXPECT_FALSE(ui.currentAlert());
  ASSERT_TRUE(settleScreens());
  EXPECT_FALSE(screen->isSubmiting());
  ASSERT_TRUE(appfw::TipCenter::shared().currentTip());
  EXPECT_EQ(appfw::TipCenter::shared().currentTip()->text, "操作失败");
  EXPECT_TRUE(changes->empty());
  // Gives the failure tip time to run out before the next attempt raises its own.
  wait(5s);

  server.respond("PUT", kChoose, 200, R"({"result": 1})");
  ASSERT_TRUE(ui.tap(screen->confirmButton()));
  ASSERT_TRUE(ui.pressAlertButton("确定"));
  ASSERT_TRUE(settleScreens());
  const auto sent = requestsTo(kChoose);
  // The failed attempt and the accepted one. A third request would mean that the click made during
  // the submission had got through.
  ASSERT_EQ(sent.size(), 2u);
  EXPECT_EQ(sent[1].method, "PUT");
  // The routine sends the object of the compact text it was handed.
  EXPECT_EQ(plat::Value::fromJSON(sent[1].body),
            plat::Value::fromJSON(R"({"courses":[{"id":12},{"id":15}]})"));
  EXPECT_NE(sent[1].header("Content-Type").find("application/json"), std::string::npos);
  EXPECT_EQ(sent[1].param("app_id"), "") << "no app_id with a body";
  EXPECT_EQ(listener->events.back(), "ele_train_select 确定");
  EXPECT_EQ(appfw::TipCenter::shared().currentTip()->text, "成功");
  EXPECT_EQ(changes->size(), 1u);
  // The tip and the notification come first and the pop follows after a delay, so the screen is
  // still on top here and gone 500 ms later.
  EXPECT_EQ(nav->topViewController(), screen);
  wait(500ms);
  EXPECT_EQ(nav->topViewController(), nav->viewControllers()[0]);
  EXPECT_EQ(nav->viewControllers().size(), 1u);
  // The screen has gone; its word stays on the window until it has been read.
  wait(500ms);
  const auto tip = appfw::TipCenter::shared().hud();
  ASSERT_TRUE(tip);
  EXPECT_TRUE(tip->isShown());
  EXPECT_TRUE(tip->window());
  // Hung below the screen's own view, the tip would have left the window together with the screen.
  EXPECT_FALSE(tip->isDescendantOf(screen->view().get()));
}

TEST_F(CourseSectionTest, AChoiceAnsweredWithNoBodyIsKeptAndTheTrainReloads) {
  // The service keeps the choice and answers with no body: a 200 without one, or a 204.
  for (const int status : {200, 204}) {
    // Adds the status to the message of a failed check, since both passes run the same lines.
    SCOPED_TRACE(status);
    open(train(R"([{"id": 1, "type": "0", "course_type": "0"}])", ""));
    screen->popViewController = std::make_shared<plat::ViewController>();  // not on the stack
    server.respond("PUT", kChoose, status, "");
    // A new record for each pass, so the count of 1 below belongs to this status alone.
    const auto changes = record(CourseSectionViewController::kChangedNotification);
    ASSERT_TRUE(ui.tap(screen->confirmButton()));
    ASSERT_TRUE(ui.pressAlertButton("确定"));
    ASSERT_TRUE(settleScreens());
    ASSERT_TRUE(appfw::TipCenter::shared().currentTip());
    EXPECT_EQ(appfw::TipCenter::shared().currentTip()->text, "成功");
    EXPECT_EQ(changes->size(), 1u);
    // Lets the delayed pop finish before the next pass, or the code after the loop, opens another
    // screen.
    wait(500ms);
  }
  // A body that is there and is no object is no answer of the service's: the choice failed.
  open(train(R"([{"id": 1, "type": "0", "course_type": "0"}])", ""));
  // The text null parses as JSON but gives no object. It must not be treated like the empty body
  // above, although the status is 200 in both cases.
  server.respond("PUT", kChoose, 200, "null");
  const auto changes = record(CourseSectionViewController::kChangedNotification);
  ASSERT_TRUE(ui.tap(screen->confirmButton()));
  ASSERT_TRUE(ui.pressAlertButton("确定"));
  ASSERT_TRUE(settleScreens());
  ASSERT_TRUE(appfw::TipCenter::shared().currentTip());
  EXPECT_EQ(appfw::TipCenter::shared().currentTip()->text, "操作失败");
  EXPECT_TRUE(changes->empty());
}

// popViewController names a controller that is not on the stack, so there is no position to return
// past. The screen then pops one level, from two controllers to the root.
TEST_F(CourseSectionTest, AnEmptyChoiceSendsAnEmptyListAndAShortStackPopsOne) {
  // bodyOf() returns compact text, so these two checks compare strings exactly; the request body
  // further down is compared as parsed JSON, where spacing does not matter.
  EXPECT_EQ(SubmitCourseModel::bodyOf(plat::Value::array()), R"({"courses":[]})");
  EXPECT_EQ(SubmitCourseModel::bodyOf(plat::Value::array({plat::Value::dictionary({{"id", 12}})})),
            R"({"courses":[{"id":12}]})");
  open(train(R"([{"id": 1, "type": "0", "course_type": "0"}])", ""));
  screen->popViewController = std::make_shared<plat::ViewController>();  // not on the stack
  server.respond("PUT", kChoose, 200, R"({"result": 1})");
  ASSERT_TRUE(ui.tap(screen->confirmButton()));
  ASSERT_TRUE(ui.pressAlertButton("确定"));
  ASSERT_TRUE(settleScreens());
  ASSERT_EQ(requestsTo(kChoose).size(), 1u);
  // Course 1 is required and is not among the ids sent. The list is therefore empty, but the
  // courses key is still there.
  EXPECT_EQ(plat::Value::fromJSON(requestsTo(kChoose)[0].body), plat::Value::fromJSON(R"({"courses":[]})"));
  wait(500ms);
  EXPECT_EQ(nav->viewControllers().size(), 1u);
}

}  // namespace
