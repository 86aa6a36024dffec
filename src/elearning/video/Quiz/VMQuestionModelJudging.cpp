// Recording the learner's option clicks, judging them and handing the answer on for saving.
#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "elearning/shell/ui/ElearningResources.h"
#include "elearning/video/Quiz/VMQuestionModel.h"
#include "elearning/video/Quiz/VMQuizValues.h"
#include "platform/base/Text.h"
#include "platform/base/TextFormat.h"

namespace {

// Compares whole texts, so "1" is not found in a list holding just "10".
bool holds(const plat::Value& list, const std::string& entry) {
  const auto& items = list.arrayItems();
  return std::any_of(items.begin(), items.end(),
                     [&](const plat::Value& item) { return item.stringValue() == entry; });
}

void removeEntry(plat::Value& list, const std::string& entry) {
  auto& items = list.mutableArray();
  std::erase_if(items, [&](const plat::Value& item) { return item.stringValue() == entry; });
}

}  // namespace

// Takes the sub-question's list out of the selections, changes it and writes it back. On a
// multiple-answer question the clicks 1, 3, 1 leave ["3"]; on a single-answer one a click on 2
// after 1 leaves ["2"], and a second click on 2 removes the entry.
std::optional<VMQuestionModel::SelectState> VMQuestionModel::setCurrentAnswerSelectArray(
    const plat::Value& pair, bool isJudgeAnswerResult) {
  if (!pair.isArray() || pair.size() != 2) return std::nullopt;
  const plat::Value& question = questionData_;
  // A question answered before is not judged again until it is loaded again.
  if (isJudgeAnswerResult && question["answerResult"].intValue() != 0) return std::nullopt;

  const std::string subNumber = pair[0].stringValue();
  const std::string option = pair[1].stringValue();
  int type = question.contains("questionType") ? question["questionType"].intValue() : 51;
  const bool compound = type == 50;
  // The type of the clicked sub-question decides how the click works, so it replaces the compound
  // type. The pair counts sub-questions from 1 and the parts from 0; a number out of range leaves
  // the type at 50.
  if (compound) {
    const plat::Value& parts = std::as_const(questionDisplayData_)["option"];
    const std::int64_t number = pair[0].integerValue();
    if (number >= 1 && static_cast<std::uint64_t>(number) <= parts.size()) {
      const plat::Value& part = parts[static_cast<std::size_t>(number - 1)];
      if (part.contains("questionType")) type = part["questionType"].intValue();
    }
  }

  plat::Value& selections = curAlreadySelectDictionary_;
  plat::Value chosen = std::as_const(selections)[subNumber];
  if (!chosen.isArray()) chosen = plat::Value::array();
  SelectState state;
  bool removed = false;
  if (vm_quiz::isSingleAnswer(type) || vm_quiz::isMultipleAnswer(type)) {
    if (holds(chosen, option)) {
      removeEntry(chosen, option);
      removed = true;
    } else if (vm_quiz::isSingleAnswer(type)) {
      chosen = plat::Value::array({option});
      // In a compound question one choice does not complete the whole, as other sub-questions may
      // still be open.
      state = {true, !compound};
    } else {
      chosen.push_back(option);
      state = {true, false};
    }
  }
  // A click on an option of a type outside both families keeps the selection as it was; it still
  // counts as a selection, so that such a question can be finished (and judged wrong).
  if (removed && chosen.empty()) {
    // The entry has to go, not just become empty, because finishAnswer takes the mere presence of
    // a key as a selection.
    selections.erase(subNumber);
  } else {
    selections[subNumber] = std::move(chosen);
  }
  // Returned before `userAnswer_` is set, so unchoosing leaves the option recorded there last.
  if (removed) return state;
  userAnswer_ = option;
  return state;
}

// Clicks that do not complete the question, such as multiple-answer, compound and unchoosing ones,
// are just recorded here, and finishAnswer has to be called separately for them. The test inside
// setCurrentAnswerSelectArray looks at the result the question was loaded with, which finishing
// does not change; that is why a finished type 10 needs its own flag.
bool VMQuestionModel::doCellClick(const plat::Value& pair) {
  if (!pair.isArray() || pair.size() != 2) return false;
  // A single choice finished by a click takes no further clicks until the next question.
  if (std::as_const(questionData_)["questionType"].intValue() == 10 && isFinishSingleAnswer_) return false;
  const auto state = setCurrentAnswerSelectArray(pair, true);
  if (!state) return false;
  if (!state->complete) return state->selected;
  // The flag is set from outside and cleared here, so it serves one final attempt. Judging comes
  // before finishAnswer so that observers of its events already find `isRight` up to date.
  if (isArriveMaxAnswerCount_) {
    // The last attempt: the choice is final whatever it is.
    isArriveMaxAnswerCount_ = false;
    getUserAnswerResult();
    viewControllerShowWiatView();
    finishAnswer();
    isFinishSingleAnswer_ = true;
    return state->selected;
  }
  // The option is reported as not chosen although the selection keeps it; a click on another
  // option then replaces it.
  if (!getUserAnswerResult()) return false;
  finishAnswer();
  isFinishSingleAnswer_ = true;
  return true;
}

// Reads the selections of sub-question "1" alone, so for a compound question this is not the full
// answer. In type 30 option 1 stands for "对" and any other for "错".
std::string VMQuestionModel::getUserAnswer() const {
  const auto& entries = curAlreadySelectDictionary_["1"].arrayItems();
  std::string answer;
  if (curQuestion_ && curQuestion_->questionType == 30) {
    for (const auto& entry : entries)
      answer += entry.integerValue() == 1 ? "对" : "错";
    return answer;
  }
  std::vector<std::int64_t> numbers;
  for (const auto& entry : entries)
    numbers.push_back(entry.integerValue());
  // Sorted as numbers, so clicks on C and then A give "AC", and option 10 comes after 2, which
  // sorting the texts would reverse.
  std::sort(numbers.begin(), numbers.end());
  for (const auto number : numbers)
    answer += vm_quiz::letterOf(number);
  return answer;
}

// Compares the exact text, so the order of letters counts: a stored "CA" does not equal "AC". A
// missing question or a missing first sub-question counts as wrong.
bool VMQuestionModel::getUserAnswerResult() {
  const CSubQuestion* first = curQuestion_ && !curQuestion_->subQquestions.empty()
                                  ? curQuestion_->subQquestions.front().get()
                                  : nullptr;
  isRight_ = first != nullptr && getUserAnswer() == first->answer;
  return isRight_;
}

// Changes nothing in the model; finishAnswer writes the outcome back. `number` is used as it is
// for the selections and less one for the data. A type that no branch below handles yields a wrong
// verdict, no answer and no marks.
plat::Value VMQuestionModel::computeAnswerData(std::int64_t number) const {
  const plat::Value display = getQuestionDisplayData(number - 1);
  const plat::Value data = getQuestionData(number - 1);
  const plat::Value& tags = display["cellViewTag"];
  const int type = display["questionType"].intValue();
  const std::string right = data["rightAnswer"].stringValue();
  const std::string shown = display["rightAnswer"].stringValue();
  const plat::Value& chosenList = curAlreadySelectDictionary_[std::to_string(number)];
  const auto& chosen = chosenList.arrayItems();

  plat::Value result = plat::Value::dictionary();
  plat::Value marks = plat::Value::array();
  bool verdict = false;
  std::string answer;
  bool answerLine = false;  // whether "disPlayAnswer" carries the verdict line

  // With "B" as the right answer, the selection ["2"] becomes "B" and is judged right. The right
  // option is marked even without a selection, and just the first letter of the stored answer is
  // used for it.
  if (type == 10) {
    if (!chosen.empty()) {
      answer = vm_quiz::letterOf(chosen.front().integerValue());
      verdict = right == answer;
      answerLine = !answer.empty();
    }
    if (!right.empty()) vm_quiz::appendTagsOfLetters(tags, plat::text::substring(right, 0, 1), marks);
  } else if (vm_quiz::isMultipleAnswer(type)) {
    // The answer follows the option order, not the click order.
    const std::size_t optionCount = display["option"].size();
    // Walking the options gives a fixed order: the selection ["3", "1"] becomes "AC". The options
    // come from the display data, so that must have been built.
    for (std::size_t i = 0; i < optionCount; ++i)
      if (holds(chosenList, std::to_string(i + 1)))
        answer += vm_quiz::letterOf(static_cast<std::int64_t>(i) + 1);
    verdict = question_options::sameLetters(answer, right);
    answerLine = !answer.empty();
    vm_quiz::appendTagsOfLetters(tags, right, marks);
  } else if (vm_quiz::isSelfAssessed(type)) {
    // The answer stays an option number, and "1", the first label, counts as right. The right
    // answer is shown without a verdict line, and the option marked is the learner's own: "2"
    // marks position 1.
    if (!chosen.empty()) answer = chosen.front().stringValue();
    verdict = answer == "1";
    result["disPlayAnswer"] = "<br />" + shown;
    if (const std::int64_t option = plat::Value(answer).integerValue(); option >= 1)
      vm_quiz::appendTagAt(tags, option - 1, marks);
  } else if (type == 30) {
    if (!chosen.empty()) {
      answer = chosen.front().stringValue() == "1" ? "对" : "错";
      verdict = right == answer;
      answerLine = true;
    }
    // Outside the selection test, so the right option is marked even when nothing was chosen.
    vm_quiz::appendTagAt(tags, right == "对" ? 0 : 1, marks);
  }

  // Without an answer the keys stay out, which is how finishAnswer knows that there is nothing to
  // store or upload.
  if (!answer.empty()) {
    result["currentAnswer"] = answer;
    result["computeDataUpload"] = answer;
  }
  if (answerLine) {
    const std::string line =
        verdict ? getHtmlAnswer("#fff", localStringByKey("ls_video_quiz_answered_right"))
                : getHtmlAnswer("#f15959", plat::formatText(
                                               localStringByKey("ls_video_quiz_answered_wrong_a"), {answer}));
    // `shown` already carries the heading and markup from setQuestionDisplayMode, so just the
    // verdict is added behind it.
    result["disPlayAnswer"] = shown + "&nbsp&nbsp&nbsp&nbsp" + line;
  }
  result["trueOrFlase"] = verdict;
  result["computeDataSelect"] = std::move(marks);
  return result;
}

// Judges and stores the outcome for the whole question before the first event goes out, because
// observers run inside the posts and may read the display data there. It relies on
// `subQuestionSum_`, so the display data must have been built for the current question.
void VMQuestionModel::finishAnswer() {
  // Only once every sub-question has a selection.
  for (std::int64_t number = 1; number <= subQuestionSum_; ++number)
    if (!curAlreadySelectDictionary_.contains(std::to_string(number))) return;

  plat::Value verdicts = plat::Value::array();
  plat::Value uploads = plat::Value::array();
  plat::Value marks = plat::Value::array();
  for (std::int64_t i = 0; i < subQuestionSum_; ++i) {
    const plat::Value judged = computeAnswerData(i + 1);
    if (plat::Value* display = mutableDisplayOf(i)) {
      // Keys the judging did not produce keep what they held before.
      for (const char* key : {"trueOrFlase", "disPlayAnswer", "currentAnswer"})
        if (judged.contains(key)) (*display)[key] = judged[key];
    }
    verdicts.push_back(judged["trueOrFlase"]);
    // A sub-question without an answer text adds no entry, so this list can be shorter than
    // `verdicts`.
    if (judged.contains("computeDataUpload")) uploads.push_back(judged["computeDataUpload"]);
    for (const auto& tag : judged["computeDataSelect"].arrayItems())
      marks.push_back(tag);
  }
  viewControllerUpdateAllExplainView(true);
  viewControllerUpdateRightAnswer(marks);
  viewControllerUpdateTrueOrFlaseImage(verdicts);
  viewControllerUpdateTime();
  uploadAnswer(uploads);
  // Comes last, so during the events above isYetAnswer still reports the state from before.
  updateCurQuestionResult();
}

// Depends on the "trueOrFlase" flags that finishAnswer has just written. One sub-question that is
// not right makes the whole 2; with no sub-questions the result is 1.
void VMQuestionModel::updateCurQuestionResult() {
  bool allRight = true;
  for (std::int64_t i = 0; i < subQuestionSum_; ++i)
    if (!getQuestionDisplayData(i)["trueOrFlase"].boolValue()) allRight = false;
  questionDisplayData_["answerResult"] = allRight ? 1 : 2;
}

// In a compound question the loaded results sit in the parts, so the top-level value read here
// appears when finishAnswer has judged it.
bool VMQuestionModel::isYetAnswer() const {
  const plat::Value& result = questionDisplayData_["answerResult"];
  return !result.isNull() && result.intValue() != 0;
}

// Meant for after finishAnswer: until then "currentAnswer" may hold the HTML line made by
// setQuestionDisplayMode instead of the plain answer. Two sub-questions, "A" right and "BD" wrong,
// give ["A", 1, "BD", 2].
plat::Value VMQuestionModel::getCurUserAnswerInfo() const {
  plat::Value list = plat::Value::array();
  for (std::int64_t i = 0; i < subQuestionSum_; ++i) {
    const plat::Value display = getQuestionDisplayData(i);
    list.push_back(display["currentAnswer"].stringValue());
    list.push_back(display["trueOrFlase"].boolValue() ? 1 : 2);
  }
  return list;
}

// Judging afresh makes the answers available before the question is finished. In a compound
// question the second value of a pair is the result loaded with the part, which finishAnswer
// leaves alone, so it is 0 for a part that was open when loaded.
plat::Value VMQuestionModel::getSelectedUserAnswer() const {
  plat::Value list = plat::Value::array();
  const int type = questionData_["questionType"].intValue();
  if (!vm_quiz::isMultipleAnswer(type) && type != 50) return list;
  for (std::int64_t i = 0; i < subQuestionSum_; ++i) {
    list.push_back(computeAnswerData(i + 1)["currentAnswer"].stringValue());
    list.push_back(getQuestionDisplayData(i)["answerResult"].integerValue());
  }
  return list;
}

void VMQuestionModel::setCAnswerInfo(const std::shared_ptr<CAnwers>& record,
                                     const plat::Value& curUserAnswers) const {
  if (!record) return;
  // Entry 2k is an answer and 2k + 1 its result; an odd entry at the end is ignored.
  const std::size_t pairs = curUserAnswers.size() / 2;
  const auto answerAt = [&](std::size_t k) { return curUserAnswers[2 * k].stringValue(); };
  const auto resultAt = [&](std::size_t k) { return curUserAnswers[2 * k + 1].intValue(); };
  auto& items = record->answersArray;
  if (!items.empty()) {
    // Written only over a record of the same shape.
    if (items.size() != pairs) return;
    // When the counts differ, the return above has left the whole record untouched, its time and
    // result included.
    for (std::size_t k = 0; k < pairs; ++k) {
      if (!items[k]) items[k] = std::make_shared<CAnwersObj>();
      items[k]->answer = answerAt(k);
      items[k]->objResult = resultAt(k);
    }
  } else {
    for (std::size_t k = 0; k < pairs; ++k) {
      auto item = std::make_shared<CAnwersObj>();
      item->answer = answerAt(k);
      item->objResult = resultAt(k);
      items.push_back(std::move(item));
    }
  }
  bool answered = false;
  bool anyWrong = false;
  for (std::size_t k = 0; k < pairs; ++k) {
    answered = answered || resultAt(k) != 0;
    anyWrong = anyWrong || resultAt(k) == 2;
  }
  // With 0 for each result nothing counts as answered: the items are written, but the record keeps
  // its time and overall result.
  if (!answered) return;
  record->costSec = answerQuestionSec_;
  // A single wrong part decides: ["A", 1, "C", 2] gives 2, ["A", 1, "C", 1] gives 1.
  record->result = anyWrong ? 2 : 1;
}
