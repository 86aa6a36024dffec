// The e-learning exercise and exam clients against the development backend's main service: an
// attempt answered, finished and scored, what survives a restart of the backend, and what is
// refused (another learner's attempt, a finished one, a question outside the paper, a second
// hand-in that would count twice); the offline exam's marked result.
#include <gtest/gtest.h>

#include <cmath>

#include "devbackend/elearning/DevElearningClientFixture.h"
#include "elearning/catalogue/model/TrainListModel.h"
#include "elearning/course/model/CourseModel.h"
#include "elearning/course/model/StudyRecordModel.h"
#include "elearning/exam/info/ExamOnlineInfoModel.h"
#include "elearning/exam/screens/ElearningExamScreens.h"
#include "elearning/exam/screens/ExamInfo/ExamOfflineInfoModel.h"
#include "elearning/exam/service/ExamFinishModel.h"
#include "elearning/exam/service/ExamListModel.h"
#include "elearning/exam/service/ExamStartModel.h"
#include "elearning/exam/service/GetExamModel.h"
#include "elearning/exam/service/SaveExamAnswerModel.h"
#include "elearning/questions/service/BestResultModel.h"
#include "elearning/questions/service/ExerciseFinishModel.h"
#include "elearning/questions/service/ExerciseStartModel.h"
#include "elearning/questions/service/GetExerciseStatusModel.h"
#include "elearning/questions/service/GetQuestionModel.h"
#include "elearning/questions/service/SaveAnswerModel.h"
#include "elearning/shell/ui/RZPubFunction.h"
#include "elearning/support/ExerciseAnswers.h"
#include "elearning/training/model/ExamRankModel.h"
#include "elearning/training/model/TrainingModels.h"

namespace {

constexpr long long kTrain = 501, kExerciseCourse = 603, kExercise = 8201;
constexpr long long kExam = 7101, kTargetExam = 7201, kPaper = 7301;
constexpr long long kOfflineExam = 7102, kOfflineTargetExam = 7202;

// Seconds between a time text of the exam screens and the test's clock; a large value when the
// screens could not read the text.
double fromNow(const plat::Value& text) {
  const auto time = RZPubFunction::getLongTimeStr(text.stringValue());
  return time ? std::abs(time->secondsSince1970 - plat::Date::now().secondsSince1970) : 1e9;
}

class DevElearningQuestionClientTest : public DevElearningClientTest {
 protected:
  // The offline exam's information classes come with the exam screens.
  DevElearningQuestionClientTest() {
    ElearningExamScreens::start();
    TrainingModels::start();
  }
  ~DevElearningQuestionClientTest() override { BestResultModel::setLastStudyTargetSource(nullptr); }

  static ExerciseIds exerciseIds() {
    return {plat::Value(kTrain), plat::Value(kExerciseCourse), plat::Value(6031), plat::Value(kExercise),
            plat::Value(1)};
  }
  // Starts (or resumes) the learner's attempt at the seeded exercise; its serial id, "" when refused.
  std::string startExercise() {
    auto start = model<ExerciseStartModel>();
    start->ids = exerciseIds();
    start->isStart = plat::Value(true);
    if (!call([&] { start->firstPage(); })) return "";
    return start->exerciseStartData() ? start->exerciseStartData()->SerialId().stringValue() : "";
  }
  bool saveAnswer(const std::string& serial, long long question, const std::vector<std::string>& answers) {
    auto save = model<SaveAnswerModel>();
    fillExerciseAnswer(*save, kTrain, kExerciseCourse, serial, question, answers);
    return call([&] { save->firstPage(); });
  }
  std::shared_ptr<ExerciseFinishModel> finishExercise(const std::string& serial) {
    auto finish = model<ExerciseFinishModel>();
    finish->targetId = plat::Value(kTrain);
    finish->courseId = plat::Value(kExerciseCourse);
    finish->unitResourceId = plat::Value(kExercise);
    finish->serialId = serial;
    call([&] { finish->firstPage(); });
    return finish;
  }
  double hoursInExerciseCourse() {
    auto courses = model<CourseModel>();
    courses->setTargetId(kTrain);
    EXPECT_TRUE(call([&] { courses->getData(); }));
    for (const auto& course : courses->courseArray())
      if (course->Id().integerValue() == kExerciseCourse) return course->UserHour().doubleValue();
    return -1;
  }

  std::shared_ptr<ExamFinishModel> endExam() {
    auto end = model<ExamFinishModel>();
    examIds(*end, kExam);
    end->targetExamId = plat::Value(kTargetExam);
    call([&] { end->firstPage(); });
    return end;
  }
  bool saveExamAnswers(const plat::Value& answers) {
    auto save = model<SaveExamAnswerModel>();
    examIds(*save, kExam);
    save->paperId = plat::Value(kPaper);
    save->answersDic = answers;
    return call([&] { save->firstPage(); });
  }
};

TEST_F(DevElearningQuestionClientTest, AliceAnswersTheExerciseAndHerProgressSurvivesARestart) {
  signInAs(kAlice, "alice");
  auto status = model<GetExerciseStatusModel>();
  status->ids = exerciseIds();
  ASSERT_TRUE(call([&] { status->firstPage(); })) << screen->body;
  ASSERT_TRUE(status->exerciseStatusData());
  EXPECT_EQ(status->exerciseStatusData()->Status().integerValue(), 0);
  EXPECT_EQ(status->exerciseStatusData()->TotalCount().integerValue(), 3);
  EXPECT_EQ(hoursInExerciseCourse(), 0.0);

  auto start = model<ExerciseStartModel>();
  start->ids = exerciseIds();
  start->isStart = plat::Value(true);
  ASSERT_TRUE(call([&] { start->firstPage(); })) << screen->body;
  ASSERT_TRUE(start->exerciseStartData());
  const std::string serial = start->exerciseStartData()->SerialId().stringValue();
  EXPECT_FALSE(serial.empty());
  EXPECT_EQ(start->exerciseStartData()->getQuestionIdArr(),
            (std::vector<std::string>{"9001", "9002", "9003"}));

  auto question = model<GetQuestionModel>();
  question->targetId = plat::Value(kTrain);
  question->courseId = plat::Value(kExerciseCourse);
  question->qIds = "9002";
  ASSERT_TRUE(call([&] { question->firstPage(); })) << screen->body;
  ASSERT_TRUE(question->question());
  EXPECT_EQ(question->question()->questionType, 15);
  ASSERT_EQ(question->question()->subQquestions.size(), 1u);
  EXPECT_EQ(question->question()->answers, (std::vector<std::string>{"AC"}));

  // Two right, one wrong; the wrong one answered again keeps only the last answer.
  ASSERT_TRUE(saveAnswer(serial, 9001, {"B"})) << screen->body;
  ASSERT_TRUE(saveAnswer(serial, 9002, {"C", "A"}));
  ASSERT_TRUE(saveAnswer(serial, 9003, {"A"}));
  ASSERT_TRUE(saveAnswer(serial, 9003, {"B"}));
  // Reopened before the finish, the attempt goes on where it was.
  EXPECT_EQ(startExercise(), serial);

  const auto finish = finishExercise(serial);
  ASSERT_TRUE(screen->succeeded) << screen->body;
  ASSERT_TRUE(finish->exerciseFinishData());
  EXPECT_EQ(finish->exerciseFinishData()->CorrectCount().integerValue(), 2);
  EXPECT_EQ(finish->exerciseFinishData()->DoneCount().integerValue(), 3);
  EXPECT_EQ(finish->exerciseFinishData()->IsPass().integerValue(), 1);
  EXPECT_EQ(hoursInExerciseCourse(), 1.0);

  startBackend();
  signInAs(kAlice, "alice");
  EXPECT_EQ(hoursInExerciseCourse(), 1.0);
  BestResultModel::setLastStudyTargetSource([] { return plat::Value(kTrain); });
  auto best = model<BestResultModel>();
  best->courseId = plat::Value(kExerciseCourse);
  best->unitResourceId = plat::Value(kExercise);
  best->exerciseType = plat::Value(1);
  ASSERT_TRUE(call([&] { best->firstPage(); })) << screen->body;
  ASSERT_TRUE(best->dataArr());
  EXPECT_EQ(best->dataArr()->CorrectCount().integerValue(), 2);
  ASSERT_TRUE(call([&] { status->firstPage(); }));
  EXPECT_EQ(status->exerciseStatusData()->Status().integerValue(), 2);
  // A finished attempt takes no more answers, and a new start is a new attempt.
  EXPECT_FALSE(saveAnswer(serial, 9003, {"A"}));
  EXPECT_NE(startExercise(), serial);
}

TEST_F(DevElearningQuestionClientTest, AFailedAttemptEarnsNothingUntilOnePasses) {
  signInAs(kAlice, "alice");
  const std::string failed = startExercise();
  ASSERT_TRUE(saveAnswer(failed, 9001, {"A"})) << screen->body;
  const auto low = finishExercise(failed);
  ASSERT_TRUE(low->exerciseFinishData()) << screen->body;
  EXPECT_EQ(low->exerciseFinishData()->IsPass().integerValue(), 0);
  EXPECT_EQ(hoursInExerciseCourse(), 0.0);

  const std::string passed = startExercise();
  ASSERT_TRUE(saveAnswer(passed, 9001, {"B"})) << screen->body;
  ASSERT_TRUE(saveAnswer(passed, 9002, {"A", "C"})) << screen->body;
  const auto high = finishExercise(passed);
  ASSERT_TRUE(high->exerciseFinishData()) << screen->body;
  EXPECT_EQ(high->exerciseFinishData()->IsPass().integerValue(), 1);
  EXPECT_EQ(hoursInExerciseCourse(), 1.0);
}

// The exercise belongs to a train that runs and to one past its time: passed today, it counts for
// the running train and its course, never for the ended train, whose hours stay as they were.
TEST_F(DevElearningQuestionClientTest, StudyAfterATrainsEndCountsForItsCourseButNotTheTrain) {
  signInAs(kAlice, "alice");
  const auto trainHours = [&] {
    auto trains = model<TrainListModel>();
    EXPECT_TRUE(call([&] { trains->getTrainData(); })) << screen->body;
    std::map<long long, double> hours;
    for (const auto& train : trains->contentArray())
      hours[train->TargetId().longLongValue()] = train->UserHour().doubleValue();
    return hours;
  };
  const auto before = trainHours();
  ASSERT_EQ(before.size(), 2u);
  const std::string passed = startExercise();
  ASSERT_TRUE(saveAnswer(passed, 9001, {"B"})) << screen->body;
  ASSERT_TRUE(saveAnswer(passed, 9002, {"A", "C"})) << screen->body;
  ASSERT_EQ(finishExercise(passed)->exerciseFinishData()->IsPass().integerValue(), 1);
  EXPECT_EQ(hoursInExerciseCourse(), 1.0);
  const auto after = trainHours();
  EXPECT_EQ(after.at(501), before.at(501) + 1);
  EXPECT_EQ(after.at(502), before.at(502)) << "Lab safety 2025 ended on 2025-06-30";

  // Passed again a day later, the exercise keeps the date it was first finished.
  const auto finishedOn = [&] {
    auto record = model<StudyRecordModel>();
    record->setCourseId(std::to_string(kExerciseCourse));
    record->setUserId(std::to_string(kAlice));
    EXPECT_TRUE(call([&] { record->firstPage(); })) << screen->body;
    for (const auto& entry : record->StudyRecordArray())
      for (const auto& resource : entry->Resources())
        if (resource->Id().longLongValue() == kExercise && resource->MedalHistory())
          return resource->MedalHistory()->MedalDate();
    return std::string("no medal");
  };
  const std::string first = finishedOn();
  ASSERT_NE(first, "no medal");
  time.advance(std::chrono::hours(24));
  const std::string again = startExercise();
  ASSERT_TRUE(saveAnswer(again, 9001, {"B"})) << screen->body;
  ASSERT_TRUE(saveAnswer(again, 9002, {"A", "C"})) << screen->body;
  ASSERT_EQ(finishExercise(again)->exerciseFinishData()->IsPass().integerValue(), 1);
  EXPECT_EQ(finishedOn(), first);
}

TEST_F(DevElearningQuestionClientTest, RefusesAnotherLearnersAttemptAndQuestionsOutsideThePaper) {
  signInAs(kAlice, "alice");
  const std::string serial = startExercise();
  ASSERT_FALSE(serial.empty());
  // 9004 belongs to the video's quiz, not to this paper.
  EXPECT_FALSE(saveAnswer(serial, 9004, {"A"}));

  signInAs(kBob, "bob");
  struct Case {
    const char* what;
    std::function<bool()> attempt;
  };
  const Case cases[] = {
      {"saving into alice's attempt", [&] { return saveAnswer(serial, 9001, {"A"}); }},
      {"finishing alice's attempt",
       [&] {
         finishExercise(serial);
         return screen->succeeded;
       }},
      {"starting an exercise of a train he is not in", [&] { return !startExercise().empty(); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_FALSE(c.attempt());
    EXPECT_EQ(screen->code, ApiRoutine::kCodeTransport);
  }
  signInAs(kAlice, "alice");
  EXPECT_EQ(startExercise(), serial);
  EXPECT_EQ(hoursInExerciseCourse(), 0.0);
}

TEST_F(DevElearningQuestionClientTest, AliceTakesTheExamAndAHandInTwiceCountsOnce) {
  signInAs(kAlice, "alice");
  auto list = model<ExamListModel>();
  list->targetId = plat::Value(kTrain);
  ASSERT_TRUE(call([&] { list->firstPage(); })) << screen->body;
  ASSERT_EQ(list->examArr().size(), 3u);
  EXPECT_EQ(list->examArr()[0]->ExamId().integerValue(), kExam);
  EXPECT_EQ(list->examArr()[0]->ExamType().integerValue(), 0);
  EXPECT_EQ(list->examArr()[0]->UserStatus().integerValue(), 0);

  auto info = model<ExamOnlineInfoModel>();
  const auto readInfo = [&] {
    return call([&] {
      info->getExamOnlineInfo(plat::Value(kTrain), plat::Value(kTrain), plat::Value(kExam),
                              plat::Value(kTargetExam));
    });
  };
  ASSERT_TRUE(readInfo()) << screen->body;
  ASSERT_TRUE(info->entity());
  EXPECT_EQ(info->entity()->CanResitTimes().integerValue(), 2);
  EXPECT_EQ(info->entity()->PassScore().integerValue(), 60);
  // The information screen decides whether the exam is open, and the exam screen how much time is
  // left, from these texts: both must read as the backend's now.
  EXPECT_LT(fromNow(info->entity()->ServerTime()), 1.0);

  auto start = model<ExamStartModel>();
  examIds(*start, kExam);
  start->targetExamId = plat::Value(kTargetExam);
  ASSERT_TRUE(call([&] { start->firstPage(); })) << screen->body;
  ASSERT_TRUE(start->examStartData());
  EXPECT_EQ(start->examStartData()->PaperId().integerValue(), kPaper);
  const auto ids = start->examStartData()->getExamIdArr();
  ASSERT_EQ(ids.size(), 5u);
  EXPECT_LT(fromNow(start->examStartData()->BeginTime()), 1.0);

  auto paper = model<GetExamModel>();
  examIds(*paper, kExam);
  paper->questionIds = ids;
  ASSERT_TRUE(call([&] { paper->firstPage(); })) << screen->body;
  ASSERT_EQ(paper->questionArrs().size(), 5u);
  EXPECT_EQ(paper->questionArrs()[0]->scores.doubleValue(), 20.0);
  // The exam screen names the type of the question on show.
  EXPECT_EQ(paper->questionArrs()[0]->questionTypeTitle.value_or(""), "单选题");
  EXPECT_EQ(paper->questionArrs()[1]->questionTypeTitle.value_or(""), "多选题");

  // Three right answers of twenty points each: 60 passes.
  ASSERT_TRUE(saveExamAnswers(
      plat::Value::dictionary({{"9001", plat::Value::array({plat::Value("B"), plat::Value("Correct")})},
                               {"9002", plat::Value::array({plat::Value("AC"), plat::Value("Correct")})},
                               {"9003", plat::Value::array({plat::Value("B"), plat::Value("Wrong")})},
                               {"9004", plat::Value::array({plat::Value("A"), plat::Value("Correct")})}})))
      << screen->body;
  time.advance(std::chrono::seconds(95));  // the time she took
  const auto first = endExam();
  ASSERT_TRUE(screen->succeeded) << screen->body;
  ASSERT_TRUE(first->examFinishData());
  EXPECT_EQ(first->examFinishData()->CurrentScore().doubleValue(), 60.0);
  EXPECT_EQ(first->examFinishData()->IsPass().integerValue(), 1);
  EXPECT_EQ(first->examFinishData()->CanResitTimes().integerValue(), 1);

  // The ranking says how long the attempt took.
  auto ranks = model<ExamRankModel>();
  ASSERT_TRUE(call([&] { ranks->getExamRank(std::to_string(kTrain), std::to_string(kTargetExam), "0"); }))
      << screen->body;
  ASSERT_TRUE(ranks->mine());
  EXPECT_EQ(ranks->mine()->cost_second(), "95");

  // Handed in again (a retry after a lost answer): the same result, no attempt spent.
  const auto second = endExam();
  ASSERT_TRUE(screen->succeeded) << screen->body;
  EXPECT_EQ(second->examFinishData()->CurrentScore().doubleValue(), 60.0);
  EXPECT_EQ(second->examFinishData()->CanResitTimes().integerValue(), 1);
  // An ended exam takes no answers.
  EXPECT_FALSE(saveExamAnswers(
      plat::Value::dictionary({{"9003", plat::Value::array({plat::Value("A"), plat::Value("Correct")})}})));

  startBackend();
  signInAs(kAlice, "alice");
  ASSERT_TRUE(readInfo());
  EXPECT_EQ(info->entity()->CanResitTimes().integerValue(), 1);
  EXPECT_EQ(info->entity()->BestScore().stringValue(), "60");
  EXPECT_EQ(info->entity()->UserStatus().integerValue(), 3);
  ASSERT_TRUE(call([&] { list->firstPage(); }));
  // The list shows the result: passed (0 not taken, 1 not passed, 2 passed, 3 waiting for marking).
  EXPECT_EQ(list->examArr()[0]->UserStatus().integerValue(), 2);

  // The resit, then no attempt is left.
  ASSERT_TRUE(call([&] { start->firstPage(); }));
  endExam();
  ASSERT_TRUE(screen->succeeded);
  EXPECT_FALSE(call([&] { start->firstPage(); }));
  EXPECT_NE(screen->body.find("ELEARNING/NO_ATTEMPTS_LEFT"), std::string::npos);
}

TEST_F(DevElearningQuestionClientTest, AliceReadsHerOfflineExamsMarkedResult) {
  signInAs(kAlice, "alice");
  auto list = model<ExamListModel>();
  list->targetId = plat::Value(kTrain);
  ASSERT_TRUE(call([&] { list->firstPage(); })) << screen->body;
  ASSERT_EQ(list->examArr().size(), 3u);
  EXPECT_EQ(list->examArr()[1]->ExamId().integerValue(), kOfflineExam);
  EXPECT_EQ(list->examArr()[1]->ExamType().integerValue(), 1);
  EXPECT_EQ(list->examArr()[1]->UserStatus().integerValue(), 2);

  auto info = model<ExamOfflineInfoModel>();
  const auto read = [&](long long exam, long long targetExam) {
    return call([&] {
      info->getExamOfflineInfo(plat::Value(kTrain), plat::Value(kTrain), plat::Value(exam),
                               plat::Value(targetExam));
    });
  };
  ASSERT_TRUE(read(kOfflineExam, kOfflineTargetExam)) << screen->body;
  const auto exam = info->dataLevel2();
  ASSERT_TRUE(exam);
  EXPECT_EQ(exam->Title().stringValue(), "Observed lesson");
  EXPECT_EQ(exam->SubmitType().integerValue(), 1);
  EXPECT_EQ(exam->UserStatus().integerValue(), 3);
  EXPECT_TRUE(exam->PassStatus().boolValue());
  EXPECT_EQ(exam->Score().stringValue(), "78");
  EXPECT_EQ(exam->PassScore().stringValue(), "60");
  EXPECT_EQ(exam->ScoreType().integerValue(), 0);
  EXPECT_FALSE(exam->TotalComment().stringValue().empty());
  EXPECT_LT(fromNow(exam->ServerTime()), 1.0);
  ASSERT_EQ(info->contentArray().size(), 3u);
  EXPECT_EQ(info->contentArray()[0]->Title().stringValue(), "Lesson plan");
  EXPECT_EQ(info->contentArray()[0]->Score().stringValue(), "85");
  EXPECT_EQ(info->contentArray()[1]->Comment().stringValue(), "");

  // Each kind of exam only through its own calls.
  EXPECT_FALSE(read(kExam, kTargetExam));
  EXPECT_NE(screen->body.find("ELEARNING/NOT_FOUND"), std::string::npos);
  auto start = model<ExamStartModel>();
  examIds(*start, kOfflineExam);
  start->targetExamId = plat::Value(kOfflineTargetExam);
  EXPECT_FALSE(call([&] { start->firstPage(); }));
  EXPECT_NE(screen->body.find("ELEARNING/NOT_FOUND"), std::string::npos);
}

// Browsing a train he is not in, Bob sees its exams, none taken, and a job guide's list is empty;
// opening an exam stays with the train's learners, and a target that names nothing is refused.
TEST_F(DevElearningQuestionClientTest, BobSeesTheTrainsExamsButCannotTakeThem) {
  signInAs(kBob, "bob");
  auto list = model<ExamListModel>();
  list->targetId = plat::Value(kTrain);
  ASSERT_TRUE(call([&] { list->firstPage(); })) << screen->body;
  ASSERT_FALSE(list->examArr().empty());
  EXPECT_EQ(list->examArr().size(), 3u);
  list->targetId = plat::Value(401);
  ASSERT_TRUE(call([&] { list->firstPage(); })) << screen->body;
  EXPECT_TRUE(list->examArr().empty());
  list->targetId = plat::Value(599);
  EXPECT_FALSE(call([&] { list->firstPage(); }));
  EXPECT_NE(screen->body.find("ELEARNING/NOT_FOUND"), std::string::npos);
  auto start = model<ExamStartModel>();
  examIds(*start, kExam);
  start->targetExamId = plat::Value(kTargetExam);
  EXPECT_FALSE(call([&] { start->firstPage(); }));
  EXPECT_NE(screen->body.find("ELEARNING/NOT_ENROLLED"), std::string::npos);
}

}  // namespace

namespace {

// The seed's written question, in an exercise of an open course and in an exam of the train: the
// answering screens get a short-answer question (type 25) and the exam waits for its marker.
TEST_F(DevElearningQuestionClientTest, AliceMeetsAWrittenQuestionInAnExerciseAndAnExam) {
  signInAs(kAlice, "alice");
  auto start = model<ExerciseStartModel>();
  start->ids = {plat::Value(0), plat::Value(604), plat::Value(6041), plat::Value(8202), plat::Value(1)};
  start->isStart = plat::Value(true);
  ASSERT_TRUE(call([&] { start->firstPage(); })) << screen->body;
  ASSERT_TRUE(start->exerciseStartData());
  EXPECT_EQ(start->exerciseStartData()->getQuestionIdArr(), std::vector<std::string>{"9006"});
  auto question = model<GetQuestionModel>();
  question->targetId = plat::Value(0);
  question->courseId = plat::Value(604);
  question->qIds = "9006";
  ASSERT_TRUE(call([&] { question->firstPage(); })) << screen->body;
  ASSERT_TRUE(question->question());
  EXPECT_EQ(question->question()->questionType, 25);

  auto exam = model<ExamStartModel>();
  exam->targetId = plat::Value(kTrain);
  exam->unitId = plat::Value(kTrain);
  exam->examId = plat::Value(7103);
  exam->targetExamId = plat::Value(7203);
  ASSERT_TRUE(call([&] { exam->firstPage(); })) << screen->body;
  ASSERT_TRUE(exam->examStartData());
  const auto ids = exam->examStartData()->getExamIdArr();
  ASSERT_EQ(ids.size(), 2u);
  auto paper = model<GetExamModel>();
  paper->targetId = plat::Value(kTrain);
  paper->unitId = plat::Value(kTrain);
  paper->examId = plat::Value(7103);
  paper->questionIds = ids;
  ASSERT_TRUE(call([&] { paper->firstPage(); })) << screen->body;
  ASSERT_EQ(paper->questionArrs().size(), 2u);
  EXPECT_EQ(paper->questionArrs()[1]->questionType, 25);
  EXPECT_EQ(paper->questionArrs()[1]->questionTypeTitle.value_or(""), "简答题");

  auto end = model<ExamFinishModel>();
  end->targetId = plat::Value(kTrain);
  end->unitId = plat::Value(kTrain);
  end->examId = plat::Value(7103);
  end->targetExamId = plat::Value(7203);
  call([&] { end->firstPage(); });
  ASSERT_TRUE(screen->succeeded) << screen->body;
  ASSERT_TRUE(end->examFinishData());
  EXPECT_EQ(end->examFinishData()->HasMarked().integerValue(), 0);
  EXPECT_EQ(end->examFinishData()->IsPass().integerValue(), 0);

  // Until its written answer is marked, the train's exam list says the paper waits for marking.
  auto list = model<ExamListModel>();
  list->targetId = plat::Value(kTrain);
  ASSERT_TRUE(call([&] { list->firstPage(); })) << screen->body;
  ASSERT_EQ(list->examArr().size(), 3u);
  EXPECT_EQ(list->examArr()[2]->ExamId().integerValue(), 7103);
  EXPECT_EQ(list->examArr()[2]->UserStatus().integerValue(), 3);
}

}  // namespace
