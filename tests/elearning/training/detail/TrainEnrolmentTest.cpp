/*
 * Follows enrolment from the bottom bar to the saved result. The status in the served train
 * decides what the bar says and which course screen type is passed on. Pressing the bar to enrol
 * asks for the enrolment fields first: with a required field a form opens, otherwise the save is
 * sent at once, its answer picks the alert, and the train is loaded again for the bar. As the save
 * and the reload are separate requests, a test has to set both answers before it presses.
 */
#include <gtest/gtest.h>

#include "TrainDetailFixture.h"
#include "elearning/course/model/CourseEntity.h"
#include "platform/ui/Screen.h"

namespace {

// A piece of JSON for trainJson's second argument, so it has no outer braces. Course 1 is not
// chosen, which makes the chosen list Two at 0 and Three at 1. The hours are strings, as the tests
// also check their conversion to numbers.
constexpr const char* kThreeCourses = R"("courses": [
    {"id": 1, "title": "One", "user_choose_status": "0"},
    {"id": 2, "title": "Two", "user_choose_status": "1", "user_hour": "1.5", "total_hour": "3"},
    {"id": 3, "title": "Three", "user_choose_status": "1"}])";

class TrainEnrolmentTest : public TrainDetailTest {
 protected:
  // Keeps just the events of a successful enrolment, so that page and tap events recorded along
  // the way do not disturb the comparison.
  std::vector<std::string> savedEvents() const {
    std::vector<std::string> seen;
    for (const auto& e : listener->events)
      if (e.starts_with("EL_train_view_enroll_success")) seen.push_back(e);
    return seen;
  }
};

TEST_F(TrainEnrolmentTest, BarByStatusAndNetwork) {
  struct Case {
    std::string status;
    bool online;
    std::vector<std::string> texts;
    bool clear = false;
  };
  const double w = plat::Screen::main().bounds().size.width;
  // Statuses 0 and 4 are tried both ways, because being offline replaces their message with the
  // network one. With 4 the course choice button stays in either case.
  for (const Case& c : {Case{"-1", true, {"报名培训"}, true}, Case{"0", true, {"提交成功，等待审核"}},
                        Case{"0", false, {"网络连接失败，请稍后重试"}}, Case{"1", true, {"报名未通过审核"}},
                        Case{"2", true, {"开始学习"}}, Case{"4", true, {"选修课程要求5学时", "请先选课"}},
                        Case{"4", false, {"网络连接失败，请稍后重试", "请先选课"}}, Case{"9", true, {}}}) {
    SCOPED_TRACE(c.status + (c.online ? " online" : " offline"));
    serveTrain(trainJson(c.status, R"("pass_condition": {"optional_hour": "5"})"));
    open();
    // The network goes only after the train has loaded, and the bar is then rebuilt by hand; going
    // offline before opening would test a failed load instead.
    if (!c.online) {
      offline();
      screen->reloadBottomView();
    }
    // Back online before the assertions: the bar's texts are already fixed, and the next case
    // needs the network to open.
    plat::Reachability::shared()->setStatus(plat::Reachability::Status::ReachableViaWiFi);
    ASSERT_TRUE(screen->bottomView());
    // The bar is 40 points high along the bottom edge: on a screen 568 high it starts at 528.
    EXPECT_EQ(screen->bottomView()->frame(),
              (plat::Rect{{0, plat::Screen::main().bounds().size.height - 40}, {w, 40}}));
    EXPECT_EQ(barTexts(), c.texts);
    if (c.status == "-1") {
      EXPECT_EQ(screen->bottomView()->backgroundColor(), plat::Color::clearColor());
      EXPECT_EQ(barButton("报名培训")->frame(), (plat::Rect{{10, 5}, {w - 20, 30}}));
    } else if (c.status == "4") {
      // On a screen 320 wide the button starts at 217 and ends at 297.
      EXPECT_EQ(barButton("请先选课")->frame(), (plat::Rect{{w - 103, 5}, {80, 30}}));
    } else if (c.status == "9") {
      // A status the bar does not know still gives a bar, but with nothing in it. A train without
      // any status, served next, gives no bar at all.
      EXPECT_TRUE(screen->bottomView()->subviews().empty());
    }
  }
  serveTrain(R"({"id": 42, "title": "No state"})");
  open();
  EXPECT_FALSE(screen->bottomView()) << "no enrolment state, no bar";
}

TEST_F(TrainEnrolmentTest, StartLearningOpensTheFirstChosenCourseWithoutAnotherCoursesResume) {
  signIn();
  // The last learned course is number 1, which is not among the chosen ones. The bar therefore
  // offers to start, not to continue, and opens the first chosen course, number 2.
  serveTrain(trainJson(
      "3", std::string(kThreeCourses) +
               R"(, "last_learn_course": {"id": 1, "title": "One", "last_learn_resource": {"id": 77}})"));
  open();
  EXPECT_EQ(barTexts(), (std::vector<std::string>{"开始学习"})) << "the last course is not chosen";
  ASSERT_TRUE(ui.tap(barButton("开始学习"))) << ui.lastFailure();
  settleScreens();
  const auto course = top();
  ASSERT_TRUE(course);
  EXPECT_EQ(course->className(), "CourseMainViewController");
  EXPECT_EQ(course->given["courseId"].integerValue(), 2);
  // The resume point belongs to course 1, so handing it to course 2 would start the learner in the
  // wrong place.
  EXPECT_TRUE(course->given["lastResource"].isNull());
  EXPECT_TRUE(course->given["isContinuePlay"].isNull());
  EXPECT_TRUE(course->given["courseMainType"].isNull());
  EXPECT_EQ(course->given["parentType"].integerValue(), 2);
  EXPECT_EQ(course->given["targetId"].integerValue(), 42);
  const auto entity = course->given["entity"].as<CourseEntity>();
  ASSERT_TRUE(entity);
  // The course screen gets an entity with other keys than the service uses: "title" arrives as
  // "Name", and the string "1.5" of "user_hour" as the number 1.5 in "UserHour".
  EXPECT_EQ(entity->value("Name").stringValue(), "Two");
  EXPECT_DOUBLE_EQ(entity->value("UserHour").doubleValue(), 1.5);
  EXPECT_DOUBLE_EQ(entity->value("CourseHour").doubleValue(), 3);
  // The train screen keeps hold of the course screen it opened, which lets a later reload reach
  // it.
  EXPECT_EQ(screen->courseVC(), course);
}

TEST_F(TrainEnrolmentTest, ContinueLearningOpensTheLastCourseAtItsPlaceInTheChosenList) {
  signIn();
  // Course 3 is chosen, so it can be continued. Its index is counted in the chosen list, where it
  // is 1, and not in the served list, where it is 2.
  serveTrain(trainJson(
      "2", std::string(kThreeCourses) +
               R"(, "last_learn_course": {"id": 3, "title": "Three", "last_learn_resource": {"id": 9}})"));
  open();
  EXPECT_EQ(barTexts(), (std::vector<std::string>{"继续学习", "上次学到：Three"}));
  // Drops the events recorded while opening, so that the comparison below covers the tap alone.
  listener->events.clear();
  ASSERT_TRUE(ui.tap(barButton("继续学习"))) << ui.lastFailure();
  settleScreens();
  EXPECT_EQ(screen->lastIndex(), 1);
  const auto course = top();
  ASSERT_TRUE(course);
  EXPECT_EQ(course->given["courseId"].integerValue(), 3);
  EXPECT_TRUE(course->given["isContinuePlay"].boolValue());
  EXPECT_FALSE(course->given["lastResource"].isNull());
  EXPECT_EQ(listener->events,
            (std::vector<std::string>{"ele_train_record 开始学习", "EL_train_view_list_detail 列表详情"}));

  // The chosen list has two courses, so index 5 lies past its end and gives a tip.
  screen->pushCourseMain(5, false);
  EXPECT_EQ(tip(), "暂无课程信息");
}

TEST_F(TrainEnrolmentTest, CourseScreenTypeAtOpeningAndAfterAReload) {
  signIn();
  struct Case {
    std::string status;
    long long opening, after;  // 0: not set
  };
  // Status 3 is the one that differs: no type is passed when the course opens, but a reload sets
  // 7. Status 2 sets none at either time.
  for (const Case& c : {Case{"-1", 3, 3}, Case{"0", 5, 5}, Case{"1", 4, 4}, Case{"4", 6, 6}, Case{"3", 0, 7},
                        Case{"2", 0, 0}}) {
    SCOPED_TRACE(c.status);
    serveTrain(trainJson(c.status, R"("courses": [{"id": 5, "title": "Five", "user_choose_status": "1"}])"));
    open();
    // Called directly, because most of these statuses show no start button to tap.
    screen->pushCourseMain(0);
    settleScreens();
    const auto course = top();
    ASSERT_TRUE(course);
    const auto info = std::make_shared<RecordingScreen>();
    // Written straight into the dictionary, so the reload finds an info screen on the course
    // screen.
    course->given.set("infoVC", plat::Value(std::static_pointer_cast<plat::Object>(info)));
    EXPECT_EQ(course->given["courseMainType"].isNull() ? 0 : course->given["courseMainType"].integerValue(),
              c.opening);
    // Cleared so that a type found after the reload must have been written by the reload and is
    // not left from the opening.
    course->given.set("courseMainType", plat::Value());
    screen->JWTableViewDelegate_beginLoadData_Header();
    settleScreens();
    EXPECT_EQ(course->given["courseMainType"].isNull() ? 0 : course->given["courseMainType"].integerValue(),
              c.after);
  }
}

TEST_F(TrainEnrolmentTest, SignedOutEnrolmentOpensTheLogin) {
  // No sign-in here. The press has to end at the login page before the enrolment fields are asked
  // for.
  serveTrain(trainJson("-1"));
  open();
  ASSERT_TRUE(ui.tap(barButton("报名培训"))) << ui.lastFailure();
  EXPECT_EQ(userCentre->pages, (std::vector<std::string>{"cmp://com.jw.vqj.uc_component/login?show_type=1"}));
  EXPECT_EQ(requestsTo(kFieldsPath).size(), 0u);
}

TEST_F(TrainEnrolmentTest, OptionalFieldsOnlySaveAtOnceAndTheBarAloneReloads) {
  signIn();
  serveTrain(trainJson("-1"));
  // The one field is not required, so there is nothing the learner must fill in and the form is
  // skipped.
  server.respond(
      "POST", kFieldsPath, 200,
      R"({"project_optional_field_list": [{"project_filed_type": 1, "field_name": "Mobile", "is_require": "0"}]})");
  server.respond("POST", kSavePath, 200, R"({"enroll_status": 3})");
  open();
  // Recording starts after the screen has opened, so the count covers what the enrolment posts.
  const auto updates = record("TrainlistNeedToUpdate");
  // Kept to compare identity later: a full rebuild of the pages would make another scroll view.
  const auto page = screen->contentScrollView();
  // Served before the tap, because the save is followed at once by a reload, which must already
  // find the new status.
  serveTrain(trainJson("3"));
  ASSERT_TRUE(ui.tap(barButton("报名培训"))) << ui.lastFailure();
  settleScreens();
  ASSERT_EQ(requestsTo(kSavePath).size(), 1u) << "no form for optional fields";
  EXPECT_EQ(nav->topViewController(), screen);
  const auto alert = ui.currentAlert();
  ASSERT_TRUE(alert);
  EXPECT_EQ(alert->title, "报名成功");
  EXPECT_EQ(alert->buttons, (std::vector<std::string>{"确定"}));
  ASSERT_TRUE(ui.pressAlertButton(0));
  EXPECT_EQ(savedEvents(), (std::vector<std::string>{"EL_train_view_enroll_success 报名成功"}));
  EXPECT_EQ(updates->size(), 2u) << "posted when the save starts and when it ends";
  EXPECT_EQ(barTexts(), (std::vector<std::string>{"开始学习"}));
  EXPECT_EQ(screen->contentScrollView(), page) << "only the bar was rebuilt";
  // The flag is cleared once the bar has been rebuilt; if it stayed set, the next ordinary reload
  // would refresh the bar alone.
  EXPECT_FALSE(screen->is_onlyRefalshBottom());
}

TEST_F(TrainEnrolmentTest, RequiredFieldsOpenTheFormWithOneAreaField) {
  signIn();
  serveTrain(trainJson("1"));
  // Types 4, 5 and 6 are area fields and share one place in the form. City comes first in the
  // answer, so it is the one kept, although Province is the required one.
  server.respond("POST", kFieldsPath, 200, R"({"project_optional_field_list": [
      {"project_filed_type": 5, "field_name": "City", "is_require": "0"},
      {"project_filed_type": 4, "field_name": "Province", "is_require": "1"},
      {"project_filed_type": 1, "field_name": "Mobile", "is_require": "1"},
      {"project_filed_type": 6, "field_name": "District", "is_require": "0"}]})");
  open();
  ASSERT_TRUE(ui.tap(barButton("报名未通过审核"))) << ui.lastFailure();
  settleScreens();
  EXPECT_EQ(requestsTo(kSavePath).size(), 0u);
  const auto form = top();
  ASSERT_TRUE(form);
  EXPECT_EQ(form->className(), "EnrollInfoViewController");
  EXPECT_EQ(form->given["TargetId"].integerValue(), 42);
  EXPECT_EQ(form->given["pushType"].integerValue(), 2);
  EXPECT_EQ(form->given["entroStatus"].stringValue(), "1");
  // Reads the names through the field type, so it also checks that the lists hold field objects
  // and not plain dictionaries.
  const auto names = [](const plat::Value& list) {
    std::vector<std::string> found;
    for (const auto& item : list.arrayItems())
      found.push_back(item.as<ProjectOptionalFieldInfo>()->FieldName());
    return found;
  };
  EXPECT_EQ(names(form->given["optionFieldArray"]), (std::vector<std::string>{"Mobile"}));
  EXPECT_EQ(names(form->given["costomFieldArray"]), (std::vector<std::string>{"City"}))
      << "the first area field met stands for all three";
  // One field in each list, so the first number of each set is 1 and the others stay 0.
  EXPECT_EQ(form->given["optionNum1"].integerValue(), 1);
  EXPECT_EQ(form->given["costomNum1"].integerValue(), 1);
  for (const char* zero : {"optionNum2", "optionNum3", "costomNum2", "costomNum3"})
    EXPECT_EQ(form->given[zero].integerValue(), 0) << zero;
}

TEST_F(TrainEnrolmentTest, SaveOutcomes) {
  signIn();
  struct Case {
    std::string status;
    std::string title, message, button;
  };
  // The status here is the one the save answers with; the served train stays at -1 throughout. An
  // empty title stands for no alert, as for the unknown status 7.
  for (const Case& c :
       {Case{"0", "提交成功", "提交成功，等待审核", "确定"}, Case{"1", "提交失败", "报名未通过审核", "确定"},
        Case{"2", "温馨提示", "请在电脑上完成支付", "我知道了"}, Case{"4", "报名成功", "", "确定"},
        Case{"7", "", "", ""}}) {
    SCOPED_TRACE(c.status);
    serveTrain(trainJson("-1"));
    // An empty field list has nothing required in it, so the press goes straight on to the save.
    server.respond("POST", kFieldsPath, 200, R"({"project_optional_field_list": []})");
    server.respond("POST", kSavePath, 200, R"({"enroll_status": )" + c.status + "}");
    open();
    // The request log keeps growing over the cases, so the check is on the difference and not on
    // the total.
    const auto before = requestsTo(kTrainPath).size();
    screen->bottomViewPress();
    settleScreens();
    const auto alert = ui.currentAlert();
    if (c.title.empty()) {
      EXPECT_FALSE(alert);
    } else {
      ASSERT_TRUE(alert);
      EXPECT_EQ(alert->title, c.title);
      EXPECT_EQ(alert->message, c.message);
      EXPECT_EQ(alert->buttons, (std::vector<std::string>{c.button}));
      // The alert is closed before the next case, or the last one, which expects none, would find
      // it still there.
      ASSERT_TRUE(ui.pressAlertButton(0));
    }
    EXPECT_EQ(requestsTo(kTrainPath).size(), before + 1) << "the bar reloads after every save";
  }
}

TEST_F(TrainEnrolmentTest, SaveFailuresShowTheServersWordsOrTheLoadError) {
  signIn();
  serveTrain(trainJson("-1"));
  server.respond("POST", kFieldsPath, 200, R"({"project_optional_field_list": []})");
  // A failure whose JSON carries a message shows that message as it is. The empty body served
  // afterwards carries none, so the general load error appears.
  server.respond("POST", kSavePath, 500, R"({"message": "Full"})");
  open();
  screen->bottomViewPress();
  settleScreens();
  EXPECT_EQ(tip(), "Full");
  server.respond("POST", kSavePath, 500, "");
  screen->bottomViewPress();
  settleScreens();
  EXPECT_EQ(tip(), "加载数据失败") << "the routine's own network text is not shown";
  // A failed save leaves the learner where they were, with the bar still offering to enrol.
  EXPECT_EQ(barTexts(), (std::vector<std::string>{"报名培训"}));

  server.respond("POST", kFieldsPath, 500, "{}");
  screen->bottomViewPress();
  settleScreens();
  EXPECT_EQ(tip(), "加载数据失败");
}

// A save the service answers with no JSON says so in the table's words; the network text is known
// by the table's words too, so it is replaced in whatever words the table gives it.
TEST_F(TrainEnrolmentTest, SaveFailuresSayTheRoutinesWordsFromTheTable) {
  signIn();
  serveTrain(trainJson("-1"));
  server.respond("POST", kFieldsPath, 200, R"({"project_optional_field_list": []})");
  // The request itself succeeds, but the body cannot be read as JSON, which is a different failure
  // from a 500 and has its own words.
  server.respond("POST", kSavePath, 200, "<html>");
  open();
  screen->bottomViewPress();
  settleScreens();
  EXPECT_EQ(tip(), "返回数据格式不正确");

  // The network text is changed in the table before the second save. The tip must still be the
  // load error, which would fail if the screen compared against fixed words.
  addTexts(R"("ls_routine_transport_error" = "Transfer failed";)");
  server.respond("POST", kSavePath, 500, "");
  screen->bottomViewPress();
  settleScreens();
  EXPECT_EQ(tip(), "加载数据失败");
}

}  // namespace
