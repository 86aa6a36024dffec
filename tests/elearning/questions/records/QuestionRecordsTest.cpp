/*
 * Parses question, sub-question, answer and card records from JSON text, checks the fields that
 * come out, then archives records and reads them back. Questions and their sub-questions have a
 * standard and an exam entry point that read different fields, so both are driven. An answer
 * record is built even from nothing, while a question or sub-question made from something other
 * than a dictionary is null. The archive cases fill a record first and then look at which fields
 * survive the trip.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "elearning/questions/records/CAnwers.h"
#include "elearning/questions/records/CQuestion.h"
#include "elearning/questions/records/CQuestionCard.h"
#include "platform/base/Value.h"

namespace {

// A null result is reported with the parser's message, but the test goes on, because the ASSERT_
// macros cannot be used in a function that returns a value.
plat::Value json(std::string_view text) {
  plat::Error error;
  plat::Value value = plat::Value::fromJSON(text, &error);
  EXPECT_FALSE(value.isNull()) << error.localizedDescription();
  return value;
}

using Options = std::optional<std::vector<std::string>>;

// Feeds the same two listed options to each type, through the reader that its exam flag selects.
TEST(QuestionRecordsTest, SubQuestionOptionsFollowTheType) {
  struct Case {
    int type;
    bool exam;
    // An absent value means that the sub-question has no options at all, which is not the same as
    // an empty list.
    Options expected;
  };
  // The first option carries markup, so the types that keep their options must also keep the tags.
  const std::vector<std::string> listed{"<p>one</p>", "two"};
  const Case cases[] = {
      {30, false, std::vector<std::string>{"对", "错"}},  // judgement ignores what is listed
      {30, true, std::vector<std::string>{"对", "错"}},
      {20, false, std::nullopt},  // fill-in never has options
      {20, true, std::nullopt},
      {25, false, std::nullopt},  // short answer: only exam papers keep them
      {25, true, listed},
      {10, false, listed},
      {15, true, listed},
  };
  for (const auto& c : cases) {
    // The type number is spliced into the literal, so the case for 25 parses
    // {"Body":"b","BaseQuestionType":25,...}.
    const plat::Value dictionary = json(R"({"Body":"b","BaseQuestionType":)" + std::to_string(c.type) +
                                        R"(,"Options":["<p>one</p>","two"]})");
    const auto sub = c.exam ? CSubQuestion::objectWithDictionary_isExam(dictionary)
                            : CSubQuestion::objectWithDictionary(dictionary);
    ASSERT_TRUE(sub);
    EXPECT_EQ(sub->options, c.expected) << "type " << c.type << (c.exam ? " exam" : "");
  }
  // Input that is no dictionary, whether null or plain text, gives a null record and not an empty
  // one.
  EXPECT_FALSE(CSubQuestion::objectWithDictionary(plat::Value()));
  EXPECT_FALSE(CQuestion::objectWithDictionary(plat::Value("text")));
}

// The entry that is not an object is dropped from both lists, leaving two parts and two answers.
// The second part has no Answer and still takes its place as an empty string, so answers[i]
// belongs to subQquestions[i].
TEST(QuestionRecordsTest, QuestionKeepsSubQuestionsAndAnswersAtTheSamePositions) {
  const auto question = CQuestion::objectWithDictionary_isExam(json(R"({
      "Id": 9007199254740993, "ComplexBody": "<p>stem</p>", "BaseQuestionType": 50,
      "SubjectQuestionTypeTitle": null, "CompletionSeconds": 90, "ComplexExplanation": "why",
      "Scores": [{"Score": 2}],
      "SubQuestions": [
        {"Body": "first", "BaseQuestionType": 10, "Options": ["x", "y"], "Answer": "B", "Explanation": "e1"},
        "not a part",
        {"Body": "second", "BaseQuestionType": 20}
      ]})"));
  ASSERT_TRUE(question);
  // This id is 2^53 + 1, the first whole number a double cannot hold; passing through one would
  // turn it into 9007199254740992.
  EXPECT_EQ(question->questionId, 9007199254740993LL);
  EXPECT_EQ(question->questionTypeTitle, std::nullopt);  // shown with the default name
  EXPECT_EQ(CQuestion::defaultTypeNameKey(question->questionType), "ls_set_of_questions");
  ASSERT_EQ(question->subQquestions.size(), 2u);
  EXPECT_EQ(question->answers, (std::vector<std::string>{"B", ""}));
  // ComplexExplanation lands in compleExplanation alone, which is why explanation is still empty
  // below.
  EXPECT_EQ(question->compleExplanation, "why");
  EXPECT_EQ(question->scores.arrayItems().at(0)["Score"].intValue(), 2);
  EXPECT_EQ(question->explanation, "");

  // The standard variant reads none of the exam fields.
  const auto plain = CQuestion::objectWithDictionary(json(R"({"ComplexExplanation":"why","Scores":[1]})"));
  EXPECT_EQ(plain->compleExplanation, "");
  EXPECT_TRUE(plain->scores.isNull());
}

// Without a Result of its own, a record takes 1 when both items have 1, takes 2 once one of them
// has 2, and takes 0 when there are no items.
TEST(QuestionRecordsTest, AnswerResultIsTheServersOrDerivedFromTheItems) {
  struct Case {
    const char* json;
    int result;
  };
  const Case cases[] = {
      {R"({"Answers":[{"Answer":"A","Result":1},{"Answer":"B","Result":1}]})", 1},
      {R"({"Answers":[{"Answer":"A","Result":1},{"Answer":"B","Result":2}]})", 2},
      {R"({"Answers":[]})", 0},
      {R"({"Result":1,"Answers":[{"Answer":"B","Result":2}]})", 1},  // the server's word stands
  };
  for (const auto& c : cases)
    EXPECT_EQ(CAnwers::objectWithDictionary(json(c.json))->result, c.result) << c.json;

  // Unlike a question, an answer record made from null is a usable empty one, so callers get an
  // object with result 0.
  const auto empty = CAnwers::objectWithDictionary(plat::Value());
  ASSERT_TRUE(empty);
  EXPECT_EQ(empty->result, 0);
  EXPECT_TRUE(empty->answersArray.empty());
}

// The mark is replaced by a digit that depends on the item's Result: 1 gives "1" and 0 gives "2".
// An empty answer with Result 2 also becomes "2", while a real choice such as "AC" is left alone.
TEST(QuestionRecordsTest, DoneMarksBecomeTheSelfAssessment) {
  const auto record = CAnwers::objectWithDictionary(json(R"({"QuestionId":7,"CostSeconds":12,"Answers":[
      {"Answer":"mobile-done","Result":1}, {"Answer":"mobile-done","Result":0},
      {"Answer":"","Result":2}, {"Answer":"AC","Result":1}]})"));
  std::vector<std::string> answers;
  for (const auto& item : record->answersArray)
    answers.push_back(item->answer);
  EXPECT_EQ(answers, (std::vector<std::string>{"1", "2", "2", "AC"}));
  EXPECT_EQ(record->costSec, 12);
}

TEST(QuestionRecordsTest, ArchivesKeepEveryArchivedFieldAndLoseTheOthers) {
  // Each exam field is given a value here, so a field that comes back empty was lost in the
  // archive and not missing from the start.
  auto question = CQuestion::objectWithDictionary_isExam(json(R"({
      "Id": 41, "ComplexBody": "stem", "BaseQuestionType": 10, "SubjectQuestionTypeTitle": "Choose",
      "CompletionSeconds": 30, "ComplexExplanation": "why", "Scores": [1],
      "SubQuestions": [{"Body": "b", "BaseQuestionType": 10, "Options": ["x","y"], "Answer": "A",
                        "SubjectQuestionTypeTitle": "Choose", "Explanation": "e"}]})"));
  // The reader leaves explanation empty, so it is set by hand to show that the archive carries it.
  question->explanation = "set by a caller";
  question->isMark = true;
  plat::KeyedArchiver coder;
  question->encodeWithCoder(coder);
  const auto back = CQuestion::initWithCoder(plat::KeyedUnarchiver(coder.archive()));

  EXPECT_EQ(back->questionId, 41);
  EXPECT_EQ(back->body, "stem");
  EXPECT_EQ(back->explanation, "set by a caller");
  EXPECT_EQ(back->questionTypeTitle, std::optional<std::string>("Choose"));
  EXPECT_EQ(back->completionSeconds, 30);
  EXPECT_EQ(back->answers, std::vector<std::string>{"A"});
  ASSERT_EQ(back->subQquestions.size(), 1u);
  const auto& sub = *back->subQquestions[0];
  EXPECT_EQ(sub.options, (Options{{"x", "y"}}));
  EXPECT_EQ(sub.explanation, "e");
  EXPECT_EQ(sub.questionTypeTitle, std::optional<std::string>("Choose"));
  // The mark, the complex explanation and the scores were all set before encoding; they come back
  // at their defaults because they are not archived.
  EXPECT_FALSE(back->isMark);
  EXPECT_EQ(back->compleExplanation, "");
  EXPECT_TRUE(back->scores.isNull());

  // An absent title is not written, so it reads back absent.
  CQuestion untitled;
  plat::KeyedArchiver other;
  untitled.encodeWithCoder(other);
  // The key must be missing altogether, since a stored empty string would read back as a title
  // that exists.
  EXPECT_FALSE(other.archive().contains("CQuestion_questionTypeTitle"));

  const auto answer = CAnwers::objectWithDictionary(
      json(R"({"QuestionId":5,"Result":2,"CostSeconds":3,"Answers":[{"Answer":"B","Result":2}]})"));
  plat::KeyedArchiver answerCoder;
  answer->encodeWithCoder(answerCoder);
  // The archive key begins with CAnswer_ although the class is spelled CAnwers. Changing the key
  // would leave archives that were already written unreadable under the new name.
  EXPECT_TRUE(answerCoder.archive().contains("CAnswer_answersArray"));
  const auto answerBack = CAnwers::initWithCoder(plat::KeyedUnarchiver(answerCoder.archive()));
  EXPECT_EQ(answerBack->questionId, 5);
  EXPECT_EQ(answerBack->result, 2);
  ASSERT_EQ(answerBack->answersArray.size(), 1u);
  EXPECT_EQ(answerBack->answersArray[0]->answer, "B");
  EXPECT_EQ(answerBack->answersArray[0]->objResult, 2);
}

// The class is registered first because the object is then asked for by its name alone; the cast
// shows that the derived type was built.
TEST(QuestionRecordsTest, CardIsAnActiveObjectMadeByName) {
  CQuestionCard::registerActiveClass();
  const auto card = std::dynamic_pointer_cast<CQuestionCard>(appfw::ActiveObject::fromDictionary(
      "CQuestionCard", json(R"({"sub_id":"12","status":1,"hasMarked":1})")));
  ASSERT_TRUE(card);
  EXPECT_EQ(card->sub_id(), "12");
  EXPECT_EQ(card->status(), 1);
  EXPECT_TRUE(card->hasMarked());
  // The flag is changed after parsing, so the copy has to reflect the object's present state and
  // not the 1 in the dictionary.
  card->setHasMarked(false);
  const auto copy = std::dynamic_pointer_cast<CQuestionCard>(appfw::ActiveObject::unarchive(card->archive()));
  ASSERT_TRUE(copy);
  EXPECT_FALSE(copy->hasMarked());
}

}  // namespace
