/*
 * Builds questions from server JSON and moves them in and out of keyed archives. Both public
 * factories go through one parser, whose exam flag adds the exam fields and selects the exam
 * parser for the sub-questions. While the sub-questions are read, their right answers are gathered
 * into a parallel list, which is archived beside them. A restored question therefore needs no
 * parsing again, but comes back without the exam-only fields.
 */
#include "elearning/questions/records/CQuestion.h"

#include "elearning/questions/records/RecordValues.h"

namespace {

std::shared_ptr<CQuestion> parse(const plat::Value& dictionary, bool exam) {
  if (!dictionary.isDictionary()) return nullptr;
  auto question = std::make_shared<CQuestion>();
  question->questionId = dictionary["Id"].integerValue();
  question->body = dictionary["ComplexBody"].stringValue();
  question->questionType = dictionary["BaseQuestionType"].intValue();
  question->questionTypeTitle = question_records::optionalText(dictionary["SubjectQuestionTypeTitle"]);
  question->completionSeconds = dictionary["CompletionSeconds"].integerValue();
  // The ordinary "explanation" field is not touched by either kind of parse; exam text goes to its
  // own field.
  if (exam) question->compleExplanation = dictionary["ComplexExplanation"].stringValue();
  for (const auto& item : dictionary["SubQuestions"].arrayItems()) {
    auto sub =
        exam ? CSubQuestion::objectWithDictionary_isExam(item) : CSubQuestion::objectWithDictionary(item);
    if (!sub) continue;  // not a dictionary: nothing to show or judge
    // The answer is copied before the move, which leaves sub null. A skipped element adds to
    // neither list, so positions keep matching: with a non-dictionary as the second of three
    // elements, both lists end with two entries and index 1 is the third element.
    question->answers.push_back(sub->answer);
    question->subQquestions.push_back(std::move(sub));
  }
  if (exam) question->scores = dictionary["Scores"];
  return question;
}

}  // namespace

std::shared_ptr<CQuestion> CQuestion::objectWithDictionary(const plat::Value& dictionary) {
  return parse(dictionary, false);
}

std::shared_ptr<CQuestion> CQuestion::objectWithDictionary_isExam(const plat::Value& dictionary) {
  return parse(dictionary, true);
}

void CQuestion::encodeWithCoder(plat::KeyedArchiver& coder) const {
  coder.encodeInt64(questionId, "CQuestion_questionId");
  coder.encodeObject(body, "CQuestion_body");
  coder.encodeObject(explanation, "CQuestion_explanation");
  coder.encodeInt64(questionType, "CQuestion_questionType");
  // The key is written only when there is a title, so that "no title" is not stored as an empty
  // one.
  if (questionTypeTitle) coder.encodeObject(*questionTypeTitle, "CQuestion_questionTypeTitle");
  coder.encodeInt64(completionSeconds, "CQuestion_completionSeconds");
  coder.encodeObject(question_records::recordArchives(subQquestions), "CQuestion_subQquestions");
  coder.encodeObject(question_records::textList(answers), "CQuestion_answers");
}

std::shared_ptr<CQuestion> CQuestion::initWithCoder(const plat::KeyedUnarchiver& coder) {
  auto question = std::make_shared<CQuestion>();
  question->questionId = coder.decodeInt64ForKey("CQuestion_questionId");
  question_records::decodeText(coder, "CQuestion_body", question->body);
  question_records::decodeText(coder, "CQuestion_explanation", question->explanation);
  question->questionType = static_cast<int>(coder.decodeInt64ForKey("CQuestion_questionType"));
  question->questionTypeTitle = coder.decodeStringForKey("CQuestion_questionTypeTitle");
  question->completionSeconds = coder.decodeInt64ForKey("CQuestion_completionSeconds");
  question_records::decodeRecords(
      coder, "CQuestion_subQquestions", question->subQquestions,
      [](const plat::KeyedUnarchiver& item) { return CSubQuestion::initWithCoder(item); });
  // Read from its own key and not rebuilt from the sub-questions; when the stored value is not an
  // array, the list stays empty.
  if (const plat::Value& answers = coder.decodeObjectForKey("CQuestion_answers"); answers.isArray())
    question->answers = question_records::texts(answers);
  return question;
}

// Gives a key to look up, not text to show: 10 gives "ls_single-choice", 12 gives "". Keys have to
// match the strings table letter for letter, so a spelling changed here must change there too.
std::string CQuestion::defaultTypeNameKey(int questionType) {
  switch (questionType) {
    case 10:
      return "ls_single-choice";
    case 15:
      return "ls_multiple-choice";
    case 18:
      return "ls_Indefinite-choice";
    case 20:
      return "ls_blank-filling";
    case 25:
      return "ls_short-answer";
    case 30:
      return "ls_true-alse";
    case 50:
      return "ls_set_of_questions";
    default:
      return "";
  }
}
