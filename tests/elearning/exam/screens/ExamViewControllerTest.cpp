// The exam screen against the loopback server, as the information screen opens it (by class name,
// its parameters set by key): restoring and showing questions, answers, marks and the card,
// leaving, the guide, the clock on the manual clock, and the submission with its score card.

#include "elearning/exam/screens/ExamViewController.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "ExamAnalyticsListener.h"
#include "appframework/ObjectStore.h"
#include "appframework/TextDigest.h"
#include "appframework/TipCenter.h"
#include "appframework/Toast.h"
#include "elearning/exam/screens/ElearningExamScreens.h"
#include "elearning/exam/screens/ExamScoreStatisticsCtrl.h"
#include "elearning/exam/service/ElearningExamService.h"
#include "elearning/questions/engine/JWQuestionModel.h"
#include "elearning/questions/records/CQuestionCard.h"
#include "elearning/questions/records/CSubQuestion.h"
#include "elearning/questions/screens/ExerciseInstructionViewController.h"
#include "elearning/questions/service/ElearningQuestionService.h"
#include "elearning/shell/core/AppConfig.h"
#include "elearning/shell/ui/ElearningScreenFixture.h"
#include "elearning/shell/ui/ZUQScreenFactory.h"
#include "platform/app/Device.h"
#include "platform/base/DateFormatter.h"
#include "platform/files/UserDefaults.h"
#include "platform/notify/NotificationCenter.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Keyboard.h"
#include "support/ReadingTimeSteps.h"
#include "support/RefusedWrite.h"
#include "uikit/QYVPersonChange.h"

namespace {

using namespace std::chrono_literals;
using plat::Value;

// The paths lack the "/main/" that recorded requests start with, so the tests that look at a
// request add it or compare only the end.
constexpr const char* kQuestionsPath = "v5/P1/8/exam/getquestions";
constexpr const char* kSavePath = "v5/P1/8/exam/saveanswers";
constexpr const char* kEndPath = "v5/P1/8/exam/end";

// Questions 1, 2 and 5 single choice ("A" right), 3 true/false, 4 a short answer.
constexpr const char* kQuestions = R"([
  {"id": 1, "complex_body": "one", "base_question_type": 10,
   "sub_questions": [{"body": "q1", "answer": "A", "base_question_type": 10, "options": ["a", "b"]}]},
  {"id": 2, "complex_body": "two", "base_question_type": 10,
   "sub_questions": [{"body": "q2", "answer": "A", "base_question_type": 10, "options": ["a", "b"]}]},
  {"id": 3, "complex_body": "three", "base_question_type": 30,
   "sub_questions": [{"body": "q3", "answer": "对", "base_question_type": 30}]},
  {"id": 4, "complex_body": "four", "base_question_type": 25,
   "sub_questions": [{"body": "q4", "answer": "x", "base_question_type": 25}]},
  {"id": 5, "complex_body": "five", "base_question_type": 10,
   "sub_questions": [{"body": "q5", "answer": "A", "base_question_type": 10, "options": ["a", "b"]}]}])";

// Copies the current facts and changes the zone alone, so the rest of the device stays as the
// fixture set it up.
void setDeviceZone(const std::string& zone) {
  auto facts = plat::Device::current();
  facts.timeZone = zone;
  plat::Device::set(facts);
}

// A server time text with its offset, `secondsAgo` before the device clock.
std::string serverTime(double secondsAgo) {
  // The text is formatted in GMT+08:00 whatever zone the device is in, so it agrees with the
  // offset added at the end.
  plat::DateFormatter formatter("yyyy-MM-dd HH:mm:ss");
  formatter.setTimeZone("GMT+08:00");
  // A negative secondsAgo gives a time in the future. The first 19 characters are date and time to
  // the second, and the space at index 10 becomes the "T", as in 2026-01-05T09:00:00+08:00.
  std::string text =
      formatter.stringFromDate({plat::Date::now().secondsSince1970 - secondsAgo}).substr(0, 19);
  text[10] = 'T';
  return text + "+08:00";
}

// Builds a part whose cards are unanswered and unmarked. The ids are turned into text, because
// that is how the card stores them.
std::shared_ptr<CPaperPart> part(const std::string& title, const std::vector<int>& ids) {
  auto paperPart = std::make_shared<CPaperPart>();
  paperPart->setTitle(title);
  Value cards = Value::array();
  for (int id : ids) {
    auto card = std::make_shared<CQuestionCard>();
    card->setSub_id(std::to_string(id));
    card->setStatus(0);
    card->setHasMarked(false);
    cards.push_back(Value(card));
  }
  paperPart->setQuestionIds(std::move(cards));
  return paperPart;
}

// Records how the screens above the root came and went.
class NavigationLog : public plat::NavigationControllerDelegate {
 public:
  // Notes whether the change was animated, which tells leaving after a closed score card from
  // leaving for a redo.
  void didShowViewController(plat::NavigationController&, plat::ViewController&, bool animated) override {
    shown.push_back(animated);
  }
  std::vector<bool> shown;
};

// Starts the services, gives the server a good answer for the three exam calls and opens the
// screen by its class name. Tests change the members below, such as begin or limit, and the next
// open uses them.
class ExamScreenTest : public ElearningScreenTest {
 protected:
  ExamScreenTest() {
    // The zone has the same offset as the server's times; the timing test changes it to show that
    // the result does not depend on it.
    setDeviceZone("Asia/Shanghai");
    ElearningQuestionService::start();
    ElearningExamService::start();
    ElearningExamScreens::start();
    // The service settings are read from the component before the listener replaces it.
    AppConfig::shareInstance();
    listener = ExamAnalyticsListener::listenTo(ExamViewController::kAnalyticsEvent);
    writeTexts(R"("ls_answer_a_unanswer_b_finish_and_left" = "%d answered, %d left";
"ls_finish_a_question_unfinish_b_question_sure_submit" = "%d done, %d open";
"ls_exam_finish_a_uncertain_sure_submit" = "all done, %d unsure";
"ls_time_of_exams_d" = "%d resits";
)");
    // Default answers for a run that succeeds. A test that needs a failure registers another one
    // for the same path before the call.
    answer(kQuestionsPath, kQuestions);
    answer(kSavePath, "[]");
    answer(kEndPath, R"({"current_score": 85.5, "is_pass": 1, "has_marked": 1, "can_resit_times": 2})");
  }
  // The hub is shared by the whole process, so it is reset before the next test registers its own
  // listener.
  ~ExamScreenTest() override { KQPWendel::resetInstance(); }

  ZUQScreenFactory::Properties properties() const {
    Value ids = Value::array();
    for (int id = 1; id <= 5; ++id)
      ids.push_back(std::to_string(id));
    // The screen finds its parameters by these keys, so they have to be spelled as it spells them,
    // "parperId" included. The paper id is a number here and appears as "5" in the storage keys.
    return {
        {"targetId", Value(8)},
        {"exam_id", Value("e1")},
        {"unitId", Value("u1")},
        {"targetExamId", Value("te")},
        {"parperId", Value(5)},
        {"questionIdArr", ids},
        {"questionCardArr", Value::array({Value(part("Part A", {1, 2, 3})), Value(part("Part B", {4, 5}))})},
        {"questionMode", Value(5)},
        {"beginTime", Value(begin)},
        {"endTime", Value(end)},
        {"limitSeconds", Value(limit)},
        {"examInfo", Value(info)},
        {"userStatus", Value(userStatus)}};
  }
  std::shared_ptr<ExamViewController> make() {
    // Gives null when the factory does not produce an ExamViewController for the name; open checks
    // for that.
    return std::dynamic_pointer_cast<ExamViewController>(
        ZUQScreenFactory::screenNamed("ExamViewController", properties()));
  }
  // Opens the exam (a new attempt clears what an earlier one kept) and waits for the question.
  void open(bool newAttempt = false) {
    screen = make();
    ASSERT_NE(screen, nullptr);
    // Runs once the properties are set, because the storage keys are made from them, and before
    // the screen is shown, so that it finds no earlier attempt to restore.
    if (newAttempt) screen->performSelector("cleanUserExamData", Value(), Value());
    showPushed(screen);
    navigation->setDelegate(navigationLog);
    // Waits for the question to be in the engine and for the loading view to go, so that a test
    // does not touch a page that is still covered.
    ASSERT_TRUE(waitFor([&] { return shownId() != 0 && screen->myLoadDataView()->isHidden(); }))
        << ui.describe();
  }
  // The id of the question the engine holds for the page.
  std::int64_t shownId() const {
    // Gives 0 when there is no question, which cannot be mistaken for one, as the paper's ids
    // start at 1.
    const auto question = JWQuestionModel::shareInstance()->curQuestion();
    return question ? question->questionId : 0;
  }
  // Taps option `option` (from 1) of the question shown and commits the answer.
  void choose(int option) {
    // Cell 0 is the question's stem, so option 1, the letter A, is cell 1. An option is drawn in a
    // web view, which takes the tap as a touch that starts and ends at the same point.
    const auto cell = screen->questionScrollView()->cellAt(static_cast<std::size_t>(option));
    ASSERT_NE(cell, nullptr);
    const auto web = cell->webView(0);
    ASSERT_TRUE(web->sendTouch(plat::WebTouchPhase::Start, {4, 4}));
    web->sendTouch(plat::WebTouchPhase::End, {4, 4});
    ui.settle();
    // Touching an option only selects it; this call writes it into the attempt, the card and the
    // store.
    screen->finishAnswerAction();
  }
  void goTo(long long index) {
    // The index counts from 0 and the ids from 1 in the same order, so index 3 is the written
    // question with id 4.
    screen->showQuestionAtIndex(index);
    ASSERT_TRUE(waitFor([&] { return shownId() == index + 1 && screen->myLoadDataView()->isHidden(); }));
  }
  std::string key(const char* format) const {
    // Builds the storage key independently of ExamViewController::stateKey, from the format, the
    // account, the exam, the unit and the paper. A change of the key would leave stored attempts
    // unreachable, and it would show here.
    return appfw::md5Upper(std::string(format) + "&alice&e1&u1&5");
  }
  // Looks through the parts for the card with this id and returns the screen's own object, so
  // later changes can be seen in it. Gives null when no part holds it.
  std::shared_ptr<CQuestionCard> cardItem(const std::string& id) const {
    for (const auto& p : screen->questionCardArr)
      for (const auto& item : p->QuestionIds().arrayItems())
        if (const auto card = item.as<CQuestionCard>(); card && card->sub_id() == id) return card;
    return nullptr;
  }
  std::string tip() const {
    const auto& current = appfw::TipCenter::shared().currentTip();
    return current ? current->text : "";
  }
  std::string alertMessage() const {
    const auto alert = ui.currentAlert();
    return alert ? alert->message : "";
  }

  // Begun 1000 seconds ago with a limit of 3600, an exam has 2600 seconds left by default. The
  // empty end sets no further limit.
  std::string begin = serverTime(1000);
  std::string end;
  double limit = 3600;
  std::string info;
  int userStatus = 0;
  std::shared_ptr<ExamAnalyticsListener> listener;
  std::shared_ptr<NavigationLog> navigationLog = std::make_shared<NavigationLog>();
  std::shared_ptr<ExamViewController> screen;
};

TEST_F(ExamScreenTest, TheStoredIndexPicksTheQuestionAndAStoredPaperNeedsNoCall) {
  auto defaults = plat::UserDefaults::standard();
  // The paper has five questions, so a stored index of 7 points past its end and the screen falls
  // back to the first.
  EXPECT_TRUE(defaults->setObject(Value("7"), key(ExamViewController::kLastIndexFormat)));
  open();
  EXPECT_EQ(screen->showQuestionIndex(), 0);
  EXPECT_EQ(shownId(), 1);
  EXPECT_EQ(screen->currentQuizIndexLabel()->text(), "1");
  EXPECT_EQ(screen->totalQuziCountLabel()->text(), "/ 5");
  EXPECT_EQ(requestsTo(kQuestionsPath), 1u);
  navigation->popViewController(false);
  ui.settle();

  // The paper is on the device now: with the learner's status 1 nothing is asked.
  EXPECT_TRUE(defaults->setObject(Value("2"), key(ExamViewController::kLastIndexFormat)));
  // Status 1 together with the stored paper means no second call. The stored index 2 is in range
  // and leads to the question with id 3.
  userStatus = 1;
  open();
  EXPECT_EQ(shownId(), 3);
  EXPECT_EQ(screen->currentQuizIndexLabel()->text(), "3");
  EXPECT_EQ(requestsTo(kQuestionsPath), 1u);
  navigation->popViewController(false);
  ui.settle();

  // Offline, a stored question is shown all the same.
  userStatus = 0;
  // Status 0 would ask the server again, so this part shows that without a connection the stored
  // paper is still used.
  setOnline(false);
  open();
  EXPECT_EQ(shownId(), 3);
  EXPECT_EQ(requestsTo(kQuestionsPath), 1u);
}

TEST_F(ExamScreenTest, AFailedQuestionsCallOffersTheReloadOnTheEmptyView) {
  answer(kQuestionsPath, R"({"_c": 1, "_m": ""})", 500);
  // The screen is shown without open, which waits for a question that does not come here.
  screen = make();
  showPushed(screen);
  ASSERT_TRUE(waitFor([&] { return !screen->emptyView()->isHidden(); }));
  EXPECT_EQ(tip(), "加载数据失败");
  EXPECT_EQ(shownId(), 0);
  appfw::TipCenter::shared().dismissTips();
  // The good answer replaces the failing one before the tap, since the tap repeats the call at
  // once.
  answer(kQuestionsPath, kQuestions);
  ASSERT_TRUE(ui.tap(screen->emptyView())) << ui.lastFailure();
  ASSERT_TRUE(waitFor([&] { return shownId() == 1; }));
  EXPECT_TRUE(screen->emptyView()->isHidden());
  // The failed call and the repeated one.
  EXPECT_EQ(requestsTo(kQuestionsPath), 2u);
}

TEST_F(ExamScreenTest, AnswersMarksAndTheCardAreKeptUnderTheirKeysAndACleanLeavesOnlyTheSeconds) {
  open(true);
  choose(1);
  // An answer is kept as a list of the chosen letter and its result, where 1 is right and 2 is
  // wrong. On the card a right answer becomes status 3.
  EXPECT_EQ(screen->userAnswerDic()["1"], Value::array({"A", 1}));
  EXPECT_EQ(cardItem("1")->status(), 3);
  EXPECT_EQ(screen->answerCount(), 1);

  // The mark: tapped once it shows, twice it is gone; it is kept with the card.
  ASSERT_TRUE(ui.tap(screen->markTapArea())) << ui.lastFailure();
  EXPECT_EQ(screen->markImageView()->image().name(), "exam_answerMark_open");
  ASSERT_TRUE(ui.tap(screen->markTapArea()));
  EXPECT_EQ(screen->markImageView()->image().name(), "exam_answerMark_close");
  // The third tap leaves the mark on, which the checks of the stored card and of the second visit
  // need.
  ASSERT_TRUE(ui.tap(screen->markTapArea()));

  auto defaults = plat::UserDefaults::standard();
  // The answers are stored as JSON text, so they are parsed before the comparison. The same entry
  // is kept under two keys, and a clean has to remove both.
  EXPECT_EQ(Value::fromJSON(defaults->stringForKey(key(ExamViewController::kUserAnswerFormat)))["1"],
            Value::array({"A", 1}));
  EXPECT_EQ(Value::fromJSON(defaults->stringForKey(key(ExamViewController::kUserCurAnswerFormat)))["1"],
            Value::array({"A", 1}));
  EXPECT_EQ(defaults->stringForKey(key(ExamViewController::kLastIndexFormat)), "0");
  const auto card = appfw::ObjectStore::readText("CPaperPart", key(ExamViewController::kCardFormat));
  ASSERT_TRUE(card);
  const Value stored = Value::fromJSON(*card);
  // Question 1 is the first card of the first part, and its mark is stored as the number 1.
  EXPECT_EQ(stored.arrayItems().at(0)["QuestionIds"].arrayItems().at(0)["hasMarked"].integerValue(), 1);

  // Leaving and coming back: the same answer, status and mark.
  screen->leaveTap();
  // An answered question makes the screen ask before it leaves; button 1 confirms.
  ASSERT_TRUE(ui.pressAlertButton(1));
  ui.settle();
  // The manual clock has not moved during the visit, so no seconds were used.
  EXPECT_EQ(defaults->stringForKey(key(ExamViewController::kCostSecondFormat)), "0");
  open();
  // This open keeps the attempt, so the status, the mark and the answer can only come from the
  // store.
  EXPECT_EQ(cardItem("1")->status(), 3);
  EXPECT_TRUE(cardItem("1")->hasMarked());
  EXPECT_EQ(screen->markImageView()->image().name(), "exam_answerMark_open");
  EXPECT_EQ(screen->userAnswerDic()["1"], Value::array({"A", 1}));

  // Clears the answers, the card and the count both in the store and in the open screen. The last
  // index and the seconds remain under their keys.
  screen->cleanUserExamData();
  EXPECT_FALSE(defaults->objectForKey(key(ExamViewController::kUserAnswerFormat)).isString());
  EXPECT_FALSE(defaults->objectForKey(key(ExamViewController::kUserCurAnswerFormat)).isString());
  EXPECT_FALSE(appfw::ObjectStore::readText("CPaperPart", key(ExamViewController::kCardFormat)));
  EXPECT_EQ(defaults->stringForKey(key(ExamViewController::kLastIndexFormat)), "0");
  EXPECT_EQ(defaults->stringForKey(key(ExamViewController::kCostSecondFormat)), "0");
  EXPECT_EQ(cardItem("1")->status(), 0);
  EXPECT_FALSE(cardItem("1")->hasMarked());
  EXPECT_EQ(screen->answerCount(), 0);
  // Nothing of the attempt went to the server.
  EXPECT_EQ(requestsTo(kSavePath) + requestsTo(kEndPath), 0u);
}

TEST(ExamCardStatus, AnswerListsGiveTheirCardStatus) {
  // The second entry of an answer list decides: 1 becomes 3, 2 stays 2 and the text "7" becomes 7.
  // A result of 5 or -1 becomes 12, a 0 or a missing result gives 0, and an empty list gives no
  // status, so it can be told from an unanswered question.
  CQuestion plain;
  plain.questionType = 10;
  const struct {
    Value answers;
    std::optional<std::int64_t> status;
  } cases[] = {
      {Value::array({"A", 1}), 3},   {Value::array({"A", 2}), 2}, {Value::array({"T", "7"}), 7},
      {Value::array({"A", 5}), 12},  {Value::array({"A"}), 0},    {Value::array(), std::nullopt},
      {Value::array({"A", -1}), 12}, {Value::array({"A", 0}), 0},
  };
  for (const auto& c : cases)
    EXPECT_EQ(ExamViewController::cardStatusFor(c.answers, plain), c.status) << c.answers.toJSON();
  CQuestion compound;
  compound.questionType = 50;
  // A set lists an answer and a result for each sub-question in turn. One result other than 0
  // makes the whole set 12, as in {"a", 2, "b", 0}; when both are 0 it counts as unanswered.
  compound.subQquestions = {std::make_shared<CSubQuestion>(), std::make_shared<CSubQuestion>()};
  EXPECT_EQ(ExamViewController::cardStatusFor(Value::array({"a", 2, "b", 0}), compound), 12);
  EXPECT_EQ(ExamViewController::cardStatusFor(Value::array({"a", 0, "b", 0}), compound), 0);
}

// The device refuses the exam's file: the answer stays in the attempt and on the card (it is
// handed in from there), the screen says the progress was not saved, and once the disk takes
// writes again the store writes the answer the screen shows.
TEST_F(ExamScreenTest, AnAnswerTheDeviceRefusesStaysAndSaysItWasNotSaved) {
  open(true);
  // The refusal starts after the screen has opened, so what the opening stores is written as usual
  // and the answer is the first write to fail.
  support::RefusedFile refused(plat::UserDefaults::standard()->path());
  choose(1);
  EXPECT_EQ(screen->userAnswerDic()["1"], Value::array({"A", 1}));
  EXPECT_EQ(cardItem("1")->status(), 3);
  EXPECT_EQ(support::hudTexts(screen->view()), (std::vector<std::string>{QYVPersonChange::notSavedText()}));

  refused.lift();
  // Moves the clock by the longest delay between two attempts, so the store's next try falls
  // within it however long it has been waiting.
  time.advance(plat::UserDefaults::kLongestRetryDelay);
  ui.settle();
  // A second object reads the file itself, whereas the shared one would answer from memory and
  // hide a missing write.
  const plat::UserDefaults reread(plat::UserDefaults::standard()->path());
  EXPECT_EQ(Value::fromJSON(reread.stringForKey(key(ExamViewController::kUserAnswerFormat)))["1"],
            Value::array({"A", 1}));
}

TEST_F(ExamScreenTest, AWrittenAnswerIsRecordedAsSevenAndTheCardListsFilterTheItems) {
  open(true);
  choose(1);
  goTo(3);
  // A written answer cannot be judged on the device, so its result is the text "7" instead of a
  // number, and the card shows 7 as its status.
  screen->commitAnswerWithanswerText("my words");
  EXPECT_EQ(screen->userAnswerDic()["4"], Value::array({"my words", "7"}));
  EXPECT_EQ(cardItem("4")->status(), 7);
  // Marks the question on show, which is question 4. That is why it stands alone in the unsure
  // list below.
  screen->TapAction();
  // Counts the answers again: question 1 by its option and question 4 by its text.
  screen->getHadAnswerInfo();
  EXPECT_EQ(screen->answerCount(), 2);

  // Joins the parts into one list of ids, so that the checks do not depend on how a filtered list
  // is split into parts.
  const auto ids = [](const ExamViewController::Parts& parts) {
    std::vector<std::string> out;
    for (const auto& p : parts)
      for (const auto& item : p->QuestionIds().arrayItems())
        out.push_back(item.as<CQuestionCard>()->sub_id());
    return out;
  };
  // The answered and the unanswered list share no question and together give the five of the
  // paper. The unsure list follows the mark, so question 4 is in two of the lists.
  EXPECT_EQ(ids(screen->resetDoneQuestionCardArray()), (std::vector<std::string>{"1", "4"}));
  EXPECT_EQ(ids(screen->resetUndoQuestionCardArray()), (std::vector<std::string>{"2", "3", "5"}));
  EXPECT_EQ(ids(screen->resetUnSureQuestionCardArray()), (std::vector<std::string>{"4"}));

  // A text left in the answer box is recorded when the learner moves on.
  const auto box = screen->questionScrollView()->cellAt(0)->textview();
  ASSERT_NE(box, nullptr);
  // The text is typed into the box but not committed; moving to the next question is what records
  // it.
  ASSERT_TRUE(ui.type(box->textView(), " again")) << ui.lastFailure();
  goTo(4);
  EXPECT_EQ(screen->userAnswerDic()["4"][0].stringValue().ends_with(" again"), true);
  // Recording the text again leaves the mark alone.
  EXPECT_EQ(screen->resetUnSureQuestionCardArray().size(), 1u);

  // The card opens over the screen and a tap on a question there shows it.
  ASSERT_TRUE(ui.tap(screen->answerCardButton())) << ui.lastFailure();
  ui.runAnimations();
  // The screen keeps the card it presents, and the card is given the index of the question on
  // show, 4 for the last one.
  ASSERT_EQ(screen->presentedViewController(), screen->quescard());
  EXPECT_EQ(screen->quescard()->currentAnswerIndex(), 4);
  // Calls the owner's side of the card directly with an index from 0, so 1 leads to the question
  // with id 2.
  screen->questionCardSelected_Exam(1);
  ASSERT_TRUE(waitFor([&] { return shownId() == 2; }));
}

TEST_F(ExamScreenTest, TheEditorsAnswerIsRecordedAndItsClosingIsHeard) {
  open(true);
  // Only the written question's stem offers the editor.
  EXPECT_TRUE(screen->questionScrollView()->cellAt(0)->answerBtn()->isHidden());
  goTo(3);
  const auto stem = screen->questionScrollView()->cellAt(0);
  ASSERT_FALSE(stem->answerBtn()->isHidden());
  ASSERT_TRUE(ui.tap(stem->answerBtn())) << ui.lastFailure() << "\n" << ui.describe();
  ui.runAnimations();
  const auto editor = screen->mySubAnswerCtrl();
  ASSERT_EQ(screen->presentedViewController(), editor);
  EXPECT_TRUE(screen->isOpenSubjectiveVC());
  // The editor shows the sub-question's body and not the "four" of the question around it.
  EXPECT_EQ(editor->answerSubText(), "q4");
  ASSERT_TRUE(ui.type(editor->textViewComment(), "Oxygen")) << ui.lastFailure();
  ASSERT_TRUE(ui.tap(editor->submitButton())) << ui.lastFailure();
  // The answer is recorded as soon as it is submitted, while the editor is still open.
  EXPECT_EQ(screen->userAnswerDic()["4"], Value::array({"Oxygen", "7"}));
  EXPECT_EQ(cardItem("4")->status(), 7);
  // The editor closes a moment after the submission on the manual clock, so the clock has to move
  // before the animation can run.
  time.advance(1s);
  ui.runAnimations();
  EXPECT_EQ(screen->presentedViewController(), nullptr);
  EXPECT_FALSE(screen->isOpenSubjectiveVC());
  // The question's own box holds the answer, so moving on keeps it.
  EXPECT_EQ(stem->textview()->textView()->text(), "Oxygen");
  // Moving on records what the box holds. With an empty box the editor's answer would be replaced
  // by nothing.
  goTo(4);
  EXPECT_EQ(screen->userAnswerDic()["4"], Value::array({"Oxygen", "7"}));
}

// Both ways of writing an answer go on from each other: the editor opens with what the box holds,
// and what is typed in the box after it is handed in with the rest.
TEST_F(ExamScreenTest, TheAnswerInTheBoxIsKeptThroughTheEditorAndHandedInWhole) {
  open(true);
  goTo(3);
  const auto stem = screen->questionScrollView()->cellAt(0);
  ASSERT_TRUE(ui.type(stem->textview()->textView(), "Oxygen")) << ui.lastFailure();
  ASSERT_TRUE(ui.tap(stem->answerBtn())) << ui.lastFailure();
  ui.runAnimations();
  const auto editor = screen->mySubAnswerCtrl();
  ASSERT_EQ(screen->presentedViewController(), editor);
  // The editor takes over the text from the box although it was not committed, and its hint is
  // hidden because there is text to show.
  EXPECT_EQ(editor->textViewComment()->text(), "Oxygen");
  EXPECT_TRUE(editor->lableTishi()->isHidden());
  ASSERT_TRUE(ui.type(editor->textViewComment(), " and")) << ui.lastFailure();
  ASSERT_TRUE(ui.tap(editor->submitButton())) << ui.lastFailure();
  time.advance(1s);
  ui.runAnimations();
  ASSERT_EQ(screen->presentedViewController(), nullptr);
  // On closing, the whole text goes back into the box and not just the part typed in the editor.
  EXPECT_EQ(stem->textview()->textView()->text(), "Oxygen and");

  // The last words stand in the box alone when the exam is handed in, so the submission has to
  // record them before it counts and sends.
  ASSERT_TRUE(ui.type(stem->textview()->textView(), " hydrogen")) << ui.lastFailure();
  screen->questionCardCommitExamAnswer();
  EXPECT_EQ(alertMessage(), "1 done, 4 open");
  ASSERT_TRUE(ui.pressAlertButton(1));
  ASSERT_TRUE(waitFor([&] { return requestsTo(kSavePath) == 1; }));
  // Kept in a local variable, because save is an iterator into this list.
  const auto requests = server.requests();
  const auto save = std::find_if(requests.begin(), requests.end(),
                                 [](const auto& r) { return r.path.ends_with(kSavePath); });
  ASSERT_NE(save, requests.end());
  const Value body = Value::fromJSON(save->body);
  // Question 4 is the only one answered, so it is the only one sent.
  ASSERT_EQ(body.arrayItems().size(), 1u);
  EXPECT_EQ(body[0]["questionId"].integerValue(), 4);
  // The server gets the text without the "7" that stands beside it in the attempt.
  EXPECT_EQ(body[0]["answers"], Value::array({"Oxygen and hydrogen"}));
}

// Typing into the written answer's box after paging there: the page moves no further than the box
// needs to clear the keyboard, so the question above it stays in view below the bar.
TEST_F(ExamScreenTest, TypingTheWrittenAnswerKeepsTheQuestionInView) {
  open(true);
  // Three swipes lead from question 1 to question 4, as i + 2 gives the ids 2, 3 and 4. Swiping
  // instead of jumping keeps the scroll position a learner would have.
  for (int i = 0; i < 3; ++i) {
    ASSERT_TRUE(ui.swipe(screen->questionScrollView(), plat::kSwipeLeft)) << ui.lastFailure();
    ASSERT_TRUE(waitFor([&] { return shownId() == i + 2; }));
  }
  const auto page = screen->questionScrollView();
  const auto stem = page->cellAt(0);
  // Positions are converted to the window, where the page, the stem and the keyboard can be
  // compared.
  const double pageTop = page->convertRectTo(page->bounds(), nullptr).y();
  ASSERT_TRUE(ui.tap(stem->textview()->textView())) << ui.lastFailure();
  ui.runAnimations();
  ui.settle();
  ASSERT_TRUE(stem->textview()->textView()->isFirstResponder());
  // The stem must not move above the top of the page; half a point is allowed for rounding.
  EXPECT_GE(stem->convertRectTo(stem->bounds(), nullptr).y(), pageTop - 0.5) << ui.describe();
  const auto box = stem->textview()->convertRectTo(stem->textview()->bounds(), nullptr);
  // The keyboard covers the lowest part of the window, so the box has to end above the window's
  // height less that of the keyboard.
  EXPECT_LE(box.maxY(), screen->view()->window()->bounds().height() - plat::Keyboard::shared().height())
      << ui.describe();
}

TEST_F(ExamScreenTest, SwipesRecordTheAnswerAndMoveWithinThePaper) {
  open(true);
  // There is nothing before the first question, so the swipe brings a message and the page stays
  // where it is.
  ASSERT_TRUE(ui.swipe(screen->questionScrollView(), plat::kSwipeRight)) << ui.lastFailure();
  ui.settle();
  EXPECT_EQ(tip(), "已经是第一题");
  // The message goes away by itself.
  time.advance(3s);
  ui.settle();
  // Cell 2 is option B, which is wrong. It is only touched here, so the swipe that follows has to
  // commit it.
  const auto cell = screen->questionScrollView()->cellAt(2);
  ASSERT_TRUE(cell->webView(0)->sendTouch(plat::WebTouchPhase::Start, {4, 4}));
  cell->webView(0)->sendTouch(plat::WebTouchPhase::End, {4, 4});
  ui.settle();
  ASSERT_TRUE(ui.swipe(screen->questionScrollView(), plat::kSwipeLeft)) << ui.lastFailure();
  ASSERT_TRUE(waitFor([&] { return shownId() == 2; }));
  EXPECT_EQ(screen->userAnswerDic()["1"], Value::array({"B", 2}));
  EXPECT_EQ(cardItem("1")->status(), 2);
  EXPECT_EQ(screen->currentQuizIndexLabel()->text(), "2");
  // The index is stored with the move, so a later visit starts at the second question.
  EXPECT_EQ(plat::UserDefaults::standard()->stringForKey(key(ExamViewController::kLastIndexFormat)), "1");
}

TEST_F(ExamScreenTest, LeavingAsksOnlyWhenSomethingIsAnsweredAndSendsNothing) {
  open(true);
  // Nothing has been answered yet, so the screen leaves at once without asking, and its clock
  // stops.
  ASSERT_TRUE(ui.tap(screen->navigationView()->m_leftBtn())) << ui.lastFailure();
  ui.settle();
  EXPECT_FALSE(ui.currentAlert());
  EXPECT_EQ(navigation->topViewController(), navigation->viewControllers().front());
  EXPECT_FALSE(screen->timerRunning());

  // A second visit counts time again, whatever the first one left.
  open();
  EXPECT_TRUE(screen->timerRunning());
  // Two answers, one right and one wrong, both count as answered in the question that follows.
  choose(1);
  goTo(1);
  choose(2);
  ASSERT_TRUE(ui.tap(screen->navigationView()->m_leftBtn()));
  ASSERT_TRUE(ui.currentAlert());
  EXPECT_EQ(alertMessage(), "2 answered, 3 left");
  // Button 0 stays on the screen and button 1 leaves; neither hands anything in.
  ASSERT_TRUE(ui.pressAlertButton(0));
  EXPECT_EQ(navigation->topViewController(), screen);
  ASSERT_TRUE(ui.tap(screen->navigationView()->m_leftBtn()));
  ASSERT_TRUE(ui.pressAlertButton(1));
  ui.settle();
  EXPECT_EQ(navigation->topViewController(), navigation->viewControllers().front());
  EXPECT_EQ(requestsTo(kSavePath) + requestsTo(kEndPath), 0u);
}

TEST_F(ExamScreenTest, TheGuideShowsOnceWhileItIsPending) {
  auto defaults = plat::UserDefaults::standard();
  // The screen removes its own entry while other guides are waiting. When "Exam" is the last one
  // the list stays as it is and isFirstLogin becomes 0 instead. Without an "Exam" entry nothing is
  // shown or changed.
  const struct {
    Value guides;
    bool shown;
    Value guidesAfter;
    std::string firstLoginAfter;
  } cases[] = {
      {Value::dictionary({{"Exam", 1}, {"Course", 1}}), true, Value::dictionary({{"Course", 1}}), "1"},
      {Value::dictionary({{"Exam", 1}}), true, Value::dictionary({{"Exam", 1}}), "0"},
      {Value::dictionary({{"Course", 1}}), false, Value::dictionary({{"Course", 1}}), "1"},
  };
  for (const auto& c : cases) {
    // Both values are written again in each round, because the screen may have changed them in the
    // round before.
    EXPECT_TRUE(defaults->setObject(Value(1), "isFirstLogin"));
    EXPECT_TRUE(defaults->setObject(c.guides, "GuideDic"));
    open();
    // The guide appears a short time after the screen, and 600 ms is long enough for it.
    time.advance(600ms);
    ui.settle();
    EXPECT_EQ(screen->guideBg() != nullptr, c.shown) << c.guides.toJSON();
    EXPECT_EQ(defaults->dictionaryForKey("GuideDic"), c.guidesAfter);
    EXPECT_EQ(defaults->stringForKey("isFirstLogin"), c.firstLoginAfter);
    if (c.shown) {
      std::shared_ptr<plat::Button> known;
      // Finds the guide's button by its type, since it has to be tapped to close the guide.
      for (const auto& view : screen->guideBg()->subviews())
        if (auto button = std::dynamic_pointer_cast<plat::Button>(view)) known = button;
      ASSERT_NE(known, nullptr);
      EXPECT_EQ(known->titleForState(plat::kStateNormal), "我知道了");
      ASSERT_TRUE(ui.tap(known)) << ui.lastFailure();
      EXPECT_TRUE(screen->guideBg()->isHidden());
    }
    navigation->popViewController(false);
    ui.settle();
  }
}

TEST_F(ExamScreenTest, InstructionsOpenOnceByThemselvesAndTheirButtonHidesWithoutThem) {
  // Without instructions the info button is hidden and the card button takes the place at the
  // right, 52 points from the edge. With them it moves 50 points to the left, to 102, to make
  // room.
  open();
  EXPECT_TRUE(screen->infoButton()->isHidden());
  EXPECT_EQ(screen->answerCardButton()->frame().origin.x, screen->navContainView()->frame().size.width - 52);
  EXPECT_EQ(screen->presentedViewController(), nullptr);
  navigation->popViewController(false);
  ui.settle();

  info = "Read carefully";
  open();
  ui.runAnimations();
  EXPECT_FALSE(screen->infoButton()->isHidden());
  EXPECT_EQ(screen->answerCardButton()->frame().origin.x, screen->navContainView()->frame().size.width - 102);
  ASSERT_NE(screen->instruView(), nullptr);
  // Instructions present themselves when the exam opens, so the learner does not have to look for
  // them.
  EXPECT_EQ(screen->presentedViewController(), screen->instruView());
  screen->instruView()->dismissViewController(false);
  ui.settle();
  goTo(1);
  // Refreshing the bar on another question must not bring the instructions back during the same
  // visit.
  screen->refreshTopUI();
  EXPECT_EQ(screen->presentedViewController(), nullptr);
}

// --- Timing ---

TEST_F(ExamScreenTest, TheRemainingTimeRunsFromTheBeginTimeInTheServersOwnZone) {
  open();
  // 3600 - 1000 leaves 2600 seconds, which is 43 minutes and 20 seconds.
  EXPECT_EQ(screen->progressLabel()->text(), "00:43:20");
  EXPECT_TRUE(screen->timerRunning());
  time.advance(1s);
  EXPECT_EQ(screen->progressLabel()->text(), "00:43:19");
  navigation->popViewController(false);
  ui.settle();

  // Elsewhere in the world the same begin text gives the same time.
  setDeviceZone("America/New_York");
  // The text is written anew, because the clock has moved on by a second. It still carries +08:00,
  // so the device's new zone must not change the 2600 seconds.
  begin = serverTime(1000);
  open();
  EXPECT_EQ(screen->leftTime(), 2600);
  navigation->popViewController(false);
  ui.settle();

  // The exam's end limits the time left; a begin ahead of the clock spends nothing.
  begin = serverTime(1000);
  // The negative argument puts the end 600 seconds ahead. That is less than the 2600 the limit
  // leaves, so the end decides.
  end = serverTime(-600);
  open();
  // The end text holds whole seconds.
  EXPECT_NEAR(screen->leftTime(), 600, 1);
  navigation->popViewController(false);
  ui.settle();
  end.clear();
  // The begin is 50 seconds ahead, and the time used is taken as 0 and not as -50; otherwise 3650
  // seconds would be left. The end was cleared so that it does not limit the result.
  begin = serverTime(-50);
  open();
  EXPECT_EQ(screen->leftTime(), 3600);
}

TEST_F(ExamScreenTest, TheFiveMinuteToastShowsOnlyOnTheTickThatReachesIt) {
  // 1301 - 1000 leaves 301 seconds, so the first tick reaches exactly 300.
  limit = 1000 + 301;
  open();
  EXPECT_EQ(appfw::Toast::current(), nullptr);
  time.advance(1s);
  ASSERT_NE(appfw::Toast::current(), nullptr);
  EXPECT_EQ(appfw::Toast::current()->text(), "还剩5分钟，加油！");
  navigation->popViewController(false);
  ui.settle();
  time.advance(support::seconds(plat::ReadingTime::kCap));  // gone, however long its text
  ASSERT_EQ(appfw::Toast::current(), nullptr);

  // Starts at 299, already past the mark. The five ticks show that a time below five minutes is
  // not enough for the toast.
  limit = 1000 + 299;
  open();
  time.advance(5s);
  EXPECT_EQ(appfw::Toast::current(), nullptr);
}

TEST_F(ExamScreenTest, AtTimeOverTheScreenClosesWhatIsOpenAndSubmitsWithoutAsking) {
  // Two seconds remain, and opening and answering do not move the manual clock.
  limit = 1000 + 2;
  open(true);
  choose(1);
  goTo(3);
  // Opens the editor for the written question, so that something stands over the exam screen when
  // the time runs out.
  screen->answerBtnSingleClick(*screen->questionScrollView());
  ui.runAnimations();
  ASSERT_TRUE(screen->isOpenSubjectiveVC());
  // The observer writes to this local variable by reference, so it is removed by its token at the
  // end.
  bool dismissHeard = false;
  auto token = plat::NotificationCenter::defaultCenter()->addObserver(
      SubjectiveQuestionAnswerCtrl::kDismissNotification,
      [&](const plat::Notification&) { dismissHeard = true; });
  // At zero the editor is told to close and the clock stops. The submission waits, so no answers
  // have been sent yet.
  time.advance(2s);
  EXPECT_TRUE(dismissHeard);
  EXPECT_FALSE(screen->timerRunning());
  EXPECT_EQ(requestsTo(kSavePath), 0u);
  // The message appears after a short delay, with no prompt to confirm, and the calls follow about
  // two seconds later.
  time.advance(300ms);
  EXPECT_EQ(tip(), "考试时间到，正在交卷");
  EXPECT_FALSE(ui.currentAlert());
  time.advance(2s);
  ASSERT_TRUE(waitFor([&] { return requestsTo(kEndPath) == 1; }));
  // The end call is the sign to wait for, because it comes after the save; the time running out
  // leads to one save and not to several.
  EXPECT_EQ(requestsTo(kSavePath), 1u);
  plat::NotificationCenter::defaultCenter()->removeObserver(token);
}

TEST_F(ExamScreenTest, AtTimeOverTheOptionsChosenOnTheQuestionOnShowAreHandedIn) {
  limit = 1000 + 2;
  open(true);
  // Chosen, not yet committed by moving on, opening the card or handing in.
  const auto cell = screen->questionScrollView()->cellAt(1);
  ASSERT_NE(cell, nullptr);
  // The touch selects option A and nothing commits it, so the submission itself has to pick it up.
  ASSERT_TRUE(cell->webView(0)->sendTouch(plat::WebTouchPhase::Start, {4, 4}));
  cell->webView(0)->sendTouch(plat::WebTouchPhase::End, {4, 4});
  ui.settle();
  // The same three steps as when the editor is open: the time runs out, the message appears, and
  // the answers are sent.
  time.advance(2s);
  time.advance(300ms);
  time.advance(2s);
  ASSERT_TRUE(waitFor([&] { return requestsTo(kSavePath) == 1; }));
  const auto requests = server.requests();
  const auto save = std::find_if(requests.begin(), requests.end(), [](const auto& request) {
    return request.path == "/main/" + std::string(kSavePath);
  });
  ASSERT_NE(save, requests.end());
  const Value body = Value::fromJSON(save->body);
  // The chosen option is sent although the learner never moved on. The four other questions were
  // not answered and are missing from the body.
  ASSERT_EQ(body.arrayItems().size(), 1u);
  EXPECT_EQ(body.arrayItems()[0]["questionId"].integerValue(), 1);
  EXPECT_EQ(body.arrayItems()[0]["answers"], Value::array({"A"}));
}

// --- Submission ---

TEST_F(ExamScreenTest, TheConfirmationFollowsTheAnswersAndReportsItsChoice) {
  open(true);
  screen->commitButtonPress();
  ASSERT_TRUE(ui.currentAlert());
  EXPECT_EQ(ui.currentAlert()->message, "还没有作答，不能交卷");
  // With nothing answered there is only a button to close the message, so this path cannot lead to
  // a submission.
  EXPECT_EQ(ui.currentAlert()->buttons, (std::vector<std::string>{"确定"}));
  ASSERT_TRUE(ui.pressAlertButton(0));
  EXPECT_TRUE(screen->timerRunning());

  choose(1);
  screen->commitButtonPress();
  // One of the five questions is answered. Cancelling with button 0 leaves the clock running, as
  // the exam goes on.
  EXPECT_EQ(alertMessage(), "1 done, 4 open");
  ASSERT_TRUE(ui.pressAlertButton(0));
  EXPECT_TRUE(screen->timerRunning());
  // Each press of the commit button is reported, but the first message offers no choice, so there
  // is one cancel for two presses.
  EXPECT_EQ(listener->heardEvents,
            (std::vector<std::string>{"ele_exam_submit 考试交卷", "ele_exam_submit 考试交卷",
                                      "ele_exam_submit 取消"}));
  // Answers the rest except index 3, the written question, which has no options to tap and gets
  // its text below.
  for (long long i = 1; i < 5; ++i)
    if (i != 3) {
      goTo(i);
      choose(1);
    }
  goTo(3);
  screen->commitAnswerWithanswerText("words");
  screen->questionCardCommitExamAnswer();
  EXPECT_EQ(ui.currentAlert()->title, "交卷");
  // When every question is answered the prompt has fixed words without counts.
  EXPECT_EQ(alertMessage(), "已全部作答，确定交卷吗？");
  ASSERT_TRUE(ui.pressAlertButton(0));
  // A question flagged 不确定 is named in the prompt.
  ASSERT_TRUE(ui.tap(screen->markTapArea())) << ui.lastFailure();
  screen->questionCardCommitExamAnswer();
  EXPECT_EQ(alertMessage(), "all done, 1 unsure");
  ASSERT_TRUE(ui.pressAlertButton(0));
  // Each of the prompts was cancelled, so the answers have stayed on the device.
  EXPECT_EQ(requestsTo(kSavePath), 0u);
}

TEST_F(ExamScreenTest, OfflineTheSubmissionSendsNothingAndStopsTheClock) {
  open(true);
  choose(1);
  // The connection goes after the questions have been loaded, so it is the submission that meets
  // it and not the opening.
  setOnline(false);
  screen->commitButtonPress();
  ASSERT_TRUE(ui.pressAlertButton(1));
  ui.settle();
  EXPECT_EQ(tip(), "网络连接失败，请稍后重试");
  // The clock stops although the submission failed, and the answer stays in the attempt.
  EXPECT_FALSE(screen->timerRunning());
  EXPECT_EQ(requestsTo(kSavePath) + requestsTo(kEndPath), 0u);
  EXPECT_EQ(screen->userAnswerDic()["1"], Value::array({"A", 1}));
}

TEST_F(ExamScreenTest, TheEndFollowsOnlyASuccessfulSaveOfEveryAnswer) {
  open(true);
  // The clock moves before the answer, so question 1 is recorded with 3 seconds. Two more before
  // the second answer give that one 5.
  time.advance(3s);
  choose(1);
  goTo(1);
  time.advance(2s);
  choose(2);
  // A question only looked at is not among the answers.
  goTo(2);
  // The save fails, and the end call must not follow, or the exam would be closed without its
  // answers.
  answer(kSavePath, R"({"_c": 1, "_m": "busy"})", 500);
  screen->questionCardCommitExamAnswer();
  ASSERT_TRUE(ui.pressAlertButton(1));
  ASSERT_TRUE(waitFor([&] { return requestsTo(kSavePath) == 1 && tip() == "交卷失败"; }));
  // Gives a wrong end call time to show up before the count is checked.
  time.advance(1s);
  ui.settle();
  EXPECT_EQ(requestsTo(kEndPath), 0u);
  // The attempt is still there after the failure, so the same answers can be handed in again.
  EXPECT_EQ(screen->userAnswerDic()["2"], Value::array({"B", 2}));

  // The handler shares ownership of the counter instead of referring to a local variable, so it
  // holds even if the test leaves early at a failed ASSERT with the observer still registered.
  auto badgeReloads = std::make_shared<int>(0);
  const auto token = std::make_shared<plat::Object>();
  plat::NotificationCenter::defaultCenter()->addObserver(
      token, ExamViewController::kBadgeMayChangeNotification,
      [badgeReloads](const plat::Notification&) { ++*badgeReloads; });
  EXPECT_EQ(*badgeReloads, 0);
  answer(kSavePath, "[]");
  // Drops the requests made so far, so that the first one left is the new save and the second is
  // the end call.
  server.clearRequests();
  screen->questionCardCommitExamAnswer();
  ASSERT_TRUE(ui.pressAlertButton(1));
  EXPECT_EQ(listener->heardEvents.back(), "ele_exam_submit 确定");
  ASSERT_TRUE(waitFor([&] { return requestsTo(kEndPath) == 1; }));
  const auto requests = server.requests();
  ASSERT_EQ(requests.size(), 2u);
  EXPECT_EQ(requests[0].path, "/main/" + std::string(kSavePath));
  const Value body = Value::fromJSON(requests[0].body);
  // Question 3 was on show but not answered, so two entries are sent and not three.
  ASSERT_EQ(body.arrayItems().size(), 2u);
  // Entries are told apart by their id, because the order in which they are sent does not matter.
  for (const auto& entry : body.arrayItems()) {
    if (entry["questionId"].integerValue() == 1) {
      EXPECT_EQ(entry["costSecond"].integerValue(), 3);
      EXPECT_EQ(entry["answers"], Value::array({"A"}));
    } else {
      // 3 + 2 seconds: the cost is the exam's clock when the answer was given, not the time spent
      // on this question alone.
      EXPECT_EQ(entry["costSecond"].integerValue(), 5);
    }
  }
  // The end call sends its ids as form fields, unlike the save, whose body is JSON.
  EXPECT_EQ(field(requests[1], "examId"), "e1");
  EXPECT_EQ(field(requests[1], "targetExamId"), "te");

  // The result: the attempt's state is gone and the card shows the four values.
  ASSERT_TRUE(waitFor([&] { return screen->presentedViewController() != nullptr; }));
  ui.runAnimations();
  const auto score = std::dynamic_pointer_cast<ExamScoreStatisticsCtrl>(screen->presentedViewController());
  ASSERT_NE(score, nullptr);
  // The four values come from the default answer to the end call, where 1 stands for true.
  EXPECT_TRUE(score->hasMarked);
  EXPECT_DOUBLE_EQ(score->currentScore, 85.5);
  EXPECT_EQ(score->canResitTimes, 2);
  EXPECT_TRUE(score->isPassed);
  // The pass may have earned a badge: the certification screen is told to reload.
  EXPECT_EQ(*badgeReloads, 1);
  plat::NotificationCenter::defaultCenter()->removeObserver(token.get());
  EXPECT_EQ(score->paperId, "5");
  EXPECT_EQ(screen->userAnswerDic(), Value::dictionary());
  EXPECT_FALSE(appfw::ObjectStore::readText("CPaperPart", key(ExamViewController::kCardFormat)));
  // A finished exam sets the seconds back to 0, so a new attempt does not start with the time of
  // this one.
  EXPECT_EQ(plat::UserDefaults::standard()->stringForKey(key(ExamViewController::kCostSecondFormat)), "0");

  // Closing the card leaves the exam, animated.
  score->defaultMsgCenter(1);
  ui.runAnimations();
  ui.settle();
  EXPECT_EQ(navigation->topViewController(), navigation->viewControllers().front());
  ASSERT_FALSE(navigationLog->shown.empty());
  // The way back is animated after closing the card, whereas a redo goes back without animation.
  EXPECT_TRUE(navigationLog->shown.back());
  EXPECT_EQ(listener->heardEvents.back(), "ele_exam_score 关闭成绩");
}

TEST_F(ExamScreenTest, RedoingFromTheScoreCardLeavesWithoutAnimation) {
  open(true);
  // Leaves directly and without animation; the message further down has to lead to the same
  // result.
  screen->popViewCtrl();
  ui.settle();
  EXPECT_FALSE(navigationLog->shown.back());
  open();
  // Another command under the same notification is ignored, and the exam stays on top.
  plat::NotificationCenter::defaultCenter()->post(ExamViewController::kScoreMsgNotification, Value(),
                                                  Value::dictionary({{"MsgCenter_Key", Value("other")}}));
  ui.settle();
  EXPECT_EQ(navigation->topViewController(), screen);
  // The restart command takes the exam screen away at once and stops its clock, so the exam can be
  // opened again from the screen below.
  plat::NotificationCenter::defaultCenter()->post(
      ExamViewController::kScoreMsgNotification, Value(),
      Value::dictionary({{"MsgCenter_Key", Value(ExamViewController::kRestartCommand)}}));
  ui.settle();
  EXPECT_EQ(navigation->topViewController(), navigation->viewControllers().front());
  EXPECT_FALSE(navigationLog->shown.back());
  EXPECT_FALSE(screen->timerRunning());
}

TEST_F(ExamScreenTest, ATapInASetClearsOnlyTheNeighboursOfItsOwnKind) {
  std::string paper = kQuestions;
  // A set of two single choice sub-questions with three and two options, so that the page holds
  // two groups of options of the same kind.
  const std::string set = R"({"id": 2, "complex_body": "set", "base_question_type": 50, "sub_questions": [
    {"body": "s1", "answer": "A", "base_question_type": 10, "options": ["a", "b", "c"]},
    {"body": "s2", "answer": "A", "base_question_type": 10, "options": ["a", "b"]}]})";
  const auto from = paper.find(R"({"id": 2)");
  // Cuts from the start of question 2 to the start of question 3 and puts the set there. The comma
  // and line break are added because they were cut out too.
  paper.replace(from, paper.find(R"({"id": 3)") - from, set + ",\n  ");
  answer(kQuestionsPath, paper);
  open(true);
  goTo(1);
  const auto& page = screen->questionScrollView();
  std::vector<std::shared_ptr<JWQuestionCellView>> options;
  // cellAt gives null past the last cell, which ends the loop. Stems are left out, since they are
  // cells of another kind.
  for (std::size_t i = 0; page->cellAt(i); ++i)
    if (page->cellAt(i)->cellType() == JWQuestionCellView::kSingleChoiceOption)
      options.push_back(page->cellAt(i));
  // Three options of the first sub-question and two of the second, in page order, so the indices 0
  // to 2 belong to the first.
  ASSERT_EQ(options.size(), 5u);
  // A cell counts as marked when its picture is the one it uses for a chosen option; a cell
  // without such a picture counts as unmarked.
  const auto marked = [](const std::shared_ptr<JWQuestionCellView>& cell) {
    const auto mark = cell->viewWithTagAs<plat::ImageView>(JWQuestionCellView::kMarkImageTag);
    return mark && mark->image().name() == cell->getSingleOrManySelectImage().name();
  };
  // All five are marked first, so that an option the tap clears can be told from one it leaves
  // alone.
  for (const auto& option : options)
    option->setMarkImageState(true);
  // Taps the middle option of the first group, so that clearing has to work in both directions
  // from it, up to the nearest cell of another kind.
  screen->cellViewSingleClick(*options[1]);
  EXPECT_FALSE(marked(options[0]));
  EXPECT_TRUE(marked(options[1]));
  EXPECT_FALSE(marked(options[2]));
  // The second sub-question's options lie beyond its stem, a cell of another kind.
  EXPECT_TRUE(marked(options[3]));
  EXPECT_TRUE(marked(options[4]));
}

}  // namespace
