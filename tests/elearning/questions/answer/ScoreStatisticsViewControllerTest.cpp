// The exercise score screen: the counts, percentage, ring and result sentence, the result event
// on every appearance, where back and practise again lead, and the certification answer.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "AnswerScreenFixture.h"
#include "appframework/ObjectStore.h"
#include "elearning/training/views/GetAutheView.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Layer.h"
#include "platform/ui/Window.h"
#include "support/RefusedWrite.h"
#include "uikit/QYVPersonChange.h"
#include "uikit/QYVToastHud.h"

namespace {

// The navigation stack that show() builds decides what these tests mean: root at index 0, opener
// at 1, a plain controller in the place of the answering screen at 2, the score screen at 3.
// Indices such as viewControllers()[2] below rely on that order.
class ScoreScreenTest : public AnswerScreenTest {
 protected:
  // Registered in the constructor so that it is in place before any show(). The 5 and 6 in the
  // path are the target and course ids that show() sets, so the two must change together.
  ScoreScreenTest() { answer("v3/P1/5/6/exercise/status", R"({"status": 2})"); }

  // The score screen pushed over an opener and an answering screen, as after a finish.
  std::shared_ptr<ScoreStatisticsViewController> show(long long correct, long long total, long long done,
                                                      bool withScreensBelow = true) {
    // The fields are filled before the push, because appearing already sends the result event,
    // which carries the ids and counts.
    score = std::make_shared<ScoreStatisticsViewController>();
    score->targetId = 5;
    score->courseId = 6;
    score->catalogId = 7;
    score->resourceId = 77;
    score->type = 4;
    score->serialId = "S1";
    score->correctCount = correct;
    score->totalCount = total;
    score->doneCount = done;
    navigation = ui.showInNavigation(std::make_shared<plat::ViewController>());
    // Without these two pushes the stack is just root and score. The opener member then keeps the
    // controller of an earlier show(), so a test passing false must not compare against it.
    if (withScreensBelow) {
      opener = std::make_shared<plat::ViewController>();
      navigation->pushViewController(opener, false);
      navigation->pushViewController(std::make_shared<plat::ViewController>(), false);
    }
    navigation->pushViewController(score, false);
    ui.settle();
    settle();
    return score;
  }
  // A label holds either attributed or plain text. The attributed text wins when there is one, so
  // callers need not know how a label was filled.
  std::string text(const std::shared_ptr<plat::Label>& label) const {
    const auto& attributed = label->attributedText();
    return attributed ? attributed->string() : label->text();
  }
  // Picks the result events out of all that the listener heard, in order of arrival. Nothing is
  // cleared between calls of show(), so the count covers the whole test so far.
  std::vector<ContainerEventListener::Event> results() const {
    std::vector<ContainerEventListener::Event> found;
    for (const auto& event : listener->heard)
      if (event.name == "statisticsSuccess") found.push_back(event);
    return found;
  }

  std::shared_ptr<ScoreStatisticsViewController> score;
  plat::ViewControllerPtr opener;
};

TEST_F(ScoreScreenTest, SevenOfTenWithNineAnsweredFillsTheRingToSeventyInOneAndAHalfSeconds) {
  show(7, 10, 9);
  // The three counts add up to the total: 7 correct, 9 - 7 = 2 wrong, 10 - 9 = 1 not done.
  EXPECT_EQ(text(score->correctCountLabel()), "7");
  EXPECT_EQ(text(score->wrongCountLabel()), "2");
  EXPECT_EQ(text(score->undoCountLabel()), "1");
  EXPECT_EQ(text(score->precentLabel()), "70%");
  // Readable on the blue header.
  EXPECT_EQ(score->precentLabel()->textColor(), plat::Color::whiteColor());
  // One step for each whole percent from 0 to 70, both ends included, which makes 71.
  EXPECT_EQ(score->ringStepCount(), 71u);
  EXPECT_EQ(score->resultLabel()->text(), "继续加油！");
  EXPECT_EQ(score->resultLabel()->numberOfLines(), 3);
  EXPECT_FALSE(score->nePrecentView()->isHidden());
  // The fill runs on the test clock, so the final progress can be read only after the clock was
  // moved on by its full length.
  time.advance(std::chrono::milliseconds(1500));
  ui.settle();
  EXPECT_NEAR(score->nePrecentView()->progress(), 0.70, 1e-9);

  const auto events = results();
  ASSERT_EQ(events.size(), 1u);
  // The comparison covers the whole dictionary, so an extra key fails too. The ids travel as
  // strings although the screen holds numbers, while the counts and the score stay numbers.
  EXPECT_EQ(events[0].param, plat::Value::dictionary({{"projectId", "P1"},
                                                      {"targetId", "5"},
                                                      {"courseId", "6"},
                                                      {"resourceId", "77"},
                                                      {"totalCount", 10},
                                                      {"doneCount", 9},
                                                      {"correctCount", 7},
                                                      {"Score", 70}}));
}

// WCAG's contrast of two opaque colours.
double contrast(const plat::Color& a, const plat::Color& b) {
  // Works on channel values from 0 to 1. Each is made linear first and then weighted; the weights
  // sum to 1, so white gives 1 and black 0.
  const auto luminance = [](const plat::Color& c) {
    const auto linear = [](double v) {
      return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * linear(c.red()) + 0.7152 * linear(c.green()) + 0.0722 * linear(c.blue());
  };
  // The lighter colour goes on top whatever the order of the arguments, so the result is at least
  // 1: white on black gives 1.05 / 0.05 = 21.
  const double x = luminance(a), y = luminance(b);
  return (std::max(x, y) + 0.05) / (std::min(x, y) + 0.05);
}

TEST_F(ScoreScreenTest, TheRateReadsOnItsHeaderAndTheButtonsArePlainPills) {
  show(7, 10, 9);
  // The percentage sits in the ring's backdrop on the header: white on the skin's colour.
  const auto header = score->precentLabel()->superview()->superview();
  ASSERT_TRUE(header);
  ASSERT_TRUE(header->backgroundColor());
  // With white text, 2.5 allows the header a luminance of at most 1.05 / 2.5 - 0.05 = 0.37.
  EXPECT_GE(contrast(plat::Color::whiteColor(), *header->backgroundColor()), 2.5);
  for (const auto& button : {score->repraticeButton(), score->backLearningButton()}) {
    ASSERT_TRUE(button->backgroundColor());
    EXPECT_GT(button->layer().cornerRadius(), 0);
    for (const auto& child : button->subviews()) {
      // A button with no image view passes as well; what must not be there is an image view that
      // has a picture. Only direct children are looked at.
      if (const auto picture = std::dynamic_pointer_cast<plat::ImageView>(child)) {
        EXPECT_TRUE(picture->image().isEmpty()) << "no picture stretched behind the title";
      }
    }
  }
}

// Every button a finger can reach on the screen, hidden branches left out.
void collectVisibleButtons(const plat::ViewPtr& view, std::vector<plat::ViewPtr>& found) {
  // Returning here cuts off the whole branch, so a button that is itself visible under a hidden
  // parent is not counted.
  if (!view || view->isHidden()) return;
  if (std::dynamic_pointer_cast<plat::Button>(view)) found.push_back(view);
  for (const auto& child : view->subviews())
    collectVisibleButtons(child, found);
}

// Practise again and back to learning are the screen's only buttons: the analysis of the attempt
// is no control of this screen.
TEST_F(ScoreScreenTest, ItsOnlyButtonsArePractiseAgainAndBackToLearning) {
  show(1, 3, 2);
  std::vector<plat::ViewPtr> buttons;
  collectVisibleButtons(score->view(), buttons);
  const std::vector<plat::ViewPtr> expected{score->repraticeButton(), score->backLearningButton()};
  // The order of the view tree does not matter here. Passing both end iterators makes lists of
  // different length compare as unequal instead of reading past the shorter one.
  EXPECT_TRUE(std::is_permutation(buttons.begin(), buttons.end(), expected.begin(), expected.end()))
      << buttons.size() << " buttons shown";
}

TEST_F(ScoreScreenTest, TheRingAndTheSentenceFollowTheRate) {
  // The percent text drops the fraction, but the ring does not follow that text: 1/250 is 0.4% and
  // hides it, 3/500 is 0.6% and shows it, though both read "0%". The all-correct sentence needs
  // equal counts, so 0/0 gets it and 12/10 does not.
  const struct {
    long long correct, total;
    const char* percent;
    bool ringHidden;
    const char* sentence;
  } cases[] = {{0, 0, "0%", true, "恭喜你，全部答对！"},
               {1, 250, "0%", true, "继续加油！"},
               {3, 500, "0%", false, "继续加油！"},
               {1, 3, "33%", false, "继续加油！"},
               {10, 10, "100%", false, "恭喜你，全部答对！"},
               {12, 10, "120%", false, "继续加油！"}};
  for (const auto& c : cases) {
    show(c.correct, c.total, c.total);
    EXPECT_EQ(text(score->precentLabel()), c.percent) << c.correct << "/" << c.total;
    EXPECT_EQ(score->nePrecentView()->isHidden(), c.ringHidden) << c.correct << "/" << c.total;
    EXPECT_EQ(score->resultLabel()->text(), c.sentence) << c.correct << "/" << c.total;
    // A count above the total fills the ring once, no further.
    EXPECT_LE(score->ringStepCount(), 101u);
    // Two seconds is longer than the fill takes, so the progress read next is the final one.
    time.advance(std::chrono::seconds(2));
    ui.settle();
    EXPECT_LE(score->nePrecentView()->progress(), 1.0);
  }
  // The member still holds the screen of the last case, 12/10: its ring ends exactly full although
  // the text says 120%.
  EXPECT_EQ(score->nePrecentView()->progress(), 1.0);
}

TEST_F(ScoreScreenTest, EveryAppearanceReportsTheResultAgain) {
  show(1, 3, 2);
  auto other = std::make_shared<plat::ViewController>();
  // Covering the score screen and popping the cover makes it appear a second time. The first event
  // comes from show() itself.
  navigation->pushViewController(other, false);
  ui.settle();
  navigation->popViewController(false);
  ui.settle();
  const auto events = results();
  ASSERT_EQ(events.size(), 2u);
  EXPECT_EQ(events[1].param["Score"], plat::Value(33));
}

TEST_F(ScoreScreenTest, BackLandsOnTheOpenerOrTheRoot) {
  int changes = 0;
  plat::NotificationCenter::defaultCenter()->addObserver("practiceStateNeedTofinish",
                                                         [&](const plat::Notification&) { ++changes; });
  show(1, 3, 2);
  ASSERT_TRUE(ui.tap(score->backBarButton())) << ui.lastFailure();
  ui.runAnimations();
  // Back skips the answering screen and goes from index 3 to index 1.
  EXPECT_EQ(navigation->topViewController(), opener);
  EXPECT_EQ(changes, 1);

  // With fewer than two screens below there is no opener to land on.
  show(1, 3, 2, false);
  ASSERT_TRUE(ui.tap(score->backLearningButton())) << ui.lastFailure();
  ui.runAnimations();
  EXPECT_EQ(navigation->viewControllers().size(), 1u);
  EXPECT_EQ(listener->analyticsLabels().back(), "ele_exce_score 返回学习");

  // The flag is stored before show(), so the screen finds it when it loads. With it set both
  // buttons are hidden and back goes to the root, even though this stack does have an opener.
  EXPECT_TRUE(plat::UserDefaults::standard()->setObject(plat::Value(true), "isOvrinExamEvent"));
  show(1, 3, 2);
  EXPECT_TRUE(score->repraticeButton()->isHidden());
  EXPECT_TRUE(score->backLearningButton()->isHidden());
  ASSERT_TRUE(ui.tap(score->backBarButton()));
  ui.runAnimations();
  EXPECT_EQ(navigation->viewControllers().size(), 1u);
}

TEST_F(ScoreScreenTest, PractiseAgainDropsTheStoredAttemptAndAsksTheAnsweringScreenToRestart) {
  // Both keys end in 77, the resource id that show() gives the screen. With another id the screen
  // would clear other entries and these would stay.
  const auto answers = BaseModel::cacheKeyOf({"AnswerCtrlUserAnswer", "alice", "77"});
  const auto card = BaseModel::cacheKeyOf({"AnswerCtrlLastQuestionCardData", "alice", "77"});
  // The attempt lives in two stores, the answers in the user defaults and the card in the object
  // store. Both are filled first so that the checks at the end prove a removal.
  EXPECT_TRUE(plat::UserDefaults::standard()->setObject(plat::Value("{}"), answers));
  EXPECT_TRUE(appfw::ObjectStore::saveText("CPaperPart", card, "[]"));
  std::vector<std::string> commands;
  plat::NotificationCenter::defaultCenter()->addObserver(
      "ScoreStatisticsView_msgCenter",
      [&](const plat::Notification& n) { commands.push_back(n.userInfo["MsgCenter_Key"].stringValue()); });
  show(1, 3, 2);
  const auto below = navigation->viewControllers()[2];
  ASSERT_TRUE(ui.tap(score->repraticeButton())) << ui.lastFailure();
  ui.runAnimations();
  EXPECT_EQ(navigation->topViewController(), below);
  EXPECT_EQ(commands, std::vector<std::string>{"answerViewRepratice"});
  EXPECT_EQ(listener->analyticsLabels().back(), "ele_exce_score 重新学习");
  // An absent key reads as an empty string, so this tells a removed entry from the stored "{}".
  EXPECT_EQ(plat::UserDefaults::standard()->stringForKey(answers), "");
  EXPECT_FALSE(appfw::ObjectStore::readText("CPaperPart", card));
}

// The device refuses to forget the attempt: practising again still goes back to the answering
// screen (the store writes the removal again) and a toast says the change was not saved.
TEST_F(ScoreScreenTest, PractiseAgainWhoseClearTheDeviceRefusesIsSaid) {
  EXPECT_TRUE(plat::UserDefaults::standard()->setObject(
      plat::Value("{}"), BaseModel::cacheKeyOf({"AnswerCtrlUserAnswer", "alice", "77"})));
  show(1, 3, 2);
  const auto below = navigation->viewControllers()[2];
  // Set up only after the attempt was stored and the screen shown, because the write above has to
  // succeed. From here on it is the defaults' own file that refuses.
  support::RefusedFile refused(plat::UserDefaults::standard()->path());
  ASSERT_TRUE(ui.tap(score->repraticeButton())) << ui.lastFailure();
  ui.runAnimations();
  EXPECT_EQ(navigation->topViewController(), below);
  EXPECT_EQ(support::hudTexts(QYVToastHud::applicationWindow()),
            std::vector<std::string>{QYVPersonChange::notSavedText()});
}

TEST_F(ScoreScreenTest, ACertificationShowsItsBadgeAfterTwoSecondsOtherwiseTheDetailIsPresented) {
  answer("v6/P1/auth/cataloginfo",
         R"({"title": "Gold", "img": "http://127.0.0.1/b.png", "course_title": "Fire", "autheid": 5})");
  show(1, 3, 2);
  auto model = appfw::Model::modelWithObserver<ExamFinashModel>(score);
  score->setModelFinishExam(model);
  model->getExamFinishWithUid(plat::Value(9), plat::Value(6), plat::Value(77));
  ASSERT_TRUE(settle([&] { return model->dataLevel1() != nullptr; }));
  ASSERT_TRUE(model->dataLevel2());
  // The badge is looked for among the window's direct subviews, not inside the score screen, which
  // has left the stack by the time it shows.
  const auto badges = [&] {
    std::size_t n = 0;
    for (const auto& view : window->subviews())
      if (std::dynamic_pointer_cast<GetAutheView>(view)) ++n;
    return n;
  };
  // Checked before the clock moves: the answer has already arrived, so a badge shown without the
  // delay would be caught here.
  EXPECT_EQ(badges(), 0u);
  time.advance(std::chrono::seconds(2));
  ui.settle();
  ui.runAnimations();
  EXPECT_EQ(badges(), 1u);
  EXPECT_EQ(navigation->topViewController(), opener);

  // Replaces the first answer for the same path. This one has a detail and no title, which leads
  // to a message instead of a badge.
  answer("v6/P1/auth/cataloginfo", R"({"detail": "keep going"})");
  plat::Value presented;
  plat::NotificationCenter::defaultCenter()->addObserver(
      "presentMsg", [&](const plat::Notification& n) { presented = n.object; });
  show(1, 3, 2);
  auto plain = appfw::Model::modelWithObserver<ExamFinashModel>(score);
  score->setModelFinishExam(plain);
  plain->getExamFinishWithUid(plat::Value(9), plat::Value(6), plat::Value(77));
  // The value starts as null and the observer fills it, so it also serves as the signal to stop
  // waiting.
  ASSERT_TRUE(settle([&] { return !presented.isNull(); }));
  EXPECT_EQ(presented, plat::Value("keep going"));
}

}  // namespace
