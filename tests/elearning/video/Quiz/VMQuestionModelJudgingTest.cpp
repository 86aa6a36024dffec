/*
 * Clicks options on the quiz model and checks how choices become answers, verdicts, marks and
 * closing events. Each choice is kept per part in curAlreadySelectDictionary(). A simple
 * single-answer question is judged within the click itself, while several-answer questions are
 * judged here through computeAnswerData() and the compound one through finishAnswer(). Tests of
 * live clicks first call show() with an unanswered record, since a question with an earlier answer
 * refuses them. Results read 0 for not judged, 1 for right and 2 for wrong.
 */
#include <optional>
#include <string>
#include <vector>

#include "QuizModelFixture.h"

namespace {

using State = VMQuestionModel::SelectState;
using QuizJudgingTest = QuizModelTest;

const std::string kShownB =
    "<font color=#fff>正确答案:</font> <font size=4px color=#fff>B</font> &nbsp&nbsp&nbsp&nbsp";

TEST_F(QuizJudgingTest, MultipleChoiceIsJudgedOnTheChosenLettersInOptionOrder) {
  struct Case {
    const char* right;
    std::vector<int> clicks;
    const char* answer;
    bool verdict;
    plat::Value marks;
  };
  // The chosen options are put in option order, so clicks 3 and 1 give "AC", and that also matches
  // "CA". Marks follow the order of the right answer instead: "CA" gives 102, then 100. In " AC"
  // the blank names no option, so the marks are complete, yet it still counts in the comparison
  // and the verdict is false.
  const Case cases[] = {
      {"AC", {3, 1}, "AC", true, ints({100, 102})},
      {"CA", {3, 1}, "AC", true, ints({102, 100})},
      {"AB", {1, 2, 3}, "ABC", false, ints({100, 101})},
      {"ac", {1, 3}, "AC", false, ints({})},  // exact letters only
      {" AC", {1, 3}, "AC", false, ints({100, 102})},
      {"AA", {1, 2}, "AB", false, ints({100, 100})},  // one right letter twice is not two letters
      {"", {}, "", false, ints({})},                  // an empty right answer is never matched
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.right);
    show(simple(15, R"(["a","b","c","d"])", c.right), unanswered());
    for (const int option : c.clicks)
      EXPECT_TRUE(model->doCellClick(pair(1, option)));
    EXPECT_TRUE(events.empty());  // choosing options of several never finishes by itself
    EXPECT_EQ(model->getUserAnswer(), c.answer);
    const plat::Value judged = model->computeAnswerData(1);
    EXPECT_EQ(judged["trueOrFlase"], plat::Value(c.verdict));
    EXPECT_EQ(judged["computeDataSelect"], c.marks);
    // With nothing chosen the answer keys are left out altogether, while the uploaded text is
    // simply empty.
    EXPECT_EQ(judged.contains("currentAnswer"), *c.answer != '\0');
    EXPECT_EQ(judged.contains("disPlayAnswer"), *c.answer != '\0');
    EXPECT_EQ(judged["computeDataUpload"].stringValue(), c.answer);
  }
}

TEST_F(QuizJudgingTest, ClickingAChosenOptionAgainUnchoosesIt) {
  show(simple(15, R"(["a","b","c"])", "AB"), unanswered());
  // The first flag tells whether the option is chosen after the call. The second stays false for a
  // question with several answers, because no click completes it; the replay on a single-choice
  // question further down returns true.
  EXPECT_EQ(model->setCurrentAnswerSelectArray(pair(1, 2), true), (State{true, false}));
  EXPECT_EQ(model->setCurrentAnswerSelectArray(pair(1, 3), true), (State{true, false}));
  // This is the number of the option chosen last, not the letters; getUserAnswer() gives those.
  EXPECT_EQ(model->userAnswer(), "3");
  EXPECT_EQ(model->curAlreadySelectDictionary()["1"], plat::Value::array({"2", "3"}));
  EXPECT_EQ(model->setCurrentAnswerSelectArray(pair(1, 3), true), (State{false, false}));
  EXPECT_EQ(model->setCurrentAnswerSelectArray(pair(1, 2), true), (State{false, false}));
  EXPECT_EQ(model->userAnswer(), "3");  // unchoosing is not an answer
  EXPECT_FALSE(model->getAnswerAlreadyRecord());
  // Unchoosing the last option removes the part's key as well, so no empty list stays under "1".
  EXPECT_EQ(model->curAlreadySelectDictionary(), plat::Value::dictionary());

  // Malformed pairs are refused.
  for (const plat::Value& bad :
       {plat::Value(), plat::Value("1"), plat::Value::array({"1"}), plat::Value::array({"1", "2", "3"})}) {
    // A pair needs exactly two entries. The refusal is nullopt, which differs from {false, false},
    // the answer for an option that was just unchosen.
    EXPECT_EQ(model->setCurrentAnswerSelectArray(bad, false), std::nullopt);
    EXPECT_FALSE(model->doCellClick(bad));
  }
  EXPECT_FALSE(model->getAnswerAlreadyRecord());
}

TEST_F(QuizJudgingTest, SingleChoiceFinishesOnTheRightClickWhileAttemptsRemain) {
  show(simple(10, R"(["x","y","z"])", "B"), unanswered());
  EXPECT_FALSE(model->doCellClick(pair(1, 1)));  // wrong: not shown as chosen, nothing judged
  EXPECT_TRUE(events.empty());
  // The refused click is still remembered, and the next one replaces it, so a single-answer
  // question holds at most one choice.
  EXPECT_EQ(model->curAlreadySelectDictionary()["1"], plat::Value::array({"1"}));
  EXPECT_FALSE(model->doCellClick(pair(1, 3)));
  EXPECT_EQ(model->curAlreadySelectDictionary()["1"], plat::Value::array({"3"}));
  EXPECT_FALSE(model->isYetAnswer());

  // The overlay saves inside the announcement; by then the answer is in the display data.
  plat::Value savedInside;
  // This relies on posts being delivered before doCellClick() returns, because savedInside is
  // checked right after the click.
  plat::NotificationCenter::defaultCenter()->addObserver(
      VMQuestionModel::kModelEventNotification, [&](const plat::Notification& n) {
        if (n.userInfo["eventName"].stringValue() == "updateAnswer")
          savedInside = model->getCurUserAnswerInfo();
      });
  EXPECT_TRUE(model->doCellClick(pair(1, 2)));
  EXPECT_TRUE(model->isRight());
  // The answer is announced last, after the explanation, the marks, the verdict and the time, so a
  // listener that saves on it finds the judged state complete.
  EXPECT_EQ(eventNames(), (std::vector<std::string>{"allExplainUpdate", "selectAnswerUpdate",
                                                    "trueOrFlaseImageUpdate", "updateTime", "updateAnswer"}));
  EXPECT_EQ(parameter("allExplainUpdate"), plat::Value(true));
  EXPECT_EQ(parameter("selectAnswerUpdate"), ints({101}));
  EXPECT_EQ(parameter("trueOrFlaseImageUpdate"), plat::Value::array({true}));
  EXPECT_EQ(parameter("updateAnswer", 1), plat::Value::array({"B"}));
  // The second parameter is the time given to setAnswerQuestionSec(), and none was set after this
  // question was loaded.
  EXPECT_EQ(parameter("updateAnswer", 2), plat::Value(0));
  EXPECT_EQ(savedInside, plat::Value::array({"B", 1}));

  const plat::Value& display = model->questionDisplayData();
  EXPECT_EQ(display["answerResult"].intValue(), 1);
  EXPECT_EQ(display["currentAnswer"].stringValue(), "B");
  // A freshly judged answer is joined with four &nbsp, where the line built from an earlier answer
  // uses four plain blanks.
  EXPECT_EQ(display["disPlayAnswer"].stringValue(),
            kShownB + "&nbsp&nbsp&nbsp&nbsp<font size=4px color=#fff>您答对了</font>");
  EXPECT_TRUE(model->isYetAnswer());
  EXPECT_TRUE(model->isFinishSingleAnswer());

  // Finished: later clicks change nothing until the next question.
  events.clear();
  // The refused click also leaves the stored choice alone: it stays at option 2.
  EXPECT_FALSE(model->doCellClick(pair(1, 1)));
  EXPECT_TRUE(events.empty());
  EXPECT_EQ(model->curAlreadySelectDictionary()["1"], plat::Value::array({"2"}));

  show(simple(10, R"(["x","y","z"])", "B"), unanswered());
  EXPECT_FALSE(model->isFinishSingleAnswer());
  EXPECT_FALSE(model->getAnswerAlreadyRecord());
}

TEST_F(QuizJudgingTest, TheLastAttemptFinishesWhateverTheChoice) {
  show(simple(10, R"(["x","y"])", "B"), unanswered());
  model->setAnswerQuestionSec(30);
  // With this flag set, the next choice ends the question even if it is wrong; finishing clears
  // the flag again.
  model->setIsArriveMaxAnswerCount(true);
  EXPECT_TRUE(model->doCellClick(pair(1, 1)));
  EXPECT_FALSE(model->isArriveMaxAnswerCount());
  EXPECT_FALSE(model->isRight());
  ASSERT_FALSE(events.empty());
  // On the last attempt the wait view event with false comes before everything else; the right
  // click in the test above posts none.
  EXPECT_EQ(events.front(),
            plat::Value::dictionary({{"eventName", "showWaitView"}, {"eventParameter1", false}}));
  EXPECT_EQ(parameter("updateAnswer", 1), plat::Value::array({"A"}));
  EXPECT_EQ(parameter("updateAnswer", 2), plat::Value(30));
  EXPECT_EQ(parameter("selectAnswerUpdate"), ints({101}));  // the right option is shown
  EXPECT_EQ(model->questionDisplayData()["answerResult"].intValue(), 2);
  EXPECT_EQ(model->questionDisplayData()["disPlayAnswer"].stringValue(),
            kShownB + "&nbsp&nbsp&nbsp&nbsp<font size=4px color=#f15959>您错答为:A</font>");
  EXPECT_EQ(model->getCurUserAnswerInfo(), plat::Value::array({"A", 2}));
}

TEST_F(QuizJudgingTest, CompoundQuestionFinishesOnceEveryPartIsAnswered) {
  // The tags are 100 and 101 for the first part, 200 to 202 for the second, and 300 and 301 for
  // the third, whose two options are the judgement words.
  show(question(R"({"BaseQuestionType":50,"ComplexBody":"stem","SubQuestions":[
      {"Body":"p1","BaseQuestionType":10,"Options":["x","y"],"Answer":"A"},
      {"Body":"p2","BaseQuestionType":15,"Options":["a","b","c"],"Answer":"AB"},
      {"Body":"p3","BaseQuestionType":30,"Answer":"错"}]})"),
       unanswered());
  // A single-answer part never completes the question by itself.
  EXPECT_EQ(model->setCurrentAnswerSelectArray(pair(1, 2), true), (State{true, false}));
  // Replaces option 2, chosen just before, because the first part takes a single answer.
  EXPECT_TRUE(model->doCellClick(pair(1, 1)));
  EXPECT_EQ(model->curAlreadySelectDictionary()["1"], plat::Value::array({"1"}));
  EXPECT_TRUE(model->doCellClick(pair(2, 2)));
  EXPECT_TRUE(model->doCellClick(pair(2, 1)));
  // Finishing too early is harmless to the state: nothing is posted, and the choices made so far
  // stay.
  model->finishAnswer();  // the third part is still open
  EXPECT_TRUE(events.empty());

  // A wrong choice is accepted here without a verdict, unlike the wrong click on a simple
  // single-choice question, which returns false.
  EXPECT_TRUE(model->doCellClick(pair(3, 1)));
  EXPECT_TRUE(events.empty());
  // Before finishing, each result is 0 because no part has been judged; the same answers carry 1,
  // 1 and 2 afterwards.
  EXPECT_EQ(model->getSelectedUserAnswer(), plat::Value::array({"A", 0, "AB", 0, "对", 0}));
  model->finishAnswer();
  EXPECT_EQ(parameter("trueOrFlaseImageUpdate"), plat::Value::array({true, true, false}));
  EXPECT_EQ(parameter("updateAnswer"), plat::Value::array({"A", "AB", "对"}));
  // The right options of all parts go out in one list: A is 100, AB is 200 and 201, and 错 is the
  // second option of part 3, so 301.
  EXPECT_EQ(parameter("selectAnswerUpdate"), ints({100, 200, 201, 301}));
  // One wrong part is enough to make the whole question wrong.
  EXPECT_EQ(model->questionDisplayData()["answerResult"].intValue(), 2);
  EXPECT_EQ(model->getCurUserAnswerInfo(), plat::Value::array({"A", 1, "AB", 1, "对", 2}));
  // Index 2 is the third part, since display data counts parts from 0.
  EXPECT_EQ(model->getQuestionDisplayData(2)["trueOrFlase"], plat::Value(false));
}

TEST_F(QuizJudgingTest, JudgingClicksAreRefusedOnAQuestionAnsweredBefore) {
  show(simple(10, R"(["x","y"])", "B"), answers(R"({"Answers":[{"Answer":"A","Result":2}]})"));
  EXPECT_FALSE(model->doCellClick(pair(1, 2)));
  // The second argument tells a learner's click (true) from a replay (false); only the first kind
  // is refused once an earlier answer exists.
  EXPECT_EQ(model->setCurrentAnswerSelectArray(pair(1, 2), true), std::nullopt);
  EXPECT_FALSE(model->getAnswerAlreadyRecord());
  // The overlay's replay of the earlier answer is accepted.
  EXPECT_EQ(model->setCurrentAnswerSelectArray(pair(1, 1), false), (State{true, true}));
  EXPECT_EQ(model->getUserAnswer(), "A");
  EXPECT_TRUE(events.empty());
}

TEST_F(QuizJudgingTest, JudgementAndSelfAssessment) {
  show(simple(30, "[]", "错"), unanswered());
  model->setCurrentAnswerSelectArray(pair(1, 1), true);
  EXPECT_EQ(model->getUserAnswer(), "对");
  plat::Value judged = model->computeAnswerData(1);
  EXPECT_EQ(judged["currentAnswer"].stringValue(), "对");
  EXPECT_EQ(judged["trueOrFlase"], plat::Value(false));
  // 错 is the second option, so the mark is 101 although the learner chose the first.
  EXPECT_EQ(judged["computeDataSelect"], ints({101}));

  // Fill-in: the learner's "I can do this one" is right for judging, but a click on a simple
  // fill-in question compares "A" with the written answer, so only the last attempt finishes it.
  show(simple(20, "[]", "the text"), unanswered());
  plat::Value display = model->questionDisplayData();
  // A fill-in question has no options, so show() wrote an empty tag list; without these two tags
  // there would be nothing to mark.
  display["cellViewTag"] = ints({100, 101});  // the pages' two self-assessment views
  model->setQuestionDisplayData(display);
  EXPECT_FALSE(model->doCellClick(pair(1, 1)));
  EXPECT_TRUE(events.empty());
  judged = model->computeAnswerData(1);
  // The self-assessment itself decides this verdict: option 1 counts as right, whatever the
  // written answer says.
  EXPECT_EQ(judged["trueOrFlase"], plat::Value(true));
  // A self-assessment is stored as the option number, not as a letter.
  EXPECT_EQ(judged["currentAnswer"].stringValue(), "1");
  EXPECT_EQ(judged["computeDataSelect"], ints({100}));
  // The line starts with a break and gives only the written answer, with no remark on whether the
  // learner was right.
  EXPECT_EQ(judged["disPlayAnswer"].stringValue(),
            "<br /><font color=#fff>正确答案:</font> <font size=4px color=#c3c3c3>the text</font> "
            "&nbsp&nbsp&nbsp&nbsp");

  model->setIsArriveMaxAnswerCount(true);
  // Unchoosing does not use up the last attempt: the flag is still in force for the click that
  // follows.
  EXPECT_FALSE(model->doCellClick(pair(1, 1)));  // clicking the chosen option again unchooses it
  EXPECT_TRUE(model->doCellClick(pair(1, 2)));
  EXPECT_EQ(parameter("updateAnswer"), plat::Value::array({"2"}));
  EXPECT_EQ(model->getCurUserAnswerInfo(), plat::Value::array({"2", 2}));
}

TEST_F(QuizJudgingTest, BuildingTheDisplayAgainCountsThePartsOnce) {
  show(simple(10, R"(["x","y"])", "B"), unanswered());
  // show() has already built the display once, so this is the second build. If the parts were
  // added up again the sum would be 2, and one click could no longer answer them all.
  model->setQuestionDisplayMode(VMQuestionModel::kAnswerMode);
  writeCellViewTags();
  EXPECT_EQ(model->subQuestionSum(), 1);
  EXPECT_TRUE(model->doCellClick(pair(1, 2)));
  EXPECT_EQ(parameter("updateAnswer"), plat::Value::array({"B"}));
}

TEST_F(QuizJudgingTest, SelectedUserAnswerOnlyForMultipleAnswerAndCompoundQuestions) {
  show(simple(10, R"(["x","y"])", "B"), unanswered());
  model->doCellClick(pair(1, 1));
  // The choice exists, but a simple single-answer question gives an empty list here.
  EXPECT_EQ(model->getSelectedUserAnswer(), plat::Value::array());
  show(simple(18, R"(["x","y","z"])", "AC"), unanswered());
  model->doCellClick(pair(1, 3));
  model->doCellClick(pair(1, 1));
  // Clicked as 3 then 1, yet listed in option order; the 0 says that no verdict has been made.
  EXPECT_EQ(model->getSelectedUserAnswer(), plat::Value::array({"AC", 0}));
}

TEST_F(QuizJudgingTest, AnswerInfoIsWrittenIntoARecordOfTheSameShape) {
  // This time ends up in costSec when a judged answer is written to a record.
  model->setAnswerQuestionSec(42);
  const auto record = [](std::vector<std::pair<std::string, int>> items, int result, int costSec) {
    auto r = std::make_shared<CAnwers>();
    r->result = result;
    r->costSec = costSec;
    for (auto& [answer, objResult] : items) {
      auto item = std::make_shared<CAnwersObj>();
      item->answer = answer;
      item->objResult = objResult;
      r->answersArray.push_back(item);
    }
    return r;
  };
  const auto items = [](const CAnwers& r) {
    std::vector<std::pair<std::string, int>> out;
    for (const auto& item : r.answersArray)
      out.emplace_back(item->answer, item->objResult);
    return out;
  };
  using Items = std::vector<std::pair<std::string, int>>;

  // Two items and three pairs: not the same question, nothing changes.
  auto two = record({{"A", 1}, {"B", 1}}, 1, 5);
  // The list is flat, with answer and result in turn, so six entries are three pairs. Their count
  // is compared with the record's items before anything is written.
  model->setCAnswerInfo(two, plat::Value::array({"A", 2, "B", 2, "C", 2}));
  EXPECT_EQ(items(*two), (Items{{"A", 1}, {"B", 1}}));
  EXPECT_EQ(two->result, 1);

  // An empty record gets one item per pair; an odd last entry is no pair.
  auto empty = record({}, 0, 0);
  // Five entries give two pairs, and the fifth is ignored. Since one pair has result 2, the whole
  // record becomes 2.
  model->setCAnswerInfo(empty, plat::Value::array({"AC", 1, "对", 2, "extra"}));
  EXPECT_EQ(items(*empty), (Items{{"AC", 1}, {"对", 2}}));
  EXPECT_EQ(empty->result, 2);
  EXPECT_EQ(empty->costSec, 42);

  // Results all 0: the answers are written, the record's result and time stay.
  auto one = record({{"A", 1}}, 1, 5);
  // A result of 0 means not judged, so it must not overwrite an overall result or time that the
  // record already has.
  model->setCAnswerInfo(one, plat::Value::array({"C", 0}));
  EXPECT_EQ(items(*one), (Items{{"C", 0}}));
  EXPECT_EQ(one->result, 1);
  EXPECT_EQ(one->costSec, 5);

  // A null record is accepted and ignored; the test only needs the call to return.
  model->setCAnswerInfo(nullptr, plat::Value::array({"A", 1}));
}

}  // namespace
