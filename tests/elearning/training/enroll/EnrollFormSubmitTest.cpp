/*
 * Follows a submit from the button to the closed form. Missing rows and malformed numbers raise a
 * reminder and stop the request; otherwise one save goes out, and the enroll_status in its answer
 * picks the alert. Confirming that alert posts the success messages and, depending on status and
 * push type, closes the form. The remaining tests cover a form opened without field groups, the
 * question asked on leaving, and creating the screen by its class name.
 */
#include <gtest/gtest.h>

#include <map>

#include "EnrollFormFixture.h"
#include "elearning/shell/ui/ZUQScreenFactory.h"
#include "elearning/training/enroll/EnrollScreensStartup.h"
#include "elearning/training/enroll/NoticeInfoViewController.h"

namespace {

using namespace std::chrono_literals;

// Collects query or form parameters and multipart parts in one map, so the tests need not know how
// the request was encoded. A part replaces a parameter of the same name.
std::map<std::string, std::string> sentFields(const LoopbackHttpRequest& request) {
  std::map<std::string, std::string> out(request.params.begin(), request.params.end());
  for (const auto& part : request.parts)
    out[part.name] = part.content;
  return out;
}

TEST(EnrollFormChecks, PhonePatternsAndTheNextDay) {
  // The prefixes 86 and 17951 are accepted before an eleven-digit number. The rejected ones have a
  // digit too few, a 2 in second place, and a letter at the end.
  for (const auto& [number, ok] : std::vector<std::pair<std::string, bool>>{{"13812345678", true},
                                                                            {"8613812345678", true},
                                                                            {"1795113812345678", true},
                                                                            {"17012345678", true},
                                                                            {"19912345678", true},
                                                                            {"1381234567", false},
                                                                            {"12012345678", false},
                                                                            {"1381234567a", false}})
    EXPECT_EQ(EnrollInfoViewController::isMobileNumber(number), ok) << number;
  // The area code is needed, with or without the hyphen: 12345678 alone fails, and 010-123 has too
  // few digits after it.
  for (const auto& [number, ok] : std::vector<std::pair<std::string, bool>>{{"010-12345678", true},
                                                                            {"02112345678", true},
                                                                            {"0591-1234567", true},
                                                                            {"12345678", false},
                                                                            {"010-123", false}})
    EXPECT_EQ(EnrollInfoViewController::isTelphone(number), ok) << number;
  // The result is the following day, always written with two-digit month and day, so 2014-1-1
  // gives 2014-01-02. The other pairs cross a leap day and the end of a year.
  for (const auto& [day, next] :
       std::vector<std::pair<std::string, std::string>>{{"2014-01-01", "2014-01-02"},
                                                        {"2000-02-29", "2000-03-01"},
                                                        {"2014-1-1", "2014-01-02"},
                                                        {"2014-12-31", "2015-01-01"}})
    EXPECT_EQ(EnrollInfoViewController::setDateTime(day), next) << day;
  // Text that is no date gives no value, not an empty string.
  EXPECT_FALSE(EnrollInfoViewController::setDateTime(""));
  EXPECT_FALSE(EnrollInfoViewController::setDateTime("soon"));
}

TEST_F(EnrollFormTest, SubmitChecksTheRowsAndNumbersThenSavesTheValueListAndClosesOnConfirm) {
  // The telephone 12345 is malformed and has no row in this form, and the gender is missing. Both
  // have to be put right before a save can go out.
  server.respond("POST", kLast, 200, R"({"trainee_extend": {"mobile": "13800138000", "tel": "12345",
      "birth_date": "2014-01-01", "graduate_time": "2000-02-29", "department_id": 12, "department_name": "D",
      "custom_value_item": [{"key": "x"}]}})");
  open({field(1, true), field(13, true)});
  const auto reminders = [&] {
    const auto alert = ui.currentAlert();
    return alert ? alert->title + "/" + alert->message : std::string();
  };

  ASSERT_TRUE(tapSubmit()) << ui.lastFailure();
  EXPECT_EQ(reminders(), "温馨提示/请先填写必填项再提交");
  ASSERT_TRUE(ui.pressAlertButton("确定"));
  ui.runAnimations();

  plat::NotificationCenter::defaultCenter()->post(
      EnrollInfoViewController::kSetInfoNotification, plat::Value(),
      plat::Value::dictionary({{"info", "男"}, {"type", "0"}, {"ProjectFiledType", "13"}}));
  // The malformed telephone was there at the first tap too, but the reminder about empty rows came
  // first: the number formats are checked only once the required rows are filled.
  ASSERT_TRUE(tapSubmit());
  EXPECT_EQ(reminders(), "温馨提示/电话号码格式不正确") << "a value of a row not shown is checked too";
  ASSERT_TRUE(ui.pressAlertButton("确定"));
  ui.runAnimations();
  EXPECT_TRUE(requestsTo(kSave).empty());

  const auto mobile = form->textViewAt(0);
  ASSERT_TRUE(ui.tap(mobile));
  mobile->setText("138");
  form->textViewDidChange(*mobile);
  ASSERT_TRUE(tapSubmit());
  // The telephone is still 12345, so the mobile number is checked before it and one reminder is
  // shown at a time.
  EXPECT_EQ(reminders(), "温馨提示/手机号码格式不正确");
  ASSERT_TRUE(ui.pressAlertButton("确定"));
  ui.runAnimations();

  // Fixed through the value list as a picker would; the text being typed is part of the save.
  plat::NotificationCenter::defaultCenter()->post("noop");
  ASSERT_TRUE(ui.tap(mobile));
  mobile->setText("");
  ASSERT_TRUE(ui.type(mobile, "13912345678"));
  // Slot 2 is the telephone. With no row to type it into, the test writes the array itself, and
  // 010-12345678 fits the pattern that 12345 failed.
  const_cast<std::array<std::string, 21>&>(form->traineeExtendArray())[2] = "010-12345678";
  // The status comes as a string here and as a number in the other tests; the form has to read
  // both.
  server.respond("POST", kSave, 200, R"({"enroll_status": "3"})");
  // The recorders are set up before the tap, since they can only catch what is posted while they
  // listen.
  const auto listUpdates = record("TrainlistNeedToUpdate");
  const auto reloads = record("REFLASHTRAININFO");
  const auto success = record("EnrollSuccess_msgCenter");
  const auto toCourse = record("EnrollSuccessPushtoMyCourse_msgCenter");
  ASSERT_TRUE(tapSubmit());
  ASSERT_TRUE(tapSubmit()) << "a second tap while the first is on its way";
  ASSERT_TRUE(settleScreens());
  ASSERT_EQ(requestsTo(kSave).size(), 1u);
  const auto sent = sentFields(requestsTo(kSave)[0]);
  EXPECT_EQ(sent.at("EnrollModel.Mobile"), "13912345678");
  EXPECT_EQ(sent.at("EnrollModel.Tel"), "010-12345678");
  EXPECT_EQ(sent.at("EnrollModel.Gender"), "男");
  // Both dates leave one day later than they are stored, as setDateTime turns them: 2014-01-01
  // goes out as 2014-01-02 and 2000-02-29 as 2000-03-01.
  EXPECT_EQ(sent.at("EnrollModel.BirthDate"), "2014-01-02");
  EXPECT_EQ(sent.at("EnrollModel.GraduateTime"), "2000-03-01");
  EXPECT_EQ(sent.at("EnrollModel.DepartmentId"), "12");
  EXPECT_EQ(sent.at("EnrollModel.DepartmentName"), "D");
  // An empty field is sent as an empty string and not left out. The custom items of the previous
  // enrolment are the exception: they are not sent back at all.
  EXPECT_EQ(sent.at("EnrollModel.Major"), "");
  EXPECT_EQ(sent.count("EnrollModel.CustomValueItem"), 0u);

  // These two messages are already out while the alert is still open, so the list and the details
  // do not wait for the learner to confirm.
  EXPECT_EQ(listUpdates->size(), 1u);
  EXPECT_EQ(reloads->size(), 1u);
  ASSERT_TRUE(ui.currentAlert());
  EXPECT_EQ(ui.currentAlert()->title, "报名成功");
  EXPECT_EQ(ui.currentAlert()->buttons, (std::vector<std::string>{"确定"}));
  ASSERT_TRUE(ui.pressAlertButton("确定"));
  ASSERT_EQ(success->size(), 1u);
  EXPECT_TRUE((*success)[0].dictionaryItems().empty());
  ASSERT_EQ(toCourse->size(), 1u);
  EXPECT_EQ((*toCourse)[0]["TrainId"], plat::Value(42));
  // The fixture sets no title on the form, so the message carries the train's id but a null title.
  EXPECT_TRUE((*toCourse)[0]["TargetTitle"].isNull());
  ui.runAnimations();
  EXPECT_NE(nav->topViewController(), form);
}

// One enroll_status with the alert it should raise; closes tells whether confirming that alert
// takes the form off the stack with push type 2.
struct StatusCase {
  long long status;
  const char* title;  // "" for no alert
  bool closes;
};

TEST_F(EnrollFormTest, EachStatusHasItsAlertAndItsWayOut) {
  // Status 3 is covered by the tests around this one. Status 7 stands for a value the form does
  // not know, which raises no alert.
  const std::vector<StatusCase> cases = {{0, "提交成功", true},
                                         {1, "报名失败", false},
                                         {2, "提示", true},
                                         {4, "报名成功", true},
                                         {7, "", false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.status);
    server.respond("POST", kLast, 200, R"({"trainee_extend": {"qq": "1"}})");
    server.respond("POST", kSave, 200, R"({"enroll_status": )" + std::to_string(c.status) + "}");
    open({field(3, true)}, {}, 2);
    ASSERT_TRUE(tapSubmit());
    ASSERT_TRUE(settleScreens());
    const auto alert = ui.currentAlert();
    if (!*c.title) {
      EXPECT_FALSE(alert);
      // Leaving the round here also skips the clean-up at its end; the case without an alert is
      // the last in the table.
      continue;
    }
    ASSERT_TRUE(alert);
    EXPECT_EQ(alert->title, c.title);
    if (c.status == 2) {
      EXPECT_EQ(alert->message, "报名资料已提交，请登录电脑端，进行付款");
      EXPECT_EQ(alert->buttons, (std::vector<std::string>{"知道了"}));
    }
    ASSERT_TRUE(ui.pressAlertButton(alert->buttons.at(0)));
    ui.settle();
    ui.runAnimations();
    EXPECT_EQ(nav->topViewController() != form, c.closes);
    // Takes the old stack off the window, so that the next status starts with a form of its own.
    window->setRootViewController(nullptr);
    ui.settle();
  }
}

TEST_F(EnrollFormTest, AFailedSaveKeepsTheFormAndOtherPushTypesStayOpen) {
  server.respond("POST", kLast, 200, R"({"trainee_extend": {"qq": "1"}})");
  server.respond("POST", kSave, 500, "{}");
  // Push type 0 instead of the fixture's 2 is what keeps the form open at the end of this test.
  open({field(3, true)}, {}, 0);
  ASSERT_TRUE(tapSubmit());
  ASSERT_TRUE(settleScreens());
  EXPECT_EQ(tip(), "网络连接失败，请稍后重试");
  EXPECT_FALSE(ui.currentAlert());

  server.respond("POST", kSave, 200, R"({"enroll_status": 3})");
  ASSERT_TRUE(tapSubmit());
  ASSERT_TRUE(settleScreens());
  // The failed save has to release the block on repeated taps, otherwise this second request would
  // never go out.
  EXPECT_EQ(requestsTo(kSave).size(), 2u) << "the learner can submit again";
  ASSERT_TRUE(ui.pressAlertButton("确定"));
  ui.runAnimations();
  EXPECT_EQ(nav->topViewController(), form);
}

TEST_F(EnrollFormTest, WithoutGroupsTheFormAsksForTheDefinitionsAndEnrolsAtOnceWhenNothingIsRequired) {
  server.respond("POST", kLast, 200, "{}");
  // Only "1" marks a field as required. Field 5 says "true" and counts as optional, so this form
  // has no required field at all.
  server.respond("POST", kFields, 200,
                 R"({"project_optional_field_list": [{"project_filed_type": 1, "is_require": "0"},
                                                     {"project_filed_type": 5, "is_require": "true"}]})");
  server.respond("POST", kSave, 200, R"({"enroll_status": 0})");
  open({});
  ASSERT_EQ(requestsTo(kFields).size(), 1u);
  // Nobody tapped submit: the save follows from the definitions alone.
  ASSERT_EQ(requestsTo(kSave).size(), 1u);
  EXPECT_FALSE(form->isShowAlert());
  const auto sent = sentFields(requestsTo(kSave)[0]);
  // The automatic save carries the app id and no EnrollModel values, whereas a tapped submit sends
  // even its empty fields.
  EXPECT_EQ(sent, (std::map<std::string, std::string>{{"app_id", "P1"}}));
  ASSERT_TRUE(ui.currentAlert());
  EXPECT_EQ(ui.currentAlert()->title, "提交成功");
  ASSERT_TRUE(ui.pressAlertButton("确定"));
  ui.runAnimations();
  EXPECT_NE(nav->topViewController(), form);

  window->setRootViewController(nullptr);
  server.respond("POST", kFields, 200,
                 R"({"project_optional_field_list": [{"project_filed_type": 6, "is_require": "0"},
                                                     {"project_filed_type": 4, "is_require": "1"},
                                                     {"project_filed_type": 2, "is_require": "1"}]})");
  open({});
  // The one save is that of the first form. This form has a required field, so it waits for the
  // learner.
  EXPECT_EQ(requestsTo(kSave).size(), 1u);
  // Codes 6 and 4 belong to the same location row. Code 6 comes first and is optional, so the row
  // goes to the optional group and the required 4 is dropped, which leaves code 2 as the only
  // required field.
  EXPECT_EQ(form->optionFieldArray.size(), 1u);
  EXPECT_EQ(form->costomFieldArray.size(), 1u) << "the first location field stands for the row";
  EXPECT_EQ(form->optionFieldCnt(), 1);
  EXPECT_EQ(form->tableView()->numberOfSections(), 2);
}

TEST_F(EnrollFormTest, TheExitAsksFirstWithTheTextOfTheEnrolmentState) {
  server.respond("POST", kLast, 200, "{}");
  // The state "-1" asks about leaving the selection; "0" and a missing state share the text that
  // says it has been changed.
  for (const auto& [status, message] : std::vector<std::pair<std::optional<std::string>, std::string>>{
           {"-1", "确定退出选课吗？"},
           {"0", "选课已修改，确定退出吗？"},
           {std::nullopt, "选课已修改，确定退出吗？"}}) {
    open({field(3, true)});
    form->entroStatus = status;
    form->leftButtonPress();
    ui.runAnimations();
    ASSERT_TRUE(ui.currentAlert());
    EXPECT_EQ(ui.currentAlert()->message, message);
    EXPECT_EQ(ui.currentAlert()->buttons, (std::vector<std::string>{"取消", "确定"}));
    // Cancelling keeps the form on top and must leave the question ready to be asked again, as the
    // second press shows.
    ASSERT_TRUE(ui.pressAlertButton("取消"));
    ui.runAnimations();
    EXPECT_EQ(nav->topViewController(), form);
    form->leftButtonPress();
    ui.runAnimations();
    ASSERT_TRUE(ui.pressAlertButton("确定"));
    ui.runAnimations();
    EXPECT_NE(nav->topViewController(), form);
    window->setRootViewController(nullptr);
  }
}

TEST_F(EnrollFormTest, OpenersByClassNameSetTheInputsByKey) {
  // The screen is never shown, so this checks the setting of inputs alone, without any request.
  EnrollInfoViewController screen;
  EXPECT_TRUE(screen.setValueForKey(plat::Value(42), "TargetId"));
  EXPECT_TRUE(screen.setValueForKey(plat::Value(2), "pushType"));
  EXPECT_TRUE(screen.setValueForKey(plat::Value("-1"), "entroStatus"));
  // The openers pass plain dictionaries, which the setter has to turn into field objects; the
  // IsRequire of "1" then reads as required.
  EXPECT_TRUE(screen.setValueForKey(plat::Value::array({plat::Value::dictionary(
                                        {{"ProjectFiledType", 1}, {"IsRequire", "1"}, {"FieldName", "M"}})}),
                                    "optionFieldArray"));
  EXPECT_EQ(screen.TargetId, plat::Value(42));
  EXPECT_EQ(screen.pushType, 2);
  EXPECT_EQ(screen.entroStatus, "-1");
  ASSERT_EQ(screen.optionFieldArray.size(), 1u);
  EXPECT_EQ(screen.optionFieldArray[0]->typeCode(), 1);
  EXPECT_TRUE(screen.optionFieldArray[0]->required());
}

}  // namespace

namespace {

TEST_F(EnrollFormTest, TheStartUpLetsOpenersMakeTheScreensByName) {
  // The start-up registers the screen with the factory, so it has to run before the lookup by
  // name.
  trainingEnrollStartup();
  const auto made = ZUQScreenFactory::screenNamed(
      "EnrollInfoViewController", {{"TargetId", plat::Value(42)}, {"pushType", plat::Value(2)}});
  const auto enrol = std::dynamic_pointer_cast<EnrollInfoViewController>(made);
  ASSERT_TRUE(enrol);
  // The inputs given to the factory have to reach the new screen, not just its class be found.
  EXPECT_EQ(enrol->TargetId, plat::Value(42));
  // Nothing opens the notes screen by name: it is not offered to openers that do.
  EXPECT_FALSE(ZUQScreenFactory::screenNamed("NoticeInfoViewController", {}));
}

}  // namespace
