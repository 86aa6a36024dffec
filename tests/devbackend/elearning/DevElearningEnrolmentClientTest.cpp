// The e-learning enrolment clients against the development backend's main service: bob finds
// the train open for enrolment, reads its fields, enrols with his details and then studies in
// it; what is refused (a missing required field, a second enrolment, a train that takes none).
#include <gtest/gtest.h>

#include "devbackend/elearning/DevElearningClientFixture.h"
#include "elearning/catalogue/model/DeleteTrainModel.h"
#include "elearning/catalogue/model/JobModel.h"
#include "elearning/catalogue/model/TrainListModel.h"
#include "elearning/course/model/AutoEnrollModel.h"
#include "elearning/course/model/CourseModel.h"
#include "elearning/course/model/StudyHoursWithUidModel.h"
#include "elearning/course/model/ThemeListModel.h"
#include "elearning/training/model/AreaInfoArrayListModel.h"
#include "elearning/training/model/AreaInfoVersionModel.h"
#include "elearning/training/model/CourseAutheListModel.h"
#include "elearning/training/model/DepartmentClassModel.h"
#include "elearning/training/model/EnrollClassModel.h"
#include "elearning/training/model/EnrollFieldListModel.h"
#include "elearning/training/model/EnrollInfoLastModel.h"
#include "elearning/training/model/EnrollTrainListModel.h"
#include "elearning/training/model/EnrollTrainSaveModel.h"
#include "elearning/training/model/ExamRankModel.h"
#include "elearning/training/model/ProjectRankModel.h"
#include "elearning/training/model/RemindStateChangeModel.h"
#include "elearning/training/model/ThemeAetheListModel.h"
#include "elearning/training/model/TrainLearnerModel.h"
#include "elearning/training/model/TrainRemindModel.h"
#include "elearning/training/model/TrainingModels.h"

namespace {

// The models made here share one screen recorder, which keeps just the last ended call. A check on
// screen->body or screen->answered therefore has to come before the next request, and the
// trainCount() helper sends one too.
class DevElearningEnrolmentClientTest : public DevElearningClientTest {
 protected:
  // Runs after the base constructor, so the backend is already up and the module configured when
  // the training models are started.
  DevElearningEnrolmentClientTest() { TrainingModels::start(); }

  // Builds the enrolment form from a dictionary keyed by the names the service uses, such as
  // "Mobile" and "DepartmentName". A key left out is simply absent from the details, which is how
  // the tests provoke a missing required field.
  static std::shared_ptr<EnrollInfoLast2> details(const plat::Value& entries) {
    auto form = std::make_shared<EnrollInfoLast2>();
    form->setTraineeExtend(appfw::ActiveObject::fromDictionaryAs<TraineeExtendInfo>(entries));
    return form;
  }
  // Sends the form for one train and returns whether the call succeeded. The status the service
  // gave goes to lastStatus, or -1 when the answer left the model without an entity, so a status
  // from an earlier enrolment cannot be taken for this one's.
  bool enrol(const std::string& target, const std::shared_ptr<EnrollInfoLast2>& form) {
    auto save = model<EnrollTrainSaveModel>();
    const bool ok = call([&] { save->saveEnrollTrain(target, form); });
    lastStatus = save->entity() ? save->entity()->EnrollStatus().integerValue() : -1;
    return ok;
  }
  // Counts the trains of whoever is signed in now. A new model is made for each count, so the
  // number comes from a new request and not from a list loaded earlier. The check is an EXPECT
  // because a fatal assertion cannot be used in a function that returns a value.
  std::size_t trainCount() {
    auto trains = model<TrainListModel>();
    EXPECT_TRUE(call([&] { trains->getTrainData(); }));
    return trains->contentArray().size();
  }
  long long lastStatus = -1;
};

TEST_F(DevElearningEnrolmentClientTest, BobEnrolsWithHisDetailsAndStudiesInTheTrain) {
  signInAs(kBob, "bob");
  // The starting point for the later counts: with 0 here, the 1 after the accepted form can come
  // only from that enrolment.
  EXPECT_EQ(trainCount(), 0u);

  auto types = model<EnrollClassModel>();
  ASSERT_TRUE(call([&] { types->getTraintypeList(); })) << screen->body;
  ASSERT_TRUE(types->dataLevel());
  ASSERT_EQ(types->dataLevel()->Data().size(), 2u);

  auto list = model<EnrollTrainListModel>();
  ASSERT_TRUE(call([&] {
    list->getEnrollTrainList(plat::Value(1), plat::Value(10), plat::Value(1), plat::Value());
  })) << screen->body;
  // The size is asserted before the entry is indexed, so a wrong list ends the test instead of
  // reading past its end.
  ASSERT_EQ(list->contentArray().size(), 1u);
  EXPECT_EQ(list->contentArray()[0]->TargetId().integerValue(), 503);
  EXPECT_EQ(list->contentArray()[0]->AllowEnroll().integerValue(), 1);

  auto fields = model<EnrollFieldListModel>();
  ASSERT_TRUE(call([&] { fields->getRegFieldList("503"); })) << screen->body;
  ASSERT_EQ(fields->projectOptionalArray().size(), 5u);
  // The optional fields are checked by position, so reordering them in the seed breaks these lines
  // even when the fields themselves are unchanged.
  EXPECT_EQ(fields->projectOptionalArray()[0]->typeCode(), 1);
  EXPECT_TRUE(fields->projectOptionalArray()[1]->required());
  EXPECT_FALSE(fields->projectOptionalArray()[2]->required());
  ASSERT_EQ(fields->trainCustomArray().size(), 1u);
  EXPECT_EQ(fields->trainCustomArray()[0]->FieldName(), "Subject taught");

  // Without his department the enrolment is refused and nothing is kept.
  EXPECT_FALSE(enrol("503", details(plat::Value::dictionary({{"Mobile", plat::Value("13800000002")}}))));
  // Read before trainCount(), whose own answer would replace the refusal in the recorder.
  EXPECT_NE(screen->body.find("ELEARNING/FIELD_REQUIRED"), std::string::npos);
  EXPECT_EQ(trainCount(), 0u);

  // The same mobile number as in the refused form, now with the department, so the added
  // department is what turns the refusal into an enrolment. The cancelling test below is accepted
  // with DepartmentName alone, without an id.
  ASSERT_TRUE(enrol("503", details(plat::Value::dictionary({{"Mobile", plat::Value("13800000002")},
                                                            {"DepartmentId", plat::Value(3)},
                                                            {"DepartmentName", plat::Value("Science")}}))))
      << screen->body;
  // Status 3 is also what the last enrolment information reports after the restart, and what the
  // automatic enrolment answers for a train the learner is already in.
  EXPECT_EQ(lastStatus, 3);
  EXPECT_EQ(trainCount(), 1u);
  auto courses = model<CourseModel>();
  courses->setTargetId(503);
  ASSERT_TRUE(call([&] { courses->getData(); })) << screen->body;
  EXPECT_EQ(courses->courseArray().size(), 3u);
  // The train offers an elective he has not chosen yet: its page says so (4), with the hours.
  auto detail = model<JobModel>();
  detail->setJobId("503");
  ASSERT_TRUE(call([&] { detail->getTrainData(); })) << screen->body;
  EXPECT_EQ(detail->jobInfo()->enroll_status(), "4");
  ASSERT_TRUE(detail->jobInfo()->pass_condition());
  EXPECT_EQ(detail->jobInfo()->pass_condition()->optional_hour(), "1");

  // Enrolling again is refused; the details come back for the next form, after a restart too.
  EXPECT_FALSE(enrol("503", details(plat::Value::dictionary({{"Mobile", plat::Value("1")}}))));
  EXPECT_NE(screen->body.find("ELEARNING/ALREADY_ENROLLED"), std::string::npos);
  // The new backend reads what the old one saved in the sandbox. Signing in again has to follow,
  // because signInAs takes its token from the backend that is running now.
  startBackend();
  signInAs(kBob, "bob");
  auto last = model<EnrollInfoLastModel>();
  ASSERT_TRUE(call([&] { last->getUserLastEnrollInfo("503"); })) << screen->body;
  ASSERT_TRUE(last->dataLevel2());
  ASSERT_TRUE(last->dataLevel2()->TraineeExtend());
  // The number from the accepted form, not the "1" of the refused second one: a refused enrolment
  // must not overwrite the details kept.
  EXPECT_EQ(last->dataLevel2()->TraineeExtend()->value("Mobile").stringValue(), "13800000002");
  EXPECT_EQ(last->dataLevel2()->TraineeExtend()->DepartmentId().integerValue(), 3);
  ASSERT_TRUE(last->dataLevel2()->UserEnroll());
  EXPECT_EQ(last->dataLevel2()->UserEnroll()->Status().integerValue(), 3);
  EXPECT_EQ(trainCount(), 1u);
}

TEST_F(DevElearningEnrolmentClientTest, TrainsWithoutEnrolmentAndAlicesOwnTrainsAreRefused) {
  signInAs(kAlice, "alice");
  // Holds the same kinds of details that train 503 accepts from Bob, so the refusal below is about
  // the train and not about a missing field.
  const auto form = details(plat::Value::dictionary(
      {{"Mobile", plat::Value("13800000001")}, {"DepartmentName", plat::Value("Science")}}));
  EXPECT_FALSE(enrol("501", form));
  // Alice is already in 501, yet the answer is NOT_FOUND and not ALREADY_ENROLLED: a train that
  // takes no enrolment is refused as such even to its own learner.
  EXPECT_NE(screen->body.find("ELEARNING/NOT_FOUND"), std::string::npos);
  auto fields = model<EnrollFieldListModel>();
  EXPECT_FALSE(call([&] { fields->getRegFieldList("502"); }));
  EXPECT_EQ(trainCount(), 2u);
}

TEST_F(DevElearningEnrolmentClientTest, BobCancelsHisOwnEnrolmentButNotASeededOne) {
  signInAs(kBob, "bob");
  ASSERT_TRUE(enrol("503", details(plat::Value::dictionary({{"Mobile", plat::Value("13800000002")},
                                                            {"DepartmentName", plat::Value("Science")}}))))
      << screen->body;
  EXPECT_EQ(trainCount(), 1u);
  auto cancel = model<DeleteTrainModel>();
  // Checked by its return value and not through call(), which would wait for a call to end and
  // fail the test if none did.
  EXPECT_FALSE(cancel->deleteTrainById("50x"));
  // The recorder's succeeded also needs code 0, while answered needs just the Succeed state. A
  // cancellation whose answer the client does not read may keep its transport code, so either flag
  // counts. The right side is evaluated after call() has returned, when the flag is already that
  // of this call.
  ASSERT_TRUE(call([&] { cancel->deleteTrainById("503"); }) || screen->answered) << screen->body;
  EXPECT_EQ(trainCount(), 0u);

  signInAs(kAlice, "alice");
  // The result is ignored on purpose: call() also returns false for an answered cancellation with
  // a non-zero code, so false would not prove a refusal. The looser answered flag does, together
  // with the unchanged count. The model is the one Bob used; signInAs has changed who signs its
  // request.
  call([&] { cancel->deleteTrainById("501"); });
  EXPECT_FALSE(screen->answered);
  EXPECT_EQ(trainCount(), 2u);
}

TEST_F(DevElearningEnrolmentClientTest, AliceReadsHerRemindersTargetsAndRankings) {
  signInAs(kAlice, "alice");
  auto reminders = model<TrainRemindModel>();
  ASSERT_TRUE(call([&] { reminders->getData_Pstart(std::nullopt, 10); })) << screen->body;
  ASSERT_EQ(reminders->contentArray().size(), 2u);
  EXPECT_EQ(reminders->contentArray()[0]->Status().integerValue(), 0);
  auto read = model<RemindStateChangeModel>();
  ASSERT_TRUE(call([&] { read->changeRemindState(reminders->contentArray()[0]->Id()); })) << screen->body;
  // The list is loaded again so that the state compared next, 1 after the earlier 0, is the one
  // the backend kept.
  ASSERT_TRUE(call([&] { reminders->getData_Pstart(std::nullopt, 10); }));
  EXPECT_EQ(reminders->contentArray()[0]->Status().integerValue(), 1);
  EXPECT_FALSE(call([&] { read->changeRemindState(plat::Value(1)); }));

  auto targets = model<ThemeListModel>();
  ASSERT_TRUE(call([&] { targets->getThemeListData(); })) << screen->body;
  ASSERT_EQ(targets->contentArray().size(), 2u);
  EXPECT_EQ(targets->contentArray()[0]->Title(), "New teacher induction");
  // 7.5 of 20 hours: still learning, not passed.
  EXPECT_EQ(targets->contentArray()[0]->UserTargetStatus().integerValue(), 0);

  auto ranks = model<ProjectRankModel>();
  ASSERT_TRUE(call([&] { ranks->getProjectData("all", "0"); })) << screen->body;
  ASSERT_EQ(ranks->items().size(), 1u);
  EXPECT_EQ(ranks->items()[0]->user_name(), "Alice");
  ASSERT_TRUE(ranks->mine());
  EXPECT_EQ(ranks->mine()->position().integerValue(), 1);
  ASSERT_TRUE(call([&] { ranks->getTrainData("7ds", "0", "501"); })) << screen->body;
  EXPECT_EQ(ranks->items().size(), 1u);

  auto learners = model<TrainLearnerModel>();
  ASSERT_TRUE(call([&] { learners->getTrainLearner("501", "0"); })) << screen->body;
  ASSERT_EQ(learners->items().size(), 1u);
  EXPECT_EQ(learners->count(), "1");
  auto examRanks = model<ExamRankModel>();
  // By the target exam id, as the exam information screen names it.
  ASSERT_TRUE(call([&] { examRanks->getExamRank("501", "7201", "0"); })) << screen->body;
  // An empty ranking that was answered, as opposed to the refusal Bob gets further down for an
  // exam of the same train.
  EXPECT_TRUE(examRanks->items().empty());

  // Browsing a train he is not in, Bob sees its learners and ranking; an exam's ranking stays
  // with the train's learners, and a train that does not exist is refused.
  signInAs(kBob, "bob");
  ASSERT_TRUE(call([&] { learners->getTrainLearner("501", "0"); })) << screen->body;
  ASSERT_EQ(learners->items().size(), 1u);
  ASSERT_TRUE(call([&] { ranks->getTrainData("7ds", "0", "501"); })) << screen->body;
  EXPECT_EQ(ranks->items().size(), 1u);
  EXPECT_FALSE(call([&] { learners->getTrainLearner("599", "0"); }));
  EXPECT_FALSE(call([&] { examRanks->getExamRank("501", "7101", "0"); }));
  ASSERT_TRUE(call([&] { reminders->getData_Pstart(std::nullopt, 10); }));
  // This model last held Alice's two reminders, so an empty list shows both that Bob has none and
  // that a reload replaces what was loaded before.
  EXPECT_TRUE(reminders->contentArray().empty());
}

TEST_F(DevElearningEnrolmentClientTest, AliceReadsHerCertificationsAndOnlyHers) {
  signInAs(kAlice, "alice");
  auto courses = model<ThemeAetheListModel>();
  ASSERT_TRUE(call([&] { courses->getThemeAutheList("1001"); })) << screen->body;
  ASSERT_EQ(courses->contentArray().size(), 6u);
  EXPECT_EQ(courses->contentArray()[0]->Title(), "Classroom basics");
  EXPECT_EQ(courses->contentArray()[0]->GetCount().integerValue(), 0);

  auto sections = model<CourseAutheListModel>();
  ASSERT_TRUE(call([&] { sections->getThemeAutheList("1001", "602"); })) << screen->body;
  ASSERT_EQ(sections->contentArray().size(), 1u);
  // One of two: of the course's two documents the seed has 8101 finished and 8102 not.
  EXPECT_EQ(sections->contentArray()[0]->GetCount().integerValue(), 1);
  EXPECT_EQ(sections->contentArray()[0]->MaxCount().integerValue(), 2);

  // Alice stays signed in and asks with Bob's id. The service compares the id in the request with
  // the sign-in, so naming another learner is refused.
  EXPECT_FALSE(call([&] { courses->getThemeAutheList("1002"); }));
  EXPECT_NE(screen->body.find("ELEARNING/NOT_YOURS"), std::string::npos);
}

TEST_F(DevElearningEnrolmentClientTest, TheFormsPickersHoursAndTheEnrolmentWithoutAForm) {
  signInAs(kBob, "bob");
  auto departments = model<DepartmentClassModel>();
  ASSERT_TRUE(call([&] { departments->getDepartmentTypeTree(); })) << screen->body;
  ASSERT_EQ(departments->dataArray().size(), 1u);
  EXPECT_FALSE(departments->dataArray()[0]->Departments().arrayItems().empty());

  auto areas = model<AreaInfoArrayListModel>();
  ASSERT_TRUE(call([&] { areas->getAreaInfoArrayList(); })) << screen->body;
  EXPECT_EQ(areas->provArray().size(), 2u);
  EXPECT_EQ(areas->distArray().size(), 5u);
  auto version = model<AreaInfoVersionModel>();
  ASSERT_TRUE(call([&] { version->getAreaInfoVersion(); })) << screen->body;
  // A missing version becomes an empty string and fails the comparison, instead of an empty
  // optional being read.
  EXPECT_EQ(version->version().value_or(""), "1");

  auto hours = model<StudyHoursWithUidModel>();
  hours->setCourseId("602");
  hours->setUserId("1002");
  ASSERT_TRUE(call([&] { hours->getStudyHours(); })) << screen->body;
  ASSERT_TRUE(hours->contentArr());
  // These are the hours the course is worth, not hours earned: Bob is in no train in this test and
  // still gets 2.
  EXPECT_EQ(hours->contentArr()->CourseHour().doubleValue(), 2.0);
  // The course id stays set on the model, so the learner's id is the one thing that differs from
  // the accepted request.
  hours->setUserId("1001");
  EXPECT_FALSE(call([&] { hours->getStudyHours(); }));

  // The open train asks for required details: it enrols only by its form.
  auto enrolment = model<AutoEnrollModel>();
  // This model is given a train id and no details, so the required fields of 503 cannot be met
  // this way.
  enrolment->setTargetId(plat::Value(503));
  EXPECT_FALSE(call([&] { enrolment->autoEnroll(); }));
  EXPECT_NE(screen->body.find("ELEARNING/FIELD_REQUIRED"), std::string::npos);
  EXPECT_EQ(trainCount(), 0u);
  // A train that takes no enrolment enrols nobody new.
  enrolment->setTargetId(plat::Value(501));
  EXPECT_FALSE(call([&] { enrolment->autoEnroll(); }));
  // A different code from the one for 503: here the train itself takes no enrolment, whatever
  // details were given.
  EXPECT_NE(screen->body.find("ELEARNING/NOT_FOUND"), std::string::npos);
  EXPECT_EQ(trainCount(), 0u);
}

// The learner's list asks for the automatic enrolment at every opening of a train of his: one he
// is in is answered his state, also where the train takes no enrolment.
TEST_F(DevElearningEnrolmentClientTest, AliceOpeningHerTrainIsAnsweredHerState) {
  signInAs(kAlice, "alice");
  auto enrolment = model<AutoEnrollModel>();
  // The two trains whose enrolment form and field list are refused to Alice in the test above;
  // opening them must still work for her.
  for (const long long train : {501LL, 502LL}) {
    SCOPED_TRACE(train);
    enrolment->setTargetId(plat::Value(train));
    // A failure ends the whole test, so 502 is not tried once 501 has failed; the trace names the
    // train in the message.
    ASSERT_TRUE(call([&] { enrolment->autoEnroll(); })) << screen->body;
    // Matches the raw answer text, so the check depends on the JSON being written without a space
    // after the colon.
    EXPECT_NE(screen->body.find("\"auto_enroll_status\":3"), std::string::npos) << screen->body;
  }
}

}  // namespace
