// Loading a question, reading the question and display data, the events and the answer records.
#include "elearning/questions/engine/JWQuestionModel.h"

#include <utility>
#include <vector>

#include "elearning/shell/ui/ElearningResources.h"
#include "platform/base/SharedInstance.h"
#include "platform/notify/NotificationCenter.h"

namespace {

// The title key of each type the engine knows; "" for any other type.
const char* typeTitleKey(int questionType) {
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

// Keeps the order of the texts; no texts give an empty array, not a null value.
plat::Value textList(const std::vector<std::string>& texts) {
  plat::Value list = plat::Value::array();
  for (const auto& text : texts)
    list.push_back(text);
  return list;
}

}  // namespace

std::shared_ptr<JWQuestionModel> JWQuestionModel::shareInstance() {
  return plat::SharedInstance<JWQuestionModel>::get();
}

void JWQuestionModel::setTrueOrFalseAnswerTexts(std::string trueText, std::string falseText) {
  trueAnswerText_ = std::move(trueText);
  falseAnswerText_ = std::move(falseText);
}

// Turns a question and the user's record into questionData_. The old state is reset before the
// null check, so a null question still clears the previous one. questionDisplayData_ is not
// touched here, and subQuestionSum_ stays 0 until it is set elsewhere.
void JWQuestionModel::loadQuestionData(std::shared_ptr<CQuestion> question,
                                       std::shared_ptr<CAnwers> userArray) {
  curQuestion_ = std::move(question);
  subQuestionSum_ = 0;
  answerQuestionSec_ = 0;
  isFinishSingleAnswer_ = false;
  curAlreadySelectDictionary_ = plat::Value::dictionary();
  questionData_ = plat::Value::dictionary();
  if (!curQuestion_) return;

  const CQuestion& q = *curQuestion_;
  const bool set = q.questionType == 50;
  questionData_["questionType"] = q.questionType;
  // A set takes its subject and result from the question and the whole record; for other types the
  // loop below takes both from the sub-question and its answer item.
  if (set) {
    questionData_["subject"] = q.body;
    questionData_["answerResult"] = userArray ? userArray->result : 0;
  }
  // The question's own title wins, then the localised title of the type; an unknown type without a
  // title gets a null value, so the key exists in each case.
  if (q.questionTypeTitle) {
    questionData_["typeTitle"] = *q.questionTypeTitle;
  } else if (const std::string key = typeTitleKey(q.questionType); !key.empty()) {
    questionData_["typeTitle"] = localStringByKey(key);
  } else {
    questionData_["typeTitle"] = plat::Value();
  }
  questionData_["questionTypeFontSize"] = 15;
  questionData_["fontSize"] = fontSize_;

  // Answer items belong to the sub-questions by position.
  static const std::vector<std::shared_ptr<CAnwersObj>> kNoItems;
  const auto& items = userArray ? userArray->answersArray : kNoItems;
  plat::Value options = plat::Value::array();
  std::size_t position = 0;
  for (const auto& sub : q.subQquestions) {
    const CAnwersObj* item = position < items.size() ? items[position].get() : nullptr;
    // Advances before the null check so that a null sub-question still uses up its item: with
    // sub-questions A, null, B and items a, x, b, B is paired with b. Null ones add no entry to
    // "option", so B is then at index 1 there.
    ++position;
    if (!sub) continue;
    const int answerResult = item ? item->objResult : 0;
    // An empty answer counts as none: "currentAnswer" is then left out instead of being stored as
    // an empty string.
    const bool hasAnswer = item && !item->answer.empty();
    if (set) {
      plat::Value part = plat::Value::dictionary();
      part["questionType"] = sub->questionType;
      part["subject"] = sub->body;
      part["option"] = textList(sub->options.value_or(std::vector<std::string>{}));
      part["answerResult"] = answerResult;
      if (hasAnswer) part["currentAnswer"] = item->answer;
      part["rightAnswer"] = sub->answer;
      part["realrightAnswer"] = sub->answer;
      part["explain"] = sub->explanation;
      options.push_back(std::move(part));
    } else {
      // Outside a set the values go straight into questionData_. Should there be several
      // sub-questions, their options add up while the last one determines the other values.
      questionData_["answerResult"] = answerResult;
      questionData_["subject"] = sub->body;
      if (sub->options)
        for (const auto& option : *sub->options)
          options.push_back(option);
      if (hasAnswer) questionData_["currentAnswer"] = item->answer;
      questionData_["explain"] = sub->explanation;
      questionData_["rightAnswer"] = sub->answer;
      questionData_["realrightAnswer"] = sub->answer;
    }
  }
  // Holds one dictionary per sub-question for a set, but plain option texts for other types; check
  // isSet before reading the entries.
  questionData_["option"] = std::move(options);
}

// Decided by questionData_ alone, yet also used to read questionDisplayData_, so both have to
// describe the same kind of question.
bool JWQuestionModel::isSet() const {
  return questionData_["questionType"].intValue() == 50;
}

// The index matters only for a set; other types return the whole data for any index. An index out
// of range gives an empty dictionary.
plat::Value JWQuestionModel::getQuestionData(std::int64_t index) const {
  if (!isSet()) return questionData_;
  const plat::Value& parts = questionData_["option"];
  if (index < 0 || static_cast<std::uint64_t>(index) >= parts.size()) return plat::Value::dictionary();
  return parts[static_cast<std::size_t>(index)];
}

plat::Value JWQuestionModel::getQuestionDisplayData(std::int64_t index) const {
  if (!isSet()) return questionDisplayData_;
  const plat::Value& parts = questionDisplayData_["option"];
  if (index < 0 || static_cast<std::uint64_t>(index) >= parts.size()) return plat::Value::dictionary();
  return parts[static_cast<std::size_t>(index)];
}

// Returns a pointer into questionDisplayData_ for changes in place; do not keep it across changes
// to the "option" array or a new display value. Unlike the getters it answers a bad index with
// nullptr, which callers must check.
plat::Value* JWQuestionModel::mutableDisplayOf(std::int64_t index) {
  if (!isSet()) return &questionDisplayData_;
  if (!std::as_const(questionDisplayData_)["option"].isArray() || index < 0) return nullptr;
  auto& parts = questionDisplayData_["option"].mutableArray();
  if (static_cast<std::uint64_t>(index) >= parts.size()) return nullptr;
  return &parts[static_cast<std::size_t>(index)];
}

std::int64_t JWQuestionModel::getDisplayMode() const {
  return questionDisplayData_["disPlayMode"].integerValue();
}

// False right after loadQuestionData, which empties the dictionary of selections.
bool JWQuestionModel::getAnswerAlreadyRecord() const {
  return !curAlreadySelectDictionary_.empty();
}

bool JWQuestionModel::isYetAnswer() const {
  return questionDisplayData_["answerResult"].integerValue() != 0;
}

// --- Answer information ---

plat::Value JWQuestionModel::getCurUserAnswerInfo(const plat::Value& /*unused*/) const {
  plat::Value list = plat::Value::array();
  for (std::int64_t i = 0; i < subQuestionSum_; ++i) {
    const plat::Value display = getQuestionDisplayData(i);
    const std::string answer = display["currentAnswer"].stringValue();
    if (answer.empty()) continue;
    list.push_back(answer);
    list.push_back(display["trueOrFlase"].boolValue() ? 1 : 2);
  }
  return list;
}

void JWQuestionModel::setCAnswerInfo(const std::shared_ptr<CAnwers>& record,
                                     const plat::Value& curUserAnswers) const {
  if (!record) return;
  // Integer division ignores a last answer without a result.
  const std::size_t pairs = curUserAnswers.size() / 2;
  auto& items = record->answersArray;
  if (!items.empty()) {
    if (items.size() != pairs) return;  // written only over a record of the same shape
  } else {
    items.resize(pairs);
  }
  for (std::size_t k = 0; k < pairs; ++k) {
    // An existing record may contain null items; they are filled in here, so the loop below can
    // dereference each one.
    if (!items[k]) items[k] = std::make_shared<CAnwersObj>();
    items[k]->answer = curUserAnswers[2 * k].stringValue();
    items[k]->objResult = curUserAnswers[2 * k + 1].intValue();
  }
  // One wrong item makes the whole record wrong (2). Otherwise a single right item is enough for
  // 1, even if others are still 0: results 1, 0 give 1 and results 1, 2 give 2.
  bool answered = false;
  bool anyWrong = false;
  for (const auto& item : items) {
    answered = answered || item->objResult != 0;
    anyWrong = anyWrong || item->objResult == 2;
  }
  // With no result other than 0, or with no items, the record keeps its earlier time and overall
  // result.
  if (!answered) return;
  record->costSec = answerQuestionSec_;
  record->result = anyWrong ? 2 : 1;
}

// --- Events ---

void JWQuestionModel::post(std::string_view eventName, const plat::Value* first, const plat::Value* second) {
  plat::Value userInfo = plat::Value::dictionary();
  userInfo[kEventNameKey] = std::string(eventName);
  if (first) userInfo[std::string(kEventParameterKey) + "1"] = *first;
  if (second) userInfo[std::string(kEventParameterKey) + "2"] = *second;
  plat::NotificationCenter::defaultCenter()->post(kModelEventNotification, plat::Value(), userInfo);
}

// Anything but an array is dropped without an event; the next three methods apply the same check.
void JWQuestionModel::viewControllerUploadAnswer(const plat::Value& answers, std::int64_t seconds) {
  if (!answers.isArray()) return;
  const plat::Value secondsValue(seconds);
  post("updateAnswer", &answers, &secondsValue);
}

void JWQuestionModel::viewControllerUpdateRightAnswer(const plat::Value& tags) {
  if (tags.isArray()) post("selectAnswerUpdate", &tags);
}

void JWQuestionModel::viewControllerUpdateCurrentAnswer(const plat::Value& tags) {
  if (tags.isArray()) post("currentAnswerUpdate", &tags);
}

void JWQuestionModel::viewControllerUpdateTrueOrFlaseImage(const plat::Value& flags) {
  if (flags.isArray()) post("trueOrFlaseImageUpdate", &flags);
}

void JWQuestionModel::viewControllerUpdateAllExplainView(bool show) {
  const plat::Value flag(show);
  post("allExplainUpdate", &flag);
}

void JWQuestionModel::viewControllerShowWiatView() {
  // The first parameter says whether a text follows as the second one: false here, true in
  // viewControllerShowTextWiatView.
  const plat::Value withText(false);
  post("showWaitView", &withText);
}

void JWQuestionModel::viewControllerShowTextWiatView(std::string_view text) {
  // An empty text posts nothing at all; it does not fall back to the wait view without text.
  if (text.empty()) return;
  const plat::Value withText(true);
  const plat::Value shown{std::string(text)};
  post("showWaitView", &withText, &shown);
}

void JWQuestionModel::viewControllerUpdateTime() {
  post("updateTime");
}

// Sends the same seconds that setCAnswerInfo writes to the record as costSec.
void JWQuestionModel::uploadAnswer(const plat::Value& answers) {
  viewControllerUploadAnswer(answers, answerQuestionSec_);
}
