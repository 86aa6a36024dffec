// Alice meets the seeded written question in the spill drill on the development backend: the
// subjective answer editor opens on the question as the exam screen opens it, she types and
// submits, and the handed-in paper waits for its marker.
#include <gtest/gtest.h>

#include "DevElearningScreenFixture.h"
#include "elearning/exam/screens/ElearningExamScreens.h"
#include "elearning/exam/screens/SubjectiveQuestionAnswerCtrl.h"
#include "elearning/exam/service/ExamFinishModel.h"
#include "elearning/exam/service/ExamStartModel.h"
#include "elearning/exam/service/GetExamModel.h"
#include "elearning/exam/service/SaveExamAnswerModel.h"

namespace {

// The spill drill, whose paper holds the written question.
constexpr long long kDrill = 7103;

class TakenAnswers : public SubjectiveQuestionAnswerCtrlDelegate {
 public:
  void commitAnswerWithanswerText(const std::string& text) override { answers.push_back(text); }
  std::vector<std::string> answers;
};

class DevElearningWrittenAnswerWalk : public DevElearningScreenTest {
 protected:
  DevElearningWrittenAnswerWalk() { ElearningExamScreens::start(); }
};

TEST_F(DevElearningWrittenAnswerWalk, TheEditorTakesTheAnswerAndThePaperWaitsForMarking) {
  signInAs(kAlice, "alice");
  auto start = model<ExamStartModel>();
  examIds(*start, kDrill);
  start->targetExamId = plat::Value(7203);
  ASSERT_TRUE(call([&] { start->firstPage(); })) << screen->body;
  ASSERT_TRUE(start->examStartData());
  auto paper = model<GetExamModel>();
  examIds(*paper, kDrill);
  paper->questionIds = start->examStartData()->getExamIdArr();
  ASSERT_TRUE(call([&] { paper->firstPage(); })) << screen->body;
  std::shared_ptr<CQuestion> written;
  for (const auto& question : paper->questionArrs())
    if (question->questionType == 25) written = question;
  ASSERT_TRUE(written) << "the drill holds a written question";
  ASSERT_FALSE(written->subQquestions.empty());

  const auto owner = std::make_shared<TakenAnswers>();
  const auto exam = ui.show(std::make_shared<plat::ViewController>());
  auto editor = std::make_shared<SubjectiveQuestionAnswerCtrl>();
  editor->setAnswerText("");
  editor->setAnswerSubText(written->subQquestions[0]->body);
  editor->setDelegate(owner);
  exam->presentViewController(editor, true);
  ui.runAnimations();
  EXPECT_FALSE(editor->submitButton()->isEnabled()) << "nothing typed yet";
  const std::string answer = "Warn the others, keep away and call the technician.";
  ASSERT_TRUE(ui.type(editor->textViewComment(), answer)) << ui.lastFailure();
  EXPECT_TRUE(editor->lableTishi()->isHidden());
  ASSERT_TRUE(ui.tap(editor->submitButton())) << ui.lastFailure();
  ASSERT_EQ(owner->answers, std::vector<std::string>{answer});

  // What the exam screen does with it: saves the answer, and the hand-in waits for marking.
  auto save = model<SaveExamAnswerModel>();
  examIds(*save, kDrill);
  save->paperId = plat::Value(7303);
  save->answersDic = plat::Value::dictionary(
      {{std::to_string(written->questionId), plat::Value::array({plat::Value(answer), plat::Value("")})}});
  ASSERT_TRUE(call([&] { save->firstPage(); })) << screen->body;
  auto end = model<ExamFinishModel>();
  examIds(*end, kDrill);
  end->targetExamId = plat::Value(7203);
  call([&] { end->firstPage(); });
  ASSERT_TRUE(screen->succeeded) << screen->body;
  ASSERT_TRUE(end->examFinishData());
  EXPECT_EQ(end->examFinishData()->HasMarked().integerValue(), 0);
}

}  // namespace
