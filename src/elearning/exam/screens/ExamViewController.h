#pragma once
// The screen on which a learner takes an online exam: one question of the paper at a time in the
// question page, a top bar (number, count, type, the "uncertain" mark), and in the bar the back
// button, the remaining time, the answer card and the instructions. The information screen makes
// it by class name, sets its opening parameters by key and, for a new attempt, calls
// "cleanUserExamData" before pushing it.
//
// Every answer, the card and the question shown are kept per account, exam, unit and paper in
// the user defaults (keys: the MD5 of "ExamCtrl...&<account>&<exam>&<unit>&<paper>"), so leaving
// and coming back resumes the attempt. Answers reach the server only at submission: all of them
// in one save, and the end of the exam only once that save succeeded. The remaining time runs
// from the attempt's begin time (read with the server's own offset) against the limit and the
// exam's end, on the device clock; at zero the paper is submitted without asking.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "elearning/exam/screens/ExamQuestionCardCtrl.h"
#include "elearning/exam/screens/ExamQuestionCardDelegate.h"
#include "elearning/exam/screens/SubjectiveQuestionAnswerCtrl.h"
#include "elearning/exam/screens/SubjectiveQuestionAnswerCtrlDelegate.h"
#include "elearning/exam/service/ExamFinishModel.h"
#include "elearning/exam/service/GetExamModel.h"
#include "elearning/exam/service/SaveExamAnswerModel.h"
#include "elearning/questions/records/CAnwers.h"
#include "elearning/questions/records/CQuestion.h"
#include "elearning/questions/service/CPaperPart.h"
#include "elearning/questions/views/JWQuestionScrollView.h"
#include "elearning/shell/ui/BaseViewController.h"
#include "platform/base/SelectorTable.h"
#include "platform/dispatch/Timer.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/KeyValueObserving.h"
#include "platform/ui/Label.h"
#include "uikit/QYVPersonChange.h"

class ExerciseInstructionViewController;
class JWQuestionModel;

class ExamViewController : public BaseViewController,
                           public JWQuestionScrollViewDelegate,
                           public ExamQuestionCardDelegate,
                           public SubjectiveQuestionAnswerCtrlDelegate,
                           public plat::AlertViewDelegate {
 public:
  using Parts = std::vector<std::shared_ptr<CPaperPart>>;
  static constexpr const char* kAnalyticsEvent = "wendel_data_analytics_event";
  static constexpr const char* kPushBackNotification = "ExamVCneedToPushback";
  static constexpr const char* kScoreMsgNotification = "ScoreStatisticsView_msgCenter";
  static constexpr const char* kRestartCommand = "examViewReStart";
  // Posted when a hand-in passes: the certification screen reloads the learner's badges.
  static constexpr const char* kBadgeMayChangeNotification = "reloadAuthe";
  enum : long { kNothingToSubmitAlertTag = 3000, kLeaveAlertTag = 3001, kSubmitAlertTag = 3005 };
  static constexpr long long kBackTag = 1;
  // Question types whose answer is written, not chosen; and the compound type.
  static constexpr int kBlankFillingType = 20;
  static constexpr int kShortAnswerType = 25;
  static constexpr int kCompoundType = 50;
  static constexpr std::int64_t kFiveMinutes = 300;

  // The six stored-state key formats, filled with account, exam, unit and paper.
  static constexpr const char* kLastIndexFormat = "ExamCtrlLastQuestionIndex";
  static constexpr const char* kUserAnswerFormat = "ExamCtrlUserAnswer";
  static constexpr const char* kUserCurAnswerFormat = "ExamCtrlUserCurAnswer";
  static constexpr const char* kCardFormat = "ExamCtrlLastQuestionCardData";
  static constexpr const char* kTotalCardFormat = "ExamCtrlLastQuestionTotalCardData";
  static constexpr const char* kCostSecondFormat = "ExamCtrlAnswerHadCostSecond";

  ExamViewController();
  ~ExamViewController() override;
  std::string className() const override { return "ExamViewController"; }
  static const plat::KeyTable& classKeys();
  const plat::KeyTable* keyTable() const override { return &classKeys(); }
  static const plat::SelectorTable& classSelectors();
  const plat::SelectorTable* selectorTable() const override { return &classSelectors(); }

  // The digest of a key format for this account, exam, unit and paper.
  std::string stateKey(const char* format) const;
  // The same digest for an exam the caller names (the score card clears with it).
  static std::string stateKey(const char* format, const std::string& examId, const std::string& unitId,
                              const std::string& paperId);

  void handleBoardSignal(appfw::BoardSignal signal) override;
  bool respondsToApiRoutine() const override { return true; }
  void ApiRoutine(appfw::Message& message) override;
  // 999 finishes the answer, 1 (back) leaves; both first keep a written answer.
  void defaultMsgCenter(long long tag) override;

  // --- The question page ---
  void allCellViewsDidFinishLoad() override;
  void cellViewSingleClick(JWQuestionCellView& cell) override;
  void answerBtnSingleClick(JWQuestionScrollView& page) override;
  bool editsWrittenAnswers() const override { return true; }
  void scrollViewLeftAndRightDarg(int direction) override;
  void receiveMsc(plat::Button& button) override { defaultMsgCenter(button.tag()); }

  // --- Card, editor and alerts ---
  unsigned answers() const override { return kQuestionCardSelectedExam | kQuestionCardCommitExamAnswer; }
  void questionCardSelected_Exam(long long index) override { showQuestionAtIndex(index); }
  void questionCardCommitExamAnswer() override;
  void commitAnswerWithanswerText(const std::string& answerText) override;
  void clickedButtonAtIndex(plat::AlertView& alert, long index) override;

  // --- The screen's own controls ---
  void questionCardPress();
  void infoButtonPress();
  void commitButtonPress();
  void TapAction();
  void guideBtnPress();
  void handleTap() { showQuestionAtIndex(showQuestionIndex_); }

  // --- Questions ---
  void showQuestionAtIndex(long long index);
  void displayQuestion(const std::shared_ptr<CQuestion>& question);
  void nextQuestion();
  void frontQuestion();
  void saveCompletionAnswer();
  void finishAnswerAction();
  void receiveModelNotification(const plat::Value& userInfo);
  void refreshTopUI();
  void openQuestionCardCtrl();
  void leaveTap();
  void popViewCtrl();
  void initGuideView();

  // --- Answers and the card ---
  void getHadAnswerInfo();
  void setQuestionCardAnswer(const plat::Value& answers, const CQuestion& question);
  // The card status an answer list gives a question (nothing: the list leaves it as it is).
  static std::optional<std::int64_t> cardStatusFor(const plat::Value& answers, const CQuestion& question);
  void updateQuestionCardArr(const CQuestion& question);
  Parts resetDoneQuestionCardArray() const;
  Parts resetUndoQuestionCardArray() const;
  Parts resetUnSureQuestionCardArray() const;
  void resetQuestionCardArr();
  void cleanUserExamData();

  // --- Stored state ---
  void saveLastQuestionIndex(long long index);
  long long getLastQuestionIndex() const;
  void saveUserAnswerDic(const plat::Value& answers);
  plat::Value getUserAnswerDic() const;
  void saveUserCurAnswerDic(const plat::Value& answers);
  plat::Value getUserCurAnswerDic() const;
  void saveLastQuestionCardData(const Parts& parts);
  std::optional<Parts> getLastQuestionCardData() const;
  void saveAnswerHadCostSecond(long long seconds);
  long long getAnswerHadCostSecond() const;

  // --- Timing, saving and submission ---
  std::int64_t examLeftTime();
  void resetIdleTimer();
  void idleTimerExceeded();
  void stopIdleTimer();
  void setTimerRun(bool run);
  void reBeginTime();
  void updateTimeText();
  void submitExercise();
  void examSubmitAnswer();
  void needToFinishAnswer();
  void showScoreStatisticsView();
  void scoreViewNotification(const plat::Value& userInfo);
  void ExamVCneedToPushback();

  // --- Opening parameters ---
  plat::Value targetId, exam_id, unitId, targetExamId, parperId, examTitle, examInfo, userStatus;
  std::vector<std::string> questionIdArr;
  Parts questionCardArr;
  std::int64_t questionMode = 5;
  std::string beginTime, endTime;
  double limitSeconds = 0;
  std::int64_t answerTotalSecond = 0;
  std::int64_t answerHadCostSecond = 0;
  // Held for the opener; the screen does nothing with them.
  plat::Value TotalScore, userExamStatus, exerciseType, examMode;

  // --- State, for the screen's tests ---
  long long showQuestionIndex() const { return showQuestionIndex_; }
  const std::map<std::string, std::shared_ptr<CQuestion>>& questionDic() const { return questionDic_; }
  const plat::Value& userAnswerDic() const { return userAnswerDic_; }
  const plat::Value& userCurSubAnswerDic() const { return userCurSubAnswerDic_; }
  const plat::Value& answersSeconds() const { return answersSeconds_; }
  long long answerCount() const { return answerCount_; }
  bool isOpenSubjectiveVC() const { return isOpenSubjectiveVC_; }
  std::int64_t secSum() const { return secSum_; }
  std::int64_t lastSec() const { return lastSec_; }
  std::int64_t leftTime() const { return leftTime_; }
  bool timerRunning() const { return idleTimer_ != nullptr && isTimerRun_; }
  const plat::Value& HasMarked() const { return HasMarked_; }
  const plat::Value& CurrentScore() const { return CurrentScore_; }
  const plat::Value& CanResitTimes() const { return CanResitTimes_; }
  const plat::Value& IsPass() const { return IsPass_; }
  const std::shared_ptr<GetExamModel>& myGetExamModel() const { return myGetExamModel_; }
  const std::shared_ptr<JWQuestionScrollView>& questionScrollView() const { return questionScrollView_; }
  const std::shared_ptr<LoadDataView>& myLoadDataView() const { return myLoadDataView_; }
  const std::shared_ptr<plat::View>& guideBg() const { return guideBg_; }
  const std::shared_ptr<ExamQuestionCardCtrl>& quescard() const { return quescard_; }
  const std::shared_ptr<SubjectiveQuestionAnswerCtrl>& mySubAnswerCtrl() const { return mySubAnswerCtrl_; }
  const std::shared_ptr<ExerciseInstructionViewController>& instruView() const { return instruView_; }
  const std::shared_ptr<plat::View>& navContainView() const { return navContainView_; }
  const std::shared_ptr<plat::Button>& answerCardButton() const { return answerCardButton_; }
  const std::shared_ptr<plat::Button>& infoButton() const { return infoButton_; }
  const std::shared_ptr<plat::Label>& progressLabel() const { return progressLabel_; }
  const std::shared_ptr<plat::View>& topView() const { return topView_; }
  const std::shared_ptr<plat::Label>& currentQuizIndexLabel() const { return currentQuizIndexLabel_; }
  const std::shared_ptr<plat::Label>& totalQuziCountLabel() const { return totalQuziCountLabel_; }
  const std::shared_ptr<plat::Label>& quizTypeLabel() const { return quizTypeLabel_; }
  const std::shared_ptr<plat::ImageView>& markImageView() const { return markImageView_; }
  const std::shared_ptr<plat::View>& markTapArea() const { return markTapArea_; }

 private:
  QYVPersonChange::Progress progress_;
  plat::Value cleanUserExamDataByName(const plat::Value& caller, const plat::Value& param);
  void createNavContainerUI();
  void createTopViewUI();
  void createQuizView();
  void scheduleGuide();
  void observeNotifications();
  void loadDatas();
  std::shared_ptr<CQuestion> currentQuestion() const;
  std::string currentQuestionId() const;
  void SetModelQuestion(const std::shared_ptr<CQuestion>& question, const std::shared_ptr<CAnwers>& record);
  void updateQuestionIndexLabel(const CQuestion& question);
  void updateHasMarkedImage(const CQuestion& question);
  void recordAnswer(const std::string& id, const plat::Value& answers);
  void getQuestionInfoApi(::ApiRoutine& routine);
  void saveExamAnswerApi(::ApiRoutine& routine);
  void examSubmitApi(::ApiRoutine& routine);
  void timeOver();
  void sendEnd();
  void examSubmitAlertView(long index);
  void triggerAnalytics(const char* operateName, const char* param) const;
  Parts filteredCard(bool (*keep)(const CQuestionCard&)) const;
  Parts cardForMarks() const;
  std::string paperIdText() const;

  long long showQuestionIndex_ = 0;
  std::map<std::string, std::shared_ptr<CQuestion>> questionDic_;
  plat::Value userAnswerDic_ = plat::Value::dictionary();
  plat::Value userCurSubAnswerDic_ = plat::Value::dictionary();
  plat::Value answersSeconds_ = plat::Value::dictionary();
  std::string userCurQuestionId_;
  long long answerCount_ = 0;
  bool isCommitSubjective_ = false;
  bool isOpenSubjectiveVC_ = false;
  bool isExamInfoDisplayed_ = false;
  // The submission waits for the save's answer before it ends the exam.
  bool endAfterSave_ = false;

  std::int64_t secSum_ = 0;
  std::int64_t lastSec_ = 0;
  std::int64_t leftTime_ = 0;
  std::int64_t timeMode_ = 1;
  std::shared_ptr<plat::Timer> idleTimer_;
  // The running state of this screen's own timer.
  bool isTimerRun_ = false;
  plat::Value HasMarked_, CurrentScore_, CanResitTimes_, IsPass_;

  std::shared_ptr<JWQuestionModel> engine_;
  std::shared_ptr<GetExamModel> myGetExamModel_;
  std::shared_ptr<SaveExamAnswerModel> mySaveExamAnswerModel_;
  std::shared_ptr<ExamFinishModel> myExamFinishModel_;
  std::shared_ptr<JWQuestionScrollView> questionScrollView_;
  std::shared_ptr<LoadDataView> myLoadDataView_;
  std::shared_ptr<plat::View> guideBg_;
  std::shared_ptr<ExerciseInstructionViewController> instruView_;
  std::shared_ptr<ExamQuestionCardCtrl> quescard_;
  std::shared_ptr<SubjectiveQuestionAnswerCtrl> mySubAnswerCtrl_;

  std::shared_ptr<plat::View> navContainView_;
  std::shared_ptr<plat::Button> answerCardButton_;
  std::shared_ptr<plat::Button> infoButton_;
  std::shared_ptr<plat::Label> progressLabel_;
  std::shared_ptr<plat::Label> leftTimeLabel_;
  std::shared_ptr<plat::View> topView_;
  std::shared_ptr<plat::Label> currentQuizIndexLabel_;
  std::shared_ptr<plat::Label> totalQuziCountLabel_;
  std::shared_ptr<plat::Label> quizTypeLabel_;
  std::shared_ptr<plat::ImageView> markImageView_;
  std::shared_ptr<plat::View> markTapArea_;
};
