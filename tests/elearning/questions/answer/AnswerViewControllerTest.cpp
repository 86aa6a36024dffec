// The answering screen as a learner uses it: opening at the stored position, answering, the
// answer store and card, saving (also offline), the timer, leaving, submission and finishing,
// restart and review.

#include <gtest/gtest.h>

#include "AnswerScreenFixture.h"
#include "appframework/ObjectStore.h"
#include "appframework/TipCenter.h"
#include "appframework/Toast.h"
#include "elearning/questions/answer/ElearningQuestionAnswer.h"
#include "elearning/questions/screens/QuestionCardViewController.h"
#include "elearning/questions/service/BestResultModel.h"
#include "elearning/questions/service/GetExerciseStatusModel.h"
#include "elearning/questions/service/GetQuestionModel.h"
#include "elearning/shell/ui/ZUQScreenFactory.h"
#include "platform/base/ClassFactory.h"
#include "platform/ui/TextMetrics.h"
#include "support/RefusedWrite.h"
#include "uikit/QYVPersonChange.h"

namespace {

// Builds the key under which the screen keeps an attempt's data, so tests can seed and read it.
// The default "77" is the unitResourceId that open() sets; the time spent is kept under the exam
// id "S1" instead.
std::string key(const std::string& prefix, const std::string& id = "77") {
  return BaseModel::cacheKeyOf({prefix, "alice", id});
}

// Compares image names, not image objects. A cell without a mark view counts as not marked.
bool marked(JWQuestionCellView& cell) {
  const auto mark = cell.viewWithTagAs<plat::ImageView>(JWQuestionCellView::kMarkImageTag);
  return mark && mark->image().name() == cell.getSingleOrManySelectImage().name();
}

// Gives empty text when no tip is up, so a comparison fails plainly instead of reading a null tip.
std::string tipText() {
  const auto& tip = appfw::TipCenter::shared().currentTip();
  return tip ? tip->text : "";
}

TEST_F(AnswerScreenTest, OpensAtTheStoredPositionOrAtQuestionOne) {
  // Valid positions for three questions are 0 to 2. "-1" and "3" fall outside and lead to question
  // one, while "1" opens the second, which has no title to show.
  const std::pair<const char*, const char*> cases[] = {
      {"-1", "1/3 Single"}, {"3", "1/3 Single"}, {"1", "2/3"}};
  for (const auto& [position, shown] : cases) {
    // Must be stored before open(), since the screen takes its position while opening.
    EXPECT_TRUE(
        plat::UserDefaults::standard()->setObject(plat::Value(position), key("AnswerCtrlLastQuestionIndex")));
    open();
    EXPECT_EQ(indexText(), shown) << position;
    EXPECT_TRUE(screen->hasIdleTimer());
  }
}

TEST_F(AnswerScreenTest, OpenersMakeTheScreensByClassName) {
  ElearningQuestionAnswer::start();
  // The values change type on the way in: the text "77" becomes the number 77, and the numbers 12
  // and 13 become texts.
  const auto made = ZUQScreenFactory::screenNamed(
      "AnswerViewController",
      {{"unitResourceId", plat::Value("77")}, {"questionIdArr", plat::Value::array({12, 13})}});
  const auto answering = std::dynamic_pointer_cast<AnswerViewController>(made);
  ASSERT_TRUE(answering);
  EXPECT_EQ(answering->unitResourceId, 77);
  EXPECT_EQ(answering->questionIdArr, (std::vector<std::string>{"12", "13"}));
  EXPECT_TRUE(std::dynamic_pointer_cast<ScoreStatisticsViewController>(
      plat::ClassFactory::shared().create("ScoreStatisticsViewController")));
}

TEST_F(AnswerScreenTest, ReviewOpensTheCardAtOnceWithoutATimer) {
  // Mode 2 is review, mode 4 answering. The card is already on top of the answering screen when
  // open() returns.
  open(2);
  EXPECT_TRUE(std::dynamic_pointer_cast<QuestionCardViewController>(top()));
  EXPECT_EQ(listener->analyticsLabels(), std::vector<std::string>{"ele_exce_card 练习题卡"});
  EXPECT_FALSE(screen->hasIdleTimer());
}

TEST_F(AnswerScreenTest, OnlineACachedQuestionIsFetchedAgainOfflineTheEmptyViewRetries) {
  // Puts an older copy of question 11 in the cache, so that the request counts below tell whether
  // the cache or the server was used.
  auto cached = appfw::Model::create<GetQuestionModel>();
  cached->qIds = "11";
  cached->setQuestion(CQuestion::objectWithDictionary(plat::Value::fromJSON(
      R"({"Id": 11, "ComplexBody": "old", "BaseQuestionType": 10, "SubQuestions": [{"Body": "b"}]})")));
  cached->saveCache();
  open();
  // One request although a cached copy exists: online, the server is asked anyway.
  EXPECT_EQ(requestsTo(kQuestionPath), 1u);

  // Offline, the cached question is used; one that was never cached cannot come.
  setOnline(false);
  failQuestions = true;
  // The count stays at 1 with the server set to fail, so this page can only have come from the
  // cache.
  open();
  EXPECT_EQ(requestsTo(kQuestionPath), 1u);
  // Index 1 is question 12, which has not been loaded before. Its request fails and brings up the
  // empty view.
  screen->showQuestionAtIndex(1);
  ASSERT_TRUE(waitFor([&] { return !screen->emptyView()->isHidden(); }));
  EXPECT_EQ(screen->emptyView()->textLab()->text(), "获取试题失败，点击重新加载");
  EXPECT_EQ(requestsTo(kQuestionPath), 2u);
  failQuestions = false;
  // The device still counts as offline here. The tap sends a third request all the same, and the
  // server now answers it.
  ASSERT_TRUE(ui.tap(screen->emptyView())) << ui.lastFailure();
  ASSERT_TRUE(
      waitFor([&] { return screen->emptyView()->isHidden() && screen->myLoadDataView()->isHidden(); }));
  EXPECT_EQ(requestsTo(kQuestionPath), 3u);
  EXPECT_EQ(indexText(), "2/3");
}

TEST_F(AnswerScreenTest, AnAnswerIsStoredSavedAndCardedAndPausesTheTimerUntilTheNextQuestion) {
  open();
  EXPECT_TRUE(screen->isTimerRun());
  choose(2);
  // An answer is kept as a pair of letter and verdict, where 1 is right and 2 is wrong. The card
  // uses other numbers: 2 is wrong and 3 is right. So "B" gives verdict 2 and card status 2, and
  // "A" later gives verdict 1 and card status 3.
  EXPECT_EQ(screen->userAnswerDic()[std::string("11")], plat::Value::array({"B", 2}));
  EXPECT_EQ(plat::Value::fromJSON(stored(key("AnswerCtrlUserAnswer")))["11"], plat::Value::array({"B", 2}));
  EXPECT_EQ(cardStatus("11"), 2);
  // The card is kept apart from the answers, in the object store under the class name
  // "CPaperPart".
  const auto storedCard = appfw::ObjectStore::readText("CPaperPart", key("AnswerCtrlLastQuestionCardData"));
  ASSERT_TRUE(storedCard);
  const plat::Value card = plat::Value::fromJSON(*storedCard);
  EXPECT_EQ(card[std::size_t{0}]["QuestionIds"][std::size_t{0}]["status"].integerValue(), 2);
  EXPECT_EQ(screen->answerCount(), 1);
  EXPECT_EQ(screen->wrongCount(), 1);
  // Answering stops the clock; it runs again once the next question is shown.
  EXPECT_FALSE(screen->isTimerRun());

  // The save goes out asynchronously. It carries the letter alone, without the verdict.
  ASSERT_TRUE(waitFor([&] { return savesSent().size() == 1; }));
  const auto save = savesSent()[0];
  EXPECT_EQ(save[std::size_t{0}]["questionId"], plat::Value("11"));
  EXPECT_EQ(save[std::size_t{0}]["answers"], plat::Value::array({"B"}));

  // A single choice takes the other option's mark away in answering mode.
  choose(1);
  const auto first = screen->questionScrollView()->cellAt(1);
  const auto second = screen->questionScrollView()->cellAt(2);
  EXPECT_EQ(screen->userAnswerDic()[std::string("11")], plat::Value::array({"A", 1}));
  EXPECT_TRUE(marked(*first));
  EXPECT_FALSE(marked(*second));
  EXPECT_EQ(cardStatus("11"), 3);
  EXPECT_EQ(screen->rightCount(), 1);
  // Still 1: a changed answer replaces the earlier one and is not counted twice.
  EXPECT_EQ(screen->answerCount(), 1);

  screen->scrollViewLeftAndRightDarg(2);
  waitForPage();
  EXPECT_EQ(indexText(), "2/3");
  EXPECT_TRUE(screen->isTimerRun());
  // The stored position counts from 0, so the question labelled "2/3" is kept as "1".
  EXPECT_EQ(stored(key("AnswerCtrlLastQuestionIndex")), "1");
}

// The device refuses the attempt's file: the answer stays on the screen and on the card and goes
// to the server, the screen says the progress was not saved, and once the disk takes writes
// again the store writes the answer the screen shows.
TEST_F(AnswerScreenTest, AnAnswerTheDeviceRefusesStaysAndSaysItWasNotSaved) {
  open();
  // Set up after open(), so that only the writes caused by the answer are refused.
  support::RefusedFile refused(plat::UserDefaults::standard()->path());
  choose(2);
  EXPECT_EQ(screen->userAnswerDic()[std::string("11")], plat::Value::array({"B", 2}));
  EXPECT_EQ(cardStatus("11"), 2);
  EXPECT_EQ(support::hudTexts(screen->view()), (std::vector<std::string>{QYVPersonChange::notSavedText()}));
  ASSERT_TRUE(waitFor([&] { return savesSent().size() == 1; }));

  refused.lift();
  // Waiting the longest retry delay makes the next attempt due, however far the delay has grown.
  time.advance(plat::UserDefaults::kLongestRetryDelay);
  ui.settle();
  // A second object on the same path reads what reached the disk, not what the standard defaults
  // hold in memory.
  const plat::UserDefaults reread(plat::UserDefaults::standard()->path());
  EXPECT_EQ(plat::Value::fromJSON(reread.stringForKey(key("AnswerCtrlUserAnswer")))["11"],
            plat::Value::array({"B", 2}));
}

TEST_F(AnswerScreenTest, TwoQuickAnswersAreBothSaved) {
  open();
  choose(2);
  showQuestion(1);
  choose(2);
  ASSERT_TRUE(waitFor([&] { return savesSent().size() == 2; }));
  // A set, because the order of the two saves does not matter here. Two requests with two
  // different ids show that neither answer displaced the other.
  std::set<std::string> ids;
  for (const auto& save : savesSent())
    ids.insert(save[std::size_t{0}]["questionId"].stringValue());
  EXPECT_EQ(ids, (std::set<std::string>{"11", "12"}));
}

TEST_F(AnswerScreenTest, ASetsCardStatusFollowsItsSubQuestionsAndAnEmptyListChangesNothing) {
  const auto set3 = CQuestion::objectWithDictionary(plat::Value::fromJSON(
      R"({"Id": 13, "BaseQuestionType": 50, "SubQuestions": [{"Body": "a"}, {"Body": "b"}, {"Body": "c"}]})"));
  // A list holds an answer and a verdict for each sub-question in turn, and this set has three.
  // With 1 and 2 and the third missing, one wrong answer is enough for status 2. Three times 1
  // gives 3. Twice 1 with the third missing gives 0, as the set is not finished.
  const struct {
    const char* list;
    std::int64_t status;
    long long right;  // the counts read each list's first verdict
  } cases[] = {
      {R"(["x", 1, "y", 2])", 2, 1}, {R"(["x", 1, "y", 1, "z", 1])", 3, 1}, {R"(["x", 1, "y", 1])", 0, 1}};
  for (const auto& c : cases) {
    const plat::Value list = plat::Value::fromJSON(c.list);
    EXPECT_TRUE(plat::UserDefaults::standard()->setObject(
        plat::Value(plat::Value::dictionary({{"13", list}}).toJSON()), key("AnswerCtrlUserAnswer")));
    // Without this the card stored in the previous round would be loaded again and bring its old
    // status along.
    EXPECT_TRUE(appfw::ObjectStore::removeObject("CPaperPart", key("AnswerCtrlLastQuestionCardData")));
    open();
    screen->setQuestionCardAnswer(list, set3);
    EXPECT_EQ(cardStatus("13"), c.status) << c.list;
    EXPECT_EQ(screen->rightCount(), c.right) << c.list;
  }

  const auto plain = CQuestion::objectWithDictionary(
      plat::Value::fromJSON(R"({"Id": 12, "BaseQuestionType": 10, "SubQuestions": [{"Body": "a"}]})"));
  const long long answered = screen->answerCount();
  // An empty list is no answer: the card stays at 0 and the answered count does not move.
  screen->setQuestionCardAnswer(plat::Value::array(), plain);
  EXPECT_EQ(cardStatus("12"), 0);
  EXPECT_EQ(screen->answerCount(), answered);
}

TEST_F(AnswerScreenTest, ASetMissingItsLastPairShowsAsNotAnswered) {
  const auto set = CQuestion::objectWithDictionary(plat::Value::fromJSON(
      R"({"Id": 13, "BaseQuestionType": 50, "SubQuestions": [{"Body": "a"}, {"Body": "b"}]})"));
  // Two sub-questions need four entries; this list stops after the first pair.
  EXPECT_TRUE(plat::UserDefaults::standard()->setObject(
      plat::Value(plat::Value::dictionary({{"13", plat::Value::array({"A", 1})}}).toJSON()),
      key("AnswerCtrlUserAnswer")));
  open(2);
  const auto result = screen->answerResultOf(*set);
  // Result 0 means not answered, although the first part was right. There is still an entry for
  // both parts, and the first keeps its "A".
  EXPECT_EQ(result->result, 0);
  ASSERT_EQ(result->answersArray.size(), 2u);
  EXPECT_EQ(result->answersArray[0]->answer, "A");
  screen->selectCurrentAnswerResult(result->result);
  EXPECT_EQ(screen->topView()->backgroundColor(), plat::Color::rgb255(0xF1, 0xF1, 0xF1));
}

TEST_F(AnswerScreenTest, ASaveFailingOfflineIsQueuedAndCountsAsSent) {
  answer(kSavePath, R"({"message": "down"})", 500);
  int listUpdates = 0;
  plat::NotificationCenter::defaultCenter()->addObserver(AnswerViewController::kSetListNotification,
                                                         [&](const plat::Notification&) { ++listUpdates; });
  open();
  // Lets some time build up, so that the reset to 0 at the end shows something.
  seconds(3);
  EXPECT_GE(screen->lastSec(), 3);
  setOnline(false);
  choose(2);
  // The list notification comes although the server answered 500, because the queued save is
  // treated as sent.
  ASSERT_TRUE(waitFor([&] { return listUpdates == 1; }));
  EXPECT_EQ(OfflineDataManage::sharedInstance()->getOfflineDataCount(), 1);
  EXPECT_EQ(screen->lastSec(), 0);
}

TEST_F(AnswerScreenTest, TheUpdateTimeEventChangesNothing) {
  open();
  // Compares a description of the whole interface, so any visible change would fail the test.
  const std::string before = ui.describe();
  JWQuestionModel::shareInstance()->viewControllerUpdateTime();
  ui.settle();
  EXPECT_EQ(ui.describe(), before);
}

TEST_F(AnswerScreenTest, ACountdownWarnsAtFiveMinutesAndFinishesTwoSecondsAfterTheLimit) {
  // The limit has to be set before the screen is pushed, hence the callback.
  open(4, [](AnswerViewController& s) {
    s.timeMode = 1;
    s.answerTotalSecond = 600;
  });
  const long long start = screen->secSum();
  // Steps until the count is reached instead of a fixed number of times, since the clock may
  // already have moved while the screen opened.
  while (screen->secSum() < 299)
    seconds(1);
  EXPECT_FALSE(appfw::Toast::current());
  seconds(1);
  // 600 minus 300 leaves five minutes. The toast was not there at 299.
  ASSERT_EQ(screen->secSum(), 300);
  ASSERT_TRUE(appfw::Toast::current());
  EXPECT_EQ(appfw::Toast::current()->text(), "还剩5分钟，加油！");
  while (screen->secSum() < 600)
    seconds(1);
  EXPECT_FALSE(screen->hasIdleTimer());
  EXPECT_EQ(tipText(), "考试时间到，正在交卷");
  // One second after the limit nothing has been sent. The next 1.3 seconds bring it to 2.3, past
  // the two-second delay.
  seconds(1);
  EXPECT_EQ(requestsTo(kFinishPath), 0u);
  time.advance(std::chrono::milliseconds(1300));
  ASSERT_TRUE(waitFor([&] { return requestsTo(kFinishPath) == 1; }));
  EXPECT_GE(start, 0);
}

TEST_F(AnswerScreenTest, AStoredTimeAtTheLimitRestartsOneSecondBeforeIt) {
  // Time spent is stored under the exam id, not the resource id. Here it equals the whole limit.
  EXPECT_TRUE(plat::UserDefaults::standard()->setObject(plat::Value("600"),
                                                        key("AnswerCtrlAnswerHadCostSecond", "S1")));
  open(4, [](AnswerViewController& s) { s.answerTotalSecond = 600; });
  // The clock goes back to 599 and may tick once before it is read, so 600 is accepted as well.
  EXPECT_LE(screen->secSum(), 600);
  EXPECT_GE(screen->secSum(), 599);
}

TEST_F(AnswerScreenTest, TwoScreensInTurnKeepTheirOwnTimerState) {
  open();
  choose(2);
  EXPECT_FALSE(screen->isTimerRun());
  // Keeps the first screen alive, since open() puts the second one in its place.
  const auto first = screen;
  open();
  EXPECT_TRUE(screen->isTimerRun());
  ui.settle();
  const long long before = screen->secSum();
  seconds(2);
  EXPECT_GE(screen->secSum(), before + 2);
  // The second screen's running clock has not started the first one's, which its answer had
  // stopped.
  EXPECT_FALSE(first->isTimerRun());
}

TEST_F(AnswerScreenTest, LeavingAsksOnlyWhenSomethingIsAnswered) {
  int closes = 0;
  plat::NotificationCenter::defaultCenter()->addObserver(
      AnswerViewController::kAnswerNotification, [&](const plat::Notification& n) {
        // Other messages travel under the same notification name, so only the close message is
        // counted.
        if (n.userInfo["MsgCenter_Key"].stringValue() == "preparerViewClose") ++closes;
      });
  open();
  ASSERT_TRUE(ui.tap(screen->backBarButton())) << ui.lastFailure();
  ui.runAnimations();
  // With nothing answered the screen goes at once, and the close message is sent a single time.
  EXPECT_FALSE(ui.currentAlert());
  EXPECT_NE(top(), screen);
  EXPECT_EQ(closes, 1);

  open();
  choose(2);
  ASSERT_TRUE(ui.tap(screen->backBarButton())) << ui.lastFailure();
  const auto alert = ui.currentAlert();
  ASSERT_TRUE(alert);
  EXPECT_EQ(alert->title, "离开");
  EXPECT_EQ(alert->buttons, (std::vector<std::string>{"取消", "确定"}));
  // Cancel stays on the screen, and the clock remains stopped as the answer left it.
  ASSERT_TRUE(ui.pressAlertButton("取消"));
  EXPECT_EQ(top(), screen);
  EXPECT_FALSE(screen->isTimerRun());
  ASSERT_TRUE(ui.tap(screen->backBarButton()));
  ASSERT_TRUE(ui.pressAlertButton("确定"));
  ui.runAnimations();
  EXPECT_NE(top(), screen);
}

TEST_F(AnswerScreenTest, ReviewLeavesWithoutAskingAFewTenthsAfterTellingTheCourse) {
  int finished = 0;
  plat::NotificationCenter::defaultCenter()->addObserver(AnswerViewController::kPracticeFinishNotification,
                                                         [&](const plat::Notification&) { ++finished; });
  open(2);
  // Review opens with the card on top. Taking it off brings the answering screen's own back button
  // within reach.
  navigation->popViewController(false);
  ui.settle();
  ASSERT_EQ(top(), screen);
  ASSERT_TRUE(ui.tap(screen->backBarButton())) << ui.lastFailure();
  // The course is told on the tap itself, while the screen is still on top. It goes only once the
  // clock has moved on 300 milliseconds.
  EXPECT_EQ(finished, 1);
  EXPECT_FALSE(ui.currentAlert());
  EXPECT_EQ(top(), screen);
  time.advance(std::chrono::milliseconds(300));
  ui.settle();
  ui.runAnimations();
  EXPECT_NE(top(), screen);
}

TEST_F(AnswerScreenTest, ThePopCommandLeavesAlsoFromUnderTheCard) {
  open(2);
  ASSERT_TRUE(std::dynamic_pointer_cast<QuestionCardViewController>(top()));
  // The command comes as a notification, the action named under MsgCenter_Key, so it reaches the
  // screen even while the card covers it.
  plat::NotificationCenter::defaultCenter()->post(
      AnswerViewController::kAnswerNotification, plat::Value(),
      plat::Value::dictionary({{"MsgCenter_Key", "answerViewPopCtrl"}}));
  ui.runAnimations();
  // Only the root is left: the card and the answering screen went together.
  EXPECT_EQ(navigation->viewControllers().size(), 1u);
}

TEST_F(AnswerScreenTest, TheAskButtonReportsItselfAndOpensTheAskScreenByClassName) {
  // A plain view controller under the name that the screen looks up is enough to see that
  // something is presented.
  plat::ClassFactory::shared().registerClass("RZFAQAskTableViewController", [] {
    return std::static_pointer_cast<plat::Object>(std::make_shared<plat::ViewController>());
  });
  open();
  // Its words show whole on the bar.
  const auto ask = screen->askBarButton();
  ask->layoutIfNeeded();
  // Measures the title on its own with ample width; a narrower label would cut it off.
  EXPECT_GE(ask->titleLabel()->frame().size.width,
            plat::TextMetrics::boundingSize(ask->currentTitle(), ask->titleLabel()->font(), 1000).width);
  ASSERT_TRUE(ui.tap(screen->askBarButton())) << ui.lastFailure();
  ui.runAnimations();
  EXPECT_EQ(listener->analyticsLabels(), std::vector<std::string>{"ele_exce_question 练习提问"});
  EXPECT_TRUE(screen->presentedViewController());
  // The factory is shared by the whole process, so the name is taken out again for later tests.
  plat::ClassFactory::shared().unregisterClass("RZFAQAskTableViewController");
}

TEST_F(AnswerScreenTest, AHostExerciseLeavesToTheRootAndResetsTheFlag) {
  // Must be set before open(): the flag also decides that there is no ask button.
  EXPECT_TRUE(
      plat::UserDefaults::standard()->setObject(plat::Value(true), AnswerViewController::kHostExerciseKey));
  open();
  EXPECT_FALSE(screen->askBarButton());
  ASSERT_TRUE(ui.tap(screen->backBarButton()));
  ui.runAnimations();
  EXPECT_EQ(navigation->viewControllers().size(), 1u);
  // Leaving clears the flag, so it does not carry over to the next exercise.
  EXPECT_FALSE(plat::UserDefaults::standard()->boolForKey(AnswerViewController::kHostExerciseKey));
}

TEST_F(AnswerScreenTest, SubmissionConfirmsByTheAnsweredCountAndCancelKeepsTheTimerPaused) {
  open();
  // Nothing is answered yet, so the alert only informs: it has a single button and the clock goes
  // on after it.
  screen->questionCardCommitAnswer();
  auto alert = ui.currentAlert();
  ASSERT_TRUE(alert);
  EXPECT_EQ(alert->message, "还没有作答，不能交卷");
  EXPECT_EQ(alert->buttons, std::vector<std::string>{"确定"});
  ASSERT_TRUE(ui.pressAlertButton("确定"));
  EXPECT_TRUE(screen->isTimerRun());

  // Replaces the shipped text with a short format that shows both numbers: one of three answered
  // gives "1 done, 2 left".
  writeTexts(R"("ls_finish_a_question_unfinish_b_question_sure_submit" = "%d done, %d left";)");
  choose(2);
  ASSERT_TRUE(ui.tap(screen->conmitButton())) << ui.lastFailure();
  alert = ui.currentAlert();
  ASSERT_TRUE(alert);
  EXPECT_EQ(alert->message, "1 done, 2 left");
  ASSERT_TRUE(ui.pressAlertButton("取消"));
  EXPECT_FALSE(screen->isTimerRun());
  // Gives a delayed finish time to show itself before the request count is checked.
  seconds(2);
  EXPECT_EQ(requestsTo(kFinishPath), 0u);
}

TEST_F(AnswerScreenTest, AnOnlineFinishClearsTheAttemptAndShowsTheScore) {
  int finished = 0;
  plat::NotificationCenter::defaultCenter()->addObserver(AnswerViewController::kPracticeFinishNotification,
                                                         [&](const plat::Notification&) { ++finished; });
  open();
  choose(2);
  screen->questionCardCommitAnswer();
  ASSERT_TRUE(ui.pressAlertButton("确定"));
  // The score appears only after the finish has been answered, so its values can be read from here
  // on.
  ASSERT_TRUE(waitFor([&] { return screen->isScoreShown(); }));
  ui.runAnimations();
  EXPECT_EQ(finished, 1);
  const auto score = std::dynamic_pointer_cast<ScoreStatisticsViewController>(top());
  ASSERT_TRUE(score);
  // These are the server's numbers. The device's own would be 0 right and 1 done, as the only
  // answer given was wrong.
  EXPECT_EQ(score->correctCount, 1);
  EXPECT_EQ(score->doneCount, 2);
  EXPECT_EQ(score->totalCount, 3);
  EXPECT_EQ(score->serialId, "S1");
  EXPECT_TRUE(score->isPass);
  // A finish the server accepted wipes the attempt: answers in memory and in the store, the card's
  // statuses and the position.
  EXPECT_TRUE(screen->userAnswerDic().dictionaryItems().empty());
  EXPECT_EQ(stored(key("AnswerCtrlUserAnswer")), "");
  EXPECT_EQ(cardStatus("11"), 0);
  EXPECT_EQ(stored(key("AnswerCtrlLastQuestionIndex")), "0");
  // The finish went out after the answer's save.
  const auto requests = server.requests();
  std::vector<std::string> order;
  for (const auto& request : requests)
    if (request.path != "/main/" + std::string(kQuestionPath)) order.push_back(request.path);
  ASSERT_GE(order.size(), 2u);
  EXPECT_EQ(order[0], "/main/" + std::string(kSavePath));
  EXPECT_EQ(order[1], "/main/" + std::string(kFinishPath));
}

TEST_F(AnswerScreenTest, AnOfflineFinishRecordsTheResultOnTheDeviceAndKeepsTheAnswers) {
  answer(kFinishPath, "{}", 500);
  auto best = appfw::Model::create<BestResultModel>();
  best->courseId = plat::Value(6);
  best->unitResourceId = plat::Value(77);
  // Seeds an earlier best with 2 right and 0 done, so that the merge below has one number to keep
  // and one to raise.
  auto entity = std::make_shared<BestResultEntity>();
  entity->setCorrectCount(plat::Value(2));
  entity->setDoneCount(plat::Value(0));
  EXPECT_TRUE(appfw::ObjectStore::saveObject(entity, best->getCacheKey()));
  open();
  choose(2);
  // Lets the answer's save go out before the network is cut, so that the one item queued at the
  // end is the finish.
  settle();
  setOnline(false);
  screen->questionCardCommitAnswer();
  ASSERT_TRUE(ui.pressAlertButton("确定"));
  ASSERT_TRUE(waitFor([&] { return screen->isScoreShown(); }));

  auto status = appfw::Model::create<GetExerciseStatusModel>();
  status->ids.unitResourceId = plat::Value(77);
  status->loadCache();
  ASSERT_TRUE(status->exerciseStatusData());
  // The result is worked out on the device: three questions, one done and none right, because "B"
  // is wrong for question 11.
  EXPECT_EQ(status->exerciseStatusData()->Status().integerValue(), 2);
  EXPECT_EQ(status->exerciseStatusData()->TotalCount().integerValue(), 3);
  EXPECT_EQ(status->exerciseStatusData()->DoneCount().integerValue(), 1);
  EXPECT_EQ(status->exerciseStatusData()->CorrectCount().integerValue(), 0);
  best->loadCache();
  // The best of each count is kept: 2 right stays above this attempt's 0, while done rises from 0
  // to 1.
  EXPECT_EQ(best->dataArr()->CorrectCount().integerValue(), 2);
  EXPECT_EQ(best->dataArr()->DoneCount().integerValue(), 1);
  EXPECT_EQ(best->dataArr()->TotalCount().integerValue(), 3);
  // Unlike after an online finish, the answers stay in the store.
  EXPECT_EQ(plat::Value::fromJSON(stored(key("AnswerCtrlUserAnswer")))["11"], plat::Value::array({"B", 2}));
  EXPECT_EQ(OfflineDataManage::sharedInstance()->getOfflineDataCount(), 1);
  EXPECT_EQ(screen->myScoreStatisticsViewController()->doneCount, 1);
}

TEST_F(AnswerScreenTest, RestartTakesTheNewAttemptAndReviewStartsAtTheFirstQuestion) {
  open();
  choose(2);
  // Moves off the first question, so that the return to "1/3" after the restart can be seen.
  showQuestion(1);
  plat::NotificationCenter::defaultCenter()->post(
      AnswerViewController::kScoreNotification, plat::Value(),
      plat::Value::dictionary({{"MsgCenter_Key", "answerViewRepratice"}}));
  // The new id comes from the start reply, so the restart has gone through the server.
  ASSERT_TRUE(waitFor([&] { return screen->exam_id == "S2"; }));
  waitForPage();
  EXPECT_EQ(screen->questionMode, 4);
  EXPECT_TRUE(screen->userAnswerDic().dictionaryItems().empty());
  EXPECT_EQ(indexText(), "1/3 Single");

  // The same notification name with another message switches the screen to review at index 0, with
  // the card on top.
  plat::NotificationCenter::defaultCenter()->post(
      AnswerViewController::kScoreNotification, plat::Value(),
      plat::Value::dictionary({{"MsgCenter_Key", "answerViewLookMode"}}));
  ui.runAnimations();
  EXPECT_EQ(screen->questionMode, 2);
  EXPECT_EQ(screen->showQuestionIndex(), 0);
  EXPECT_TRUE(std::dynamic_pointer_cast<QuestionCardViewController>(top()));

  // The question's number reads on each verdict's pale bar, as it does on the dark bar.
  const auto lightness = [](const plat::Color& c) {
    // The weights add up to 1, so a grey's lightness equals its channel value. The bar must be
    // lighter than the text by more than 0.5.
    return 0.299 * c.red() + 0.587 * c.green() + 0.114 * c.blue();
  };
  // Covers not answered, right and wrong, since each verdict sets the bar's colour.
  for (const int verdict : {0, 1, 2}) {
    screen->selectCurrentAnswerResult(verdict);
    const auto bar = screen->topView()->backgroundColor();
    ASSERT_TRUE(bar);
    EXPECT_GT(lightness(*bar) - lightness(screen->currentQuizIndexLabel()->textColor()), 0.5) << verdict;
  }
}

TEST_F(AnswerScreenTest, AnOfflineRestartWithADownloadedPackResetsOnTheDevice) {
  // Says that only the resource "77" has a downloaded pack, which is the one open() uses.
  AnswerViewController::setDownloadedPackSource([](const std::string& key) { return key == "77"; });
  open();
  choose(2);
  setOnline(false);
  screen->restartPratice();
  settle();
  // No start request went out, so the attempt keeps "S1" instead of taking "S2", yet its answers
  // are cleared.
  EXPECT_EQ(requestsTo(kStartPath), 0u);
  EXPECT_EQ(screen->exam_id, "S1");
  EXPECT_TRUE(screen->userAnswerDic().dictionaryItems().empty());
}

}  // namespace
