#pragma once
// The information of an exam taken offline or on a computer: its period, how it is taken, and by
// the server's time whether it has not begun, runs (with a countdown to its end on the device's
// clock), waits for marking or is over; once marked, the score with a pass or fail badge, and
// the sub-subjects' scores and comments or the overall comment. Its status button is never
// enabled: the screen only informs. Leaving posts "REFLASHEXAMINFO" so the exam list reloads.
//
// The countdown stops at its end and when the screen goes away.

#include <cstdint>
#include <memory>
#include <string>

#include "appframework/NibRegistry.h"
#include "elearning/exam/screens/ExamInfo/ExamOfflineInfoModel.h"
#include "elearning/shell/core/ApiRoutine.h"
#include "elearning/shell/ui/BaseViewController.h"
#include "elearning/shell/ui/LoadDataView.h"
#include "platform/dispatch/Timer.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/TableView.h"

class ExamOfflineInfoViewController : public BaseViewController,
                                      public plat::TableViewDataSource,
                                      public plat::TableViewDelegate {
 public:
  static constexpr const char* kNibName = "ExamOfflineInfoViewController";
  static constexpr const char* kRefreshNotification = "REFLASHEXAMINFO";

  ~ExamOfflineInfoViewController() override;
  std::string className() const override { return "ExamOfflineInfoViewController"; }
  // The layout resource: the coloured header with the period, the score area, the status button
  // and the two lines under it.
  static appfw::NibRegistry::Objects buildNib(const std::shared_ptr<plat::Object>& owner);

  void viewDidLoad() override;
  void handleBoardSignal(appfw::BoardSignal signal) override;
  bool respondsToApiRoutine() const override { return true; }
  void ApiRoutine(appfw::Message& message) override;
  // Tag 1 leaves (popViewCtrl).
  void defaultMsgCenter(long long tag) override;

  void loadData();
  void loadUI();
  void emptyViewTap();
  void getExamOfflineInfoApiRoutine(::ApiRoutine& routine);
  void refreshUI();
  void reloadScoreUI();
  void updateTimeButton();
  void popViewCtrl();
  void cancelRequests();

  // "05:07" under an hour, "3:05:07" under a day, else the "ls_a_day_b_c_d" text.
  static std::string formatTimeInterval(double seconds);

  long numberOfRows(plat::TableView& table, long section) override;
  plat::TableViewCellPtr cellForRow(plat::TableView& table, plat::IndexPath indexPath) override;
  std::optional<double> heightForRow(plat::TableView& table, plat::IndexPath indexPath) override;

  // Set by the exam list before the push.
  plat::Value targetId, unitId, examId, targetExamId;

  const std::shared_ptr<ExamOfflineInfoModel>& examInfoModel() const { return examInfoModel_; }
  const std::shared_ptr<ExamOfflineInfoList2>& entity() const { return entity_; }
  std::int32_t spendTime() const { return spendTime_; }
  bool isCountingDown() const { return timer_ && timer_->isValid(); }
  bool isTotalComment() const { return isTotalComment_; }
  const std::shared_ptr<plat::TableView>& tableView() const { return tableView_; }
  const std::shared_ptr<plat::View>& commentBgView() const { return commentBgView_; }
  const std::shared_ptr<plat::Label>& passMarkLabel() const { return passMarkLabel_; }
  const std::shared_ptr<LoadDataView>& myLoadDataView() const { return myLoadDataView_; }

  std::shared_ptr<plat::View> topBgView() const { return topBgView_.lock(); }
  std::shared_ptr<plat::Label> examTimeLab() const { return examTimeLab_.lock(); }
  std::shared_ptr<plat::Label> textLab() const { return textLab_.lock(); }
  std::shared_ptr<plat::Button> examBtn() const { return examBtn_.lock(); }
  std::shared_ptr<plat::Label> timeLab() const { return timeLab_.lock(); }
  std::shared_ptr<plat::View> scoreBgView() const { return scoreBgView_.lock(); }
  std::shared_ptr<plat::ImageView> passBgImage() const { return passBgImage_.lock(); }
  std::shared_ptr<plat::ImageView> passImage() const { return passImage_.lock(); }
  std::shared_ptr<plat::Label> scoreLab() const { return scoreLab_.lock(); }

 private:
  void showMessage(const std::string& text, const std::string& hint);
  void startCountdown(std::int64_t seconds);
  void stopTimer();
  void showCommentArea(const std::string& comment);
  void showResultTable();
  // A score under the exam's score type: a grade as it is, a number through "ls_a_score".
  std::string scoreText(const plat::Value& score) const;
  double commentHeight(const std::string& comment, double limit) const;
  long subjectRowOffset() const { return isTotalComment_ ? 2 : 1; }

  std::shared_ptr<ExamOfflineInfoModel> examInfoModel_;
  std::shared_ptr<ExamOfflineInfoList2> entity_;
  std::int32_t spendTime_ = 0;
  std::shared_ptr<plat::Timer> timer_;
  bool isTotalComment_ = false;
  std::shared_ptr<plat::TableView> tableView_;
  std::shared_ptr<plat::View> commentBgView_;
  std::shared_ptr<plat::Label> passMarkLabel_;
  std::shared_ptr<LoadDataView> myLoadDataView_;
  std::weak_ptr<plat::View> topBgView_;
  std::weak_ptr<plat::Label> examTimeLab_;
  std::weak_ptr<plat::Label> textLab_;
  std::weak_ptr<plat::Button> examBtn_;
  std::weak_ptr<plat::Label> timeLab_;
  std::weak_ptr<plat::View> scoreBgView_;
  std::weak_ptr<plat::ImageView> passBgImage_;
  std::weak_ptr<plat::ImageView> passImage_;
  std::weak_ptr<plat::Label> scoreLab_;
};
