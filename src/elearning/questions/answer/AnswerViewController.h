#pragma once
// The practice-exercise answering screen: one question at a time on the question page, filled by
// the question engine; the learner taps options, the engine judges, and each recorded answer is
// kept on the device (answer store, answer card, position, seconds, per account) and saved on
// the server at once, or queued for the next synchronisation when the device is offline. The
// answer card, submission with its confirmations, finishing online or on the device, the score
// screen, restart and review (mode 2: answers and explanations, the card opened at once) all
// start here.
//
// Question modes are the engine's display modes: the openers use 4 (answer) and 2 (review); the
// other values follow the same table of refresh, card mode, finishing and timer rules.
//
// One 1-second timer counts the attempt's seconds. It runs while a question is on screen, pauses
// when an answer is recorded (modes 4 and 9) and runs again when the next question's pages have
// loaded. Its running state belongs to this screen: a second answering screen starts afresh.
//
// Openers set the properties by key (see classKeys) and push the screen. The screen's own
// commands arrive as notifications: "AnswerView_msgCenter" "answerViewPopCtrl" (leave),
// "ScoreStatisticsView_msgCenter" "answerViewRepratice" (restart) and "answerViewLookMode"
// (review with the card).

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "appframework/NibRegistry.h"
#include "elearning/questions/engine/JWQuestionModel.h"
#include "elearning/questions/records/CQuestion.h"
#include "elearning/questions/records/CQuestionCard.h"
#include "elearning/questions/screens/QuestionCardViewDelegate.h"
#include "elearning/questions/service/CPaperPart.h"
#include "elearning/questions/service/ExerciseFinishModel.h"
#include "elearning/questions/service/ExerciseStartModel.h"
#include "elearning/questions/service/GetQuestionModel.h"
#include "elearning/questions/service/SaveAnswerModel.h"
#include "elearning/questions/views/JWQuestionScrollView.h"
#include "elearning/shell/ui/BaseViewController.h"
#include "elearning/shell/ui/LoadDataView.h"
#include "platform/dispatch/TimerHandle.h"
#include "platform/notify/NotificationCenter.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/KeyValueObserving.h"
#include "platform/ui/Label.h"
#include "uikit/QYVPersonChange.h"

class ScoreStatisticsViewController;

class AnswerViewController : public BaseViewController,
                             public JWQuestionScrollViewDelegate,
                             public QuestionCardViewDelegate,
                             public plat::AlertViewDelegate {
 public:
  static constexpr const char* kNibName = "AnswerViewController";
  static constexpr const char* kAnswerNotification = "AnswerView_msgCenter";
  static constexpr const char* kScoreNotification = "ScoreStatisticsView_msgCenter";
  static constexpr const char* kCatalogNotification = "CatalogView_msgCenter";
  static constexpr const char* kMsgCenterKey = "MsgCenter_Key";
  static constexpr const char* kPopCommand = "answerViewPopCtrl";
  static constexpr const char* kRepracticeCommand = "answerViewRepratice";
  static constexpr const char* kLookModeCommand = "answerViewLookMode";
  static constexpr const char* kPrepareCloseCommand = "preparerViewClose";
  static constexpr const char* kCatalogRefreshCommand = "cataloglogViewRefresh";
  static constexpr const char* kCourseProcessNotification = "CourseCenter_courseProcessChange";
  static constexpr const char* kPracticeFinishNotification = "practiceStateNeedTofinish";
  static constexpr const char* kSetListNotification = "setlistNeedToUpdate";
  static constexpr const char* kHostExerciseKey = "isOvrinExamEvent";
  static constexpr const char* kAnalyticsEvent = "wendel_data_analytics_event";
  static constexpr long kNothingAnsweredAlertTag = 3000;
  static constexpr long kLeaveAlertTag = 3001;
  static constexpr long kSubmitAlertTag = 3005;
  static constexpr long long kBackTag = 1;
  static constexpr long long kPageCommitTag = 999;
  // Remaining seconds at which a counted-down attempt is warned.
  static constexpr long long kWarningSeconds = 300;

  // The download manager's answer to "is the question pack of this resource key (the decimal
  // resource id) downloaded for the signed-in user"; the start-up installs it.
  using DownloadedPackSource = std::function<bool(const std::string& resourceKey)>;
  static void setDownloadedPackSource(DownloadedPackSource source);

  AnswerViewController();
  ~AnswerViewController() override;
  std::string className() const override { return "AnswerViewController"; }
  // The keys openers set: "taskId", "targetId", "courseId", "catalogId", "unitResourceId",
  // "questionIdArr", "questionMode", "exam_id", "examTitle", "examInfo", "exerciseType",
  // "questionCardArr", "answerTotalSecond", "answerHadCostSecond", "isHideAskAndNoteBtn".
  static const plat::KeyTable& classKeys();
  const plat::KeyTable* keyTable() const override { return &classKeys(); }
  // The layout resource: the top bar with the position labels, the hidden navigation container
  // and the hidden footer with its commit panel.
  static appfw::NibRegistry::Objects buildNib(const std::shared_ptr<plat::Object>& owner);

  void viewDidLoad() override;
  void viewWillAppear(bool animated) override;
  void handleBoardSignal(appfw::BoardSignal signal) override;
  bool respondsToApiRoutine() const override { return true; }
  void ApiRoutine(appfw::Message& message) override;
  // 999 finishes the current answer; 1 is the back action.
  void defaultMsgCenter(long long tag) override;

  // --- The question page ---
  void allCellViewsDidFinishLoad() override;
  void cellViewSingleClick(JWQuestionCellView& cell) override;
  void scrollViewLeftAndRightDarg(int direction) override;
  void receiveMsc(plat::Button& button) override;
  using BaseViewController::receiveMsc;

  // --- The answer card ---
  unsigned answers() const override {
    return kQuestionCardSelected | kQuestionCardCommitAnswer | kQuestionCardRestartAnswer;
  }
  void questionCardSelected(long long index) override;
  void questionCardCommitAnswer() override;
  void questionCardRestartAnswer() override { restartPratice(); }
  void answerAlertViewCloseBtnPress() { reBeginTime(); }

  void clickedButtonAtIndex(plat::AlertView& alert, long index) override;

  // --- Showing questions ---
  void showQuestionAtIndex(long long index);
  void displayQuestion(const std::shared_ptr<CQuestion>& question);
  void SetModelQuestion(const std::shared_ptr<CQuestion>& question,
                        const std::shared_ptr<CAnwers>& answerResult);
  // The answer record the stored list of the question gives (result 0 when a pair is missing).
  std::shared_ptr<CAnwers> answerResultOf(const CQuestion& question) const;
  void updateQuestionIndexLabel();
  plat::Color indexColor() const;
  void selectCurrentAnswerResult(int result);
  void nextQuestion();
  void frontQuestion();
  void handleTap();

  // --- Actions ---
  void questionCardPress();
  void commitButtonPress();
  void submitExercise();
  void askBtnPress();
  void noteBtnPress();
  void infoButtonPress();
  void panButtonPress();
  void leftButtonPress();
  void leaveTap();
  void popViewCtrl();
  void updateFooterView();
  void setCommitViewOpen(bool open);
  void needToFinishAnswer();
  void pushScoreStatisticsViewCtrl();
  void showScoreStatisticsView() { pushScoreStatisticsViewCtrl(); }

  // --- Answer state, saving and submission ---
  std::string getSaveLastQuestionIndexKey() const;
  void saveLastQuestionIndex(long long index);
  long long getLastQuestionIndex() const;
  std::string getSaveUserAnswerKey() const;
  void saveUserAnswerDic(const plat::Value& answers);
  std::optional<plat::Value> getUserAnswerDic() const;
  std::string getLastQuestionCardDataKey() const;
  void saveLastQuestionCardData(const std::vector<std::shared_ptr<CPaperPart>>& parts);
  std::optional<std::vector<std::shared_ptr<CPaperPart>>> getLastQuestionCardData() const;
  std::string getSaveAnswerHadCostSecondKey() const;
  void saveAnswerHadCostSecond(long long seconds);
  long long getAnswerHadCostSecond() const;

  void getHadAnswerInfo();
  void saveQuestionAnswer(const plat::Value& list, const std::shared_ptr<CQuestion>& question);
  void setQuestionCardAnswer(const plat::Value& list, const std::shared_ptr<CQuestion>& question);
  void resetQuestionCardArr();
  void resetAnswerCount();
  void cleanUserExamData();
  void examSubmitAnswer();
  void offLineSubmitAnswer();
  void removeExerciseFirstStudyStatus();
  void restartPratice();
  void restartPraticeResetData();
  void chekExplain();

  // --- Timer ---
  void resetIdleTimer();
  void idleTimerExceeded();
  void setTimerRun(bool run);
  void stopIdleTimer();
  void reBeginTime();
  bool isTimerRun() const { return isTimerRun_; }
  bool hasIdleTimer() const { return hasIdleTimer_; }

  // --- Inputs ---
  long long targetId = 0;
  long long courseId = 0;
  long long catalogId = 0;
  long long unitResourceId = 0;
  std::vector<std::string> questionIdArr;
  long long questionMode = 4;
  std::string exam_id;
  std::string examTitle;
  std::string examInfo;
  long long exerciseType = 0;
  std::vector<std::shared_ptr<CPaperPart>> questionCardArr;
  long long answerTotalSecond = 0;
  long long answerHadCostSecond = 0;
  bool isHideAskAndNoteBtn = false;
  std::optional<std::string> taskId;
  plat::Value answerArr;   // kept, not used
  long long timeMode = 0;  // 1: count down to answerTotalSecond
  void setQuestionIdArr(std::vector<std::string> ids, plat::Value answers, long long mode);
  // The parts of an answer-card list, whether it holds part objects or their dictionaries, each
  // question item made a card object.
  static std::vector<std::shared_ptr<CPaperPart>> cardPartsOf(const plat::Value& list);

  // --- State ---
  long long showQuestionIndex() const { return showQuestionIndex_; }
  const plat::Value& userAnswerDic() const { return userAnswerDic_; }
  const std::map<std::string, std::shared_ptr<CQuestion>>& questionDic() const { return questionDic_; }
  long long answerCount() const { return answerCount_; }
  long long rightCount() const { return rightCount_; }
  long long wrongCount() const { return wrongCount_; }
  long long secSum() const { return secSum_; }
  long long lastSec() const { return lastSec_; }
  long long correctCount() const { return correctCount_; }
  long long totalCount() const { return totalCount_; }
  long long doneCount() const { return doneCount_; }
  bool isPass() const { return isPass_; }
  bool isScoreShown() const { return isScoreShown_; }
  const std::shared_ptr<ScoreStatisticsViewController>& myScoreStatisticsViewController() const {
    return myScoreStatisticsViewController_;
  }
  const std::shared_ptr<GetQuestionModel>& getQuestionModel() const { return getQuestionModel_; }
  const std::shared_ptr<SaveAnswerModel>& saveAnswerModel() const { return saveAnswerModel_; }
  const std::shared_ptr<ExerciseFinishModel>& exerciseFinishModel() const { return exerciseFinishModel_; }
  const std::shared_ptr<ExerciseStartModel>& exerciseStartModel() const { return exerciseStartModel_; }

  // --- Views ---
  const std::shared_ptr<JWQuestionScrollView>& questionScrollView() const { return questionScrollView_; }
  const std::shared_ptr<LoadDataView>& myLoadDataView() const { return myLoadDataView_; }
  const std::shared_ptr<plat::Button>& answerCard() const { return answerCard_; }
  const std::shared_ptr<plat::Button>& conmitButton() const { return conmitButton_; }
  const std::shared_ptr<plat::Button>& backBarButton() const { return backBarButton_; }
  const std::shared_ptr<plat::Button>& askBarButton() const { return askBarButton_; }
  std::shared_ptr<plat::View> navContainView() const { return navContainView_.lock(); }
  std::shared_ptr<plat::Button> answerCardButton() const { return answerCardButton_.lock(); }
  std::shared_ptr<plat::Button> noteButton() const { return noteButton_.lock(); }
  std::shared_ptr<plat::Button> askButton() const { return askButton_.lock(); }
  std::shared_ptr<plat::View> topView() const { return topView_.lock(); }
  std::shared_ptr<plat::Label> currentQuizIndexLabel() const { return currentQuizIndexLabel_.lock(); }
  std::shared_ptr<plat::Label> totalQuziCountLabel() const { return totalQuziCountLabel_.lock(); }
  std::shared_ptr<plat::Label> quizTypeLabel() const { return quizTypeLabel_.lock(); }
  std::shared_ptr<plat::ImageView> answerResultImageView() const { return answerResultImageView_.lock(); }
  std::shared_ptr<plat::View> footerView() const { return footerView_.lock(); }
  std::shared_ptr<plat::ImageView> footBgImageView() const { return footBgImageView_.lock(); }
  std::shared_ptr<plat::Button> tikaButton() const { return tikaButton_.lock(); }
  std::shared_ptr<plat::Button> infoButton() const { return infoButton_.lock(); }
  std::shared_ptr<plat::ImageView> imageHorSeparator() const { return imageHorSeparator_.lock(); }
  std::shared_ptr<plat::View> commitView() const { return commitView_.lock(); }
  std::shared_ptr<plat::ImageView> commitBgImageView() const { return commitBgImageView_.lock(); }
  std::shared_ptr<plat::Button> panButton() const { return panButton_.lock(); }
  std::shared_ptr<plat::Button> commitButton() const { return commitButton_.lock(); }

 private:
  QYVPersonChange::Progress progress_;
  static DownloadedPackSource& downloadedPackSource();
  void createViews();
  void loadDatas();
  void placeFloatingButtons();
  void observeNotifications();
  void receiveModelNotification(const plat::Notification& notification);
  void msgCenterNotification(const plat::Notification& notification);
  void recordAnswer();
  void getQuestionInfoApi(::ApiRoutine& routine);
  void saveAnswerApi(::ApiRoutine& routine);
  void examSubmitApi(::ApiRoutine& routine);
  void exerciseStartApi(::ApiRoutine& routine);
  void fetchQuestion(const std::string& id);
  void runModeRefresh();
  std::shared_ptr<CQuestion> currentQuestion() const;
  std::string currentQuestionId() const;
  long long questionCount() const { return static_cast<long long>(questionIdArr.size()); }
  void showAlert(long tag, const std::string& title, const std::string& message, const std::string& cancel,
                 std::vector<std::string> others);
  void analytics(const std::string& name, const std::string& label) const;
  void postMsgCenter(const char* name, const char* command) const;
  void ignoreTouchesForASecond(const std::shared_ptr<plat::Button>& button);

  long long showQuestionIndex_ = 0;
  plat::Value userAnswerDic_ = plat::Value::dictionary();
  std::map<std::string, std::shared_ptr<CQuestion>> questionDic_;
  long long answerCount_ = 0;
  long long rightCount_ = 0;
  long long wrongCount_ = 0;
  long long secSum_ = 0;
  long long lastSec_ = 0;
  long long correctCount_ = 0;
  long long totalCount_ = 0;
  long long doneCount_ = 0;
  bool isPass_ = false;
  bool isScoreShown_ = false;
  bool isTimerRun_ = false;
  bool hasIdleTimer_ = false;
  plat::TimerHandle idleTimer_;
  plat::TimerHandle submitDelay_;
  std::shared_ptr<ScoreStatisticsViewController> myScoreStatisticsViewController_;
  std::shared_ptr<GetQuestionModel> getQuestionModel_;
  std::shared_ptr<SaveAnswerModel> saveAnswerModel_;
  std::shared_ptr<ExerciseFinishModel> exerciseFinishModel_;
  std::shared_ptr<ExerciseStartModel> exerciseStartModel_;
  std::shared_ptr<JWQuestionModel> engine_;
  std::shared_ptr<CQuestion> handedQuestion_;  // the question this screen gave the engine last

  std::shared_ptr<JWQuestionScrollView> questionScrollView_;
  std::shared_ptr<LoadDataView> myLoadDataView_;
  std::shared_ptr<plat::Button> answerCard_;
  std::shared_ptr<plat::Button> conmitButton_;
  std::shared_ptr<plat::Button> backBarButton_;
  std::shared_ptr<plat::Button> askBarButton_;
  std::weak_ptr<plat::View> navContainView_;
  std::weak_ptr<plat::Button> answerCardButton_;
  std::weak_ptr<plat::Button> noteButton_;
  std::weak_ptr<plat::Button> askButton_;
  std::weak_ptr<plat::View> topView_;
  std::weak_ptr<plat::Label> currentQuizIndexLabel_;
  std::weak_ptr<plat::Label> totalQuziCountLabel_;
  std::weak_ptr<plat::Label> quizTypeLabel_;
  std::weak_ptr<plat::ImageView> answerResultImageView_;
  std::weak_ptr<plat::View> footerView_;
  std::weak_ptr<plat::ImageView> footBgImageView_;
  std::weak_ptr<plat::Button> tikaButton_;
  std::weak_ptr<plat::Button> infoButton_;
  std::weak_ptr<plat::ImageView> imageHorSeparator_;
  std::weak_ptr<plat::View> commitView_;
  std::weak_ptr<plat::ImageView> commitBgImageView_;
  std::weak_ptr<plat::Button> panButton_;
  std::weak_ptr<plat::Button> commitButton_;
};
