#pragma once
// The question engine: it holds the one question on screen of an exercise or an exam, turns it and
// the learner's earlier answer record into question data (plain values) and display data (small
// HTML pages and flags for the question page), records the options the learner taps, judges each
// sub-question and tells the answering screen what to redraw through "jwuizModelEvent".
//
// Showing a question always runs: loadQuestionData, setQuestionDisplayMode once, the page's
// hand-over (it writes "cellViewTag", the option views' tags in option order, into each display
// dictionary that owns options), one refresh operation. Taps then go to doCellClick and a commit
// to finishAnswer. Main thread only; every event is delivered synchronously, so its observers run
// inside the call that posts it.
//
// Question data ("questionData"), top level: "questionType", "typeTitle", "questionTypeFontSize"
// (15), "fontSize", "subject", "answerResult", "option". A plain question (any type but 50) also
// holds its one sub-question's "currentAnswer" (when not empty), "rightAnswer", "realrightAnswer"
// and "explain", and "option" lists its option texts; a set (50) lists one dictionary per
// sub-question under "option" with "questionType", "subject", "option", "answerResult",
// "currentAnswer", "rightAnswer", "realrightAnswer", "explain".
//
// Selections ("curAlreadySelectDictionary"): sub-question number ("1" first) -> the option numbers
// chosen, as decimal texts, in the order chosen. An option pair is the list [sub-question number,
// option number] of decimal texts, both from 1.
//
// Display modes: 4 while an exercise is answered, 2 when its explanations are shown, 5 in an exam.
// Modes 4, 5 and 9 are exam modes (taps are recorded, not judged); every other mode judges.

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "elearning/questions/records/CAnwers.h"
#include "elearning/questions/records/CQuestion.h"
#include "platform/base/Object.h"
#include "platform/base/Value.h"

class JWQuestionModel : public plat::Object {
 public:
  // Every event is this notification, without sender, on the default centre; its user information
  // holds "eventName" and up to two parameters, "eventParameter1" and "eventParameter2".
  static constexpr const char* kModelEventNotification = "jwuizModelEvent";
  static constexpr const char* kEventNameKey = "eventName";
  static constexpr const char* kEventParameterKey = "eventParameter";

  static constexpr const char* kSubjectColor = "#333";
  static constexpr const char* kOptionColor = "#555";
  static constexpr const char* kRightColor = "#59ab3c";
  static constexpr const char* kWrongColor = "#f15959";

  static std::shared_ptr<JWQuestionModel> shareInstance();

  JWQuestionModel() = default;
  std::string className() const override { return "JWQuestionModel"; }

  // --- Loading and display data ---

  // Makes `question` current with the learner's record (none: not answered); clears the
  // selections, the counters, `isFinishSingleAnswer` and the question data. A missing question
  // leaves empty question data.
  void loadQuestionData(std::shared_ptr<CQuestion> question, std::shared_ptr<CAnwers> userArray);
  // Builds and stores the display data for the mode and counts the sub-questions; 0 does nothing.
  void setQuestionDisplayMode(std::int64_t mode);

  const plat::Value& questionData() const { return questionData_; }
  const plat::Value& questionDisplayData() const { return questionDisplayData_; }
  void setQuestionDisplayData(plat::Value data) { questionDisplayData_ = std::move(data); }

  // For a set the index-th (from 0) sub-question dictionary, or an empty one when out of range;
  // for a plain question the whole dictionary whatever the index.
  plat::Value getQuestionData(std::int64_t index) const;
  plat::Value getQuestionDisplayData(std::int64_t index) const;

  std::int64_t getDisplayMode() const;
  static bool isExamMode(std::int64_t mode) { return mode == 4 || mode == 5 || mode == 9; }
  bool getAnswerAlreadyRecord() const;
  // Per sub-question, the list [its "disPlayAnswer", its "explain"], ending at the first missing.
  plat::Value getExplainData() const;

  // --- Pages ---
  // Server HTML is cleaned of active content first (scripts, frames, forms, event handlers,
  // foreign links); then every "#000000" in it takes the page's colour.

  // Stem and option page: the text directly after the head.
  std::string getHtmlOptionAndSubject(std::string_view color, std::string_view text) const;
  // Explanation page: the text inside a body element.
  std::string getHtmlExplain(std::string_view color, std::string_view text) const;
  // A font element of size `fontSize` / 4 px.
  std::string getHtmlAnswer(std::string_view color, std::string_view text) const;
  // A page at the fixed size 18, with the background when one is given.
  std::string getHtmlAnswer(std::string_view color, std::optional<std::string_view> backGround,
                            std::string_view text) const;

  // The self-assessment texts of blank filling and short answer ("ls_i_know_answer",
  // "ls_i_not_know_answer"); the argument is not used.
  static plat::Value getComPletionOption(std::int64_t unused = 0);
  static plat::Value getShortAnswerOption(std::int64_t unused = 0);

  // --- Marks and refreshes (after the page wrote "cellViewTag") ---

  void loadCurrentAnswerSelectView();       // "currentAnserOfTag": the loaded answer's options
  void loadCurrentAnswerSelectView_exam();  // the same without blank filling and short answer
  void loadRightAnswerSelectView();         // "rightAnserOfTag": the right options
  void loadTrueOrFlaseImageData();          // "trueOrFlase" per sub-question and "resultArray"

  void AllViewControllerViewRefresh();
  void EXAMAllViewControllerViewRefresh();
  void EXAMAllViewControllerViewRefresh_exam();
  void CompetitionAllViewControllerViewRefresh();
  void AllLookEcplainViewControllerVoewRefresh();

  // --- Selection and judging ---

  // Handles an option tap: whether the tapped option is now selected. A single choice is finished
  // by its first selection and takes no more taps until the screen clears `isFinishSingleAnswer`.
  bool doCellClick(const plat::Value& pair);
  // Records a selection: [selected, finished], or none when refused (a malformed pair, or judging
  // a question that was answered before it was loaded).
  std::optional<std::array<bool, 2>> setCurrentAnswerSelectArray(const plat::Value& pair,
                                                                 bool isJudgeAnswerResult);
  // Judges sub-question `number` (from 1): {"trueOrFlase", "currentAnswer", "computeDataUpload",
  // "disPlayAnswer", "computeDataSelect" (the right options' tags)}; the middle three only when
  // produced.
  plat::Value computeAnswerData(std::int64_t number) const;
  // Judges every sub-question into the display data, posts the marks (judging modes only) and
  // "updateAnswer", then sets the whole question's "answerResult".
  void finishAnswer();
  void updateCurQuestionResult();
  // Posts "updateAnswer" with the list and `answerQuestionSec`.
  void uploadAnswer(const plat::Value& answers);

  // --- Answer information ---

  // For each sub-question with an answer: its answer text and 1 (right) or 2 (wrong).
  plat::Value getCurUserAnswerInfo(const plat::Value& unused = {}) const;
  // Writes such a list into a record (of the same shape when it has items already).
  void setCAnswerInfo(const std::shared_ptr<CAnwers>& record, const plat::Value& curUserAnswers) const;
  // Sub-question 1's answer: option letters in option order, or true/false answer texts.
  std::string getUserAnswer() const;
  // Whether getUserAnswer equals the first sub-question's right answer; stored in `isRight`.
  bool getUserAnswerResult();
  // Types 15, 18 and 50: per sub-question its judged answer ("" for none) and display
  // "answerResult"; empty for other types.
  plat::Value getSelectedUserAnswer() const;
  bool isYetAnswer() const;

  // --- Events ---
  // Those taking a list post only when given one (an empty list is posted).

  void viewControllerUploadAnswer(const plat::Value& answers, std::int64_t seconds);  // "updateAnswer"
  void viewControllerUpdateRightAnswer(const plat::Value& tags);                      // "selectAnswerUpdate"
  void viewControllerUpdateCurrentAnswer(const plat::Value& tags);                    // "currentAnswerUpdate"
  void viewControllerUpdateTrueOrFlaseImage(const plat::Value& flags);  // "trueOrFlaseImageUpdate"
  void viewControllerUpdateAllExplainView(bool show);                   // "allExplainUpdate"
  void viewControllerShowWiatView();                                    // "showWaitView" NO
  void viewControllerShowTextWiatView(std::string_view text);           // "showWaitView" YES, text
  void viewControllerUpdateTime();                                      // "updateTime"

  // --- Fields ---

  std::int64_t fontSize() const { return fontSize_; }
  void setFontSize(std::int64_t size) { fontSize_ = size; }
  const plat::Value& curAlreadySelectDictionary() const { return curAlreadySelectDictionary_; }
  void setCurAlreadySelectDictionary(plat::Value selections) {
    curAlreadySelectDictionary_ = std::move(selections);
  }
  std::int64_t subQuestionSum() const { return subQuestionSum_; }
  std::int64_t answerQuestionSec() const { return answerQuestionSec_; }
  void setAnswerQuestionSec(std::int64_t seconds) { answerQuestionSec_ = seconds; }
  bool isFinishSingleAnswer() const { return isFinishSingleAnswer_; }
  void setIsFinishSingleAnswer(bool finished) { isFinishSingleAnswer_ = finished; }
  bool isRight() const { return isRight_; }
  void setIsRight(bool right) { isRight_ = right; }
  bool isArriveMaxAnswerCount() const { return isArriveMaxAnswerCount_; }
  void setIsArriveMaxAnswerCount(bool arrived) { isArriveMaxAnswerCount_ = arrived; }
  const std::shared_ptr<CQuestion>& curQuestion() const { return curQuestion_; }
  void setCurQuestion(std::shared_ptr<CQuestion> question) { curQuestion_ = std::move(question); }
  // The option number chosen last; "" before the first choice.
  const std::string& userAnswer() const { return userAnswer_; }
  void setUserAnswer(std::string answer) { userAnswer_ = std::move(answer); }

  // True/false answers are judged, uploaded and stored as these texts, whatever the display
  // language; the localised "ls_correct"/"ls_wrong" only show in the answer line. Default "对", "错".
  const std::string& trueAnswerText() const { return trueAnswerText_; }
  const std::string& falseAnswerText() const { return falseAnswerText_; }
  void setTrueOrFalseAnswerTexts(std::string trueText, std::string falseText);

 private:
  bool isSet() const;
  // The display dictionary of sub-question `index` for writing; nullptr when out of range.
  plat::Value* mutableDisplayOf(std::int64_t index);
  void loadCurrentAnswerTags(bool withSelfAssessed);
  void post(std::string_view eventName, const plat::Value* first = nullptr,
            const plat::Value* second = nullptr);

  plat::Value questionData_ = plat::Value::dictionary();
  plat::Value questionDisplayData_ = plat::Value::dictionary();
  std::int64_t fontSize_ = 15;
  plat::Value curAlreadySelectDictionary_ = plat::Value::dictionary();
  std::int64_t subQuestionSum_ = 0;
  std::int64_t answerQuestionSec_ = 0;
  bool isFinishSingleAnswer_ = false;
  bool isRight_ = false;
  bool isArriveMaxAnswerCount_ = false;
  std::shared_ptr<CQuestion> curQuestion_;
  std::string userAnswer_;
  std::string trueAnswerText_ = "对";
  std::string falseAnswerText_ = "错";
};
