/*
 * Reads one part of a question from server JSON and stores or restores it through a keyed archive.
 * The two factories share a parser and differ only in the exam flag, which matters just for the
 * options of short-answer parts. The part's type decides where options come from: a fixed pair,
 * nowhere, or the server's list. The archive keeps the outcome of that choice, so restoring needs
 * no exam flag.
 */
#include "elearning/questions/records/CSubQuestion.h"

#include "elearning/questions/records/RecordValues.h"

namespace {

constexpr int kFillIn = 20;
constexpr int kShortAnswer = 25;
constexpr int kJudgement = 30;

std::shared_ptr<CSubQuestion> parse(const plat::Value& dictionary, bool exam) {
  if (!dictionary.isDictionary()) return nullptr;
  auto sub = std::make_shared<CSubQuestion>();
  sub->body = dictionary["Body"].stringValue();
  sub->questionType = dictionary["BaseQuestionType"].intValue();
  const plat::Value& options = dictionary["Options"];
  if (sub->questionType == kJudgement) {
    // Whatever the server lists, a judgement offers right and wrong, in that order.
    sub->options = std::vector<std::string>{"对", "错"};
  } else if (sub->questionType == kFillIn || (sub->questionType == kShortAnswer && !exam)) {
    // Taking this branch keeps the server's list from being read. A part of type 25 sent with
    // options ends with none in an ordinary question, but with the sent list in an exam.
    sub->options.reset();
  } else if (options.isArray()) {
    // Reached by the remaining types, and by short answer in exams. If "Options" is missing or not
    // an array, the options stay none.
    sub->options = question_records::texts(options);
  }
  sub->answer = dictionary["Answer"].stringValue();
  sub->questionTypeTitle = question_records::optionalText(dictionary["SubjectQuestionTypeTitle"]);
  sub->explanation = dictionary["Explanation"].stringValue();
  return sub;
}

}  // namespace

std::shared_ptr<CSubQuestion> CSubQuestion::objectWithDictionary(const plat::Value& dictionary) {
  return parse(dictionary, false);
}

std::shared_ptr<CSubQuestion> CSubQuestion::objectWithDictionary_isExam(const plat::Value& dictionary) {
  return parse(dictionary, true);
}

void CSubQuestion::encodeWithCoder(plat::KeyedArchiver& coder) const {
  coder.encodeObject(body, "CSubQuestion_body");
  coder.encodeObject(explanation, "CSubQuestion_explanation");
  // Left out when there are no options, so that none does not come back as an empty list.
  if (options) coder.encodeObject(question_records::textList(*options), "CSubQuestion_options");
  coder.encodeInt64(questionType, "CSubQuestion_questionType");
  if (questionTypeTitle) coder.encodeObject(*questionTypeTitle, "CSubQuestion_questionTypeTitle");
  coder.encodeObject(answer, "CSubQuestion_answer");
}

std::shared_ptr<CSubQuestion> CSubQuestion::initWithCoder(const plat::KeyedUnarchiver& coder) {
  auto sub = std::make_shared<CSubQuestion>();
  question_records::decodeText(coder, "CSubQuestion_body", sub->body);
  question_records::decodeText(coder, "CSubQuestion_explanation", sub->explanation);
  // Taken as stored, whatever the type: the fixed judgement pair is not put in again here.
  if (const plat::Value& options = coder.decodeObjectForKey("CSubQuestion_options"); options.isArray())
    sub->options = question_records::texts(options);
  sub->questionType = static_cast<int>(coder.decodeInt64ForKey("CSubQuestion_questionType"));
  sub->questionTypeTitle = coder.decodeStringForKey("CSubQuestion_questionTypeTitle");
  question_records::decodeText(coder, "CSubQuestion_answer", sub->answer);
  return sub;
}
