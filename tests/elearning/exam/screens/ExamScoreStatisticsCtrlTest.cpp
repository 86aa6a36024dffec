// The exam's score card presented over a stand-in exam screen: the score text, the three result
// states, the resits line and redo button, the unit label's place, and closing and redoing.

#include "elearning/exam/screens/ExamScoreStatisticsCtrl.h"

#include <gtest/gtest.h>

#include "ExamAnalyticsListener.h"
#include "appframework/ObjectStore.h"
#include "elearning/exam/screens/ExamViewController.h"
#include "elearning/questions/service/CPaperPart.h"
#include "elearning/shell/core/AppConfig.h"
#include "elearning/shell/ui/ElearningScreenFixture.h"
#include "platform/app/Device.h"
#include "platform/files/UserDefaults.h"
#include "platform/notify/NotificationCenter.h"
#include "platform/ui/TextMetrics.h"
#include "support/RefusedWrite.h"
#include "uikit/QYVPersonChange.h"
#include "uikit/QYVToastHud.h"

namespace {

using plat::Value;

// Presents the score card over an empty exam screen, with the values that the exam screen would
// otherwise fill in from the server's result.
class ExamScoreCardTest : public ElearningScreenTest {
 protected:
  ExamScoreCardTest() {
    // The settings are loaded first, because listenTo replaces the components in the hub.
    AppConfig::shareInstance();
    listener = ExamAnalyticsListener::listenTo(ExamScoreStatisticsCtrl::kAnalyticsEvent);
    writeTexts(R"("ls_time_of_exams_d" = "%d resits";
)");
  }
  ~ExamScoreCardTest() override { KQPWendel::resetInstance(); }

  // The values are set before the card is presented, since its views are filled from them. The
  // three ids are the ones the redo test builds its storage keys from.
  void open(bool marked, double score, std::int64_t resits, bool passed) {
    card = std::make_shared<ExamScoreStatisticsCtrl>();
    card->hasMarked = marked;
    card->currentScore = score;
    card->canResitTimes = resits;
    card->isPassed = passed;
    card->examId = "e1";
    card->unitId = "u1";
    card->paperId = "5";
    exam = ui.show(std::make_shared<plat::ViewController>());
    exam->presentViewController(card, true);
    ui.runAnimations();
  }

  std::shared_ptr<ExamAnalyticsListener> listener;
  std::shared_ptr<plat::ViewController> exam;
  std::shared_ptr<ExamScoreStatisticsCtrl> card;
};

TEST(ExamScoreText, AWholeScoreShowsNoFraction) {
  // A fraction as small as 0.0005 is dropped. It is measured from the whole number below, so
  // 59.9996 does not count as whole: it is rounded to one decimal and keeps it, as "60.0".
  EXPECT_EQ(ExamScoreStatisticsCtrl::scoreText(85.0), "85");
  EXPECT_EQ(ExamScoreStatisticsCtrl::scoreText(85.5), "85.5");
  EXPECT_EQ(ExamScoreStatisticsCtrl::scoreText(85.0005), "85");
  EXPECT_EQ(ExamScoreStatisticsCtrl::scoreText(59.9996), "60.0");
  EXPECT_EQ(ExamScoreStatisticsCtrl::scoreText(0), "0");
}

TEST_F(ExamScoreCardTest, TheStatesShowTheirColourStampSentenceAndRedoRules) {
  // The resits line shows when there are resits left, here 2 and 1. The redo button also needs a
  // marked exam, so it is hidden while marking is pending even with 2 resits, and it is disabled
  // when none are left.
  const struct {
    bool marked, passed;
    std::int64_t resits;
    unsigned colour;
    const char* stamp;
    const char* sentence;
    bool captionShown, resitsShown, redoShown, redoEnabled;
  } cases[] = {
      {false, false, 2, 0xCB5B00, "exam_curScore_waiting", "等待阅卷", true, true,
       false, true},
      {true, false, 0, 0xEC1D1D, "exam_curScore_notPassed", "很遗憾，没有通过考试", false, false, false,
       false},
      {true, true, 1, 0x358F44, "exam_curScore_passed", "恭喜你，通过了考试", false, true, true,
       true},
  };
  for (const auto& c : cases) {
    open(c.marked, 70, c.resits, c.passed);
    // Takes the three bytes apart: 0xCB5B00 gives 203, 91 and 0.
    const plat::Color colour =
        plat::Color::rgb255((c.colour >> 16) & 0xFF, (c.colour >> 8) & 0xFF, c.colour & 0xFF);
    EXPECT_EQ(card->bgView()->backgroundColor(), colour) << c.stamp;
    EXPECT_EQ(card->scoreCountLabel()->textColor(), colour);
    EXPECT_EQ(card->scoreStatuImageView()->image().name(), c.stamp);
    EXPECT_EQ(card->statuLabel()->text(), c.sentence);
    EXPECT_EQ(!card->keGuanTiLabel()->isHidden(), c.captionShown);
    if (c.captionShown) {
      // In the card's colour, so on the badge: below it the caption would not show at all.
      EXPECT_EQ(card->keGuanTiLabel()->textColor(), colour);
      const plat::Rect badge = card->scoreBgImageView()->frame();
      const plat::Rect caption = card->keGuanTiLabel()->frame();
      // The caption has to lie between the bottom of the score and the bottom of the badge.
      EXPECT_GE(caption.origin.y, card->scoreCountLabel()->frame().maxY());
      EXPECT_LE(caption.maxY(), badge.maxY());
      const double width =
          plat::TextMetrics::boundingSize(card->keGuanTiLabel()->text(), card->keGuanTiLabel()->font(), 400)
              .width;
      // The text is measured instead of the label's frame, because a frame can be wide enough
      // while the words run past the badge.
      EXPECT_LE(width, badge.size.width);
    }
    EXPECT_EQ(!card->examLeftTimesLabel()->isHidden(), c.resitsShown);
    EXPECT_EQ(!card->reStartButton()->isHidden(), c.redoShown);
    EXPECT_EQ(card->reStartButton()->isEnabled(), c.redoEnabled);
    if (c.resitsShown) {
      EXPECT_EQ(card->examLeftTimesLabel()->text(), std::to_string(c.resits) + " resits");
    }
    EXPECT_EQ(card->scoreCountLabel()->text(), "70");
    // The card is removed without animation and the UI settled, so that the next round presents
    // its own card on a free exam screen.
    card->dismissViewController(false);
    ui.settle();
  }
}

// The score is drawn in the card's colour: it must fit its label and sit on the badge, or the
// card shows the result and the resits but no score.
TEST_F(ExamScoreCardTest, TheWholeScoreShowsOnTheBadge) {
  // Three digits, a fraction and a single digit give texts of different widths.
  for (const double score : {100.0, 85.5, 7.0}) {
    open(true, score, 1, true);
    const auto label = card->scoreCountLabel();
    const std::string text = ExamScoreStatisticsCtrl::scoreText(score);
    EXPECT_EQ(label->text(), text);
    const plat::Size size = plat::TextMetrics::boundingSize(text, label->font(), 290);
    // A label narrower than its text would cut the score off.
    EXPECT_GE(label->frame().size.width, size.width) << text;
    const plat::Rect badge = card->scoreBgImageView()->frame();
    const plat::Point centre = label->center();
    // The text is drawn around the label's centre, so half its measured size on either side gives
    // the area it covers, and that area has to lie within the badge.
    EXPECT_GE(centre.x - size.width / 2, badge.origin.x) << text;
    EXPECT_LE(centre.x + size.width / 2, badge.origin.x + badge.size.width) << text;
    EXPECT_GE(centre.y - size.height / 2, badge.origin.y) << text;
    EXPECT_LE(centre.y + size.height / 2, badge.origin.y + badge.size.height) << text;
    card->dismissViewController(false);
    ui.settle();
  }
}

TEST_F(ExamScoreCardTest, TheUnitLabelFollowsTheScoreByTheScreensWidth) {
  for (const double width : {320.0, 375.0}) {
    // Changes one fact of the current device and leaves the others as they were; the window gets
    // the same width, because the card takes its size from there.
    auto facts = plat::Device::current();
    facts.screenWidth = width;
    plat::Device::set(facts);
    window->setFrame({{0, 0}, {width, 667}});
    open(true, 85.5, 1, true);
    ASSERT_EQ(card->view()->frame().size.width, width);
    const double text = plat::TextMetrics::boundingSize("85.5", card->scoreCountLabel()->font(), 290).width;
    // The unit label starts after the measured score text, at an offset of 120 on screens up to
    // 320 wide and 162.5 on wider ones.
    EXPECT_DOUBLE_EQ(card->fenLabel()->frame().origin.x, text + (width <= 320 ? 120 : 162.5)) << width;
    card->dismissViewController(false);
    ui.settle();
  }
}

TEST_F(ExamScoreCardTest, CloseAndRedoTellTheExamScreenAndRedoForgetsTheAttempt) {
  std::vector<std::string> heard;
  auto center = plat::NotificationCenter::defaultCenter();
  // Both observers write to the local list by reference, so they are removed by their tokens
  // before the test ends.
  const auto pushBack = center->addObserver(ExamViewController::kPushBackNotification,
                                            [&](const plat::Notification&) { heard.push_back("pushback"); });
  const auto restart = center->addObserver(
      ExamViewController::kScoreMsgNotification,
      [&](const plat::Notification& n) { heard.push_back(n.userInfo["MsgCenter_Key"].stringValue()); });
  open(true, 90, 1, true);
  ASSERT_TRUE(ui.tap(card->navigationView()->m_leftBtn())) << ui.lastFailure();
  ui.runAnimations();
  EXPECT_EQ(exam->presentedViewController(), nullptr);
  // Closing posts the push-back notice alone; the restart message belongs to the redo button.
  EXPECT_EQ(heard, (std::vector<std::string>{"pushback"}));
  EXPECT_EQ(listener->heardEvents, (std::vector<std::string>{"ele_exam_score 关闭成绩"}));

  // Uses the same exam, unit and paper ids as open, so the keys are those of the card's own
  // attempt.
  const auto key = [](const char* format) { return ExamViewController::stateKey(format, "e1", "u1", "5"); };
  auto defaults = plat::UserDefaults::standard();
  // Stores an attempt first, with answers, seconds used and both card lists, so that there is
  // something for the redo to remove.
  EXPECT_TRUE(defaults->setObject(Value("{}"), key(ExamViewController::kUserAnswerFormat)));
  EXPECT_TRUE(defaults->setObject(Value("3"), key(ExamViewController::kCostSecondFormat)));
  for (const char* format : {ExamViewController::kCardFormat, ExamViewController::kTotalCardFormat})
    EXPECT_TRUE(appfw::ObjectStore::saveText("CPaperPart", key(format), "[]"));
  open(true, 90, 1, true);
  ASSERT_TRUE(ui.tap(card->reStartButton())) << ui.lastFailure();
  ui.runAnimations();
  EXPECT_EQ(exam->presentedViewController(), nullptr);
  // The list still holds "pushback" from the first card, so the newest entry is the one to look
  // at.
  EXPECT_EQ(heard.back(), ExamViewController::kRestartCommand);
  EXPECT_EQ(listener->heardEvents.back(), "ele_exam_score 重新考试");
  // A value that is not text means that the key is gone, since the answers were stored as text.
  EXPECT_FALSE(defaults->objectForKey(key(ExamViewController::kUserAnswerFormat)).isString());
  EXPECT_FALSE(appfw::ObjectStore::readText("CPaperPart", key(ExamViewController::kCardFormat)));
  EXPECT_FALSE(appfw::ObjectStore::readText("CPaperPart", key(ExamViewController::kTotalCardFormat)));
  // The seconds used are not among the things a redo removes.
  EXPECT_EQ(defaults->stringForKey(key(ExamViewController::kCostSecondFormat)), "3");
  center->removeObserver(pushBack);
  center->removeObserver(restart);
}

// The device refuses to forget the attempt: the redo still starts afresh (the store writes the
// removal again) and a toast says the change was not saved.
TEST_F(ExamScoreCardTest, ARedoWhoseClearTheDeviceRefusesIsSaid) {
  EXPECT_TRUE(plat::UserDefaults::standard()->setObject(
      Value("{}"), ExamViewController::stateKey(ExamViewController::kUserAnswerFormat, "e1", "u1", "5")));
  open(true, 90, 1, true);
  // From here the defaults file cannot be written. The answers were stored before, so the redo has
  // a removal that needs such a write.
  support::RefusedFile refused(plat::UserDefaults::standard()->path());
  ASSERT_TRUE(ui.tap(card->reStartButton())) << ui.lastFailure();
  ui.runAnimations();
  // The refused write does not keep the card open: it closes as usual and the toast appears on the
  // application's window.
  EXPECT_EQ(exam->presentedViewController(), nullptr);
  EXPECT_EQ(support::hudTexts(QYVToastHud::applicationWindow()),
            std::vector<std::string>{QYVPersonChange::notSavedText()});
}

}  // namespace
