#pragma once
// The page before an online exam: title, attempts left, the last and best result in a score
// ring, the time limit, the pass line, three hints and one entry button whose text and state
// follow the exam's state on the server (all time decisions use the server's own time). From it
// the learner starts or resumes the exam and, when the server allows, opens the exam's ranking.
// The information is asked for again at every appearance.
//
// The exam screen ("ExamViewController") and the ranking ("ExamRankViewController") belong to
// other modules: they are made through the class factory and given their properties by key.
// Leaving with the back button posts "REFLASHEXAMINFO", so the exam lists reload.

#include <cstdint>
#include <memory>
#include <string>

#include "appframework/NibRegistry.h"
#include "elearning/exam/info/ExamOnlineInfoModel.h"
#include "elearning/exam/service/ExamStartModel.h"
#include "elearning/shell/ui/BaseViewController.h"
#include "elearning/shell/ui/RingProgressView.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"

class ExamOnlineInfoViewController : public BaseViewController {
 public:
  static constexpr const char* kNibName = "ExamOnlineInfoViewController";
  static constexpr const char* kRefreshNotification = "REFLASHEXAMINFO";
  static constexpr const char* kExamScreenClass = "ExamViewController";
  static constexpr const char* kRankScreenClass = "ExamRankViewController";
  static constexpr const char* kAnalyticsEvent = "wendel_data_analytics_event";
  static constexpr const char* kRingImage = "course_main_header_progess_finished";
  // The score ring sweeps in this many steps over this many seconds when the best score passed.
  static constexpr int kSweepSteps = 200;
  static constexpr double kSweepSeconds = 1.5;
  // Exam modes and learner states of the server.
  static constexpr int kUserStatusInProgress = 1;
  static constexpr int kUserStatusWaitingForMarking = 2;
  static constexpr int kUserStatusFinished = 3;

  std::string className() const override { return "ExamOnlineInfoViewController"; }
  // The layout resource: connects the outlets of `owner` (an ExamOnlineInfoViewController).
  static appfw::NibRegistry::Objects buildNib(const std::shared_ptr<plat::Object>& owner);

  // Set by the opener before the screen is shown (numbers).
  const plat::Value& targetId() const { return targetId_; }
  void setTargetId(plat::Value v) { targetId_ = std::move(v); }
  const plat::Value& unitId() const { return unitId_; }
  void setUnitId(plat::Value v) { unitId_ = std::move(v); }
  const plat::Value& examId() const { return examId_; }
  void setExamId(plat::Value v) { examId_ = std::move(v); }
  const plat::Value& targetExamId() const { return targetExamId_; }
  void setTargetExamId(plat::Value v) { targetExamId_ = std::move(v); }

  void viewDidLoad() override;
  void handleBoardSignal(appfw::BoardSignal signal) override;
  bool respondsToApiRoutine() const override { return true; }
  void ApiRoutine(appfw::Message& message) override;
  // Tag 1 (back) leaves through popViewCtrl; other tags do nothing.
  void defaultMsgCenter(long long tag) override;

  void loadData();
  void loadUI();
  void refreshUI();
  void setScore(double value);
  void hiddenExamInstruction();
  void examBtnPress();
  void examStart();
  void pushExamViewCtrl(const plat::Value& info, bool isNewExam);
  void showRankButtonClick() { showExamRank(); }
  void showExamRank();
  void emptyViewTap();
  void popViewCtrl();
  // The model cancels its calls and forgets this screen; the screen lets the model go.
  void cancelRequests();

  const std::shared_ptr<ExamOnlineInfoModel>& examInfoModel() const { return examInfoModel_; }
  const std::shared_ptr<ExamOnlineEntity>& entity() const { return entity_; }
  const std::shared_ptr<ExamStartModel>& myExamStartModel() const { return myExamStartModel_; }
  const std::shared_ptr<LoadDataView>& myLoadDataView() const { return myLoadDataView_; }
  // The empty view of the information call (replaced at every appearance).
  const std::shared_ptr<EmptyView>& infoEmptyView() const { return infoEmptyView_; }
  const std::shared_ptr<plat::Label>& textLab() const { return textLab_; }
  const std::shared_ptr<plat::Button>& btn() const { return btn_; }

  std::shared_ptr<plat::View> topBgView() const { return topBgView_.lock(); }
  std::shared_ptr<plat::Label> titleLab() const { return titleLab_.lock(); }
  std::shared_ptr<plat::View> scoreViewBG() const { return scoreViewBG_.lock(); }
  std::shared_ptr<RingProgressView> scoreView() const { return scoreView_.lock(); }
  std::shared_ptr<plat::Label> scoreValueLab() const { return scoreValueLab_.lock(); }
  std::shared_ptr<plat::Label> bestResultLab() const { return bestResultLab_.lock(); }
  std::shared_ptr<plat::Label> lastScoreLB() const { return lastScoreLB_.lock(); }
  std::shared_ptr<plat::View> specView1() const { return specView1_.lock(); }
  std::shared_ptr<plat::View> specView2() const { return specView2_.lock(); }
  std::shared_ptr<plat::View> sepLine() const { return sepLine_.lock(); }
  std::shared_ptr<plat::ImageView> stopwatchImage() const { return stopwatchImage_.lock(); }
  std::shared_ptr<plat::Label> examTimeLab() const { return examTimeLab_.lock(); }
  std::shared_ptr<plat::ImageView> passlineImage() const { return passlineImage_.lock(); }
  std::shared_ptr<plat::Label> passlineLab() const { return passlineLab_.lock(); }
  std::shared_ptr<plat::Button> examBtn() const { return examBtn_.lock(); }
  std::shared_ptr<plat::ImageView> iconImage(int row) const;  // 1..3
  std::shared_ptr<plat::Label> examItemLab(int row) const;    // 1..3

 private:
  void getExamOnlineInfoApiRoutine(::ApiRoutine& routine);
  void examStartApi(::ApiRoutine& routine);
  void showNoResultLabel();
  void setExamButtonDisabled(const std::string& title);
  void setExamButtonEnabled(const std::string& title);
  double barBottom() const;

  plat::Value targetId_;
  plat::Value unitId_;
  plat::Value examId_;
  plat::Value targetExamId_;

  std::shared_ptr<ExamOnlineInfoModel> examInfoModel_;
  std::shared_ptr<ExamOnlineEntity> entity_;
  std::shared_ptr<ExamStartModel> myExamStartModel_;
  std::shared_ptr<LoadDataView> myLoadDataView_;
  std::shared_ptr<EmptyView> infoEmptyView_;
  std::shared_ptr<plat::Label> textLab_;
  std::shared_ptr<plat::Button> btn_;
  // Each setScore starts a new sweep; steps of an older one do nothing.
  std::uint64_t sweepGeneration_ = 0;

  std::weak_ptr<plat::View> topBgView_;
  std::weak_ptr<plat::Label> titleLab_;
  std::weak_ptr<plat::View> scoreViewBG_;
  std::weak_ptr<RingProgressView> scoreView_;
  std::weak_ptr<plat::Label> scoreValueLab_;
  std::weak_ptr<plat::Label> bestResultLab_;
  std::weak_ptr<plat::Label> lastScoreLB_;
  std::weak_ptr<plat::View> specView1_;
  std::weak_ptr<plat::View> specView2_;
  std::weak_ptr<plat::View> sepLine_;
  std::weak_ptr<plat::ImageView> stopwatchImage_;
  std::weak_ptr<plat::Label> examTimeLab_;
  std::weak_ptr<plat::ImageView> passlineImage_;
  std::weak_ptr<plat::Label> passlineLab_;
  std::weak_ptr<plat::Button> examBtn_;
  std::weak_ptr<plat::ImageView> iconImages_[3];
  std::weak_ptr<plat::Label> examItemLabs_[3];
};
