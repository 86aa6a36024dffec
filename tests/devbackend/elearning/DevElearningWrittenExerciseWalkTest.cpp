// Alice does the spill report, the seeded written exercise, on the development backend: from the
// course home's catalogue she opens the exercise, writes her answer in the question's box, says
// she knows the answer (an exercise's written question is self-assessed) and hands it in.
#include <gtest/gtest.h>

#include "DevElearningCourseWalk.h"
#include "elearning/catalogue/model/SingleCourseEnrollModel.h"
#include "elearning/course/screens/CourseDetailViewController.h"
#include "elearning/course/screens/CourseMainViewController.h"
#include "elearning/course/screens/CoursePracticeMiniView.h"
#include "elearning/course/screens/CourseScreensStartup.h"
#include "elearning/course/views/CourseViewsStartup.h"
#include "elearning/questions/answer/AnswerViewController.h"
#include "elearning/questions/answer/ElearningQuestionAnswer.h"
#include "elearning/questions/answer/ScoreStatisticsViewController.h"
#include "elearning/questions/engine/JWQuestionModel.h"
#include "elearning/questions/prepare/ElearningQuestionPrepare.h"
#include "elearning/shell/ui/JWSegmentView.h"
#include "elearning/shell/ui/ZUQScreenFactory.h"
#include "platform/ui/TableView.h"

namespace {

using plat::Value;

constexpr long long kSpillReport = 604;
constexpr long long kReportQuestion = 9006;

class DevElearningWrittenExerciseWalk : public DevElearningCourseWalk {
 protected:
  DevElearningWrittenExerciseWalk() {
    ElearningQuestionPrepare::start();
    ElearningQuestionAnswer::start();
  }

  static std::int64_t shownId() {
    const auto question = JWQuestionModel::shareInstance()->curQuestion();
    return question ? question->questionId : 0;
  }
};

TEST_F(DevElearningWrittenExerciseWalk, TheWrittenAnswerIsTypedInItsBoxAndHandedIn) {
  const auto course = openCourseHome(kSpillReport, "Spill report");
  ASSERT_TRUE(course);
  ASSERT_TRUE(openFirstResource(course));

  // The exercise's preview, then its answering screen.
  std::shared_ptr<CoursePracticeMiniView> preview;
  ASSERT_TRUE(settleScreens([&] {
    preview = course->getCurrentStudyResource().as<CoursePracticeMiniView>();
    return preview && preview->btnEnterStudy() && !preview->btnEnterStudy()->isHidden();
  })) << ui.describe();
  time.advance(std::chrono::seconds(1));
  ui.runAnimations();
  ASSERT_TRUE(ui.tap(preview->btnEnterStudy())) << ui.lastFailure() << "\n" << ui.describe();
  std::shared_ptr<AnswerViewController> answering;
  ASSERT_TRUE(settleScreens([&] {
    ui.runAnimations();
    answering = std::dynamic_pointer_cast<AnswerViewController>(navigation->topViewController());
    return answering && shownId() == kReportQuestion && answering->questionScrollView() &&
           answering->questionScrollView()->cellAt(0) &&
           answering->questionScrollView()->cellAt(0)->textview();
  })) << ui.describe();

  const auto box = answering->questionScrollView()->cellAt(0)->textview();
  const std::string answer = "Warn the others, keep away, call the technician and note what spilt.";
  ASSERT_TRUE(ui.type(box->textView(), answer)) << ui.lastFailure();
  EXPECT_EQ(box->textView()->text(), answer);

  // A written exercise is marked by the learner: under the box she says she knows the answer.
  const auto know = answering->questionScrollView()->cellAt(1);
  ASSERT_TRUE(know) << ui.describe();
  ASSERT_TRUE(answering->questionScrollView()->cellAt(2)) << ui.describe();
  EXPECT_FALSE(know->textview()) << "one box for the question";
  const auto web = know->webView(0);
  ASSERT_TRUE(web->sendTouch(plat::WebTouchPhase::Start, {4, 4})) << ui.describe();
  web->sendTouch(plat::WebTouchPhase::End, {4, 4});
  ASSERT_TRUE(settleScreens([&] {
    return !answering->userAnswerDic()[std::to_string(kReportQuestion)].isNull();
  })) << ui.describe();

  // Handing in: the confirmation counts the question as done, and the score follows.
  ASSERT_TRUE(ui.tap(answering->conmitButton())) << ui.lastFailure() << "\n" << ui.describe();
  const auto alert = ui.currentAlert();
  ASSERT_TRUE(alert) << ui.describe();
  EXPECT_EQ(alert->buttons.size(), 2u) << alert->message;
  ASSERT_TRUE(ui.pressAlertButton(1)) << ui.describe();
  ASSERT_TRUE(settleScreens([&] { return answering->isScoreShown(); })) << ui.describe();
  const auto score =
      std::dynamic_pointer_cast<ScoreStatisticsViewController>(navigation->topViewController());
  ASSERT_TRUE(score) << ui.describe();
  EXPECT_EQ(score->doneCount, 1);
  EXPECT_EQ(score->totalCount, 1);
  EXPECT_EQ(score->correctCount, 1);
}

}  // namespace
