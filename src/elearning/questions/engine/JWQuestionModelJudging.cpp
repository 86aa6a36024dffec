// Recording the learner's option taps, judging the sub-questions and finishing the question.
#include <algorithm>
#include <string>
#include <vector>

#include "elearning/questions/engine/JWQuestionModel.h"
#include "elearning/questions/engine/QuestionHtml.h"
#include "elearning/questions/records/OptionLetters.h"
#include "elearning/shell/ui/ElearningResources.h"
#include "platform/base/TextFormat.h"

namespace {

// A new choice replaces the old one for these types. Types 20 and 25 belong here because their two
// self-assessment texts are tapped like options.
bool isSingleType(int type) {
  return type == 10 || type == 20 || type == 25 || type == 30;
}
// Must agree with the list used for the display data: these types don't finish by a tap, so they
// depend on the commit button offered there.
bool isMultipleType(int type) {
  return type == 15 || type == 18;
}

// Entries are compared as text, so option numbers must be written the same way throughout: "1" and
// "01" would be two different options.
bool holds(const plat::Value& list, const std::string& entry) {
  const auto& items = list.arrayItems();
  return std::any_of(items.begin(), items.end(),
                     [&](const plat::Value& item) { return item.stringValue() == entry; });
}

}  // namespace

std::optional<std::array<bool, 2>> JWQuestionModel::setCurrentAnswerSelectArray(const plat::Value& pair,
                                                                                bool isJudgeAnswerResult) {
  if (!pair.isArray() || pair.size() != 2) return std::nullopt;
  const plat::Value& question = questionData_;
  // A question answered before it was loaded is not judged again.
  if (isJudgeAnswerResult && question["answerResult"].integerValue() != 0) return std::nullopt;

  const std::string number = pair[0].stringValue();
  const std::string option = pair[1].stringValue();
  // The fallback 51 is neither a single nor a multiple type, so a tap on a question without a type
  // selects nothing.
  int type = question.contains("questionType") ? question["questionType"].intValue() : 51;
  const bool inSet = type == 50;
  if (inSet) {
    // In a set the tapped part's own type sets the rule. The lower bound is tested before the
    // cast, as a negative number would turn into a huge unsigned one. Out of range, the type stays
    // 50 and nothing is selected.
    const plat::Value& parts = std::as_const(questionDisplayData_)["option"];
    const std::int64_t k = pair[0].integerValue();
    if (k >= 1 && static_cast<std::uint64_t>(k) <= parts.size()) {
      const plat::Value& part = parts[static_cast<std::size_t>(k - 1)];
      if (part.contains("questionType")) type = part["questionType"].intValue();
    }
  }

  // Changes are made on a copy and written back at the end or in the removal branch.
  plat::Value chosen = std::as_const(curAlreadySelectDictionary_)[number];
  if (!chosen.isArray()) chosen = plat::Value::array();
  // Where this holds, a second tap on a single choice takes it back. For a plain question in an
  // exam mode it doesn't, so tapping the chosen option again keeps it.
  const bool toggling = inSet || !isExamMode(getDisplayMode());
  std::array<bool, 2> result{false, false};
  if ((isSingleType(type) && toggling) || isMultipleType(type)) {
    if (holds(chosen, option)) {
      std::erase_if(chosen.mutableArray(),
                    [&](const plat::Value& item) { return item.stringValue() == option; });
      // The key goes when the last option is taken back, so a cleared sub-question looks the same
      // as an untouched one.
      curAlreadySelectDictionary_.erase(number);
      if (!chosen.empty()) curAlreadySelectDictionary_[number] = std::move(chosen);
      return result;
    }
    if (isSingleType(type)) {
      chosen = plat::Value::array({option});
      // Inside a set a choice doesn't finish the question, since other parts may still be open.
      // The pair ["2", "3"] stores "3" under "2" and returns selected, not finished.
      result = {true, !inSet};
    } else {
      chosen.push_back(option);
      result = {true, false};
    }
  } else if (isSingleType(type)) {
    // A plain question in an exam mode: another tap replaces the choice.
    chosen = plat::Value::array({option});
    result = {true, true};
  }
  curAlreadySelectDictionary_[number] = std::move(chosen);
  // Not reached when an option is taken back, so this still names the last option chosen.
  userAnswer_ = option;
  return result;
}

bool JWQuestionModel::doCellClick(const plat::Value& pair) {
  if (!pair.isArray() || pair.size() != 2) return false;
  // Only type 10 is locked after its first choice; the other single types go on taking taps.
  if (questionData_["questionType"].intValue() == 10 && isFinishSingleAnswer_) return false;
  const auto state = setCurrentAnswerSelectArray(pair, !isExamMode(getDisplayMode()));
  if (!state) return false;
  const auto [selected, finished] = *state;
  if (finished) {
    // The flag works once and is cleared before use. The selection is already recorded, so the
    // result can be computed, and isRight_ is set before the wait event reaches its observers.
    if (isArriveMaxAnswerCount_) {
      isArriveMaxAnswerCount_ = false;
      getUserAnswerResult();
      viewControllerShowWiatView();
    }
    // Set after that event, so its observers still see the question as unfinished.
    isFinishSingleAnswer_ = true;
  }
  return selected;
}

std::string JWQuestionModel::getUserAnswer() const {
  const auto& entries = curAlreadySelectDictionary_["1"].arrayItems();
  std::string answer;
  if (curQuestion_ && curQuestion_->questionType == 30) {
    for (const auto& entry : entries)
      answer += entry.stringValue() == "1" ? trueAnswerText_ : falseAnswerText_;
    return answer;
  }
  // Sorted as numbers because text order would put "10" before "2". Taps on 3 and then 1 give the
  // letter of option 1 first.
  std::vector<std::int64_t> numbers;
  for (const auto& entry : entries)
    numbers.push_back(entry.integerValue());
  std::sort(numbers.begin(), numbers.end());
  for (const auto number : numbers)
    answer += question_options::letterOf(number);
  return answer;
}

bool JWQuestionModel::getUserAnswerResult() {
  const CSubQuestion* first = curQuestion_ && !curQuestion_->subQquestions.empty()
                                  ? curQuestion_->subQquestions.front().get()
                                  : nullptr;
  // Compares the exact texts, so the order of letters in the stored answer matters here. Without a
  // question or a sub-question the result is false.
  isRight_ = first != nullptr && getUserAnswer() == first->answer;
  return isRight_;
}

// Works from the current selections and changes nothing; finishAnswer stores the outcome, and
// getSelectedUserAnswer can therefore call this at any time.
plat::Value JWQuestionModel::computeAnswerData(std::int64_t number) const {
  const plat::Value display = getQuestionDisplayData(number - 1);
  const plat::Value data = getQuestionData(number - 1);
  const plat::Value& tags = display["cellViewTag"];
  const int type = display["questionType"].intValue();
  const std::string right = data["rightAnswer"].stringValue();
  const std::string shown = display["rightAnswer"].stringValue();
  const plat::Value& selection = curAlreadySelectDictionary_[std::to_string(number)];
  const auto& sel = selection.arrayItems();

  plat::Value result = plat::Value::dictionary();
  plat::Value marks = plat::Value::array();
  bool verdict = false;
  std::string answer;
  std::string shownAnswer;  // the answer as the answer line names it

  if (type == 10) {
    if (!sel.empty()) {
      answer = question_options::letterOf(sel.front().integerValue());
      verdict = answer == right;
    }
    // The right option is marked even when nothing was chosen.
    if (!right.empty())
      question_options::appendTagsOfLetters(tags, plat::text::substring(right, 0, 1), marks);
    shownAnswer = answer;
  } else if (isMultipleType(type)) {
    // Joined in option order, not in the order chosen.
    const std::size_t optionCount = std::max(display["option"].size(), data["option"].size());
    for (std::size_t i = 1; i <= optionCount; ++i)
      if (holds(selection, std::to_string(i)))
        answer += question_options::letterOf(static_cast<std::int64_t>(i));
    verdict = question_options::sameLetters(answer, right);
    question_options::appendTagsOfLetters(tags, right, marks);
    shownAnswer = answer;
  } else if (type == 20 || type == 25) {
    // The answer is the option number itself, and the mark goes on the chosen option, not on a
    // right one. The answer line shows just the right answer, with no verdict text after it.
    if (!sel.empty()) answer = sel.front().stringValue();
    verdict = answer == "1";
    if (const std::int64_t option = plat::Value(answer).integerValue(); option >= 1)
      question_options::appendTagAt(tags, option - 1, marks);
    result["disPlayAnswer"] = "<br />" + shown;
  } else if (type == 30) {
    if (!sel.empty()) {
      const bool saysTrue = sel.front().stringValue() == "1";
      answer = saysTrue ? trueAnswerText_ : falseAnswerText_;
      shownAnswer = localStringByKey(saysTrue ? "ls_correct" : "ls_wrong");
      verdict = answer == right;
    }
    // Any right answer other than the "true" text marks the second option.
    question_options::appendTagAt(tags, right == trueAnswerText_ ? 0 : 1, marks);
  }

  // With nothing chosen these keys stay out, and finishAnswer turns their absence into empty
  // texts.
  if (!answer.empty()) {
    result["currentAnswer"] = answer;
    result["computeDataUpload"] = answer;
    if (type == 10 || type == 30 || isMultipleType(type)) {
      const std::string verdictText = verdict ? localStringByKey("ls_correct_answer")
                                              : plat::formatText(localStringByKey("ls_wrong_answer_a"),
                                                                 {question_html::escapeText(shownAnswer)});
      result["disPlayAnswer"] =
          shown + "&nbsp&nbsp&nbsp&nbsp" + getHtmlAnswer(verdict ? kRightColor : kWrongColor, verdictText);
    }
  }
  result["trueOrFlase"] = verdict;
  result["computeDataSelect"] = std::move(marks);
  return result;
}

void JWQuestionModel::finishAnswer() {
  plat::Value uploads = plat::Value::array();
  plat::Value marks = plat::Value::array();
  plat::Value verdicts = plat::Value::array();
  // Each sub-question adds one upload and one verdict, answered or not, so both lists line up with
  // the sub-question numbers. The marks are a flat list of tags.
  for (std::int64_t i = 0; i < subQuestionSum_; ++i) {
    const plat::Value judged = computeAnswerData(i + 1);
    if (plat::Value* display = mutableDisplayOf(i)) {
      (*display)["trueOrFlase"] = judged["trueOrFlase"];
      // When judging gives no answer line, the one from the display build stays.
      if (judged.contains("disPlayAnswer")) (*display)["disPlayAnswer"] = judged["disPlayAnswer"];
      (*display)["currentAnswer"] = judged["currentAnswer"].stringValue();
    }
    uploads.push_back(judged["computeDataUpload"].stringValue());
    for (const auto& tag : judged["computeDataSelect"].arrayItems())
      marks.push_back(tag);
    verdicts.push_back(judged["trueOrFlase"]);
  }
  if (!isExamMode(getDisplayMode())) {
    viewControllerUpdateAllExplainView(true);
    viewControllerUpdateRightAnswer(marks);
    viewControllerUpdateTrueOrFlaseImage(verdicts);
  }
  uploadAnswer(uploads);
  // Runs after the upload event, so observers of "updateAnswer" still find the previous overall
  // result in the display data.
  updateCurQuestionResult();
}

void JWQuestionModel::updateCurQuestionResult() {
  bool allRight = true;
  for (std::int64_t i = 0; i < subQuestionSum_; ++i) {
    const plat::Value display = getQuestionDisplayData(i);
    if (!display.contains("trueOrFlase")) return;  // not every sub-question is judged yet
    allRight = allRight && display["trueOrFlase"].boolValue();
  }
  // One wrong part makes the whole wrong: verdicts yes, no, yes give 2.
  questionDisplayData_["answerResult"] = allRight ? 1 : 2;
}

plat::Value JWQuestionModel::getSelectedUserAnswer() const {
  plat::Value list = plat::Value::array();
  const int type = questionData_["questionType"].intValue();
  if (!isMultipleType(type) && type != 50) return list;
  for (std::int64_t i = 0; i < subQuestionSum_; ++i) {
    // The list is flat, with two entries per sub-question: a set of three gives six, answer and
    // result in turn.
    list.push_back(computeAnswerData(i + 1)["currentAnswer"].stringValue());
    list.push_back(getQuestionDisplayData(i)["answerResult"].integerValue());
  }
  return list;
}
