// The display data of the question shown, its pages, the mark lists and the page refreshes.
#include <string>
#include <utility>

#include "elearning/questions/engine/JWQuestionModel.h"
#include "elearning/questions/engine/QuestionHtml.h"
#include "elearning/questions/records/OptionLetters.h"
#include "elearning/shell/ui/ElearningResources.h"
#include "platform/base/Text.h"
#include "platform/base/TextFormat.h"

namespace {

// The exam screen's mode: a written question is answered by its text there.
constexpr std::int64_t kWrittenAnswerMode = 5;

// Types 20 and 25 carry no letters to compare: the learner picks one of two verdicts on herself,
// so the mark lists below treat them apart from the lettered types.
bool isSelfAssessed(int type) {
  return type == 20 || type == 25;
}
// Several options may be chosen, so no single tap can end the question; setQuestionDisplayMode
// gives these types a commit button instead.
bool isMultipleType(int type) {
  return type == 15 || type == 18;
}

// Server HTML, cleaned, with its black text in the page's colour.
std::string coloured(std::string_view text, std::string_view color) {
  std::string out = question_html::sanitize(text);
  // The match is on the literal text, so black written in another way, such as "#000" or "black",
  // keeps its own colour.
  plat::text::replaceAll(out, "#000000", color);
  return out;
}

// Leaves the html element open; each caller adds its content and the closing tag.
std::string pageHead(const std::string& rule) {
  return "<html> \n<head> \n<style type=\"text/css\"> \n" + rule + "\n</style> \n</head> \n";
}

}  // namespace

// The size is written into the page when it is built. Calling setFontSize later leaves stored
// pages as they are until the display mode is set again.
std::string JWQuestionModel::getHtmlOptionAndSubject(std::string_view color, std::string_view text) const {
  const std::string rule =
      "body,p,span {font-family: \"Helvetica\"; font-size: " + std::to_string(fontSize_) +
      "; color: " + std::string(color) +
      ";margin:0;padding:0;line-height:26px;} \nimg {display:inline-block;max-width:200%} "
      "\np {background-color:rgba(255,255,255,0)!important;}";
  return pageHead(rule) + coloured(text, color) + " \n</html>";
}

std::string JWQuestionModel::getHtmlExplain(std::string_view color, std::string_view text) const {
  const std::string rule =
      "body,p,span {font-family: \"Helvetica\"; font-size: " + std::to_string(fontSize_) +
      "; color: " + std::string(color) +
      ";margin:0;padding:0;line-height:26px;} \nimg {display:inline-block;max-width:200%} "
      "\np {background-color:rgba(255,255,255,0)!important;}";
  return pageHead(rule) + "<body>" + coloured(text, color) + "</body> \n</html>";
}

// Returns a fragment, not a page, so it can be joined with other pieces into one answer line. The
// division is on integers: the default size 15 gives "size=3px".
std::string JWQuestionModel::getHtmlAnswer(std::string_view color, std::string_view text) const {
  return "<font size=" + std::to_string(fontSize_ / 4) + "px color=" + std::string(color) + ">" +
         coloured(text, color) + "</font>";
}

std::string JWQuestionModel::getHtmlAnswer(std::string_view color, std::optional<std::string_view> backGround,
                                           std::string_view text) const {
  std::string rule =
      "body,p,span {font-family: \"Helvetica\"; font-size: 18.000000; color: " + std::string(color) +
      ";margin:0;padding:0;";
  // With no background the property is left out of the rule; the rule's closing brace is added
  // after it either way.
  if (backGround) rule += "background:" + std::string(*backGround) + ";";
  rule += "}";
  return pageHead(rule) + "<body>" + coloured(text, color) + "</body> \n</html>";
}

plat::Value JWQuestionModel::getComPletionOption(std::int64_t /*unused*/) {
  // The order carries meaning: the first text is option 1, the choice that judging counts as right
  // and that a stored answer of "1" points to.
  return plat::Value::array({localStringByKey("ls_i_know_answer"), localStringByKey("ls_i_not_know_answer")});
}

plat::Value JWQuestionModel::getShortAnswerOption(std::int64_t unused) {
  return getComPletionOption(unused);
}

// Builds a fresh dictionary and swaps it in at the end. Whatever was written into the old one
// since, such as "cellViewTag", the mark lists and the verdicts, is dropped, so the page has to
// hand its tags over again before a refresh.
void JWQuestionModel::setQuestionDisplayMode(std::int64_t mode) {
  if (mode == 0) return;
  const plat::Value& question = questionData_;
  plat::Value display = plat::Value::dictionary();
  for (const char* key : {"typeTitle", "questionTypeFontSize", "fontSize"})
    if (question.contains(key)) display[key] = question[key];
  display["subject"] = getHtmlOptionAndSubject(kSubjectColor, question["subject"].stringValue());
  if (question.contains("questionType")) display["questionType"] = question["questionType"];

  // The first group shows the answer line at once, the second only for a question that came with a
  // result. In mode 1, a result of 0 leaves the options open to taps, while 1 or 2 reveals the
  // answer.
  const bool revealing = mode == 2 || mode == 6 || mode == 7 || mode == 10;
  const bool revealingOnceAnswered = mode == 1 || mode == 3 || mode == 8;
  // The keys of one dictionary that owns options: the plain question's or a sub-question's.
  const auto fill = [&](plat::Value& target, const plat::Value& data, bool selfAssessmentOptions) {
    const int type = data["questionType"].intValue();
    const std::int64_t answered = data["answerResult"].integerValue();
    target["answerResult"] = answered;
    if (data.contains("questionType")) target["questionType"] = data["questionType"];

    plat::Value options = plat::Value::array();
    const plat::Value selfAssessment = getComPletionOption();
    std::size_t position = 0;
    // The records keep no options for a written or blank-filling question. Outside the exam
    // screen, where the written text is the answer, the learner marks such a question herself,
    // so it offers the two self-assessment answers instead of nothing to choose.
    const bool noOptions = data["option"].arrayItems().empty();
    const plat::Value& given =
        noOptions && isSelfAssessed(type) && mode != kWrittenAnswerMode ? selfAssessment : data["option"];
    // Only parts of a set pass selfAssessmentOptions. There a type 20 or 25 part with three
    // options of its own shows the two self-assessment texts and then its third option; a plain
    // question keeps its own texts.
    for (const auto& option : given.arrayItems()) {
      const std::string text = selfAssessmentOptions && isSelfAssessed(type) && position < 2
                                   ? selfAssessment[position].stringValue()
                                   : option.stringValue();
      // The order of the records is kept because option numbers and "cellViewTag" both go by
      // position: option 3 is entry 2 here.
      options.push_back(getHtmlOptionAndSubject(kOptionColor, text));
      ++position;
    }
    target["option"] = std::move(options);

    // Stays empty when there is no right answer, so the answer line below then starts with its
    // spacing.
    std::string rightLine;
    if (const std::string right = data["rightAnswer"].stringValue(); !right.empty()) {
      rightLine = getHtmlAnswer(kSubjectColor,
                                plat::formatText(localStringByKey("ls_corrct_answer_exam_nbnb"), {right}));
      target["rightAnswer"] = rightLine;
    }
    // A missing explanation gives no page, while one that is present but empty gives a page saying
    // there is none.
    if (data.contains("explain")) {
      const std::string explain = data["explain"].stringValue();
      target["explain"] =
          getHtmlExplain(kSubjectColor, explain.empty() ? localStringByKey("ls_no_answer_parsing")
                                                        : localStringByKey("ls_answer_parsing") + explain);
    }
    // Kept as plain text for later comparison and upload; only the copy placed in the answer line
    // is escaped.
    const std::string current = data["currentAnswer"].stringValue();
    if (data.contains("currentAnswer")) target["currentAnswer"] = current;

    if (revealing || (revealingOnceAnswered && answered != 0)) {
      // The learner's answer is their own text (a written answer in an exam): shown, never markup.
      target["disPlayAnswer"] = rightLine + "    " + question_html::escapeText(current);
      target["optionIsSelect"] = false;
    } else {
      target["optionIsSelect"] = true;
      // Taken out again after being built, so the page data of modes 4 and 5 holds no explanation
      // while the question is open. Mode 9 keeps it.
      if (mode == 4 || mode == 5) target.erase("explain");
    }
  };

  // Counted afresh on every build, so building again for the same question counts no part twice.
  subQuestionSum_ = 0;
  // For a set this ends up as the result of the last sub-question, which then stands for the whole
  // set when the commit button is decided.
  std::int64_t lastAnswerResult = 0;
  const int type = question["questionType"].intValue();
  const bool set = type == 50;
  if (set) {
    plat::Value parts = plat::Value::array();
    for (const auto& data : question["option"].arrayItems()) {
      plat::Value part = plat::Value::dictionary();
      part["subject"] = getHtmlOptionAndSubject(kSubjectColor, data["subject"].stringValue());
      fill(part, data, true);
      parts.push_back(std::move(part));
      lastAnswerResult = data["answerResult"].integerValue();
      // The mark, judging and explanation loops all run up to this count, so they do nothing until
      // a mode has been set.
      ++subQuestionSum_;
    }
    display["option"] = std::move(parts);
  } else {
    fill(display, question, false);
    lastAnswerResult = question["answerResult"].integerValue();
    ++subQuestionSum_;
    // Mode 5 reveals nothing in fill, so a written answer gets its line here: escaped for showing
    // and unchanged under "currentAnswer".
    if (mode == 5 && type == 25 && question.contains("currentAnswer")) {
      const std::string written = question["currentAnswer"].stringValue();
      display["disPlayAnswer"] = question_html::escapeText(written);
      display["currentAnswer"] = written;
    }
  }

  // A commit button makes sense only where taps alone don't finish the question. Modes 2 and 7
  // just show it, so they get none; exam modes offer it even when an answer exists; the others
  // drop it once there is a result. Type 15 with result 1 has the button in mode 4 but not in mode
  // 1.
  const bool multi = set || isMultipleType(type);
  bool commit = false;
  if (mode == 2 || mode == 7) {
    commit = false;
  } else if (isExamMode(mode)) {
    commit = multi;
  } else {
    commit = multi && lastAnswerResult == 0;
  }
  display["commitBtnDisplay"] = commit;
  display["disPlayMode"] = mode;
  questionDisplayData_ = std::move(display);
}

plat::Value JWQuestionModel::getExplainData() const {
  plat::Value list = plat::Value::array();
  for (std::int64_t i = 0; i < subQuestionSum_; ++i) {
    const plat::Value display = getQuestionDisplayData(i);
    // An entry is added even when it stays empty, so entry i still belongs to sub-question i. An
    // explanation without an answer line is left out.
    plat::Value entry = plat::Value::array();
    if (display.contains("disPlayAnswer")) {
      entry.push_back(display["disPlayAnswer"]);
      if (display.contains("explain")) entry.push_back(display["explain"]);
    }
    list.push_back(std::move(entry));
  }
  return list;
}

// --- Marks ---

void JWQuestionModel::loadCurrentAnswerTags(bool withSelfAssessed) {
  // The tags of all sub-questions go into one flat list, which is enough for the page because it
  // finds option views by tag.
  plat::Value marks = plat::Value::array();
  for (std::int64_t i = 0; i < subQuestionSum_; ++i) {
    const plat::Value data = getQuestionData(i);
    const std::string answer = data["currentAnswer"].stringValue();
    if (answer.empty()) continue;
    const plat::Value tags = getQuestionDisplayData(i)["cellViewTag"];
    const int type = data["questionType"].intValue();
    if (type == 30) {
      // Answers are stored as the comparison texts; a localised "ls_correct" is read as well.
      const bool saysTrue = answer == trueAnswerText_ || answer == localStringByKey("ls_correct");
      // Any stored text that is not one of the two "true" texts marks the second option.
      question_options::appendTagAt(tags, saysTrue ? 0 : 1, marks);
    } else if (isSelfAssessed(type)) {
      // Only "1" is marked; a stored "2" adds no tag.
      if (withSelfAssessed && answer == "1") question_options::appendTagAt(tags, 0, marks);
    } else {
      question_options::appendTagsOfLetters(tags, answer, marks);
    }
  }
  // The key is written only when there is something to mark. For an unanswered question it stays
  // absent after a fresh build, and the update call then posts no event.
  if (!marks.empty()) questionDisplayData_["currentAnserOfTag"] = std::move(marks);
}

void JWQuestionModel::loadCurrentAnswerSelectView() {
  loadCurrentAnswerTags(true);
}

void JWQuestionModel::loadCurrentAnswerSelectView_exam() {
  loadCurrentAnswerTags(false);
}

void JWQuestionModel::loadRightAnswerSelectView() {
  plat::Value marks = plat::Value::array();
  for (std::int64_t i = 0; i < subQuestionSum_; ++i) {
    const plat::Value data = getQuestionData(i);
    // These types have no right option to point at; their right answer appears in the answer line
    // instead.
    if (isSelfAssessed(data["questionType"].intValue())) continue;
    question_options::appendTagsOfLetters(getQuestionDisplayData(i)["cellViewTag"],
                                          data["rightAnswer"].stringValue(), marks);
  }
  if (!marks.empty()) questionDisplayData_["rightAnserOfTag"] = std::move(marks);
}

void JWQuestionModel::loadTrueOrFlaseImageData() {
  plat::Value flags = plat::Value::array();
  for (std::int64_t i = 0; i < subQuestionSum_; ++i) {
    plat::Value* display = mutableDisplayOf(i);
    if (!display) continue;
    // Only result 2 counts as wrong, so an unanswered part passes as not wrong: results 1, 0, 2
    // give yes, yes, no. Callers that must not show a verdict on an unanswered question check for
    // that first.
    const bool notWrong = std::as_const(*display)["answerResult"].integerValue() != 2;
    (*display)["trueOrFlase"] = notWrong;
    flags.push_back(notWrong);
  }
  if (!flags.empty()) questionDisplayData_["resultArray"] = std::move(flags);
}

// --- Refreshes ---

void JWQuestionModel::AllViewControllerViewRefresh() {
  // Decides both the flag of the redraw event, which is true while the question is open, and
  // whether anything beyond the learner's own marks is sent.
  const bool answered = questionData_["answerResult"].integerValue() != 0;
  const plat::Value open(!answered);
  post("allViewUpdate", &open);
  // This is a reference to the member, so the lists that the load calls below write are visible
  // through it afterwards.
  const plat::Value& display = questionDisplayData_;
  loadCurrentAnswerSelectView();
  viewControllerUpdateCurrentAnswer(display["currentAnserOfTag"]);
  // An open question stops here; going on would give away the right options.
  if (!answered) return;
  loadTrueOrFlaseImageData();
  viewControllerUpdateTrueOrFlaseImage(display["resultArray"]);
  loadRightAnswerSelectView();
  viewControllerUpdateRightAnswer(display["rightAnserOfTag"]);
}

void JWQuestionModel::EXAMAllViewControllerViewRefresh() {
  // The flag is true whatever result was loaded, and neither verdicts nor right options follow, so
  // an earlier answer is shown without being judged.
  const plat::Value open(true);
  post("allViewUpdate", &open);
  loadCurrentAnswerSelectView();
  viewControllerUpdateCurrentAnswer(std::as_const(questionDisplayData_)["currentAnserOfTag"]);
}

void JWQuestionModel::CompetitionAllViewControllerViewRefresh() {
  EXAMAllViewControllerViewRefresh();
}

void JWQuestionModel::EXAMAllViewControllerViewRefresh_exam() {
  // Only the redraw is posted; no marks are built, not even for a recorded answer.
  const plat::Value open(true);
  post("allViewUpdate", &open);
}

void JWQuestionModel::AllLookEcplainViewControllerVoewRefresh() {
  const plat::Value& display = questionDisplayData_;
  loadCurrentAnswerSelectView();
  viewControllerUpdateCurrentAnswer(display["currentAnserOfTag"]);
  // Without this check an unanswered question would be flagged as right, because result 0 counts
  // as not wrong.
  if (!display["currentAnserOfTag"].empty()) {
    loadTrueOrFlaseImageData();
    viewControllerUpdateTrueOrFlaseImage(display["resultArray"]);
  }
  // Unlike AllViewControllerViewRefresh, this goes on for an unanswered question too: the right
  // options and the explanations are what this view is for.
  loadRightAnswerSelectView();
  viewControllerUpdateRightAnswer(display["rightAnserOfTag"]);
  viewControllerUpdateAllExplainView(true);
}
