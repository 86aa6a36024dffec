// Alice hands in the induction exam on the development backend and reads her score card: the
// score the backend gave shows whole on the card's badge.
#include <gtest/gtest.h>

#include "DevElearningScreenFixture.h"
#include "elearning/exam/screens/ElearningExamScreens.h"
#include "elearning/exam/screens/ExamScoreStatisticsCtrl.h"
#include "elearning/exam/service/ExamFinishModel.h"
#include "elearning/exam/service/ExamStartModel.h"
#include "elearning/exam/service/SaveExamAnswerModel.h"
#include "platform/ui/TextMetrics.h"

namespace {

// The test starts the exam, saves five answers and finishes it, in that order, then fills a score
// card from the finish result and measures its label against the badge. The three requests share
// this exam id; start and finish also name the same target exam, while the save names the paper.
constexpr long long kExam = 7101;

class DevElearningExamScoreWalk : public DevElearningScreenTest {
 protected:
  DevElearningExamScoreWalk() { ElearningExamScreens::start(); }
};

TEST_F(DevElearningExamScoreWalk, TheCardShowsTheWholeScoreOnItsBadge) {
  signInAs(kAlice, "alice");
  auto start = model<ExamStartModel>();
  examIds(*start, kExam);
  start->targetExamId = plat::Value(7201);
  ASSERT_TRUE(call([&] { start->firstPage(); })) << screen->body;
  // Every answer right: 100 points.
  auto save = model<SaveExamAnswerModel>();
  examIds(*save, kExam);
  save->paperId = plat::Value(7301);
  const auto right = [](const char* answer) {
    return plat::Value::array({plat::Value(answer), plat::Value("Correct")});
  };
  // Each entry pairs an answer with its mark. An answer of several choices is one string of
  // letters, as "AC" for 9002.
  save->answersDic = plat::Value::dictionary({{"9001", right("B")},
                                              {"9002", right("AC")},
                                              {"9003", right("A")},
                                              {"9004", right("A")},
                                              {"9005", right("A")}});
  ASSERT_TRUE(call([&] { save->firstPage(); })) << screen->body;
  auto end = model<ExamFinishModel>();
  examIds(*end, kExam);
  end->targetExamId = plat::Value(7201);
  call([&] { end->firstPage(); });
  ASSERT_TRUE(screen->succeeded) << screen->body;
  const auto result = end->examFinishData();
  ASSERT_TRUE(result);

  // The card as the exam screen presents it.
  auto card = std::make_shared<ExamScoreStatisticsCtrl>();
  // The card gets its values before it is presented, so they are in place when its view is shown.
  card->hasMarked = result->HasMarked().boolValue();
  card->currentScore = static_cast<float>(result->CurrentScore().doubleValue());
  card->canResitTimes = result->CanResitTimes().integerValue();
  card->isPassed = result->IsPass().boolValue();
  const auto exam = ui.show(std::make_shared<plat::ViewController>());
  exam->presentViewController(card, true);
  // The presentation is animated; the frames below are read once it has run.
  ui.runAnimations();

  const auto label = card->scoreCountLabel();
  // This stops the test on other text, because the width below is measured for "100" and not for
  // what the label holds.
  ASSERT_EQ(label->text(), "100");
  const plat::Size size = plat::TextMetrics::boundingSize("100", label->font(), 290);
  const plat::Rect badge = card->scoreBgImageView()->frame();
  // A label narrower than its text could not show the score whole.
  EXPECT_GE(label->frame().size.width, size.width);
  // The text is taken as centred in the label: 40 wide about a centre of 100, it would span 80 to
  // 120, and both ends must lie within the badge. Label and badge frames are compared directly,
  // which needs both in the same coordinate space.
  EXPECT_GE(label->center().x - size.width / 2, badge.origin.x);
  EXPECT_LE(label->center().x + size.width / 2, badge.origin.x + badge.size.width);
  EXPECT_FALSE(card->statuLabel()->text().empty());
}

}  // namespace
