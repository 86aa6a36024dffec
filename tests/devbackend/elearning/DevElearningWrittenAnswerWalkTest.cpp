// Alice takes the spill drill on the development backend as she would on the phone: from the
// exam's information page she starts it, answers the choice, moves to the written question, opens
// the answer editor from the question's own button, writes and hands the paper in; the paper then
// waits for its marker. Typing in the question's own box ends when she opens the answer card.
#include <gtest/gtest.h>

#include "DevElearningScreenFixture.h"
#include "elearning/exam/info/ExamOnlineInfoViewController.h"
#include "elearning/exam/screens/ElearningExamScreens.h"
#include "elearning/exam/screens/ExamScoreStatisticsCtrl.h"
#include "elearning/exam/screens/ExamViewController.h"
#include "elearning/exam/screens/SubjectiveQuestionAnswerCtrl.h"
#include "elearning/questions/engine/JWQuestionModel.h"
#include "elearning/questions/screens/ExerciseInstructionViewController.h"
#include "elearning/shell/ui/ElearningResources.h"
#include "elearning/shell/ui/ZUQScreenFactory.h"

namespace {

using plat::Value;

// The spill drill: a choice, then the written question.
constexpr long long kDrill = 7103;
constexpr long long kWritten = 9006;

class DevElearningWrittenAnswerWalk : public DevElearningScreenTest {
 protected:
  DevElearningWrittenAnswerWalk() { ElearningExamScreens::start(); }

  static std::int64_t shownId() {
    const auto question = JWQuestionModel::shareInstance()->curQuestion();
    return question ? question->questionId : 0;
  }

  // The drill's information page, pushed.
  std::shared_ptr<ExamOnlineInfoViewController> showTheDrillsPage() {
    const auto info = std::dynamic_pointer_cast<ExamOnlineInfoViewController>(
        ZUQScreenFactory::screenNamed("ExamOnlineInfoViewController", {}));
    if (!info) return nullptr;
    info->setTargetId(Value(kExamTrain));
    info->setUnitId(Value(kExamTrain));
    info->setExamId(Value(kDrill));
    info->setTargetExamId(Value(7203));
    showPushed(info);
    return info;
  }

  // From the drill's information page: starts it, closes its instructions, and swipes from the
  // choice to the written question.
  void openTheDrillAtItsWrittenQuestion() {
    signInAs(kAlice, "alice");
    const auto info = showTheDrillsPage();
    ASSERT_TRUE(info);
    ASSERT_TRUE(settleScreens([&] {
      return info->examBtn() && info->examBtn()->isEnabled() && info->entity();
    })) << ui.describe();
    ASSERT_TRUE(ui.tap(info->examBtn())) << ui.lastFailure();
    ASSERT_TRUE(settleScreens([&] {
      ui.runAnimations();
      exam = std::dynamic_pointer_cast<ExamViewController>(navigation->topViewController());
      return exam && shownId() != 0 && exam->questionScrollView() && exam->myLoadDataView()->isHidden();
    })) << ui.describe();

    // The drill's instructions open first; she reads them and closes them.
    const auto instructions =
        std::dynamic_pointer_cast<ExerciseInstructionViewController>(exam->presentedViewController());
    ASSERT_TRUE(instructions) << ui.describe();
    ASSERT_TRUE(ui.tap(instructions->navigationView()->m_leftBtn())) << ui.lastFailure();
    ui.runAnimations();
    ASSERT_TRUE(settleScreens([&] { return exam->presentedViewController() == nullptr; })) << ui.describe();

    // The choice offers no editor; the written question does, on its stem.
    EXPECT_NE(shownId(), kWritten);
    EXPECT_TRUE(exam->questionScrollView()->cellAt(0)->answerBtn()->isHidden());
    ASSERT_TRUE(ui.swipe(exam->questionScrollView(), plat::kSwipeLeft)) << ui.lastFailure() << "\n"
                                                                        << ui.describe();
    ASSERT_TRUE(settleScreens([&] { return shownId() == kWritten && exam->myLoadDataView()->isHidden(); }))
        << ui.describe();
  }

  std::shared_ptr<ExamViewController> exam;
};

TEST_F(DevElearningWrittenAnswerWalk, TheQuestionsButtonOpensTheEditorAndThePaperWaitsForMarking) {
  ASSERT_NO_FATAL_FAILURE(openTheDrillAtItsWrittenQuestion());
  const auto stem = exam->questionScrollView()->cellAt(0);
  ASSERT_TRUE(stem);
  ASSERT_FALSE(stem->answerBtn()->isHidden()) << ui.describe();
  ASSERT_TRUE(ui.tap(stem->answerBtn())) << ui.lastFailure() << "\n" << ui.describe();
  ui.runAnimations();
  const auto editor =
      std::dynamic_pointer_cast<SubjectiveQuestionAnswerCtrl>(exam->presentedViewController());
  ASSERT_TRUE(editor) << ui.describe();
  EXPECT_FALSE(editor->answerSubText().empty()) << "the editor shows the question";
  EXPECT_FALSE(editor->submitButton()->isEnabled()) << "nothing typed yet";

  const std::string answer = "Warn the others, keep away and call the technician.";
  ASSERT_TRUE(ui.type(editor->textViewComment(), answer)) << ui.lastFailure();
  EXPECT_TRUE(editor->lableTishi()->isHidden());
  ASSERT_TRUE(ui.tap(editor->submitButton())) << ui.lastFailure();
  time.advance(std::chrono::seconds(1));
  ui.runAnimations();
  ASSERT_TRUE(settleScreens([&] { return exam->presentedViewController() == nullptr; })) << ui.describe();
  EXPECT_EQ(exam->userAnswerDic()[std::to_string(kWritten)][0], Value(answer));
  EXPECT_EQ(stem->textview()->textView()->text(), answer);

  // Handing in: the confirmation, then the card, which says the paper waits for marking.
  exam->questionCardCommitExamAnswer();
  ASSERT_TRUE(ui.pressAlertButton(1)) << ui.describe();
  std::shared_ptr<ExamScoreStatisticsCtrl> card;
  ASSERT_TRUE(settleScreens([&] {
    ui.runAnimations();
    card = std::dynamic_pointer_cast<ExamScoreStatisticsCtrl>(exam->presentedViewController());
    return card != nullptr;
  })) << ui.describe();
  EXPECT_FALSE(card->hasMarked);

  // Back on the exam's page the paper says it waits for its marker, and its score is the
  // objective questions' (the choice was left unanswered), not a best score.
  const auto info = showTheDrillsPage();
  ASSERT_TRUE(info);
  ASSERT_TRUE(settleScreens([&] { return info->entity() && info->examBtn(); })) << ui.describe();
  EXPECT_EQ(info->entity()->UserStatus().intValue(), 2);
  EXPECT_EQ(info->examBtn()->titleForState(plat::kStateNormal),
            localStringByKey("ls_open_question_wait_grad"));
  EXPECT_FALSE(info->examBtn()->isUserInteractionEnabled());
  EXPECT_EQ(info->bestResultLab()->text(), localStringByKey("ls_objective_question_score"));
  EXPECT_EQ(info->lastScoreLB()->text(), localStringByKey("ls_last_score_waiting_grading_time_exam_d_sort"));
  EXPECT_EQ(info->scoreValueLab()->text(), "0");
}

TEST_F(DevElearningWrittenAnswerWalk, OpeningTheAnswerCardEndsTheTypingInTheAnswerBox) {
  ASSERT_NO_FATAL_FAILURE(openTheDrillAtItsWrittenQuestion());
  const auto stem = exam->questionScrollView()->cellAt(0);
  ASSERT_TRUE(stem && stem->textview());
  const auto box = stem->textview()->textView();
  ASSERT_TRUE(ui.type(box, "Keep away")) << ui.lastFailure();
  ASSERT_TRUE(box->isFirstResponder());

  ASSERT_TRUE(ui.tap(exam->answerCardButton())) << ui.lastFailure();
  ui.runAnimations();
  ASSERT_TRUE(settleScreens([&] { return exam->presentedViewController() == exam->quescard(); }))
      << ui.describe();
  // The keyboard went with the typing: nothing the card's taps do reaches the hidden answer.
  EXPECT_FALSE(box->isFirstResponder());
  EXPECT_EQ(box->text(), "Keep away");
}

}  // namespace
