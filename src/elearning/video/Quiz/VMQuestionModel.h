#pragma once
// The in-video quiz's question model: it turns the question shown and the learner's earlier answer
// into the question data (plain values) and the display data (HTML fragments and flags) the
// question pages draw, keeps the learner's option selections, judges them, and tells the pages
// what to redraw through "modelEvent" notifications on the default centre. It talks to no server:
// the overlay saves what "updateAnswer" announces.
//
// One process-wide instance, used on the main thread only; notifications are delivered
// synchronously, so their observers run inside the call that posts them.
//
// Question data ("questionData"), top level: "questionType", "typeTitle" (the server's title, or
// the type's default name), "questionTypeFontSize" (15), "fontSize", "option". A simple question
// (any type but 50) also holds its sub-question's "subject", "answerResult" (the earlier result,
// 0 for none), "currentAnswer" (the earlier answer, when not empty), "explain", "rightAnswer", and
// "option" is the list of its option texts. A compound question (50) holds its stem as "subject",
// the answer record's "answerResult", and "option" is one dictionary per sub-question with
// "answerResult", "subject", "option", "currentAnswer", "rightAnswer", "explain", "questionType".
//
// Display data ("questionDisplayData") mirrors it with HTML: "subject", "option", "rightAnswer",
// "explain", "currentAnswer", "disPlayAnswer", "optionIsSelect" per dictionary that owns options,
// and "commitBtnDisplay", "disPlayMode" at the top. The pages write "cellViewTag" (the option
// views' tags, in option order) into each dictionary that owns options, by reading the display
// data, adding the lists and setting it back; without tags the model marks no option.
//
// Selections ("curAlreadySelectDictionary"): sub-question number ("1" first) -> list of option
// numbers ("1" is option A), as decimal texts. A selection pair is the list [sub-question number,
// option number] the pages give each option.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "elearning/questions/records/CAnwers.h"
#include "elearning/questions/records/CQuestion.h"
#include "platform/base/Object.h"
#include "platform/base/Value.h"

class VMQuestionModel : public plat::Object {
 public:
  // Every event is this notification, without object; its user information holds the event's name
  // and up to two parameters under "eventParameter1" and "eventParameter2".
  static constexpr const char* kModelEventNotification = "modelEvent";
  static constexpr const char* kEventNameKey = "eventName";
  static constexpr const char* kEventParameterKey = "eventParameter";

  // Display modes, as the overlay passes them.
  static constexpr std::int64_t kAnswerMode = 1;
  static constexpr std::int64_t kReviewMode = 2;

  // What one option click did: whether the option is now chosen, and whether the choice completes
  // the question (a single-answer option of a simple question).
  struct SelectState {
    bool selected = false;
    bool complete = false;
    friend bool operator==(const SelectState&, const SelectState&) = default;
  };

  static std::shared_ptr<VMQuestionModel> shareInstance();

  VMQuestionModel() = default;
  std::string className() const override { return "VMQuestionModel"; }

  // --- Loading and display ---

  // Makes `question` current and builds its question data; `userArray` is the learner's earlier
  // answer (no items: not answered). Clears the selections, `isFinishSingleAnswer` and
  // `answerQuestionSec`. A missing question leaves the model with empty question data.
  void loadQuestionData(std::shared_ptr<CQuestion> question, std::shared_ptr<CAnwers> userArray);
  // Builds and stores the display data for the mode (1 answer, 2 review); 0 does nothing.
  void setQuestionDisplayMode(std::int64_t mode);

  const plat::Value& questionData() const { return questionData_; }
  const plat::Value& questionDisplayData() const { return questionDisplayData_; }
  void setQuestionDisplayData(plat::Value data) { questionDisplayData_ = std::move(data); }

  // For a compound question the index-th sub-question's dictionary (empty when out of range); for
  // any other question the whole question data or display data, whatever the index.
  plat::Value getQuestionData(std::int64_t index) const;
  plat::Value getQuestionDisplayData(std::int64_t index) const;

  std::int64_t getDisplayMode() const;
  // At least one selection is recorded.
  bool getAnswerAlreadyRecord() const;
  // Per sub-question, in order, the list [its "disPlayAnswer", its "explain"], ending at the first
  // of the two that is missing.
  plat::Value getExplainData() const;

  // Refreshes the pages after they loaded the display data: in answer mode and in review mode.
  void AllViewControllerViewRefresh();
  void AllLookEcplainViewControllerVoewRefresh();

  // Fill "currentAnserOfTag" (the earlier answer's options), "rightAnserOfTag" (the right options)
  // and "resultArray" (a right/wrong flag per sub-question) at the top of the display data; a list
  // is stored only when not empty.
  void loadCurrentAnswerSelectView();
  void loadRightAnswerSelectView();
  void loadTrueOrFlaseImageData();

  // HTML of the pages. Each first replaces every "#000000" in the text with the colour.
  std::string getHtmlOptionAndSubject(std::string_view color, std::string_view text) const;
  std::string getHtmlExplain(std::string_view color, std::string_view text) const;
  // A font element of size `fontSize` / 4 px.
  std::string getHtmlAnswer(std::string_view color, std::string_view text) const;
  // A page at the fixed size 18, with the background when one is given.
  std::string getHtmlAnswer(std::string_view color, std::optional<std::string_view> backGround,
                            std::string_view text) const;

  // The two self-assessment options of fill-in and short-answer questions, "这题我会" and
  // "这题不会"; the argument is not used.
  static plat::Value getComPletionOption(const plat::Value& unused = {});
  static plat::Value getShortAnswerOption(const plat::Value& unused = {});

  std::int64_t fontSize() const { return fontSize_; }
  void setFontSize(std::int64_t size) { fontSize_ = size; }

  // Event senders. Those taking a list post only when given an array (an empty one is posted);
  // the text variant of the wait view only for a non-empty text.
  void viewControllerUploadAnswer(const plat::Value& answers, std::int64_t seconds);  // "updateAnswer"
  void viewControllerUpdateRightAnswer(const plat::Value& tags);                      // "selectAnswerUpdate"
  void viewControllerUpdateCurrentAnswer(const plat::Value& tags);                    // "currentAnswerUpdate"
  void viewControllerUpdateTrueOrFlaseImage(const plat::Value& flags);  // "trueOrFlaseImageUpdate"
  void viewControllerUpdateTime();                                      // "updateTime"
  void viewControllerUpdateAllExplainView(bool show);                   // "allExplainUpdate"
  void viewControllerShowWiatView();                                    // "showWaitView" [false]
  void viewControllerShowTextWiatView(std::string_view text);           // "showWaitView" [true, text]

  // --- Selection, judging and the answer handed on for saving ---

  // Records the click of `pair`. Refused (none) for a malformed pair, and, when judging, for a
  // question loaded with an earlier result. Clicking a chosen option again unchooses it.
  std::optional<SelectState> setCurrentAnswerSelectArray(const plat::Value& pair, bool isJudgeAnswerResult);
  // An option click of the learner: whether the option is to be shown as chosen. A choice that
  // completes a simple single-answer question finishes it when it is right or when the attempts
  // are used up; a wrong choice with attempts left stays recorded, unjudged.
  bool doCellClick(const plat::Value& pair);
  // The first sub-question's whole answer in answer form ("AC", "对"); "" without a selection.
  std::string getUserAnswer() const;
  // Whether `getUserAnswer` equals the first sub-question's right answer; also stored in `isRight`.
  bool getUserAnswerResult();
  // Judges sub-question `number` (from 1): {"trueOrFlase", "disPlayAnswer", "currentAnswer",
  // "computeDataUpload", "computeDataSelect" (the option tags to mark)}, each only when produced
  // but the first and the last.
  plat::Value computeAnswerData(std::int64_t number) const;
  // Once every sub-question has a selection: judges them all, writes the verdicts and answers
  // into the display data, posts "allExplainUpdate", "selectAnswerUpdate",
  // "trueOrFlaseImageUpdate", "updateTime" and "updateAnswer", then sets "answerResult".
  void finishAnswer();
  // The display data's "answerResult": 1 when every sub-question is judged right, else 2.
  void updateCurQuestionResult();
  // The display data's "answerResult" is present and not 0.
  bool isYetAnswer() const;
  // Two entries per sub-question: the answer text ("" when none) and 1 (right) or 2 (wrong).
  plat::Value getCurUserAnswerInfo() const;
  // Multiple-answer and compound questions only (else empty): per sub-question the answer of a
  // fresh judging and the displayed "answerResult".
  plat::Value getSelectedUserAnswer() const;
  // Writes a user answer list (as `getCurUserAnswerInfo` gives) into an answer record.
  void setCAnswerInfo(const std::shared_ptr<CAnwers>& record, const plat::Value& curUserAnswers) const;
  // Posts "updateAnswer" with the list and `answerQuestionSec`.
  void uploadAnswer(const plat::Value& answers);

  // --- Fields ---

  bool isRight() const { return isRight_; }
  // The option number last added to a selection; none before the first.
  const std::optional<std::string>& userAnswer() const { return userAnswer_; }
  std::int64_t subQuestionSum() const { return subQuestionSum_; }
  std::int64_t answerQuestionSec() const { return answerQuestionSec_; }
  void setAnswerQuestionSec(std::int64_t seconds) { answerQuestionSec_ = seconds; }
  bool isFinishSingleAnswer() const { return isFinishSingleAnswer_; }
  void setIsFinishSingleAnswer(bool finished) { isFinishSingleAnswer_ = finished; }
  bool isArriveMaxAnswerCount() const { return isArriveMaxAnswerCount_; }
  void setIsArriveMaxAnswerCount(bool arrived) { isArriveMaxAnswerCount_ = arrived; }
  const std::shared_ptr<CQuestion>& curQuestion() const { return curQuestion_; }
  void setCurQuestion(std::shared_ptr<CQuestion> question) { curQuestion_ = std::move(question); }
  const plat::Value& curAlreadySelectDictionary() const { return curAlreadySelectDictionary_; }
  void setCurAlreadySelectDictionary(plat::Value selections) {
    curAlreadySelectDictionary_ = std::move(selections);
  }

 private:
  bool isCompound() const;
  // The display dictionary of sub-question `index` for writing; nullptr when out of range.
  plat::Value* mutableDisplayOf(std::int64_t index);
  void post(std::string_view eventName, const plat::Value* first = nullptr,
            const plat::Value* second = nullptr);

  plat::Value questionData_ = plat::Value::dictionary();
  plat::Value questionDisplayData_;
  std::int64_t fontSize_ = 16;
  plat::Value curAlreadySelectDictionary_ = plat::Value::dictionary();
  std::int64_t subQuestionSum_ = 0;
  std::int64_t answerQuestionSec_ = 0;
  bool isFinishSingleAnswer_ = false;
  bool isRight_ = false;
  bool isArriveMaxAnswerCount_ = false;
  std::shared_ptr<CQuestion> curQuestion_;
  std::optional<std::string> userAnswer_;
};
