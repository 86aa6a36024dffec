#pragma once
// The study-record synchronisation screen ("同步学时记录"): how many records the offline
// learning-data queue holds for the signed-in account, how many days they have waited, and a
// button that starts a run of the queue, followed record by record with a counter and a progress
// bar up to a finished state. The run belongs to the queue: leaving the screen does not stop it.
// Failed calls count like sent ones (the queue keeps them pending for the next visit).
//
// Leaving by the back button posts "setlistNeedToUpdate" before the pop (the mine screen then
// re-reads its counts); a finished run posts "CourseCenter_courseProcessChange" and
// "backToMoreCtrl". Main thread only.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "elearning/downloads/OfflineDataManage/OfflineDataManage.h"
#include "elearning/shell/ui/BaseViewController.h"
#include "elearning/shell/ui/ElearningResources.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"

class SynchroRecordCtrl : public BaseViewController {
 public:
  static constexpr LocalString kTitle{"ls_sync_records"};
  static constexpr LocalString kRemindFormat{"ls_sync_not_synced_d_days"};
  static constexpr LocalString kSyncTitle{"ls_sync_now"};
  static constexpr LocalString kOfflineTitle{"ls_sync_offline"};
  static constexpr LocalString kSyncingTitle{"ls_sync_syncing"};
  static constexpr LocalString kNothingText{"ls_sync_nothing"};
  static constexpr LocalString kFinishedText{"ls_sync_finished"};
  static constexpr const char* kListNeedsUpdateNotification = "setlistNeedToUpdate";
  static constexpr const char* kCourseProcessChangeNotification = "CourseCenter_courseProcessChange";
  static constexpr const char* kBackToMoreNotification = "backToMoreCtrl";
  static constexpr const char* kNoNetworkKey = "lk_network_failed_try_again";
  static constexpr double kNavigationHeight = 64;
  static constexpr double kRemindHeight = 65;
  static constexpr double kPanelHeight = 170;
  static constexpr double kAnimationSeconds = 0.3;

  std::string className() const override { return "SynchroRecordCtrl"; }
  void handleBoardSignal(appfw::BoardSignal signal) override;
  void leftButtonPress();
  // Tag 1: "setlistNeedToUpdate", then the pop (animated).
  void defaultMsgCenter(long long tag) override;

  void SynchroRecord();
  void SynchringRecord();
  void synchroFinished();
  void noSynchroNumsAction();
  void setRemindViewHidn(bool hidden);

  // Whole days from the waiting-since time to now: 0 below one day and without a time.
  static std::int32_t daysSince(const std::optional<plat::Date>& since);
  // The total as row 1 shows it: "100+" above 100.
  static std::string totalText(std::int32_t total);

  std::int32_t notSynchroNums() const { return notSynchroNums_; }
  std::int32_t areadySynchroNums() const { return areadySynchroNums_; }
  double percent() const { return percent_; }
  std::int32_t notSynchrodays() const { return notSynchrodays_; }
  double lastSyTime() const { return lastSyTime_; }
  const std::shared_ptr<plat::View>& BgView() const { return BgView_; }
  const std::shared_ptr<plat::View>& remindView() const { return remindView_; }
  const std::shared_ptr<plat::Label>& labelRemind() const { return labelRemind_; }
  const std::shared_ptr<plat::View>& pointOutView() const { return pointOutView_; }
  const std::shared_ptr<plat::ImageView>& cloundImage() const { return cloundImage_; }
  const std::shared_ptr<plat::ImageView>& phoneImageView() const { return phoneImageView_; }
  const std::shared_ptr<plat::ImageView>& xuanZImageView() const { return xuanZImageView_; }
  const std::shared_ptr<plat::View>& lbView1() const { return lbView1_; }
  const std::shared_ptr<plat::View>& lbView2() const { return lbView2_; }
  const std::shared_ptr<plat::View>& lbView3() const { return lbView3_; }
  const std::shared_ptr<plat::View>& lbView4() const { return lbView4_; }
  const std::shared_ptr<plat::Label>& labelPointOut() const { return labelPointOut_; }
  const std::shared_ptr<plat::Label>& numLabel() const { return numLabel_; }
  const std::shared_ptr<plat::Label>& labelP() const { return labelP_; }
  const std::shared_ptr<plat::Label>& areadySynchroLabel() const { return areadySynchroLabel_; }
  const std::shared_ptr<plat::Label>& allNumLabel() const { return allNumLabel_; }
  const std::shared_ptr<plat::ImageView>& rateView() const { return rateView_; }
  const std::shared_ptr<plat::View>& viewButtom() const { return viewButtom_; }
  const std::shared_ptr<plat::Button>& btnSynchro() const { return btnSynchro_; }
  const std::shared_ptr<plat::Button>& backButton() const { return backButton_; }

 private:
  void buildScreen();
  void buildRows(double width);
  void refreshButton();
  void setButtonLook(const std::string& title, bool enabled);
  void moveBackgroundUp();

  std::shared_ptr<OfflineDataManage> myOfflineDataManage_;
  std::int32_t notSynchroNums_ = 0;
  std::int32_t areadySynchroNums_ = 0;
  double percent_ = 0;
  std::optional<plat::Date> lastSynchronousDate_;
  double lastSyTime_ = 0;
  std::int32_t notSynchrodays_ = 0;
  std::shared_ptr<plat::View> BgView_;
  std::shared_ptr<plat::View> remindView_;
  std::shared_ptr<plat::Label> labelRemind_;
  std::shared_ptr<plat::View> pointOutView_;
  std::shared_ptr<plat::ImageView> cloundImage_;
  std::shared_ptr<plat::ImageView> phoneImageView_;
  std::shared_ptr<plat::Label> cloudCaption_;
  std::shared_ptr<plat::Label> phoneCaption_;
  std::shared_ptr<plat::ImageView> xuanZImageView_;
  std::shared_ptr<plat::View> lbView1_;
  std::shared_ptr<plat::View> lbView2_;
  std::shared_ptr<plat::View> lbView3_;
  std::shared_ptr<plat::View> lbView4_;
  std::shared_ptr<plat::Label> labelPointOut_;
  std::shared_ptr<plat::Label> numLabel_;
  std::shared_ptr<plat::Label> labelP_;
  std::shared_ptr<plat::Label> areadySynchroLabel_;
  std::shared_ptr<plat::Label> allNumLabel_;
  std::shared_ptr<plat::ImageView> rateView_;
  std::shared_ptr<plat::View> viewButtom_;
  std::shared_ptr<plat::Button> btnSynchro_;
  std::shared_ptr<plat::Button> backButton_;
};
