/*
 * Checks the two models behind an enrolment: one posts the learner's details, the other fetches
 * those of the last enrolment. The saving tests hand over a details object, or none, and compare
 * the complete set of fields sent. The fetching test maps a scripted answer, then follows it with
 * a failure and with a nearly empty answer on the same model. The log is also searched, because
 * personal values must stay out of it.
 */
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>

#include "elearning/training/model/EnrollInfoLastModel.h"
#include "elearning/training/model/EnrollTrainSaveModel.h"
#include "elearning/training/model/TrainingModelFixture.h"

namespace {

using appfw::MessageState;

class EnrolmentModelsTest : public TrainingModelTest {};

// Covers the kinds of value a form can hold: text, empty text, a number, a date as text, and an
// array. The save test relies on this mix to show which of them become request fields.
std::shared_ptr<EnrollInfoLast2> detailsToSave() {
  auto extend = std::make_shared<TraineeExtendInfo>();
  extend->setValue("Mobile", "13800138000");
  // Empty text is still a value, so the save sends the field with nothing in it.
  extend->setValue("Major", "");
  extend->setValue("DepartmentId", 12);
  extend->setValue("BirthDate", "1990-01-02");
  // An array does not become a field: the save test expects no entry for it.
  extend->setValue("CustomValueItem", plat::Value::array({plat::Value::dictionary({{"Value", "x"}})}));
  auto details = std::make_shared<EnrollInfoLast2>();
  details->setTraineeExtend(extend);
  return details;
}

TEST_F(EnrolmentModelsTest, TheSaveSendsTheDetailsThatHaveAValueAndKeepsTheAnsweredState) {
  server.respond("POST", "/main/v5/P1/42/target/saveuserenrollinfo", 200,
                 R"({"code": 0, "enroll_status": "3"})");
  auto model = make<EnrollTrainSaveModel>();
  model->saveEnrollTrain("42", detailsToSave());
  ASSERT_TRUE(settleAll());

  ASSERT_EQ(server.requestCount(), 1u);
  const auto sent = fields(server.requests().at(0));
  const std::map<std::string, std::string> expected = {{"EnrollModel.Mobile", "13800138000"},
                                                       {"EnrollModel.Major", ""},
                                                       {"EnrollModel.DepartmentId", "12"},
                                                       {"EnrollModel.BirthDate", "1990-01-02"},
                                                       {"app_id", "P1"}};
  // Whole maps are compared, so one unexpected extra field fails the test as surely as a missing
  // one.
  EXPECT_EQ(sent, expected);
  EXPECT_EQ(screen->states, (std::vector<MessageState>{MessageState::Sending, MessageState::Succeed}));
  ASSERT_TRUE(model->entity());
  // A state sent as digits is the same number.
  EXPECT_EQ(model->entity()->EnrollStatus(), plat::Value(3));
  ASSERT_TRUE(model->dataLevel());

  // The learner's details never reach the trace.
  const std::string all = joinedLog();
  // The field name has to be in the log, otherwise the two checks below would also pass on a log
  // that never traced the request.
  EXPECT_NE(all.find("EnrollModel.Mobile"), std::string::npos) << all;
  EXPECT_EQ(all.find("13800138000"), std::string::npos) << all;
  EXPECT_EQ(all.find("1990-01-02"), std::string::npos) << all;
}

TEST_F(EnrolmentModelsTest, ABareSaveSendsOnlyTheProjectAndANewerSaveReplacesTheFirst) {
  server.respond("POST", "/main/v5/P1/41/target/saveuserenrollinfo", 200, R"({"enroll_status": 0})");
  server.respond("POST", "/main/v5/P1/42/target/saveuserenrollinfo", 200, R"({"enroll_status": 9})");
  auto model = make<EnrollTrainSaveModel>();
  model->saveEnrollTrain("41", nullptr);
  // Started before the first save has settled, so only this one reaches the server. The two paths
  // answer 0 and 9, which lets the status tell whose answer was kept.
  model->saveEnrollTrain("42", nullptr);
  ASSERT_TRUE(settleAll());

  ASSERT_EQ(server.requestCount(), 1u);
  EXPECT_EQ(server.requests().at(0).path, "/main/v5/P1/42/target/saveuserenrollinfo");
  EXPECT_EQ(fields(server.requests().at(0)), (std::map<std::string, std::string>{{"app_id", "P1"}}));
  // A state outside 0 to 4 is kept as it came.
  EXPECT_EQ(model->entity()->EnrollStatus(), plat::Value(9));
}

TEST_F(EnrolmentModelsTest, ThePreviousEnrolmentIsMappedAndAFailureKeepsIt) {
  server.respond("POST", "/main/v5/P1/7/target/getuserlastenrollinfo", 200, R"({
      "user_enroll": {"audit_opinion": "ok", "status": 1, "audit_time": "2020-01-01"},
      "trainee_extend": {"mobile": "13900139000", "department_id": 12, "department_name": "Dept",
                         "custom_value_item": [{"Key": "a"}]},
      "enroll_custom_info": [1, "two", {"Name": "x"}]})");
  auto model = make<EnrollInfoLastModel>();
  EXPECT_TRUE(model->contentArray().isArray());
  model->getUserLastEnrollInfo("7");
  ASSERT_TRUE(settleAll());

  const auto details = model->dataLevel2();
  ASSERT_TRUE(details);
  ASSERT_TRUE(details->TraineeExtend());
  // Keys are looked up in the form's spelling: "mobile" in the answer is found as "Mobile", and
  // "department_id" as "DepartmentId".
  EXPECT_EQ(details->TraineeExtend()->value("Mobile").stringValue(), "13900139000");
  EXPECT_EQ(details->TraineeExtend()->DepartmentId(), plat::Value(12));
  EXPECT_EQ(details->TraineeExtend()->value("DepartmentName").stringValue(), "Dept");
  // The array's contents pass through untouched, inner keys included; the custom info below may
  // even mix numbers, text and objects.
  EXPECT_EQ(details->TraineeExtend()->CustomValueItem().toJSON(), R"([{"Key":"a"}])");
  EXPECT_EQ(details->EnrollCustomInfo().toJSON(), R"([1,"two",{"Name":"x"}])");
  ASSERT_TRUE(details->UserEnroll());
  EXPECT_EQ(details->UserEnroll()->AuditOpinion(), "ok");
  EXPECT_EQ(joinedLog().find("13900139000"), std::string::npos);

  server.respond("POST", "/main/v5/P1/7/target/getuserlastenrollinfo", 500, "{}");
  model->getUserLastEnrollInfo("7");
  ASSERT_TRUE(settleAll());
  EXPECT_EQ(screen->states.back(), MessageState::Failed);
  // Compares pointers: after the failure the model still holds the very same object, not an equal
  // copy.
  EXPECT_EQ(model->dataLevel2(), details);

  // Without details the form starts empty; a target id cannot leave its path segment.
  server.respond("POST", "/main/v5/P1/8.*", 200, R"({"user_enroll": {}})");
  model->getUserLastEnrollInfo("8/../x");
  ASSERT_TRUE(settleAll());
  // The slashes go out as %2F, so "8/../x" stays a single segment between the project and
  // "target".
  EXPECT_EQ(server.requests().back().target, "/main/v5/P1/8%2F..%2Fx/target/getuserlastenrollinfo");
  ASSERT_TRUE(model->dataLevel2());
  EXPECT_FALSE(model->dataLevel2()->TraineeExtend());
}

}  // namespace
