/*
 * Drives the shared question model through taps, commits and judging, and checks what it returns,
 * stores and announces. A test typically loads a question with show(), whose last argument sets
 * the mode, taps (sub-question, option) pairs and reads the verdict from computeAnswerData() or
 * from the events finishAnswer() sends. Both numbers of a pair count from 1, while
 * getQuestionDisplayData() counts sub-questions from 0. Choices collect in
 * curAlreadySelectDictionary() under the sub-question number as text, in the order chosen, until
 * judging turns them into answer texts.
 */
#include <array>
#include <optional>
#include <string>

#include "EngineFixture.h"

namespace {

using Selected = std::optional<std::array<bool, 2>>;
// The first flag tells whether the tapped option is now chosen, the second whether the tap
// finished the question.
constexpr std::array<bool, 2> kSelected{true, false};
constexpr std::array<bool, 2> kFinished{true, true};
constexpr std::array<bool, 2> kWithdrawn{false, false};

using JudgingTest = EngineTest;

TEST_F(JudgingTest, SingleChoiceIsFinishedByItsFirstTap) {
  show(plain(10, R"(["x","y","z"])", "B"), unanswered(), 4);
  EXPECT_TRUE(model->doCellClick(pair(1, 2)));
  EXPECT_TRUE(model->isFinishSingleAnswer());
  // Further taps are ignored until the screen lets the question be answered again.
  EXPECT_FALSE(model->doCellClick(pair(1, 3)));
  // Dictionary keys and options are both text, so pair(1, 2) is found as "2" under "1".
  EXPECT_EQ(model->curAlreadySelectDictionary()["1"], list({"2"}));
  // Clearing the flag keeps the earlier choice; the next tap then replaces it, leaving {"3"} and
  // not {"2", "3"}.
  model->setIsFinishSingleAnswer(false);
  EXPECT_TRUE(model->doCellClick(pair(1, 3)));
  EXPECT_EQ(model->curAlreadySelectDictionary()["1"], list({"3"}));
  // This is the number of the option as text, not its letter "C".
  EXPECT_EQ(model->userAnswer(), "3");
  // Malformed pairs change nothing.
  EXPECT_FALSE(model->doCellClick(list({"1"})));
  // A malformed pair gives an empty optional, which differs from a withdrawn option: that still
  // returns a value, {false, false}.
  EXPECT_FALSE(model->setCurrentAnswerSelectArray(plat::Value("1"), false));
}

TEST_F(JudgingTest, ChoicesToggleWhileJudgingAndAreReplacedInAnExam) {
  const auto trueOrFalse = plain(30, R"(["对","错"])", "对");
  show(trueOrFalse, unanswered(), 2);
  // With true as second argument a repeated tap toggles: the first chooses and finishes, the
  // second withdraws.
  EXPECT_EQ(model->setCurrentAnswerSelectArray(pair(1, 1), true), Selected(kFinished));
  EXPECT_EQ(model->setCurrentAnswerSelectArray(pair(1, 1), true), Selected(kWithdrawn));
  // Withdrawing the last option removes the key itself, so contains() tells whether the
  // sub-question has an answer.
  EXPECT_FALSE(model->curAlreadySelectDictionary().contains("1"));

  show(trueOrFalse, unanswered(), 5);
  EXPECT_EQ(model->setCurrentAnswerSelectArray(pair(1, 1), false), Selected(kFinished));
  EXPECT_EQ(model->setCurrentAnswerSelectArray(pair(1, 2), false), Selected(kFinished));
  // With false, tapping the chosen option again keeps it; an exam answer can be changed this way
  // but not emptied.
  EXPECT_EQ(model->setCurrentAnswerSelectArray(pair(1, 2), false), Selected(kFinished));
  EXPECT_EQ(model->curAlreadySelectDictionary()["1"], list({"2"}));

  // Multiple choices and sub-questions of a set are finished only by committing.
  show(plain(15, R"(["x","y","z"])", "AC"), unanswered(), 5);
  EXPECT_EQ(model->setCurrentAnswerSelectArray(pair(1, 3), false), Selected(kSelected));
  EXPECT_EQ(model->setCurrentAnswerSelectArray(pair(1, 1), false), Selected(kSelected));
  EXPECT_EQ(model->curAlreadySelectDictionary()["1"], list({"3", "1"}));
  // A multiple choice toggles even with false: from {"3", "1"} the second tap on 3 leaves {"1"}.
  EXPECT_EQ(model->setCurrentAnswerSelectArray(pair(1, 3), false), Selected(kWithdrawn));
  EXPECT_EQ(model->curAlreadySelectDictionary()["1"], list({"1"}));

  // The same question type finishes at its first tap when it stands alone; inside a set the tap
  // reports chosen but not finished.
  show(set({subJson(10, R"(["x","y"])", "A")}), unanswered(), 5);
  EXPECT_EQ(model->setCurrentAnswerSelectArray(pair(1, 2), false), Selected(kSelected));
}

TEST_F(JudgingTest, AQuestionAnsweredBeforeRefusesJudgedSelectionsOnly) {
  // The record holds a right answer, B. The same tap on A is then refused in mode 2 and accepted
  // in mode 4, and getAnswerAlreadyRecord() is true only after the accepted one.
  const auto answered = answers(R"({"Result":1,"Answers":[{"Answer":"B","Result":1}]})");
  show(plain(10, R"(["x","y"])", "B"), answered, 2);
  EXPECT_FALSE(model->doCellClick(pair(1, 1)));
  EXPECT_FALSE(model->getAnswerAlreadyRecord());
  show(plain(10, R"(["x","y"])", "B"), answered, 4);
  EXPECT_TRUE(model->doCellClick(pair(1, 1)));
  EXPECT_TRUE(model->getAnswerAlreadyRecord());
}

TEST_F(JudgingTest, MultipleChoiceIsRightOnlyWithExactlyTheRightLetters) {
  struct Case {
    const char* right;
    std::vector<int> taps;
    const char* answer;
    bool verdict;
  };
  // The verdict needs the same letters on both sides, whatever their order: "ABC" contains "AC"
  // and is still wrong, and so is "A" alone.
  const Case cases[] = {
      {"AC", {3, 1}, "AC", true},  // joined in option order, not in the order chosen
      {"CA", {1, 3}, "AC", true}, {"AC", {1, 2, 3}, "ABC", false}, {"AC", {1}, "A", false},
      {"AC", {}, "", false},      {"AA", {1, 2}, "AB", false},  // a letter listed twice stands in for no
                                                                // other
  };
  for (const auto& c : cases) {
    show(plain(18, R"(["x","y","z"])", c.right), unanswered(), 4);
    for (int option : c.taps)
      model->doCellClick(pair(1, option));
    const plat::Value judged = model->computeAnswerData(1);
    EXPECT_EQ(judged["trueOrFlase"].boolValue(), c.verdict) << c.right;
    EXPECT_EQ(judged["computeDataUpload"].stringValue(), c.answer) << c.right;
    // Without a chosen option the answer line is missing altogether, so readers must test for the
    // key.
    EXPECT_EQ(judged.contains("disPlayAnswer"), c.answer[0] != 0) << c.right;
  }
  // The right options' tags, for the marks.
  EXPECT_EQ(model->computeAnswerData(1)["computeDataSelect"], list({100, 100}));
  // A tag is 100 times the sub-question number plus the option's place counted from 0. For "CA"
  // that gives 100 + 2 = 102 and 100 + 0 = 100, in the order of the right answer's letters; "AA"
  // above gives 100 twice.
  show(plain(15, R"(["x","y","z"])", "CA"), unanswered(), 4);
  EXPECT_EQ(model->computeAnswerData(1)["computeDataSelect"], list({102, 100}));
}

TEST_F(JudgingTest, AnswerLinesNameTheVerdict) {
  show(plain(10, R"(["x","y"])", "B"), unanswered(), 2);
  // Read before the tap: the judged line must start with exactly this text, followed by four
  // spaces and the coloured verdict.
  const std::string shown = model->questionDisplayData()["rightAnswer"].stringValue();
  model->doCellClick(pair(1, 1));
  EXPECT_EQ(model->computeAnswerData(1)["disPlayAnswer"].stringValue(),
            shown + "&nbsp&nbsp&nbsp&nbsp" + model->getHtmlAnswer("#f15959", "Your answer: A"));
  show(plain(10, R"(["x","y"])", "B"), unanswered(), 2);
  model->doCellClick(pair(1, 2));
  EXPECT_EQ(model->computeAnswerData(1)["disPlayAnswer"].stringValue(),
            shown + "&nbsp&nbsp&nbsp&nbsp" +
                model->getHtmlAnswer("#59ab3c", localStringByKey("ls_correct_answer")));
  // B is the second option of sub-question 1, so its tag is 100 + 1.
  EXPECT_EQ(model->computeAnswerData(1)["computeDataSelect"], list({101}));
}

// Option 1 means the learner knew the answer and option 2 that they did not; the option number is
// uploaded instead of a letter.
TEST_F(JudgingTest, SelfAssessmentIsRightWhenTheLearnerKnowsTheAnswer) {
  for (const int option : {1, 2}) {
    show(plain(20, R"(["",""])", "the answer"), unanswered(), 4);
    const std::string shown = model->questionDisplayData()["rightAnswer"].stringValue();
    model->doCellClick(pair(1, option));
    const plat::Value judged = model->computeAnswerData(1);
    EXPECT_EQ(judged["trueOrFlase"].boolValue(), option == 1);
    EXPECT_EQ(judged["computeDataUpload"].stringValue(), std::to_string(option));
    EXPECT_EQ(judged["disPlayAnswer"].stringValue(), "<br />" + shown);
    // The tag marks the learner's own option, right or wrong: option 2 gives 99 + 2 = 101.
    EXPECT_EQ(judged["computeDataSelect"], list({99 + option}));
  }
  // Nothing chosen: wrong, with the answer line all the same.
  show(plain(25, "null", "the answer"), unanswered(), 4);
  EXPECT_FALSE(model->computeAnswerData(1)["trueOrFlase"].boolValue());
  EXPECT_TRUE(model->computeAnswerData(1).contains("disPlayAnswer"));
}

TEST_F(JudgingTest, TrueOrFalseIsJudgedAgainstTheServersTextsInAnyLanguage) {
  // The English table says "True"/"False"; the server's right answer is "对".
  show(plain(30, R"(["对","错"])", "对"), unanswered(), 4);
  model->doCellClick(pair(1, 1));
  // The answer stays in the server's text, because it is compared with the server's right answer
  // and uploaded in that form.
  EXPECT_EQ(model->getUserAnswer(), "对");
  EXPECT_TRUE(model->getUserAnswerResult());
  const plat::Value right = model->computeAnswerData(1);
  EXPECT_TRUE(right["trueOrFlase"].boolValue());
  EXPECT_EQ(right["computeDataUpload"].stringValue(), "对");
  EXPECT_EQ(right["computeDataSelect"], list({100}));

  show(plain(30, R"(["对","错"])", "对"), unanswered(), 4);
  model->doCellClick(pair(1, 2));
  const plat::Value wrong = model->computeAnswerData(1);
  EXPECT_FALSE(wrong["trueOrFlase"].boolValue());
  EXPECT_EQ(wrong["currentAnswer"].stringValue(), "错");
  // Only the answer line speaks the display language.
  EXPECT_NE(wrong["disPlayAnswer"].stringValue().find("Your answer: False"), std::string::npos);

  // Another server's texts are a setting.
  model->setTrueOrFalseAnswerTexts("T", "F");
  show(plain(30, R"(["T","F"])", "F"), unanswered(), 4);
  // Option 2 now stands for "F", the right answer here, so the tap that was wrong above is right.
  model->doCellClick(pair(1, 2));
  EXPECT_TRUE(model->computeAnswerData(1)["trueOrFlase"].boolValue());
}

TEST_F(JudgingTest, FinishingASetJudgesEverySubQuestionAndCountsAnUnansweredOneAsWrong) {
  const auto paper = set({subJson(10, R"(["x","y"])", "A"), subJson(10, R"(["x","y"])", "B"),
                          subJson(15, R"(["x","y","z"])", "BC")});
  show(paper, unanswered(), 1);
  model->setAnswerQuestionSec(42);
  model->doCellClick(pair(1, 1));
  model->doCellClick(pair(3, 3));
  // Sub-question 3 is tapped as C, then B, and sub-question 2 not at all; the lists below show how
  // each is reported.
  model->doCellClick(pair(3, 2));
  model->finishAnswer();

  EXPECT_EQ(eventNames(), (std::vector<std::string>{"allExplainUpdate", "selectAnswerUpdate",
                                                    "trueOrFlaseImageUpdate", "updateAnswer"}));
  // The tags mark the right options, also for the unanswered sub-question: 2 * 100 + 1 = 201 is
  // its B.
  EXPECT_EQ(parameter("selectAnswerUpdate"), list({100, 201, 301, 302}));
  EXPECT_EQ(parameter("trueOrFlaseImageUpdate"), list({true, false, true}));
  // An unanswered sub-question keeps its place, so positions match the sub-questions.
  EXPECT_EQ(parameter("updateAnswer"), list({"A", "", "BC"}));
  EXPECT_EQ(parameter("updateAnswer", 2).intValue(), 42);
  // One wrong sub-question makes the whole set 2; the exam below, with each one right, gives 1.
  EXPECT_EQ(model->questionDisplayData()["answerResult"].intValue(), 2);
  EXPECT_TRUE(model->isYetAnswer());
  // Answers and results alternate, and the unanswered sub-question is left out. A position in this
  // list therefore does not identify a sub-question.
  EXPECT_EQ(model->getCurUserAnswerInfo(), list({"A", 1, "BC", 1}));
  EXPECT_EQ(model->getQuestionDisplayData(1)["currentAnswer"].stringValue(), "");

  // In an exam the marks stay hidden: only the answer is announced.
  show(paper, unanswered(), 5);
  model->doCellClick(pair(1, 1));
  model->doCellClick(pair(2, 2));
  model->doCellClick(pair(3, 2));
  model->doCellClick(pair(3, 3));
  model->finishAnswer();
  EXPECT_EQ(eventNames(), std::vector<std::string>{"updateAnswer"});
  EXPECT_EQ(model->questionDisplayData()["answerResult"].intValue(), 1);
  // The result places hold 0 although the set has just been judged as right.
  EXPECT_EQ(model->getSelectedUserAnswer(), list({"A", 0, "B", 0, "BC", 0}));
}

TEST_F(JudgingTest, BuildingTheDisplayAgainCountsNoSubQuestionTwice) {
  show(plain(10, R"(["x","y"])", "A"), unanswered(), 4);
  // Each change of mode builds the display again, so the count must restart instead of adding up.
  model->setQuestionDisplayMode(2);
  EXPECT_EQ(model->subQuestionSum(), 1);
  // Passing 0 leaves the mode in force: getDisplayMode() still gives 2 below.
  model->setQuestionDisplayMode(0);
  EXPECT_EQ(model->subQuestionSum(), 1);
  EXPECT_EQ(model->getDisplayMode(), 2);
  model->doCellClick(pair(1, 1));
  model->finishAnswer();
  EXPECT_EQ(parameter("updateAnswer"), list({"A"}));
  EXPECT_EQ(model->getCurUserAnswerInfo(), list({"A", 1}));
}

TEST_F(JudgingTest, TheLastAllowedAttemptClosesTheWaitView) {
  show(plain(10, R"(["x","y"])", "A"), unanswered(), 2);
  model->setIsArriveMaxAnswerCount(true);
  EXPECT_TRUE(model->doCellClick(pair(1, 2)));
  // The finishing tap uses up the flag and sends showWaitView with false, even though option 2 is
  // the wrong one.
  EXPECT_FALSE(model->isArriveMaxAnswerCount());
  EXPECT_FALSE(model->isRight());
  EXPECT_EQ(eventNames(), std::vector<std::string>{"showWaitView"});
  EXPECT_EQ(parameter("showWaitView"), plat::Value(false));
}

TEST_F(JudgingTest, AnswerInformationGoesBackIntoTheRecord) {
  model->setAnswerQuestionSec(12);
  auto fresh = std::make_shared<CAnwers>();
  // The flat list holds answer and result in turn: four entries make two answers. One result of 2
  // makes the whole record 2.
  model->setCAnswerInfo(fresh, list({"A", 1, "C", 2}));
  ASSERT_EQ(fresh->answersArray.size(), 2u);
  EXPECT_EQ(fresh->answersArray[1]->answer, "C");
  EXPECT_EQ(fresh->result, 2);
  EXPECT_EQ(fresh->costSec, 12);

  // A list of another shape leaves a filled record alone.
  model->setCAnswerInfo(fresh, list({"B", 1}));
  // Two entries describe one answer while the record holds two, so nothing is written.
  EXPECT_EQ(fresh->answersArray[0]->answer, "A");
  // Five entries still make two whole pairs, which fits the record; the odd last one is dropped.
  model->setCAnswerInfo(fresh, list({"B", 1, "D", 1, "extra"}));
  EXPECT_EQ(fresh->answersArray[0]->answer, "B");
  EXPECT_EQ(fresh->result, 1);

  // Nothing answered: the record's result and time stay.
  auto none = std::make_shared<CAnwers>();
  model->setCAnswerInfo(none, list({"", 0}));
  EXPECT_EQ(none->result, 0);
  // The model still holds 12 seconds from above, but they are not copied without an answer.
  EXPECT_EQ(none->costSec, 0);
  // A null record must be tolerated; the check is simply that the call returns.
  model->setCAnswerInfo(nullptr, list({"A", 1}));
}

TEST_F(JudgingTest, SubQuestionsOutOfRangeAreEmpty) {
  show(set({subJson(10, "[]", "A"), subJson(10, "[]", "A"), subJson(10, "[]", "A")}), unanswered(), 4);
  EXPECT_EQ(model->getQuestionDisplayData(5), plat::Value::dictionary());
  EXPECT_EQ(model->getQuestionData(-1), plat::Value::dictionary());
  show(plain(10, "[]", "A"), unanswered(), 4);
  // A question that is not a set ignores the index and gives its own display data, where a set of
  // three gives an empty dictionary for 5.
  EXPECT_EQ(model->getQuestionDisplayData(5), model->questionDisplayData());
}

}  // namespace
