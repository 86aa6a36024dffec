// The display data of the question shown, its tag lists and the refreshes of the pages.
#include <string>
#include <utility>

#include "elearning/shell/ui/ElearningResources.h"
#include "elearning/video/Quiz/VMQuestionModel.h"
#include "elearning/video/Quiz/VMQuizValues.h"
#include "platform/base/TextFormat.h"

namespace {

constexpr const char* kOptionColor = "#c3c3c3";
constexpr const char* kSubjectColor = "#ffffff";
constexpr const char* kAnswerColor = "#fff";
constexpr const char* kWrongColor = "#f15959";
constexpr const char* kExplainColor = "#b3b3b3";

}  // namespace

// Works from the question data alone and replaces the display data as a whole. Whatever was added
// to it since, such as "cellViewTag", the tag lists, verdicts and the final "answerResult", is
// gone afterwards, so the pages must write their tags again before options can be marked. A mode
// other than 1 or 2 builds the data without "disPlayAnswer" and "optionIsSelect".
void VMQuestionModel::setQuestionDisplayMode(std::int64_t mode) {
  if (mode == 0) return;
  const plat::Value& question = questionData_;
  plat::Value display = plat::Value::dictionary();
  for (const char* key : {"typeTitle", "questionTypeFontSize", "fontSize", "questionType"})
    if (question.contains(key)) display[key] = question[key];

  // One dictionary that owns options: the simple question's, or one sub-question's.
  const auto fill = [&](plat::Value& target, const plat::Value& data) {
    // This is the sub-question's own type in a compound question. For a simple question `target`
    // is the top-level display dictionary itself, so these keys land beside "typeTitle".
    const int type = data["questionType"].intValue();
    const std::int64_t answerResult = data["answerResult"].integerValue();
    if (data.contains("subject"))
      target["subject"] = getHtmlOptionAndSubject(kSubjectColor, data["subject"].stringValue());
    if (data.contains("answerResult")) target["answerResult"] = data["answerResult"];
    if (data.contains("questionType")) target["questionType"] = data["questionType"];

    plat::Value options = plat::Value::array();
    std::size_t position = 0;
    // Labels replace texts one for one and none is added: a self-assessed question without listed
    // options gets an empty list, and a third option keeps its own text.
    for (const auto& option : data["option"].arrayItems()) {
      // The self-assessment labels stand in for the first two options the server listed.
      const std::string text = vm_quiz::isSelfAssessed(type) && position < 2
                                   ? std::string(vm_quiz::kSelfAssessment[position])
                                   : option.stringValue();
      options.push_back(getHtmlOptionAndSubject(kOptionColor, text));
      ++position;
    }
    target["option"] = std::move(options);

    std::string right;
    if (data.contains("rightAnswer")) {
      const char* color = vm_quiz::isSelfAssessed(type) ? kOptionColor : kAnswerColor;
      // The closing non-breaking spaces keep a gap before whatever follows; HTML would collapse
      // the plain spaces joined on below to one.
      right = "<font color=#fff>" + localStringByKey("ls_video_quiz_right_answer") + "</font> " +
              getHtmlAnswer(color, data["rightAnswer"].stringValue()) + " &nbsp&nbsp&nbsp&nbsp";
      target["rightAnswer"] = right;
    }
    if (data.contains("explain")) {
      // The explanation's heading is #666, the nearest grey to #555 that reads at 3:1 on the quiz's
      // near-black page.
      const std::string explain = data["explain"].stringValue();
      // An empty explanation gets the notice alone, without the heading. The heading keeps its
      // grey because getHtmlExplain recolours "#000000" and nothing else.
      target["explain"] =
          getHtmlExplain(kExplainColor, explain.empty() ? localStringByKey("ls_no_answer_parsing")
                                                        : "<font size=4px color=#666>" +
                                                              localStringByKey("ls_video_quiz_explanation") +
                                                              "</font><br/><br/>" + explain);
    }
    // A self-assessment is never shown as an answer of its own.
    std::string current;
    if (!vm_quiz::isSelfAssessed(type)) {
      const std::string earlier = data["currentAnswer"].stringValue();
      if (!earlier.empty()) {
        // Result 1 gives the plain "right" wording. Any other result gives the red wording with
        // the earlier answer in it, so an earlier "B" with result 2 is named in the line.
        current = answerResult == 1
                      ? getHtmlAnswer(kAnswerColor, localStringByKey("ls_video_quiz_answered_right"))
                      : getHtmlAnswer(
                            kWrongColor,
                            plat::formatText(localStringByKey("ls_video_quiz_answered_wrong_a"), {earlier}));
        target["currentAnswer"] = current;
      }
    }
    // Review puts the right answer first and the learner's line second; an answered question in
    // answer mode has them the other way round. Both lock the options.
    if (mode == kReviewMode) {
      target["disPlayAnswer"] = right + "    " + current;
      target["optionIsSelect"] = false;
    } else if (mode == kAnswerMode) {
      if (answerResult != 0) {
        target["disPlayAnswer"] = current + "    " + right;
        target["optionIsSelect"] = false;
      } else {
        // "disPlayAnswer" is left out for an open question, so getExplainData has nothing to
        // reveal for it; finishAnswer fills it in after judging.
        target["optionIsSelect"] = true;
      }
    }
  };

  // Counted afresh, so that building the display data again does not count the parts twice.
  subQuestionSum_ = 0;
  // For a compound question the last sub-question's result stands for the whole when the commit
  // button is decided: results 0, 1 hide it and 1, 0 show it.
  std::int64_t lastAnswerResult = 0;
  const bool compound = isCompound();
  if (compound) {
    if (question.contains("subject"))
      display["subject"] = getHtmlOptionAndSubject(kSubjectColor, question["subject"].stringValue());
    plat::Value parts = plat::Value::array();
    for (const auto& data : question["option"].arrayItems()) {
      plat::Value part = plat::Value::dictionary();
      fill(part, data);
      parts.push_back(std::move(part));
      lastAnswerResult = data["answerResult"].integerValue();
      // Keeps the count equal to the number of display parts. The per-sub-question loops here and
      // in the judging run on this count, which is 0 between loading and this call.
      ++subQuestionSum_;
    }
    display["option"] = std::move(parts);
  } else {
    fill(display, question);
    lastAnswerResult = question["answerResult"].integerValue();
    ++subQuestionSum_;
  }

  const int type = question["questionType"].intValue();
  // The button serves questions that a click does not complete. A single-answer option of a simple
  // question is judged in doCellClick and needs none.
  display["commitBtnDisplay"] =
      mode == kAnswerMode && (compound || vm_quiz::isMultipleAnswer(type)) && lastAnswerResult == 0;
  display["disPlayMode"] = mode;
  questionDisplayData_ = std::move(display);
}

plat::Value VMQuestionModel::getComPletionOption(const plat::Value& /*unused*/) {
  return plat::Value::array(
      {std::string(vm_quiz::kSelfAssessment[0]), std::string(vm_quiz::kSelfAssessment[1])});
}

plat::Value VMQuestionModel::getShortAnswerOption(const plat::Value& unused) {
  return getComPletionOption(unused);
}

// An entry is added even when it stays empty, so that entry i belongs to sub-question i. An
// explanation without an answer line is dropped, which keeps the answer line at position 0.
plat::Value VMQuestionModel::getExplainData() const {
  plat::Value list = plat::Value::array();
  for (std::int64_t i = 0; i < subQuestionSum_; ++i) {
    const plat::Value display = getQuestionDisplayData(i);
    plat::Value entry = plat::Value::array();
    if (display.contains("disPlayAnswer")) {
      entry.push_back(display["disPlayAnswer"]);
      if (display.contains("explain")) entry.push_back(display["explain"]);
    }
    list.push_back(std::move(entry));
  }
  return list;
}

// The tags of the sub-questions run together in one flat list. When nothing is found, a list
// stored earlier stays until the display data is built again.
void VMQuestionModel::loadCurrentAnswerSelectView() {
  plat::Value marks = plat::Value::array();
  for (std::int64_t i = 0; i < subQuestionSum_; ++i) {
    const plat::Value data = getQuestionData(i);
    const std::string answer = data["currentAnswer"].stringValue();
    if (answer.empty()) continue;
    // Tags stand in option order, so an option's position finds its view: for the answer "AC"
    // these are positions 0 and 2.
    const plat::Value tags = getQuestionDisplayData(i)["cellViewTag"];
    const int type = data["questionType"].intValue();
    if (vm_quiz::isSelfAssessed(type)) {
      // A self-assessment is recorded as its option number, "1" for the first label; anything else
      // marks the second.
      vm_quiz::appendTagAt(tags, answer == "1" ? 0 : 1, marks);
    } else if (type == 30) {
      vm_quiz::appendTagAt(tags, answer == "对" ? 0 : 1, marks);
    } else {
      vm_quiz::appendTagsOfLetters(tags, answer, marks);
    }
  }
  if (!marks.empty()) questionDisplayData_["currentAnserOfTag"] = std::move(marks);
}

// Self-assessed questions are passed over, since their right answer is a text and not one of the
// two labels.
void VMQuestionModel::loadRightAnswerSelectView() {
  plat::Value marks = plat::Value::array();
  for (std::int64_t i = 0; i < subQuestionSum_; ++i) {
    const plat::Value data = getQuestionData(i);
    if (vm_quiz::isSelfAssessed(data["questionType"].intValue())) continue;
    vm_quiz::appendTagsOfLetters(getQuestionDisplayData(i)["cellViewTag"], data["rightAnswer"].stringValue(),
                                 marks);
  }
  if (!marks.empty()) questionDisplayData_["rightAnserOfTag"] = std::move(marks);
}

// Any result but 2 counts as right, 0 included, so the callers first make sure that there is an
// earlier answer. The flag goes through mutableDisplayOf because getQuestionDisplayData returns a
// separate value, and writing to that would not reach the stored data.
void VMQuestionModel::loadTrueOrFlaseImageData() {
  plat::Value flags = plat::Value::array();
  for (std::int64_t i = 0; i < subQuestionSum_; ++i) {
    plat::Value* display = mutableDisplayOf(i);
    if (!display) continue;
    const bool right = std::as_const(*display)["answerResult"].intValue() != 2;
    (*display)["trueOrFlase"] = right;
    flags.push_back(right);
  }
  if (!flags.empty()) questionDisplayData_["resultArray"] = std::move(flags);
}

// The order matters: observers of "allViewUpdate" run inside the post, so tags they write there
// are in place when the loaders below look them up. An open question stops after the current
// answer, which keeps its right options unmarked.
void VMQuestionModel::AllViewControllerViewRefresh() {
  const plat::Value& question = questionData_;
  const bool open = !question.contains("answerResult") || question["answerResult"].intValue() == 0;
  const plat::Value openFlag(open);
  post("allViewUpdate", &openFlag);
  // A reference to the member, not a snapshot, so the lists that the loaders store are visible
  // through it.
  const plat::Value& display = questionDisplayData_;
  loadCurrentAnswerSelectView();
  viewControllerUpdateCurrentAnswer(display["currentAnserOfTag"]);
  if (open) return;
  loadTrueOrFlaseImageData();
  viewControllerUpdateTrueOrFlaseImage(display["resultArray"]);
  loadRightAnswerSelectView();
  viewControllerUpdateRightAnswer(display["rightAnserOfTag"]);
}

// Unlike the refresh for answer mode, this marks the right options and opens the explanations even
// when the question was not answered.
void VMQuestionModel::AllLookEcplainViewControllerVoewRefresh() {
  const plat::Value& display = questionDisplayData_;
  loadCurrentAnswerSelectView();
  viewControllerUpdateCurrentAnswer(display["currentAnserOfTag"]);
  // Without an earlier answer the flags would report an unanswered question as right, so they are
  // neither built nor posted.
  if (!display["currentAnserOfTag"].empty()) {
    loadTrueOrFlaseImageData();
    viewControllerUpdateTrueOrFlaseImage(display["resultArray"]);
  }
  loadRightAnswerSelectView();
  viewControllerUpdateRightAnswer(display["rightAnserOfTag"]);
  viewControllerUpdateAllExplainView(true);
}
