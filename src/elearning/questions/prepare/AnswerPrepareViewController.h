#pragma once
// The screen between an exercise resource and the answering screen: the exercise's title and
// question count, the learner's best result (right, wrong, unanswered, accuracy) and two
// buttons. The first starts, continues or restarts the exercise by its status, preferring a
// downloaded question pack; the second opens the analysis, preferring the server. Both open the
// answering screen ("AnswerViewController", another module's, made through the class factory and
// given its properties by key). A restart first clears the learner's saved answering state of
// the resource. The answering screen closes this one with "preparerViewClose" when the learner
// leaves it.
//
// Downloads are the download manager's: the screen asks it through a hook for the signed-in
// user's download task of a resource key (the decimal resource id); without a hook there is none.

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "appframework/NibRegistry.h"
#include "elearning/questions/service/BestResultModel.h"
#include "elearning/questions/service/ExerciseStartModel.h"
#include "elearning/questions/service/GetExerciseStatusModel.h"
#include "elearning/shell/ui/BaseViewController.h"
#include "platform/notify/NotificationCenter.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/ScrollView.h"

// The part of a download task this screen reads.
struct AnswerPrepareDownloadTask {
  static constexpr long long kStatusFinished = 2;
  long long status = 0;
  std::string key;  // begins with the resource id
};

class AnswerPrepareViewController : public BaseViewController {
 public:
  static constexpr const char* kNibName = "AnswerPrepareViewController";
  static constexpr const char* kAnswerScreenClass = "AnswerViewController";
  static constexpr const char* kPrepareNotification = "PrepareView_msgCenter";
  static constexpr const char* kAnswerNotification = "AnswerView_msgCenter";
  static constexpr const char* kMsgCenterKey = "MsgCenter_Key";
  static constexpr const char* kRepracticeCommand = "answerViewRepratice";
  static constexpr const char* kCloseCommand = "preparerViewClose";
  static constexpr int kExerciseTypeForStatus = 4;

  using DownloadInfoSource =
      std::function<std::optional<AnswerPrepareDownloadTask>(const std::string& resourceKey)>;
  // The download manager's lookup (getDownloadInfo_KeyWithUerId); nothing clears the default.
  static void setDownloadInfoSource(DownloadInfoSource source);

  std::string className() const override { return "AnswerPrepareViewController"; }
  static appfw::NibRegistry::Objects buildNib(const std::shared_ptr<plat::Object>& owner);

  // Inputs, set by the opener before the screen is shown.
  std::string catalogTitle;
  std::string answerTitle;
  long long answerCount = 0;
  std::string summary;  // held, not shown
  long long targetId = 0;
  long long courseId = 0;
  long long catalogId = 0;
  plat::Value unitResourceId;
  plat::Value exerciseType;
  plat::Value exerciseStatus;  // 0 not started, 1 started, 2 finished
  std::optional<std::string> taskId;
  // The best-result counts shown (the data load replaces the opener's values).
  long long rigntCount = 0;
  long long doneCount = 0;
  long long totoalCount = 0;

  void viewDidLoad() override;
  void handleBoardSignal(appfw::BoardSignal signal) override;
  bool respondsToApiRoutine() const override { return true; }
  void ApiRoutine(appfw::Message& message) override;
  void defaultMsgCenter(long long tag) override;

  void startAnswerBtnPress();
  void explainBtnPress();
  void startAnswer();
  void popViewContrller();

  void updateAnswerCount(long long count);
  void updateAnswerStatus();
  void updateBestScoreShow();
  void setCorrectRate(double rate);
  void loadBestResultData();
  void exerciseStart(bool isStart);
  void getExerciseCacheData(const AnswerPrepareDownloadTask& task, bool isStart);
  void pushAnswerViewCtrl(const plat::Value& info);

  const std::shared_ptr<GetExerciseStatusModel>& exerciseStatusModel() const { return exerciseStatusModel_; }
  const std::shared_ptr<ExerciseStartModel>& exerciseStartModel() const { return exerciseStartModel_; }
  const std::shared_ptr<BestResultModel>& myBestResultModel() const { return myBestResultModel_; }

  std::shared_ptr<plat::View> middleView() const { return middleView_.lock(); }
  std::shared_ptr<plat::ImageView> answerLogoImageView() const { return answerLogoImageView_.lock(); }
  std::shared_ptr<plat::Label> answerTitleLabel() const { return answerTitleLabel_.lock(); }
  std::shared_ptr<plat::Label> answerSubTitleLabel() const { return answerSubTitleLabel_.lock(); }
  std::shared_ptr<plat::ImageView> infoView() const { return infoView_.lock(); }
  std::shared_ptr<plat::ScrollView> infoScrollView() const { return infoScrollView_.lock(); }
  std::shared_ptr<plat::Label> infoLabel() const { return infoLabel_.lock(); }
  std::shared_ptr<plat::Label> infoContentLabel() const { return infoContentLabel_.lock(); }
  std::shared_ptr<plat::ImageView> maskImageView() const { return maskImageView_.lock(); }
  std::shared_ptr<plat::Button> praticeButton() const { return praticeButton_.lock(); }
  std::shared_ptr<plat::Button> explainButton() const { return explainButton_.lock(); }
  std::shared_ptr<plat::View> scoreView() const { return scoreView_.lock(); }
  std::shared_ptr<plat::View> bestScoreView() const { return bestScoreView_.lock(); }
  std::shared_ptr<plat::Label> bestScoreLabel() const { return bestScoreLabel_.lock(); }
  std::shared_ptr<plat::ImageView> scoreImageView() const { return scoreImageView_.lock(); }
  std::shared_ptr<plat::Label> precentLabel() const { return precentLabel_.lock(); }
  std::shared_ptr<plat::Label> correctRateLabel() const { return correctRateLabel_.lock(); }
  std::shared_ptr<plat::Label> rightCountLabel() const { return rightCountLabel_.lock(); }
  std::shared_ptr<plat::ImageView> rightCountSeparator() const { return rightCountSeparator_.lock(); }
  std::shared_ptr<plat::Label> wrongCountLabel() const { return wrongCountLabel_.lock(); }
  std::shared_ptr<plat::ImageView> wrongCountSeparator() const { return wrongCountSeparator_.lock(); }
  std::shared_ptr<plat::Label> undoCountLabel() const { return undoCountLabel_.lock(); }

 private:
  void createViews();
  void loadDatas();
  void exerciseStartApi(::ApiRoutine& routine);
  void getBestResultApi(::ApiRoutine& routine);
  void answerViewNotification(const plat::Notification& notification);
  // Clears the finished attempt's saved answers, place and card; false (the person told) when the
  // store refused it.
  bool resetSavedAnswering();
  std::optional<AnswerPrepareDownloadTask> finishedDownload() const;
  std::shared_ptr<GetExerciseStatusModel> statusModelOfResource() const;

  std::shared_ptr<GetExerciseStatusModel> exerciseStatusModel_;
  std::shared_ptr<ExerciseStartModel> exerciseStartModel_;
  std::shared_ptr<BestResultModel> myBestResultModel_;

  std::weak_ptr<plat::View> middleView_;
  std::weak_ptr<plat::ImageView> answerLogoImageView_;
  std::weak_ptr<plat::Label> answerTitleLabel_;
  std::weak_ptr<plat::Label> answerSubTitleLabel_;
  std::weak_ptr<plat::ImageView> infoView_;
  std::weak_ptr<plat::ScrollView> infoScrollView_;
  std::weak_ptr<plat::Label> infoLabel_;
  std::weak_ptr<plat::Label> infoContentLabel_;
  std::weak_ptr<plat::ImageView> maskImageView_;
  std::weak_ptr<plat::Button> praticeButton_;
  std::weak_ptr<plat::Button> explainButton_;
  std::weak_ptr<plat::View> scoreView_;
  std::weak_ptr<plat::View> bestScoreView_;
  std::weak_ptr<plat::Label> bestScoreLabel_;
  std::weak_ptr<plat::ImageView> scoreImageView_;
  std::weak_ptr<plat::Label> precentLabel_;
  std::weak_ptr<plat::Label> correctRateLabel_;
  std::weak_ptr<plat::Label> rightCountLabel_;
  std::weak_ptr<plat::ImageView> rightCountSeparator_;
  std::weak_ptr<plat::Label> wrongCountLabel_;
  std::weak_ptr<plat::ImageView> wrongCountSeparator_;
  std::weak_ptr<plat::Label> undoCountLabel_;
};
