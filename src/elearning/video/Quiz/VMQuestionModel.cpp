/*
 * Builds plain-value question data from a question record and the learner's earlier answer, hands
 * out its per-sub-question parts, wraps texts in HTML and posts the model's events. Loading comes
 * first, because the compound test reads the type from the question data and the index lookups
 * depend on that test. Loading leaves the display data of the previous question in place, so
 * setQuestionDisplayMode has to follow before the display data or the sub-question count is used.
 * The senders at the end share one post method, which puts the event name and its parameters into
 * a single notification.
 */
#include "elearning/video/Quiz/VMQuestionModel.h"

#include <string>
#include <utility>

#include "elearning/shell/ui/ElearningResources.h"
#include "platform/base/SharedInstance.h"
#include "platform/base/Text.h"
#include "platform/notify/NotificationCenter.h"

namespace {

constexpr const char* kFontFamily = "Helvetica";

plat::Value textList(const std::vector<std::string>& texts) {
  plat::Value list = plat::Value::array();
  for (const auto& text : texts)
    list.push_back(text);
  return list;
}

// Matches the literal six-digit black, so "#000000" in an inline style or font element turns into
// the given colour, while black written as "#000" or by name stays as it is.
std::string withColor(std::string_view text, std::string_view color) {
  std::string out(text);
  plat::text::replaceAll(out, "#000000", color);
  return out;
}

// The page of the option, stem and explanation views; `bodyRule` is the style line of the body.
std::string page(const std::string& bodyRule, const std::string& body) {
  // The !important on the paragraph background beats an ordinary inline background in the
  // question's own markup, so the view's background shows through. The page has no doctype, which
  // puts browser engines in quirks mode; the callers' font-size values carry no unit and are
  // accepted just in that mode, so adding a doctype would lose them.
  return "<html> \n<head> \n<style type=\"text/css\"> \n" + bodyRule +
         "\np{background-color:rgba(255,255,255,0)!important;} \n</style> \n</head> \n<body>" + body +
         "</body> \n</html>";
}

}  // namespace

std::shared_ptr<VMQuestionModel> VMQuestionModel::shareInstance() {
  return plat::SharedInstance<VMQuestionModel>::get();
}

// The resets come before the null check, so that a missing question leaves nothing of the previous
// one in these fields. The font size, `isRight`, `userAnswer` and `isArriveMaxAnswerCount` survive
// a load.
void VMQuestionModel::loadQuestionData(std::shared_ptr<CQuestion> question,
                                       std::shared_ptr<CAnwers> userArray) {
  curQuestion_ = std::move(question);
  subQuestionSum_ = 0;
  answerQuestionSec_ = 0;
  isFinishSingleAnswer_ = false;
  curAlreadySelectDictionary_ = plat::Value::dictionary();
  questionData_ = plat::Value::dictionary();
  if (!curQuestion_) return;

  const CQuestion& q = *curQuestion_;
  const bool compound = q.questionType == 50;
  questionData_["questionType"] = q.questionType;
  // A compound question takes its stem and overall result from the question and the answer record;
  // for a simple one the loop below fills both from its sub-question.
  if (compound) {
    questionData_["subject"] = q.body;
    questionData_["answerResult"] = userArray ? userArray->result : 0;
  }
  // The presence of the title decides, not its content: a title that is present but empty is kept.
  // With neither a title nor a default name key, "typeTitle" stays out of the data.
  if (q.questionTypeTitle) {
    questionData_["typeTitle"] = *q.questionTypeTitle;
  } else if (const std::string key = CQuestion::defaultTypeNameKey(q.questionType); !key.empty()) {
    questionData_["typeTitle"] = localStringByKey(key);
  }
  questionData_["questionTypeFontSize"] = 15;
  questionData_["fontSize"] = fontSize_;

  // Answer items belong to the sub-questions by position.
  plat::Value options = plat::Value::array();
  // Without an answer record the list is empty, so the loop finds no item and the sub-questions
  // get result 0 and no "currentAnswer".
  const auto& items = userArray ? userArray->answersArray : std::vector<std::shared_ptr<CAnwersObj>>{};
  std::size_t position = 0;
  for (const auto& sub : q.subQquestions) {
    // Skipped before `position` advances, so a missing sub-question uses up no answer item: in [A,
    // none, B] the second item goes to B, which becomes part 1.
    if (!sub) continue;
    const CAnwersObj* item = position < items.size() ? items[position].get() : nullptr;
    ++position;
    const int answerResult = item ? item->objResult : 0;
    const bool hasAnswer = item && !item->answer.empty();
    if (compound) {
      plat::Value part = plat::Value::dictionary();
      part["answerResult"] = answerResult;
      part["subject"] = sub->body;
      if (sub->options) part["option"] = textList(*sub->options);
      if (hasAnswer) part["currentAnswer"] = item->answer;
      part["rightAnswer"] = sub->answer;
      part["explain"] = sub->explanation;
      part["questionType"] = sub->questionType;
      options.push_back(std::move(part));
    } else {
      // A simple question has one sub-question; should it carry more, their options run on and
      // the last one's values stand.
      questionData_["subject"] = sub->body;
      questionData_["answerResult"] = answerResult;
      if (hasAnswer) questionData_["currentAnswer"] = item->answer;
      questionData_["explain"] = sub->explanation;
      questionData_["rightAnswer"] = sub->answer;
      if (sub->options)
        for (const auto& option : *sub->options)
          options.push_back(option);
    }
  }
  // Stored even when no options were listed, so that "option" is an array for any loaded question.
  questionData_["option"] = std::move(options);
}

bool VMQuestionModel::isCompound() const {
  return questionData_["questionType"].intValue() == 50;
}

// The index counts from 0, while selections and computeAnswerData count sub-questions from 1.
// Ignoring the index for a simple question lets the loops over `subQuestionSum_` treat both kinds
// alike.
plat::Value VMQuestionModel::getQuestionData(std::int64_t index) const {
  if (!isCompound()) return questionData_;
  const plat::Value& parts = questionData_["option"];
  if (index < 0 || static_cast<std::uint64_t>(index) >= parts.size()) return plat::Value::dictionary();
  return parts[static_cast<std::size_t>(index)];
}

plat::Value VMQuestionModel::getQuestionDisplayData(std::int64_t index) const {
  if (!isCompound()) return questionDisplayData_;
  const plat::Value& parts = questionDisplayData_["option"];
  if (index < 0 || static_cast<std::uint64_t>(index) >= parts.size()) return plat::Value::dictionary();
  return parts[static_cast<std::size_t>(index)];
}

// The pointer leads into the stored display data and is good until that data or its "option" array
// is replaced, so it should not be kept across setQuestionDisplayMode or setQuestionDisplayData.
// The "option" test comes first because mutableArray needs an array.
plat::Value* VMQuestionModel::mutableDisplayOf(std::int64_t index) {
  if (!isCompound()) return &questionDisplayData_;
  if (!std::as_const(questionDisplayData_)["option"].isArray() || index < 0) return nullptr;
  auto& parts = questionDisplayData_["option"].mutableArray();
  if (static_cast<std::uint64_t>(index) >= parts.size()) return nullptr;
  return &parts[static_cast<std::size_t>(index)];
}

std::int64_t VMQuestionModel::getDisplayMode() const {
  return questionDisplayData_["disPlayMode"].integerValue();
}

// Counts dictionary entries, not options: a click on an option of a type that is neither single
// nor multiple answer stores an empty list, and that makes this true as well.
bool VMQuestionModel::getAnswerAlreadyRecord() const {
  return !curAlreadySelectDictionary_.empty();
}

// --- HTML ---

std::string VMQuestionModel::getHtmlOptionAndSubject(std::string_view color, std::string_view text) const {
  // The colour is needed twice: the style rule reaches text without a colour of its own, and the
  // replacement reaches inline black, which would otherwise win over the rule.
  return page("body,p,span {font-family: \"" + std::string(kFontFamily) +
                  "\"; font-size: " + std::to_string(fontSize_) + "; color: " + std::string(color) +
                  ";margin:0;padding:0;line-height:26px;} img {display:inline-block;max-width:200%}",
              withColor(text, color));
}

std::string VMQuestionModel::getHtmlExplain(std::string_view color, std::string_view text) const {
  return page("body,p,span {font-family: \"" + std::string(kFontFamily) +
                  "\"; font-size: " + std::to_string(fontSize_) + "; color: " + std::string(color) +
                  ";margin:0;padding:0;} img {display:inline-block;max-width:200%}",
              withColor(text, color));
}

// Returns a fragment, not a page, so that results can be joined with other markup. The division
// drops the remainder (16 and 18 both give 4), and HTML reads the leading digits of a font size as
// a step on its scale of 1 to 7, not as pixels.
std::string VMQuestionModel::getHtmlAnswer(std::string_view color, std::string_view text) const {
  return "<font size=" + std::to_string(fontSize_ / 4) + "px color=" + std::string(color) + ">" +
         withColor(text, color) + "</font>";
}

// Does not go through `page`, so paragraphs keep the backgrounds of their own markup.
std::string VMQuestionModel::getHtmlAnswer(std::string_view color, std::optional<std::string_view> backGround,
                                           std::string_view text) const {
  std::string rule = "body,p,span {font-family: \"" + std::string(kFontFamily) +
                     "\"; font-size: 18.000000; color: " + std::string(color) + ";margin:0;padding:0;";
  if (backGround) rule += "background:" + std::string(*backGround) + ";";
  rule += "}";
  return "<html> \n<head> \n<style type=\"text/css\"> \n" + rule + "\n</style> \n</head> \n<body>" +
         withColor(text, color) + "</body> \n</html>";
}

// --- Events ---

void VMQuestionModel::post(std::string_view eventName, const plat::Value* first, const plat::Value* second) {
  // A parameter that was not given leaves its key out, so an observer can tell it from a given
  // false or 0.
  plat::Value userInfo = plat::Value::dictionary();
  userInfo[kEventNameKey] = std::string(eventName);
  if (first) userInfo[std::string(kEventParameterKey) + "1"] = *first;
  if (second) userInfo[std::string(kEventParameterKey) + "2"] = *second;
  plat::NotificationCenter::defaultCenter()->post(kModelEventNotification, plat::Value(), userInfo);
}

void VMQuestionModel::viewControllerUploadAnswer(const plat::Value& answers, std::int64_t seconds) {
  if (!answers.isArray()) return;
  const plat::Value secondsValue(seconds);
  post("updateAnswer", &answers, &secondsValue);
}

void VMQuestionModel::viewControllerUpdateRightAnswer(const plat::Value& tags) {
  if (tags.isArray()) post("selectAnswerUpdate", &tags);
}

// The refresh methods pass the stored tag list without checking that it was ever filled; the array
// test here turns that case into no event.
void VMQuestionModel::viewControllerUpdateCurrentAnswer(const plat::Value& tags) {
  if (tags.isArray()) post("currentAnswerUpdate", &tags);
}

void VMQuestionModel::viewControllerUpdateTrueOrFlaseImage(const plat::Value& flags) {
  if (flags.isArray()) post("trueOrFlaseImageUpdate", &flags);
}

void VMQuestionModel::viewControllerUpdateTime() {
  post("updateTime");
}

void VMQuestionModel::viewControllerUpdateAllExplainView(bool show) {
  const plat::Value flag(show);
  post("allExplainUpdate", &flag);
}

void VMQuestionModel::viewControllerShowWiatView() {
  const plat::Value withText(false);
  post("showWaitView", &withText);
}

void VMQuestionModel::viewControllerShowTextWiatView(std::string_view text) {
  if (text.empty()) return;
  const plat::Value withText(true);
  const plat::Value shown{std::string(text)};
  post("showWaitView", &withText, &shown);
}

// The model resets the seconds on loading but does not count them itself, so setAnswerQuestionSec
// must have been given the current value before this runs.
void VMQuestionModel::uploadAnswer(const plat::Value& answers) {
  viewControllerUploadAnswer(answers, answerQuestionSec_);
}
