#pragma once
// The score summary of a submitted practice exercise, pushed by the answering screen over
// itself: the accuracy as a ring that fills in 1.5 s with the percentage, the right, wrong and
// unanswered counts, a result sentence, and two buttons (practise again, back to learning; both
// hidden for an exercise a host app asked for). Every appearance replays the ring and reports
// "statisticsSuccess" to the container.
//
// Back and back to learning land on the screen that opened the exercise, two below this one
// (the root when there are fewer, and always for a host app's exercise). Practise again drops
// the stored answers and card of the exercise, goes back to the answering screen and asks it to
// restart ("ScoreStatisticsView_msgCenter" "answerViewRepratice").
//
// An owner may attach a start model and a certification-progress model; the latter's answer
// becomes a certification badge over the window, or a "presentMsg" with the answer's detail.

#include <memory>
#include <string>
#include <vector>

#include "appframework/NibRegistry.h"
#include "elearning/questions/service/ExamFinashModel.h"
#include "elearning/questions/service/ExerciseFinishModel.h"
#include "elearning/questions/service/ExerciseStartModel.h"
#include "elearning/questions/service/GetExerciseStatusModel.h"
#include "elearning/shell/ui/BaseViewController.h"
#include "elearning/shell/ui/RingProgressView.h"
#include "platform/dispatch/TimerHandle.h"
#include "platform/ui/AttributedString.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"

class ScoreStatisticsViewController : public BaseViewController {
 public:
  static constexpr const char* kNibName = "ScoreStatisticsViewController";
  static constexpr const char* kResultEvent = "statisticsSuccess";
  static constexpr const char* kPresentMsgNotification = "presentMsg";
  static constexpr double kRingSeconds = 1.5;
  static constexpr double kBadgeDelaySeconds = 2.0;

  std::string className() const override { return "ScoreStatisticsViewController"; }
  // The layout resource: the count and percentage labels and the legacy panels kept hidden.
  static appfw::NibRegistry::Objects buildNib(const std::shared_ptr<plat::Object>& owner);

  void viewDidLoad() override;
  void viewWillAppear(bool animated) override;
  void handleBoardSignal(appfw::BoardSignal signal) override;
  bool respondsToApiRoutine() const override { return true; }
  void ApiRoutine(appfw::Message& message) override;
  // Tag 1: back.
  void defaultMsgCenter(long long tag) override;

  void refreshUIState();
  void updateViewContent();
  void setCorrectRate(double rate);
  void setRightCount(long long count);
  void setWrongCount(long long count);
  void setUndoCount(long long count);
  static plat::AttributedString getAttributedStrWithCount(long long count, const plat::Color& color);
  void postExamResultEvent();

  void getExerciseStatus(long long resourceId, long long exerciseType);
  void exerciseFinish();
  std::shared_ptr<ExerciseStartModel> exerciseStart(long long resourceId, long long exerciseType,
                                                    bool isStart, bool isDownloadTaskRequest);

  void repraticeBtnPress();
  void fanhuiBtnPress();
  void expalinBtnPress();
  void leftButtonPress() { defaultMsgCenter(1); }
  void reprapareNotification();
  void explainNotification();
  void closeAnswerCtrlNotification();

  // The opener's values.
  std::string answerTitle;
  long long targetId = 0;
  long long courseId = 0;
  long long catalogId = 0;
  std::string serialId;
  long long resourceId = 0;
  long long type = 0;
  bool isPass = false;
  long long correctCount = 0;
  long long totalCount = 0;
  long long doneCount = 0;

  const std::shared_ptr<GetExerciseStatusModel>& exerciseStatusModel() const { return exerciseStatusModel_; }
  const std::shared_ptr<ExerciseFinishModel>& exerciseFinishModel() const { return exerciseFinishModel_; }
  const std::shared_ptr<ExerciseStartModel>& exerciseStartModel() const { return exerciseStartModel_; }
  void setExerciseStartModel(std::shared_ptr<ExerciseStartModel> model) {
    exerciseStartModel_ = std::move(model);
  }
  const std::shared_ptr<ExamFinashModel>& modelFinishExam() const { return modelFinishExam_; }
  void setModelFinishExam(std::shared_ptr<ExamFinashModel> model) { modelFinishExam_ = std::move(model); }

  // The ring steps scheduled by the last setCorrectRate.
  std::size_t ringStepCount() const { return ringSteps_.size(); }

  std::shared_ptr<plat::Label> correctCountLabel() const { return correctCountLabel_.lock(); }
  std::shared_ptr<plat::Label> wrongCountLabel() const { return wrongCountLabel_.lock(); }
  std::shared_ptr<plat::Label> undoCountLabel() const { return undoCountLabel_.lock(); }
  std::shared_ptr<plat::Label> precentLabel() const { return precentLabel_.lock(); }
  std::shared_ptr<plat::View> progressView() const { return progressView_.lock(); }
  std::shared_ptr<plat::View> containerView() const { return containerView_.lock(); }
  std::shared_ptr<plat::View> infoView() const { return infoView_.lock(); }
  const std::shared_ptr<RingProgressView>& nePrecentView() const { return nePrecentView_; }
  const std::shared_ptr<plat::Label>& resultLabel() const { return resultLabel_; }
  const std::shared_ptr<plat::Button>& repraticeButton() const { return repraticeButton_; }
  const std::shared_ptr<plat::Button>& backLearningButton() const { return backLearningButton_; }
  const std::shared_ptr<plat::Button>& backBarButton() const { return backBarButton_; }

 private:
  void createViews();
  void getExerciseStatusApi(::ApiRoutine& routine);
  void exerciseFinishApi(::ApiRoutine& routine);
  void exerciseStartApi(::ApiRoutine& routine);
  void examFinishApi(::ApiRoutine& routine);
  void applyCounts(long long correct, long long done, long long total);
  void postLeaveNotifications() const;
  // Pops to the screen two below this one, or to the root when there are fewer.
  void popPastAnsweringScreen();
  void failureTip(::ApiRoutine& routine);

  std::shared_ptr<GetExerciseStatusModel> exerciseStatusModel_;
  std::shared_ptr<ExerciseFinishModel> exerciseFinishModel_;
  std::shared_ptr<ExerciseStartModel> exerciseStartModel_;
  std::shared_ptr<ExamFinashModel> modelFinishExam_;
  std::vector<plat::TimerHandle> ringSteps_;
  plat::TimerHandle badgeDelay_;

  std::weak_ptr<plat::Label> correctCountLabel_;
  std::weak_ptr<plat::Label> wrongCountLabel_;
  std::weak_ptr<plat::Label> undoCountLabel_;
  std::weak_ptr<plat::Label> precentLabel_;
  std::weak_ptr<plat::View> progressView_;
  std::weak_ptr<plat::View> containerView_;
  std::weak_ptr<plat::View> infoView_;
  std::weak_ptr<plat::View> statusView_;
  std::weak_ptr<plat::View> topView_;
  std::weak_ptr<plat::ImageView> scoreView_;
  std::weak_ptr<plat::Label> textLabel_;
  std::weak_ptr<plat::Label> correctRateLabel_;
  std::shared_ptr<RingProgressView> nePrecentView_;
  std::shared_ptr<plat::Label> resultLabel_;
  std::shared_ptr<plat::Button> repraticeButton_;
  std::shared_ptr<plat::Button> backLearningButton_;
  std::shared_ptr<plat::Button> backBarButton_;
};
