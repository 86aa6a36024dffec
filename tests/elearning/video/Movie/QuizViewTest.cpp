// The in-video quiz overlay over the loopback server: questions from the store first and from the
// server for the rest, the header's buttons and index label, answering through the question
// pages, the saved answers (queued while offline) and the notices the player hears.

#include <gtest/gtest.h>

#include <utility>

#include "MovieFixture.h"
#include "appframework/TipCenter.h"
#include "elearning/downloads/OfflineDataManage/OfflineDataManage.h"
#include "elearning/video/Movie/VideoMovieStartup.h"
#include "elearning/video/Quiz/QuizView.h"
#include "elearning/video/service/GetVideoQuestionModel.h"
#include "platform/app/Application.h"
#include "platform/base/ClassFactory.h"
#include "support/ReadingTimeSteps.h"

namespace {

using namespace std::chrono_literals;
using plat::Value;

// The 3 and 9 are the target and course ids that open() gives the view.
constexpr const char* kQuestionPath = "/main/v3/P1/3/9/serial/videoquestionlist";
constexpr const char* kAnswerPath = "/main/v3/P1/3/9/course/savevideoanswer";

// Builds a server reply with one question that has one sub-question of the same type. The options
// are inserted as JSON, so they must be a written array; answer and title are placed between
// quotes unescaped.
std::string question(int id, int type, const std::string& options, const std::string& answer,
                     const std::string& title = "单选题") {
  return R"([{"id": )" + std::to_string(id) + R"(, "complex_body": "", "base_question_type": )" +
         std::to_string(type) + R"(, "subject_question_type_title": ")" + title +
         R"(", "sub_questions": [{"body": "Pick", "answer": ")" + answer + R"(", "base_question_type": )" +
         std::to_string(type) + R"(, "options": )" + options + R"(, "explanation": "because"}]}])";
}

// Adds a host controller, the overlay and a record of its notices to the movie fixture. A test
// queues a reply, calls open(), then acts through choose() and press(), each of which ends in
// run(), so results can be checked straight afterwards.
class QuizViewTest : public MovieTest {
 protected:
  QuizViewTest() {
    host = ui.show(std::make_shared<plat::ViewController>());
    token = plat::NotificationCenter::defaultCenter()->addObserver(
        QuizView::kNotification, [this](const plat::Notification& n) { notices.push_back(n.userInfo); });
  }
  // The observer captures this fixture and must go before the notices it fills. The overlay is
  // null when a test never opened one.
  ~QuizViewTest() override {
    plat::NotificationCenter::defaultCenter()->removeObserver(token);
    if (quiz) quiz->unloadData();
  }

  // The ids must be set before showQuestionAtIndex(), whose request carries them in its path.
  // Opening a second time replaces the overlay but passes the same answer list.
  void open(std::vector<std::string> ids, long long mode = QuizView::kAnswerMode) {
    quiz = QuizView::initWithFrame(host->view()->bounds());
    quiz->setTargetId(Value(3));
    quiz->setCourseId(Value(9));
    quiz->setSerialId("S9");
    host->view()->addSubview(quiz);
    quiz->setQuestionIdArr(ids, answers, mode);
    quiz->showQuestionAtIndex(0);
    quiz->refreshLayout(false);
    run();
  }
  // Interface work that follows a reply can start another request, so the server is awaited once
  // more afterwards.
  void run() {
    settle();
    ui.settle();
    settle();
  }
  // Compares the beginning of the target, so whatever follows the path does not matter.
  std::size_t calls(const char* path) const {
    std::size_t n = 0;
    for (const auto& r : server.requests())
      if (r.target.rfind(path, 0) == 0) ++n;
    return n;
  }
  // Finds an option's cell through the tags that the shared question model holds for the question
  // on display. An index past the options gives null, which choose() turns into a failure.
  std::shared_ptr<VMQuestionCellView> option(std::size_t index) {
    const Value& tags = std::as_const(VMQuestionModel::shareInstance()->questionDisplayData())["cellViewTag"];
    if (index >= tags.size()) return nullptr;
    return std::dynamic_pointer_cast<VMQuestionCellView>(
        quiz->questionScrollView()->viewWithTag(static_cast<long>(tags[index].integerValue())));
  }
  // A finger on the option's text.
  void choose(std::size_t index) {
    auto page = option(index);
    ASSERT_TRUE(page);
    ASSERT_TRUE(page->webView(0)->sendTouch(plat::WebTouchPhase::Start, {5, 5}));
    page->webView(0)->sendTouch(plat::WebTouchPhase::End, {5, 5});
    run();
  }
  // Hands the button straight to the overlay's handler. This goes around the enabled state, so a
  // disabled button still has its action run.
  void press(long tag) {
    auto button = std::dynamic_pointer_cast<plat::Button>(quiz->viewWithTag(tag));
    ASSERT_TRUE(button) << tag;
    quiz->receiveMsc(*button);
    run();
  }
  std::string tipText() const {
    const auto& tip = appfw::TipCenter::shared().currentTip();
    return tip ? tip->text : "";
  }

  std::shared_ptr<plat::ViewController> host;
  std::shared_ptr<QuizView> quiz;
  // The list a player would share with the overlay. It belongs to the fixture, so it outlives any
  // one overlay.
  VideoQuizOverlay::AnswerList answers = std::make_shared<std::vector<Value>>();
  plat::NotificationCenter::Token token;
  // The contents of each notice in the order received, so back() is the latest.
  std::vector<Value> notices;
};

TEST_F(QuizViewTest, AnAnswerIsFinalSavedAndAnnouncedBeforeTheLearnerMovesOn) {
  // Only question 31 is in the reply although two ids are opened; the second is fetched when the
  // learner gets there.
  server.respond("POST", kQuestionPath, 200, question(31, 10, R"(["x", "y"])", "B"));
  open({"31", "32"});
  ASSERT_EQ(calls(kQuestionPath), 1u);
  // The label counts from one, while showQuestionIndex() counts from zero.
  EXPECT_EQ(quiz->questionIndexLabel()->text(), "1 单选题");
  EXPECT_EQ(quiz->continueButton()->titleForState(plat::kStateNormal), "下一题");
  EXPECT_FALSE(quiz->continueButton()->isEnabled());
  EXPECT_TRUE(quiz->errorView()->isHidden());
  EXPECT_EQ(quiz->maxAnswerCount(), 1);

  // Not answered yet: no way on, none back.
  quiz->scrollViewLeftAndRightDarg(2);
  // The argument 2 asks for the next question and 1 for the previous one. Both are refused with a
  // tip, and the index stays at 0.
  EXPECT_EQ(tipText(), "回答完成才能进入下一题!");
  quiz->scrollViewLeftAndRightDarg(1);
  EXPECT_EQ(tipText(), "当前题目为第一题!");
  EXPECT_EQ(quiz->showQuestionIndex(), 0);

  // With one attempt the first choice is final, even a wrong one.
  choose(0);
  ASSERT_EQ(quiz->userAnswerDic().count("31"), 1u);
  // The stored pair is the answer text and a result: 2 here, where "A" is given and "B" is right.
  // A right answer is stored with 1.
  EXPECT_EQ(quiz->userAnswerDic().at("31"), Value::array({"A", 2}));
  ASSERT_EQ(notices.size(), 1u);
  EXPECT_EQ(notices[0],
            Value::dictionary({{"Event", "CommitAnswer"}, {"Answer", "A"}, {"QuestionId", "31"}}));
  EXPECT_TRUE(quiz->continueButton()->isEnabled());
  EXPECT_FALSE(quiz->questionScrollView()->isAgainDisplay());
  ASSERT_EQ(calls(kAnswerPath), 1u);
  for (const auto& r : server.requests()) {
    // The server's list also holds the requests for questions, which have no answers in their
    // body.
    if (r.target.rfind(kAnswerPath, 0) != 0) continue;
    const Value body = Value::fromJSON(r.body);
    EXPECT_EQ(body["serialId"], Value("S9"));
    EXPECT_EQ(body["userAnswers"][0],
              Value::fromJSON(R"({"questionId": "31", "costSecond": 10, "answers": ["A"]})"));
  }
  // Further taps change nothing.
  choose(1);
  EXPECT_EQ(notices.size(), 1u);

  // The continue button goes on; the last question plays on.
  server.respond("POST", kQuestionPath, 200, question(32, 15, R"(["p", "q"])", "AB", "多选题"));
  // The reply for question 32 has to be queued before the press, because moving on loads it at
  // once.
  press(QuizView::kContinueButtonTag);
  EXPECT_EQ(quiz->showQuestionIndex(), 1);
  EXPECT_EQ(quiz->questionIndexLabel()->text(), "2 多选题");
  EXPECT_EQ(quiz->continueButton()->titleForState(plat::kStateNormal), "继续播放");
  EXPECT_FALSE(quiz->continueButton()->isEnabled());
  quiz->scrollViewLeftAndRightDarg(2);
  EXPECT_EQ(tipText(), "当前题目为最后一题!");

  // Back to the first: from memory, with the earlier answer given to the model as right.
  quiz->scrollViewLeftAndRightDarg(1);
  run();
  EXPECT_EQ(quiz->showQuestionIndex(), 0);
  // Still two requests, one for each question: going back asked the server for nothing.
  EXPECT_EQ(calls(kQuestionPath), 2u);
  EXPECT_EQ(quiz->answerCount(), 0);

  press(QuizView::kBackButtonTag);
  EXPECT_EQ(notices.back(), Value::dictionary({{"Event", "CloseQuiz"}}));
  quiz->showQuestionAtIndex(1);
  run();
  press(QuizView::kContinueButtonTag);
  // Question 32 has no answer yet and its button is disabled, but press() calls the handler
  // directly, and on the last question that posts ContinueVideo.
  EXPECT_EQ(notices.back(), Value::dictionary({{"Event", "ContinueVideo"}}));
  // An index past the two questions is ignored and the current one stays.
  quiz->showQuestionAtIndex(7);
  EXPECT_EQ(quiz->showQuestionIndex(), 1);
}

TEST_F(QuizViewTest, AMultipleChoiceWithTwoAttemptsWarnsOnceAndTheTipFades) {
  server.respond("POST", kQuestionPath, 200, question(41, 15, R"(["p", "q", "r"])", "AB", "多选题"));
  open({"41"});
  // Raised after open(), as the overlay starts with a single attempt, which would make the first
  // commit final.
  quiz->setMaxAnswerCount(2);
  choose(2);
  // Choosing an option of a multiple-choice question is not an attempt; only the commit button
  // counts one.
  EXPECT_EQ(quiz->answerCount(), 0);
  press(QuizView::kCommitButtonTag);
  ASSERT_TRUE(quiz->tipView());
  EXPECT_FALSE(quiz->tipView()->isHidden());
  EXPECT_EQ(quiz->tipView()->tipLbael()->text(), "答案错误");
  // The first wrong commit is a warning only, so nothing is stored yet.
  EXPECT_TRUE(quiz->userAnswerDic().empty());
  EXPECT_GE(quiz->tipView()->frame().size.width, QVTipView::kMinWidth);

  // A tip shown again with less time left than asked is held the full time (a second, or longer
  // while its text takes longer to read); one with more keeps it.
  const double held = plat::ReadingTime::secondsToShow("答案错误", 1);
  // After 600 ms less than the full time is left, so asking for 1 again brings the tip back to it.
  // Asking for 0.5 right after finds more time left than that and changes nothing.
  time.advance(600ms);
  quiz->tipView()->startDismissTimer(1);
  EXPECT_NEAR(*quiz->tipView()->secondsToDismissal(), held, 1e-6);
  quiz->tipView()->startDismissTimer(0.5);
  EXPECT_NEAR(*quiz->tipView()->secondsToDismissal(), held, 1e-6);
  time.advance(support::seconds(held));
  ui.runAnimations();
  ui.settle();
  EXPECT_TRUE(quiz->tipView()->isHidden());
  // The fade ends with the tip hidden but opaque again, so it can be seen the next time it is
  // shown. With no timer running, the remaining time is empty.
  EXPECT_EQ(quiz->tipView()->alpha(), 1);
  EXPECT_FALSE(quiz->tipView()->secondsToDismissal());

  // The second commit is final, right or not.
  press(QuizView::kCommitButtonTag);
  // Committed again without a new choice: the same "C" is now stored, with 2 for wrong.
  EXPECT_EQ(quiz->userAnswerDic().at("41"), Value::array({"C", 2}));
  EXPECT_EQ(notices.back()["Answer"], Value("C"));
  EXPECT_TRUE(quiz->questionScrollView()->commitButton()->isHidden());
}

TEST_F(QuizViewTest, AFailedLoadShowsThePanelAndIsTriedAgainWhenTheAppReturns) {
  // An empty list is a valid reply without the question, and it counts as a failed load.
  server.respond("POST", kQuestionPath, 200, "[]");
  open({"51"});
  EXPECT_TRUE(quiz->isGetQuestionFailed());
  EXPECT_FALSE(quiz->errorView()->isHidden());
  EXPECT_EQ(quiz->errorTextLabel()->text(), "练习加载失败");
  EXPECT_EQ(tipText(), "获取题目失败！");

  setOnline(false);
  plat::NotificationCenter::defaultCenter()->post(plat::kApplicationDidBecomeActiveNotification);
  run();
  EXPECT_EQ(quiz->errorTextLabel()->text(), "网络连接失败");
  // The retry offline still reaches the test server, so the count rises to 2; going offline
  // changes the message the learner sees.
  EXPECT_EQ(calls(kQuestionPath), 2u);

  setOnline(true);
  server.respond("POST", kQuestionPath, 200, question(51, 10, R"(["x", "y"])", "A"));
  plat::NotificationCenter::defaultCenter()->post(plat::kApplicationDidBecomeActiveNotification);
  run();
  EXPECT_FALSE(quiz->isGetQuestionFailed());
  EXPECT_TRUE(quiz->errorView()->isHidden());
  EXPECT_EQ(quiz->questionDic().count("51"), 1u);
  // Loaded, it comes from the store next time, without the server.
  quiz->unloadData();
  quiz->removeFromSuperview();
  open({"51"});
  // The new overlay shows the question while the count stays at 3, so it did not come from the
  // server.
  EXPECT_EQ(calls(kQuestionPath), 3u);
  EXPECT_EQ(quiz->questionIndexLabel()->text(), "1 单选题");
}

TEST_F(QuizViewTest, AnAnswerThatCannotBeSavedOfflineIsQueuedAndStaysFinal) {
  // Starts from a fresh instance, so that the queue count below comes from this answer.
  OfflineDataManage::resetSharedInstance();
  server.respond("POST", kQuestionPath, 200, question(61, 30, "[]", "对", "判断题"));
  open({"61"});
  int refreshes = 0;
  // This listener writes to a local variable, so it is removed again before the test ends.
  const auto listener = plat::NotificationCenter::defaultCenter()->addObserver(
      QuizView::kSetListNotification, [&](const plat::Notification&) { ++refreshes; });
  setOnline(false);
  server.respond("POST", kAnswerPath, 500, "{}");
  choose(0);
  plat::NotificationCenter::defaultCenter()->removeObserver(listener);
  // The options are empty, yet the judgement question offers choices of its own; the first gives
  // the right answer, hence the 1. The failed save does not undo it.
  EXPECT_EQ(quiz->userAnswerDic().at("61"), Value::array({"对", 1}));
  EXPECT_EQ(notices.back()["Answer"], Value("对"));
  EXPECT_EQ(OfflineDataManage::sharedInstance()->getOfflineDataCount(), 1);
  EXPECT_EQ(refreshes, 1);
}

TEST_F(QuizViewTest, ACompoundAnswerSavesOneTextPerSubQuestion) {
  server.respond("POST", kQuestionPath, 200, R"([{"id": 81, "complex_body": "Read", "base_question_type": 50,
      "subject_question_type_title": "组合题", "sub_questions": [
        {"body": "One", "answer": "A", "base_question_type": 10, "options": ["a", "b"]},
        {"body": "Two", "answer": "B", "base_question_type": 10, "options": ["c", "d"]}]}])");
  open({"81"});
  // In a compound question the tags lie one level deeper, under the sub-question, so option()
  // cannot be used here.
  const auto page = [&](std::size_t sub, std::size_t index) {
    const Value& display = VMQuestionModel::shareInstance()->questionDisplayData();
    const Value& tags = std::as_const(display)["option"][sub]["cellViewTag"];
    return std::dynamic_pointer_cast<VMQuestionCellView>(
        quiz->questionScrollView()->viewWithTag(static_cast<long>(tags[index].integerValue())));
  };
  const auto tap = [&](std::size_t sub, std::size_t index) {
    auto cell = page(sub, index);
    ASSERT_TRUE(cell);
    ASSERT_TRUE(cell->webView(0)->sendTouch(plat::WebTouchPhase::Start, {5, 5}));
    cell->webView(0)->sendTouch(plat::WebTouchPhase::End, {5, 5});
    run();
  };
  // A cell counts as chosen when its mark shows the cell's own chosen image.
  const auto chosen = [&](std::size_t sub, std::size_t index) {
    auto cell = page(sub, index);
    return cell->viewWithTagAs<plat::ImageView>(VMQuestionCellView::kChoiceMarkTag)->image().name() ==
           cell->chosenMarkImage().name();
  };
  tap(0, 0);
  tap(0, 1);
  // A single-answer option of a sub-question takes the mark from its neighbours.
  EXPECT_FALSE(chosen(0, 0));
  EXPECT_TRUE(chosen(0, 1));
  tap(1, 0);
  // Commits only if the last tap has not already done so; the check for a single save request
  // below holds either way.
  if (quiz->userAnswerDic().empty()) press(QuizView::kCommitButtonTag);
  ASSERT_EQ(quiz->userAnswerDic().count("81"), 1u);
  // One text and result for each sub-question, laid end to end. "B" for an answer of "A" and "A"
  // for an answer of "B" are both wrong, hence 2 twice. The notice below carries just the first
  // text, while the saved body holds both.
  EXPECT_EQ(quiz->userAnswerDic().at("81"), Value::array({"B", 2, "A", 2}));
  EXPECT_EQ(notices.back(),
            Value::dictionary({{"Event", "CommitAnswer"}, {"Answer", "B"}, {"QuestionId", "81"}}));
  ASSERT_EQ(calls(kAnswerPath), 1u);
  for (const auto& r : server.requests()) {
    if (r.target.rfind(kAnswerPath, 0) != 0) continue;
    const Value body = Value::fromJSON(r.body);
    EXPECT_EQ(body["userAnswers"][0]["answers"], Value::array({"B", "A"}));
  }
}

TEST_F(QuizViewTest, ReviewModeMovesOnWithoutAnswersAndThePlayerCanCreateTheOverlayByName) {
  server.respond("POST", kQuestionPath, 200, question(71, 10, R"(["x", "y"])", "B"));
  open({"71", "72"}, QuizView::kReviewMode);
  // In review nothing has to be answered: moving on is allowed from the start, and there is no
  // commit button.
  EXPECT_TRUE(quiz->continueButton()->isEnabled());
  EXPECT_TRUE(quiz->questionScrollView()->commitButton()->isHidden());
  // The right option is marked, the explanation shown.
  ASSERT_TRUE(option(1));
  // The right answer is "B", which is the option at index 1.
  EXPECT_FALSE(option(1)->viewWithTag(VMQuestionCellView::kRightAnswerMarkTag)->isHidden());
  server.respond("POST", kQuestionPath, 200, question(72, 10, R"(["x", "y"])", "A"));
  press(QuizView::kContinueButtonTag);
  EXPECT_EQ(quiz->showQuestionIndex(), 1);
  EXPECT_TRUE(quiz->continueButton()->isEnabled());
  press(QuizView::kContinueButtonTag);
  EXPECT_EQ(notices.back(), Value::dictionary({{"Event", "ContinueVideo"}}));
  // The strip's buttons are tagged upwards from the first, so one more is the button of the second
  // question.
  EXPECT_TRUE(quiz->questionSelectView()->viewWithTag(QuizView::kFirstStripButtonTag + 1));

  // Must run before the factory is asked, as it makes the class known under the name the player
  // uses.
  elearningVideoMovieStartup();
  EXPECT_TRUE(std::dynamic_pointer_cast<QuizView>(plat::ClassFactory::shared().create("QuizView")));
}

}  // namespace
